// The compass markers' "on" and "off". A marker that Qt showed and hid
// again for every room would cost a round trip to the X server each time
// it came back while the pointer lies in the window (Qt asks the server
// where the pointer is, for the enter and leave events). So a marker stays
// shown as a Qt widget from start to end, and its on and off is a state of
// its own: off, it paints nothing, so what lies beneath shows through as
// if it were hidden, and a screen reader is told it is not there.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

namespace murkfall {

// The state, mixed into a widget class (ui/shape_widget.h,
// ui/marker_label.h). The widget's paint asks `isShown()`.
class CompassMarker {
 public:
  bool isShown() const { return m_shown; }
  // Repaints and tells a screen reader, and only when the state changes.
  void setShown(bool shown);

 protected:
  explicit CompassMarker(QWidget* self) : m_self(self) {}
  virtual ~CompassMarker() = default;
  CompassMarker(const CompassMarker&) = delete;
  CompassMarker& operator=(const CompassMarker&) = delete;

 private:
  QWidget* m_self;
  bool m_shown = true;
};

// The accessible interface of a widget that is a `CompassMarker`, for
// QAccessible::installFactory: the widget's own role and names, and the
// state invisible while the marker is off.
QAccessibleInterface* compassMarkerAccessible(const QString& className, QObject* object);

}  // namespace murkfall
