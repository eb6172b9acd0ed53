// Windows on screens too small for them: where a window's frame starts on
// the available area, and an information window or the Options window
// shortened to the room it has there, its widgets in a scrolling view that
// the keyboard scrolls, while a window that has room stays as it was built.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <ostream>

#include "options/options_window.h"
#include "ui/info_window.h"
#include "widgets/centring.h"
#include "widgets/scrolling_client.h"

namespace murkfall {
namespace {

struct PlaceCase {
  const char* what;
  QSize outer;
  QRect available;
  QPoint expected;
};

std::ostream& operator<<(std::ostream& out, const PlaceCase& c) {
  return out << c.what;
}

class PlacedOnScreenTest : public ::testing::TestWithParam<PlaceCase> {};

// QRect's middle of an even size lies left of and above the true middle.
const PlaceCase kPlaceCases[] = {
    {"fits: centred", QSize(400, 300), QRect(0, 0, 1366, 768), QPoint(483, 234)},
    {"fits below a panel: centred in what is left", QSize(400, 300), QRect(0, 27, 1366, 741), QPoint(483, 248)},
    {"taller than the area: at its top, centred across", QSize(438, 420), QRect(0, 0, 683, 384), QPoint(123, 0)},
    {"taller than the area below a panel: just below the panel", QSize(438, 420), QRect(0, 14, 683, 370),
     QPoint(123, 14)},
    {"wider than the area: at its left", QSize(1400, 300), QRect(0, 0, 1366, 768), QPoint(0, 234)},
    {"larger both ways: at its top left corner", QSize(700, 400), QRect(0, 0, 683, 384), QPoint(0, 0)},
    {"on a second screen, taller: at that screen's top", QSize(438, 800), QRect(1366, 0, 1280, 720), QPoint(1787, 0)},
    {"exactly the area: filling it", QSize(683, 384), QRect(0, 0, 683, 384), QPoint(0, 0)},
};

TEST_P(PlacedOnScreenTest, StartsInsideTheAvailableArea) {
  const PlaceCase& c = GetParam();
  const QRect placed = placedOnScreen(c.outer, c.available);
  EXPECT_EQ(placed.size(), c.outer);
  EXPECT_EQ(placed.topLeft(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacedOnScreenTest, ::testing::ValuesIn(kPlaceCases));

// The place of every widget of a window relative to the window's client
// area, as the player sees it with the view scrolled to its top.
std::map<QString, QRect> places(const QWidget& window) {
  std::map<QString, QRect> out;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))) continue;
    if (qobject_cast<QLabel*>(widget) == nullptr && qobject_cast<QAbstractButton*>(widget) == nullptr &&
        qobject_cast<QTabWidget*>(widget) == nullptr)
      continue;
    out[widget->objectName()] = QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
  }
  return out;
}

