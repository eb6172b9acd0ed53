// The information windows on the offscreen platform: that each one shows its
// table, keeps its texts inside their boxes, and closes by its button, by the
// window system and by Enter (on the focused button, or at the window where
// the button is the default), never by Esc.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest/QTest>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gui_support.h"
#include "ui/info_texts.h"
#include "ui/info_window.h"

namespace murkfall {

void PrintTo(InfoWindowKind kind, std::ostream* out) {
  *out << infoWindowContent(kind).name;
}

namespace {

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string kindName(InfoWindowKind kind) {
  return std::string(infoWindowContent(kind).name);
}

// At the offscreen platform's 96 dots per inch a pixel is 15 twips.
int px(int twips) {
  return qRound(twips / 15.0);
}
QRect pxBox(int left, int top, int width, int height) {
  return QRect(px(left), px(top), px(width), px(height));
}

class InfoWindowTest : public ::testing::TestWithParam<InfoWindowKind> {
 protected:
  const InfoWindowContent& content() const { return infoWindowContent(GetParam()); }

  // A window as GameWindow opens it: created, shown and activated, with a
  // count of its closed() signals.
  struct Opened {
    explicit Opened(InfoWindowKind kind, QWidget* parent = nullptr) : window(kind, parent) {
      QObject::connect(&window, &InfoWindow::closed, [this] { ++closedCount; });
      window.show();
      window.activateWindow();
    }
    QPushButton* button() { return window.findChild<QPushButton*>(); }
    InfoWindow window;
    int closedCount = 0;
  };
};

std::string paramName(const ::testing::TestParamInfo<InfoWindowKind>& info) {
  return kindName(info.param);
}

INSTANTIATE_TEST_SUITE_P(AllWindows, InfoWindowTest, ::testing::ValuesIn(kAllInfoWindowKinds), paramName);

TEST_P(InfoWindowTest, ShowsItsFrameLabelsAndButtonFromTheTable) {
  ASSERT_EQ(qApp->primaryScreen()->logicalDotsPerInch(), 96);
  InfoWindow window(GetParam());
  EXPECT_EQ(window.objectName(), qs(content().name));
  EXPECT_EQ(window.windowTitle(), qs(content().caption));
  const QSize client(px(content().clientWidth), px(content().clientHeight));
  EXPECT_EQ(window.size(), client);
  EXPECT_EQ(window.minimumSize(), client);
  EXPECT_EQ(window.maximumSize(), client);
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  for (const Qt::WindowType box : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                   Qt::WindowMaximizeButtonHint})
    EXPECT_FALSE(flags.testFlag(box)) << "a box in the title bar: " << int(box);
  EXPECT_EQ(window.palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_TRUE(window.autoFillBackground());
  EXPECT_EQ(window.font().family(), "MS Sans Serif");
  EXPECT_DOUBLE_EQ(window.font().pointSizeF(), 8.25);
  EXPECT_TRUE(window.font().bold());

  EXPECT_EQ(window.findChildren<QLabel*>().size(), qsizetype(content().labels.size()));
  for (const InfoLabel& row : content().labels) {
    SCOPED_TRACE(std::string(row.name));
    auto* label = window.findChild<QLabel*>(qs(row.name));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), qs(row.text));
    EXPECT_EQ(label->geometry(), pxBox(row.left, row.top, row.width, row.height));
    const QColor colour(int(row.colour & 0xFF), int((row.colour >> 8) & 0xFF), int((row.colour >> 16) & 0xFF));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), colour);
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_EQ(label->font().family(), qs(row.font.family));
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), row.font.points);
    EXPECT_EQ(label->font().bold(), row.font.bold);
    const Qt::Alignment horizontal = row.align == TextAlign::Centre  ? Qt::AlignHCenter
                                     : row.align == TextAlign::Right ? Qt::AlignRight
                                                                     : Qt::AlignLeft;
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, horizontal);
    EXPECT_EQ(label->wordWrap(), isMultiLine(row));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
  }

  const InfoButton& row = content().button;
  const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 1);
  EXPECT_EQ(buttons[0]->objectName(), qs(row.name));
  EXPECT_EQ(buttons[0]->text(), "&OK");
  EXPECT_EQ(buttons[0]->geometry(), pxBox(row.left, row.top, row.width, 465));
  EXPECT_EQ(buttons[0]->isDefault(), row.isDefault);
  EXPECT_EQ(buttons[0]->autoDefault(), row.isDefault);
}

