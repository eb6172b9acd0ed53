#include "widgets/scrolling_client.h"

#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace murkfall {

namespace {

constexpr const char* kViewName = "murkfallScrollingClient";

// Moves the window's widgets, where they stand, onto a page of the design
// size inside a scrolling view that fills the window. Each keeps its
// place, its being shown or hidden, and the keyboard focus it had.
QScrollArea* makeScrollingView(QWidget& window, QSize design) {
  QWidget* focused = window.focusWidget();
  auto* page = new QWidget;
  page->setFixedSize(design);
  for (QObject* child : window.children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr || widget->isWindow()) continue;
    const bool shown = !widget->isHidden();
    widget->setParent(page);
    widget->setVisible(shown);
  }
  auto* view = new QScrollArea;
  view->setObjectName(QLatin1String(kViewName));
  view->setFrameShape(QFrame::NoFrame);
  // Drawn by nothing of its own: the window's background shows through, as
  // it did behind the widgets before.
  view->viewport()->setAutoFillBackground(false);
  view->setWidget(page);
  page->setAutoFillBackground(false);
  view->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  // Made while the window may be shown already, when a new child is not.
  view->show();
  if (focused != nullptr && window.isAncestorOf(focused)) focused->setFocus();
  return view;
}

}  // namespace

QScrollArea* scrollingView(const QWidget& window) {
  return window.findChild<QScrollArea*>(QLatin1String(kViewName), Qt::FindDirectChildrenOnly);
}

void fitClientArea(QWidget& window, QSize design, QSize room) {
  QScrollArea* view = scrollingView(window);
  const bool fits = design.width() <= room.width() && design.height() <= room.height();
  if (fits && view == nullptr) return;
  if (view == nullptr) view = makeScrollingView(window, design);
  // A scroll bar takes room from the other direction, which may then need
  // one too.
  const int bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
  bool down = design.height() > room.height();
  const bool across = design.width() + (down ? bar : 0) > room.width();
  if (across) down = design.height() + bar > room.height();
  const QSize size(std::min(design.width() + (down ? bar : 0), room.width()),
                   std::min(design.height() + (across ? bar : 0), room.height()));
  if (window.minimumSize() == window.maximumSize()) {
    window.setFixedSize(size);
  } else {
    window.resize(size);
  }
}

}  // namespace murkfall
