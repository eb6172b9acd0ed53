// The compass in GameWindow: its six markers follow the room as the model
// has them, turned on and off but never shown or hidden as widgets; an off
// marker paints nothing and is not there for a screen reader.
#include <QAccessible>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <array>
#include <string>

#include "gui_support.h"

namespace murkfall::gui_testing {
namespace {

using enum Element;

constexpr std::array kMarkers{shpN, shpS, shpE, shpW, lblU, lblD};

// Counts every show and hide that reaches a widget of the client area.
class ShowHideCounter : public QObject {
 public:
  explicit ShowHideCounter(QWidget* client) {
    for (QObject* child : client->children()) child->installEventFilter(this);
  }
  int count = 0;
  std::string last;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
      ++count;
      last = watched->objectName().toStdString();
    }
    return false;
  }
};

class CompassTest : public GameWindowTest {
 protected:
  QWidget* marker(Element e) const { return element(std::string(elementName(e)).c_str()); }
  CompassMarker* switchOf(Element e) const { return dynamic_cast<CompassMarker*>(marker(e)); }

  void type(const char* command) {
    QTest::keyClicks(text1(), command);
    QTest::keyClick(text1(), Qt::Key_Return);
  }

  // Every marker as the model has it, to the eye and to a screen reader,
  // and every one of them shown as a widget.
  void expectCompassAsModel(const char* where) {
    for (const Element e : kMarkers) {
      SCOPED_TRACE(std::string(where) + ", " + std::string(elementName(e)));
      QWidget* widget = marker(e);
      EXPECT_TRUE(widget->isVisible()) << "a marker stays shown";
      EXPECT_EQ(inView(widget), screen().visible(e));
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
      ASSERT_NE(iface, nullptr);
      EXPECT_EQ(iface->state().invisible, !screen().visible(e));
    }
  }

  // The compass's corner of the client area, where every marker lies.
  QImage compass() const {
    QRect area;
    for (const Element e : kMarkers) area |= marker(e)->geometry();
    EXPECT_TRUE(clientArea()->rect().contains(area)) << "the window is wide enough for the compass";
    return clientArea()->grab(area).toImage();
  }
};

// The moves turn every marker both off and on; not one widget of the
// window is shown or hidden on the way, which with the pointer in the
// window would cost a round trip to the X server each. The companion, on,
// keeps its line shown, empty or not.
TEST_F(CompassTest, MarkersFollowTheRoomsWithoutAWidgetShownOrHidden) {
  for (const std::int16_t companion : {0, 1}) {
    SCOPED_TRACE(companion ? "companion on" : "companion off");
    Switches values{};
    values[6] = companion;  // ActivateCompanion
    startPlay(values);
    expectCompassAsModel("start view");
    ShowHideCounter counter(clientArea());
    std::array<bool, kMarkers.size()> wasOn{}, wasOff{};
    // Rooms with the exits NSEWD, UW, EWD, EW, NEW, ES.
    for (const char* move : {"go east", "go up", "go east", "go east", "go north"}) {
      const std::int16_t before = state().CurrentRoom;
      type(move);
      ASSERT_NE(state().CurrentRoom, before) << move;
      expectCompassAsModel(move);
      for (std::size_t i = 0; i < kMarkers.size(); ++i) (screen().visible(kMarkers[i]) ? wasOn : wasOff)[i] = true;
    }
    for (std::size_t i = 0; i < kMarkers.size(); ++i) {
      EXPECT_TRUE(wasOn[i] && wasOff[i]) << elementName(kMarkers[i]) << " turned both ways";
    }
    EXPECT_EQ(counter.count, 0) << "shown or hidden, last: " << counter.last;
  }
}

// Off, a marker leaves the compass exactly as a hidden widget would; on,
// it covers its part of the frame. Neither changes what Qt shows, and a
// screen reader hears of both.
TEST_F(CompassTest, AnOffMarkerPaintsNothingAndIsInvisibleToAReader) {
  Switches values{};
  values[5] = 1;  // UseGraphicalTracker: the window is wide enough to see the compass
  startPlay(values);
  for (const Element e : kMarkers) {
    SCOPED_TRACE(elementName(e));
    QWidget* widget = marker(e);
    CompassMarker* onOff = switchOf(e);
    ASSERT_NE(onOff, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(iface, nullptr);
    const bool wasOn = onOff->isShown();

    onOff->setShown(false);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(iface->state().invisible);
    const QImage off = compass();
    widget->hide();
    const QImage hidden = compass();
    widget->show();
    onOff->setShown(true);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_FALSE(iface->state().invisible);
    const QImage on = compass();

    EXPECT_EQ(off, hidden);
    EXPECT_NE(on, off) << "the marker paints when on";
    onOff->setShown(wasOn);
  }
  // The model's compass again after the next event.
  QTest::keyClicks(text1(), "x");
  expectCompassAsModel("after the render");
}

}  // namespace
}  // namespace murkfall::gui_testing