int scrollBarWidth(const QWidget& window) {
  return window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// At 96 dots per inch, About MURKFALL is 424 × 397 pixels (6360 × 5955
// twips), its OK button at 174, 360, 106 × 31.
constexpr QSize kAboutGame(424, 397);

TEST(ScrollingClientTest, AWindowWithRoomIsLeftAsBuilt) {
  InfoWindow window(InfoWindowKind::AboutGame);
  ASSERT_EQ(window.size(), kAboutGame);
  const auto before = places(window);
  for (const QSize room : {kAboutGame, QSize(1366, 768)}) {
    fitClientArea(window, kAboutGame, room);
    EXPECT_EQ(scrollingView(window), nullptr);
    EXPECT_EQ(window.size(), kAboutGame);
    EXPECT_EQ(places(window), before);
    for (QWidget* widget : window.findChildren<QLabel*>()) EXPECT_EQ(widget->parentWidget(), &window);
  }
}

TEST(ScrollingClientTest, ATallWindowIsShortenedWithEverythingInPlaceInAScrollingView) {
  InfoWindow window(InfoWindowKind::AboutGame);
  window.show();
  QApplication::setActiveWindow(&window);
  auto* ok = window.findChild<QPushButton*>("cmdOK");
  ASSERT_NE(ok, nullptr);
  ok->setFocus();
  const auto before = places(window);

  // 1366 × 768 at 200 %: 683 × 384 logical pixels, less a title bar.
  const QSize room(683, 365);
  fitClientArea(window, kAboutGame, room);
  QApplication::processEvents();
  QScrollArea* view = scrollingView(window);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(window.size(), QSize(kAboutGame.width() + scrollBarWidth(window), 365));
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "still of a fixed size";
  EXPECT_EQ(view->geometry(), window.rect());
  EXPECT_EQ(view->widget()->size(), kAboutGame);
  EXPECT_EQ(view->verticalScrollBar()->value(), 0) << "it starts at the top";
  EXPECT_TRUE(view->verticalScrollBar()->isVisible());
  EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
  EXPECT_EQ(places(window), before) << "every text and the button where the design has them";
  for (QLabel* label : window.findChildren<QLabel*>())
    EXPECT_FALSE(label->isHidden()) << label->objectName().toStdString();

  // The keyboard stays on the button, which the view does not take from it,
  // and Page Down and Page Up scroll the view from there.
  EXPECT_EQ(QApplication::focusWidget(), ok);
  EXPECT_EQ(view->focusPolicy(), Qt::NoFocus);
  QTest::keyClick(ok, Qt::Key_PageDown);
  EXPECT_EQ(view->verticalScrollBar()->value(), kAboutGame.height() - 365) << "at the end";
  const QRect okInView(ok->mapTo(view->viewport(), QPoint(0, 0)), ok->size());
  EXPECT_TRUE(view->viewport()->rect().contains(okInView)) << "the button in view";
  EXPECT_EQ(QApplication::focusWidget(), ok);
  QTest::keyClick(ok, Qt::Key_PageUp);
  EXPECT_EQ(view->verticalScrollBar()->value(), 0);

  // A screen with room again (the window moved to a larger one): the design
  // size, nothing left to scroll.
  fitClientArea(window, kAboutGame, QSize(1366, 768));
  QApplication::processEvents();
  EXPECT_EQ(window.size(), kAboutGame);
  EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
}

TEST(ScrollingClientTest, AWindowLargerBothWaysScrollsBothWays) {
  InfoWindow window(InfoWindowKind::QuenvaleSoft);
  const QSize design = window.size();
  const QSize room(design.width() - 40, design.height() - 60);
  window.show();
  fitClientArea(window, design, room);
  QApplication::processEvents();
  QScrollArea* view = scrollingView(window);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(window.size(), room);
  EXPECT_TRUE(view->verticalScrollBar()->isVisible());
  EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
}

// Narrow enough to leave room for the design's width but not for a scroll
// bar beside it: the bar takes from the width, which then scrolls too.
TEST(ScrollingClientTest, AScrollBarThatTakesTheLastOfTheWidthBringsASecond) {
  InfoWindow window(InfoWindowKind::AboutGame);
  const QSize room(kAboutGame.width() + 2, 365);
  window.show();
  fitClientArea(window, kAboutGame, room);
  QApplication::processEvents();
  QScrollArea* view = scrollingView(window);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(window.size(), room);
  EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
}

// The Options window, shortened, keeps its fixed size, its tab control and
// boxes where the design has them.
TEST(ScrollingClientTest, TheOptionsWindowShortenedKeepsItsControlsInPlace) {
  OptionsWindow window(nullptr);
  const QSize design = window.size();
  window.show();
  QApplication::processEvents();
  const auto before = places(window);
  const QSize room(design.width() + 100, design.height() - 50);
  fitClientArea(window, design, room);
  QApplication::processEvents();
  ASSERT_NE(scrollingView(window), nullptr);
  EXPECT_EQ(window.size(), QSize(design.width() + scrollBarWidth(window), room.height()));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(places(window), before);
}

}  // namespace
}  // namespace murkfall