// Fixed points of the tables, in pixels, so that a slip in a table row or in
// the twips and colour conversions shows up here.
TEST(InfoWindowTables, AgreeWithTheGivenLayouts) {
  struct Expected {
    InfoWindowKind kind;
    const char* name;
    const char* text;
    QRect geometry;
    QColor colour;
  };
  const Expected rows[] = {
      {InfoWindowKind::Instruct, "lblInfo(0)", "INSTRUCTIONS", QRect(145, 12, 132, 20), QColor(128, 128, 128)},
      {InfoWindowKind::Instruct, "lblInfo(15)", "GO DOWN", QRect(187, 211, 74, 16), QColor(192, 192, 192)},
      {InfoWindowKind::AboutGame, "lblInfo(0)", "", QRect(102, 12, 228, 20), QColor(0, 0, 255)},
      {InfoWindowKind::AboutGame, "lblInfo(1)", "", QRect(24, 45, 373, 31), QColor(255, 255, 255)},
      {InfoWindowKind::AboutGame, "Label1", "HISTORY:", QRect(18, 81, 72, 16), QColor(255, 0, 255)},
      {InfoWindowKind::AboutGame, "lblInfo(12)", "WINDOWS VERSION:", QRect(24, 315, 127, 13), QColor(0, 255, 255)},
  };
  for (const Expected& e : rows) {
    SCOPED_TRACE(kindName(e.kind) + " " + e.name);
    const InfoWindowContent& window = infoWindowContent(e.kind);
    const InfoLabel* found = nullptr;
    for (const InfoLabel& row : window.labels)
      if (row.name == e.name) found = &row;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text, e.text);
    EXPECT_EQ(pxBox(found->left, found->top, found->width, found->height), e.geometry);
    const std::uint32_t c = found->colour;
    EXPECT_EQ(QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)), e.colour);
  }

  struct Frame {
    InfoWindowKind kind;
    std::size_t labels;
    QSize client;
    const char* button;
    QRect buttonBox;
  };
  const Frame frames[] = {
      {InfoWindowKind::Instruct, 16, QSize(416, 365), "cmdOK", QRect(147, 327, 101, 31)},
      {InfoWindowKind::AboutGame, 15, QSize(424, 397), "cmdOK", QRect(174, 360, 106, 31)},
      {InfoWindowKind::AboutQuenvale, 10, QSize(487, 298), "cmdOK", QRect(165, 255, 106, 31)},
      {InfoWindowKind::AuthorsOG, 12, QSize(466, 332), "cmdOK", QRect(175, 285, 111, 31)},
      {InfoWindowKind::QuenvaleSoft, 29, QSize(456, 411), "Command1", QRect(171, 370, 101, 31)},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(kindName(f.kind));
    const InfoWindowContent& window = infoWindowContent(f.kind);
    EXPECT_EQ(window.labels.size(), f.labels);
    EXPECT_EQ(QSize(px(window.clientWidth), px(window.clientHeight)), f.client);
    EXPECT_EQ(window.button.name, f.button);
    const InfoButton& b = window.button;
    EXPECT_EQ(pxBox(b.left, b.top, b.width, b.height), f.buttonBox);
  }
}

// With the fonts this machine substitutes, every text must stay inside its
// box (a wider face would clip the fixed boxes) and no two texts may touch.
TEST_P(InfoWindowTest, TextsFitTheirBoxesWithoutOverlapping) {
  InfoWindow window(GetParam());
  std::vector<std::pair<QString, QRect>> drawn;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect needed = QFontMetrics(label->font()).boundingRect(label->geometry(), flags, label->text());
    EXPECT_TRUE(label->geometry().contains(needed))
        << label->objectName().toStdString() << " needs " << needed.width() << "x" << needed.height() << " at "
        << needed.x() << "," << needed.y() << ", has " << label->width() << "x" << label->height() << " at "
        << label->x() << "," << label->y();
    drawn.emplace_back(label->objectName(), needed);
  }
  const QRect button = window.findChild<QPushButton*>()->geometry();
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_FALSE(drawn[i].second.intersects(button)) << drawn[i].first.toStdString() << " runs into the button";
    for (std::size_t j = i + 1; j < drawn.size(); ++j)
      EXPECT_FALSE(drawn[i].second.intersects(drawn[j].second))
          << drawn[i].first.toStdString() << " overlaps " << drawn[j].first.toStdString();
  }
}

// On the screen, not over its opener as a dialog would be by default.
TEST_P(InfoWindowTest, IsCentredOnTheScreenWhenFirstShown) {
  QWidget opener;
  opener.setGeometry(10, 10, 300, 200);
  opener.show();
  Opened opened(GetParam(), &opener);
  const QPoint centre = opened.window.screen()->availableGeometry().center();
  EXPECT_LE((opened.window.frameGeometry().center() - centre).manhattanLength(), 2);
}

// The player's ways of closing an information window.
const std::pair<const char*, std::function<void(InfoWindow&)>> kWaysOfClosing[] = {
    {"button click", [](InfoWindow& w) { QTest::mouseClick(w.findChild<QPushButton*>(), Qt::LeftButton); }},
    {"window close", [](InfoWindow& w) { w.close(); }},
    {"window system close", [](InfoWindow& w) { w.windowHandle()->close(); }},
};

// The window itself only reports that the player closed it, once for each
// way; it goes when its opener discards it.
TEST_P(InfoWindowTest, EveryWayOfClosingReportsOnce) {
  for (const auto& [way, close] : kWaysOfClosing) {
    SCOPED_TRACE(way);
    Opened opened(GetParam());
    close(opened.window);
    EXPECT_EQ(opened.closedCount, 1);
  }
}

// Enter on the focused button presses it, default or not, on every
// desktop; Enter at the window presses only a default button; Esc closes
// nothing, there being no cancel button.
TEST_P(InfoWindowTest, EnterPressesTheFocusedButtonOrTheDefaultAndEscNothing) {
  struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool isEnter;
  };
  const Key keys[] = {
      {"Return", Qt::Key_Return, Qt::NoModifier, true},
      {"Enter", Qt::Key_Enter, Qt::NoModifier, true},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
      {"Esc", Qt::Key_Escape, Qt::NoModifier, false},
  };
  for (const Key& key : keys) {
    for (const bool toButton : {false, true}) {
      SCOPED_TRACE(std::string(key.name) + (toButton ? " on the button" : " on the window"));
      Opened opened(GetParam());
      QWidget* target = toButton ? static_cast<QWidget*>(opened.button()) : &opened.window;
      QTest::keyClick(target, key.key, key.modifiers);
      const bool closes = key.isEnter && (toButton || content().button.isDefault);
      EXPECT_EQ(opened.closedCount, closes ? 1 : 0);
      EXPECT_FALSE(!content().button.isDefault && opened.button()->isDefault()) << "the button became default";
    }
  }
}

struct Snapshot {
  QString caption;
  QSize size;
  std::vector<std::tuple<QString, QString, QRect, QColor>> labels;
  QRect button;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const InfoWindow& window) {
  Snapshot s{window.windowTitle(), window.size(), {}, window.findChild<QPushButton*>()->geometry()};
  for (const QLabel* l : window.findChildren<QLabel*>())
    s.labels.emplace_back(l->objectName(), l->text(), l->geometry(), l->palette().color(QPalette::WindowText));
  return s;
}

TEST_P(InfoWindowTest, OpeningAgainShowsTheSameContent) {
  Snapshot first;
  {
    Opened opened(GetParam());
    first = snapshot(opened.window);
    opened.button()->click();
  }
  Opened again(GetParam());
  EXPECT_TRUE(again.window.isVisible());
  EXPECT_TRUE(snapshot(again.window) == first);
  EXPECT_EQ(first.labels.size(), content().labels.size());
}

// Opened from GameWindow's menu: GameWindow takes no input while the window
// does, every way of closing it discards it and gives GameWindow back its
// input, and the next opening makes a new one.
struct MenuItem {
  InfoWindowKind kind;
  const char* name;
};
const MenuItem kMenuItems[] = {
    {InfoWindowKind::Instruct, "mnuInstruct"},           {InfoWindowKind::AboutGame, "mnuAboutMurkfall"},
    {InfoWindowKind::AboutQuenvale, "mnuAbougQuenvale"}, {InfoWindowKind::AuthorsOG, "mnuAboutOther"},
    {InfoWindowKind::QuenvaleSoft, "mnuAboutGames"},
};

class InfoWindowOverGame : public gui_testing::GameWindowTest, public ::testing::WithParamInterface<InfoWindowKind> {
 protected:
  InfoWindow* open() {
    for (const MenuItem& item : kMenuItems) {
      if (item.kind == GetParam()) action(item.name)->trigger();
    }
    QList<InfoWindow*> shown = window->findChildren<InfoWindow*>();
    EXPECT_EQ(shown.size(), 1);
    return shown.isEmpty() ? nullptr : shown.front();
  }
};

INSTANTIATE_TEST_SUITE_P(AllWindows, InfoWindowOverGame, ::testing::ValuesIn(kAllInfoWindowKinds), paramName);

TEST_P(InfoWindowOverGame, TakesInputWhileGameWindowIsDisabledAndGoesWhenClosed) {
  for (const auto& [way, close] : kWaysOfClosing) {
    SCOPED_TRACE(way);
    InfoWindow* info = open();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->kind(), GetParam());
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(info->isEnabled());
    EXPECT_TRUE(info->findChild<QPushButton*>()->isEnabled());
    EXPECT_FALSE(clientArea()->isEnabled());
    EXPECT_FALSE(window->menuBar()->isEnabled());
    // A modal dialog of GameWindow's, which the window system keeps over it.
    EXPECT_EQ(info->windowModality(), Qt::WindowModal);
    EXPECT_EQ(info->windowHandle()->transientParent(), window->windowHandle());
    EXPECT_EQ(QApplication::activeModalWidget(), info);
    close(*info);
    EXPECT_FALSE(info->isVisible());
    EXPECT_TRUE(clientArea()->isEnabled());
    EXPECT_TRUE(window->menuBar()->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->findChildren<InfoWindow*>().isEmpty()) << "a closed window is discarded";
  }
}

// What a screen reader reads of the labels of a window: each shown label by
// its name, in the order of the table. Letters spelt one to a label are read
// as their word, a game's row as one line.
struct ReadingCase {
  InfoWindowKind kind;
  std::vector<std::string> read;  // the names of the labels a reader sees, in table order
};

void PrintTo(const ReadingCase& c, std::ostream* out) {
  *out << kindName(c.kind);
}

class InfoWindowReading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(InfoWindowReading, AReaderSeesEachWordAndRowOnce) {
  InfoWindow window(GetParam().kind);
  window.show();
  std::vector<std::string> read;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(iface, nullptr);
    if (iface->state().invisible) continue;
    read.push_back(iface->text(QAccessible::Name).toStdString());
  }
  EXPECT_EQ(read, GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, InfoWindowReading,
    ::testing::Values(
        // Each line at least three words long, which Orca 48 asks of a
        // label before it reads it with its window (here and below).
        ReadingCase{InfoWindowKind::Instruct,
                    {"INSTRUCTIONS. This game works like a text-adventure game. All you need to do is use the "
                     "following commands to go to different rooms until you find the exit. Here are the commands:",
                     "Commands: To go west, type: GO WEST", "To go east, type: GO EAST", "To go south, type: GO SOUTH",
                     "To go north, type: GO NORTH", "To go up, type: GO UP", "To go down, type: GO DOWN",
                     "Pretty simple, huh? Well, the game is challenging. The plot is that you've somehow gotten "
                     "yourself trapped in a huge cave, and need to find a way out before the time bomb explodes. "
                     "Explore all 57 rooms, and enjoy."}},
        ReadingCase{InfoWindowKind::AuthorsOG,
                    {"OTHER PROGRAMS BY ORLENBY:", "CINDERHOLT - a 34-room adventure, written with Duskwright.",
                     "QUOX - steer a hungry box through twenty mazes of dots.",
                     "ZIB - a bouncing-ball game with 30 levels and an editor.",
                     "MOONWICK - a star atlas for the night sky over your town."}},
        ReadingCase{InfoWindowKind::QuenvaleSoft,
                    {"GAMES BY QUENVALE SOFTWARE", "List of September 1996",
                     "FINISHED GAMES: Cinderholt, 34 rooms, Orlenby & Duskwright.",
                     "The Tollbridge Affair, 42 rooms, Marrowby.", "Gullwick Station, 25 rooms, Kettleburn.",
                     "Wendle's Lighthouse, 30 rooms, Kettleburn & Orlenby.", "Hobbleknock Hill, 19 rooms, Duskwright.",
                     "GAMES UNDER CONSTRUCTION:", "Frostvein, 80 rooms, Orlenby.",
                     "Quillmoor Abbey, 64 rooms, Duskwright & Marrowby.", "Lanternfoot, 45 rooms, Kettleburn.",
                     "The sizes of the games under construction are our plans and may still change. All our games are "
                     "freeware: copy them for your friends!"}}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return kindName(info.param.kind); });

}  // namespace
}  // namespace murkfall
