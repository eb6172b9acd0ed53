// frmFeatures in Qt: its layout and captions, what its boxes show for the
// model's values, that clicks, tab changes, OK and the close box reach
// the core and the window follows the model afterwards, and that the window
// itself only reports them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include "game/switches.h"
#include "gui_support.h"
#include "options/options_layout.h"
#include "options/options_window.h"

namespace murkfall {
namespace {

using Values = std::array<std::int16_t, kSwitchCount>;

constexpr Values kPlain{1, 0, 1, 1, 0, 1, 0, 1, 0, 0, 0, 1};
constexpr Values kOdd{2, -1, 300, 1, 0, 7, 1, 5, 32767, -32768, 3, 2};

int twips(int value, int dpi) {
  return qRound(value * dpi / 1440.0);
}

// The Options window over a GameWindow, opened by its menu command with a
// given settings file.
class OptionsWindowTest : public gui_testing::GameWindowTest {
 protected:
  ~OptionsWindowTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  void open(const Values& stored) {
    storeSwitches(stored);
    action("mnuOptions")->trigger();
    ASSERT_NE(optionsWindow(), nullptr);
  }
  OptionsWindow* optionsWindow() const { return window->findChild<OptionsWindow*>(); }
  const Game& game() const { return window->game(); }

  template <typename T>
  T* child(std::string_view name) const {
    OptionsWindow* options = optionsWindow();
    if (options == nullptr) return nullptr;
    T* found = options->findChild<T*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QCheckBox* box(const SwitchRow& row) const { return child<QCheckBox>(row.boxName); }
  QTabWidget* tabs() const { return child<QTabWidget>("SSTab1"); }
  std::string storedBytes() const {
    QFile file(QStringLiteral("murkfall.nfo"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
  }
};

TEST_F(OptionsWindowTest, IsLaidOutInTwipsAsDesigned) {
  open(kPlain);
  OptionsWindow* options = optionsWindow();
  const int dx = options->logicalDpiX();
  const int dy = options->logicalDpiY();
  EXPECT_EQ(options->objectName(), "frmFeatures");
  EXPECT_EQ(options->windowTitle(), "Murkfall Special Features");
  EXPECT_EQ(options->size(), QSize(twips(5370, dx), twips(2850, dy)));
  EXPECT_EQ(options->minimumSize(), QSize(twips(5370, dx), twips(2850, dy)))
      << "of a fixed size, so that no window manager offers to maximise it";
  EXPECT_EQ(options->maximumSize(), QSize(twips(5370, dx), twips(2850, dy)));

  const Qt::WindowFlags flags = options->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::Window));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

  // Centred on the screen, up to the window frame's thickness.
  const QPoint offCentre = options->frameGeometry().center() - options->screen()->availableGeometry().center();
  const QSize frame = options->frameGeometry().size() - options->size();
  EXPECT_LE(std::abs(offCentre.x()), frame.width() + 1);
  EXPECT_LE(std::abs(offCentre.y()), frame.height() + 1);

  QTabWidget* tabControl = tabs();
  ASSERT_NE(tabControl, nullptr);
  EXPECT_EQ(tabControl->geometry(), QRect(twips(120, dx), twips(120, dy), twips(5175, dx), twips(2055, dy)));
  ASSERT_EQ(tabControl->count(), 2);
  EXPECT_EQ(tabControl->tabText(0), "Standard Features");
  EXPECT_EQ(tabControl->tabText(1), "Experimental Features");

  auto* ok = child<QPushButton>("cmdOK");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "&OK");
  EXPECT_EQ(ok->geometry(), QRect(twips(3240, dx), twips(2280, dy), twips(2055, dx), twips(495, dy)));
  EXPECT_FALSE(ok->isDefault());
  EXPECT_FALSE(ok->autoDefault());
}

// The boxes as the window was designed: caption, tab, left, top, width and
// height in twips from the tab control's corner, and whether the player
// may change the box.
struct DesignedBox {
  const char* name;
  const char* caption;
  int tab;
  QRect twips;
  bool enabled;
};
const DesignedBox kDesignedBoxes[] = {
    {"chkS(0)", "Use &Timer", 0, {600, 720, 1455, 255}, true},
    {"chkS(1)", "Use &RandomPosition", 0, {600, 1080, 1935, 255}, true},
    {"chkS(2)", "Use &Grammar Converter", 0, {600, 1440, 2175, 255}, true},
    {"chkS(3)", "Activate &Timer", 0, {3120, 720, 1455, 255}, true},
    {"chkS(4)", "Use Losing Comments", 0, {3120, 1080, 1935, 255}, true},
    {"chkS(5)", "Use Graphical Tracker", 0, {3120, 1440, 1815, 375}, true},
    {"chkA(0)", "Activate the &Companion", 1, {480, 480, 1455, 375}, true},
    {"chkA(1)", "Activate &Tracking (for companion)", 1, {480, 960, 1815, 375}, false},
    {"chkA(2)", "Activate Exit Finder", 1, {2760, 1440, 1695, 375}, false},
    {"chkA(3)", "Activate Simple Room Acts", 1, {2760, 480, 1455, 375}, false},
    {"chkA(4)", "Activate Advanced  Room Acts", 1, {2760, 960, 1815, 375}, false},
    {"chkA(5)", "Randomize Available Room Exits", 1, {480, 1440, 1935, 375}, true},
};

// Each box lies where it was designed, and a screen reader is told the same
// place: the whole box, which takes the click, not just its mark and words.
TEST_F(OptionsWindowTest, EachBoxSitsOnItsTabWithItsCaptionAndPlace) {
  open(kPlain);
  const int dx = optionsWindow()->logicalDpiX();
  const int dy = optionsWindow()->logicalDpiY();
  QTabWidget* tabControl = tabs();
  ASSERT_NE(tabControl, nullptr);
  for (int tab : {0, 1}) {
    tabControl->setCurrentIndex(tab);
    for (const DesignedBox& want : kDesignedBoxes) {
      SCOPED_TRACE(want.name);
      auto* b = child<QCheckBox>(want.name);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->text(), QString::fromUtf8(want.caption));
      EXPECT_EQ(b->isEnabled(), want.enabled);
      EXPECT_TRUE(tabControl->widget(want.tab)->isAncestorOf(b));
      EXPECT_EQ(b->isVisible(), want.tab == tab);
      if (want.tab != tab) continue;
      const QRect designed(twips(want.twips.x(), dx), twips(want.twips.y(), dy), twips(want.twips.width(), dx),
                           twips(want.twips.height(), dy));
      // Positions count from the tab control's corner, not the page's.
      EXPECT_EQ(QRect(b->mapTo(tabControl, QPoint(0, 0)), b->size()), designed);
      QAccessibleInterface* reported = QAccessible::queryAccessibleInterface(b);
      ASSERT_NE(reported, nullptr);
      EXPECT_EQ(reported->rect(), designed.translated(tabControl->mapToGlobal(QPoint(0, 0))));
      EXPECT_EQ(reported->role(), QAccessible::CheckBox);
      EXPECT_EQ(reported->text(QAccessible::Name), QString::fromUtf8(want.caption).remove(QLatin1Char('&')));
    }
  }
}

TEST_F(OptionsWindowTest, BoxesShowTheModelsValuesOddOnesPartlyChecked) {
  open(kOdd);
  for (const SwitchRow& row : kSwitches) {
    const std::int16_t stored = kOdd[static_cast<std::size_t>(row.record - 1)];
    const Qt::CheckState expected = stored == 0 ? Qt::Unchecked : stored == 1 ? Qt::Checked : Qt::PartiallyChecked;
    EXPECT_EQ(box(row)->checkState(), expected) << row.boxName;
    EXPECT_EQ(game().optionsWindow().box(row.record), stored) << "the model keeps the exact value";
  }
}

TEST_F(OptionsWindowTest, ClicksAndTabChangesReachTheCoreAndOnlyTheirs) {
  open(kOdd);
  const SwitchRow& useTimer = kSwitches[0];   // holds 2
  const SwitchRow& companion = kSwitches[6];  // holds 1
  const SwitchRow& tracking = kSwitches[7];   // disabled, holds 5

  QTest::mouseClick(box(useTimer), Qt::LeftButton);
  EXPECT_EQ(game().optionsWindow().box(useTimer.record), 1);
  EXPECT_EQ(box(useTimer)->checkState(), Qt::Checked);
  QTest::mouseClick(box(useTimer), Qt::LeftButton);
  EXPECT_EQ(game().optionsWindow().box(useTimer.record), 0);
  EXPECT_EQ(box(useTimer)->checkState(), Qt::Unchecked);

  QTabBar* bar = tabs()->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(game().optionsWindow().tab, 1);
  ASSERT_TRUE(box(companion)->isVisible());
  QTest::mouseClick(box(companion), Qt::LeftButton);
  EXPECT_EQ(game().optionsWindow().box(companion.record), 0);
  QTest::mouseClick(box(tracking), Qt::LeftButton);
  EXPECT_EQ(game().optionsWindow().box(tracking.record), 5);
  EXPECT_EQ(box(tracking)->checkState(), Qt::PartiallyChecked);

  // Showing a model is no player's action: nothing goes back to the core.
  OptionsWindowModel other = game().optionsWindow();
  other.tab = 0;
  other.boxes[recordSlot(useTimer.record)] = 1;
  optionsWindow()->showModel(other);
  EXPECT_EQ(tabs()->currentIndex(), 0);
  EXPECT_EQ(box(useTimer)->checkState(), Qt::Checked);
  EXPECT_EQ(game().optionsWindow().tab, 1);
  EXPECT_EQ(game().optionsWindow().box(useTimer.record), 0);
}

// A screen reader's Toggle action sets a box without a click. It is the
// player's change all the same: the core decides the value, the box shows
// it, and OK saves what the box shows.
TEST_F(OptionsWindowTest, AScreenReadersToggleIsAChangeThatTheCoreDecides) {
  open(kOdd);
  const auto toggle = [this](const SwitchRow& row) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box(row));
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->actionInterface(), nullptr);
    ASSERT_TRUE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  };
  const SwitchRow& useTimer = kSwitches[0];       // holds 2
  const SwitchRow& grammar = kSwitches[2];        // holds 300
  const SwitchRow& activateTimer = kSwitches[3];  // holds 1

  toggle(activateTimer);
  EXPECT_EQ(game().optionsWindow().box(activateTimer.record), 0);
  EXPECT_EQ(box(activateTimer)->checkState(), Qt::Unchecked);
  toggle(activateTimer);
  EXPECT_EQ(game().optionsWindow().box(activateTimer.record), 1);
  EXPECT_EQ(box(activateTimer)->checkState(), Qt::Checked);

  // A partly checked box that the toggle would clear becomes 1, as a click makes it.
  toggle(useTimer);
  EXPECT_EQ(game().optionsWindow().box(useTimer.record), 1);
  EXPECT_EQ(box(useTimer)->checkState(), Qt::Checked);
  toggle(grammar);
  EXPECT_EQ(game().optionsWindow().box(grammar.record), 1);

  // A box of the other tab is refused by the core and shows its value again.
  const SwitchRow& exitRoom = kSwitches[11];  // holds 2, on tab 1
  toggle(exitRoom);
  EXPECT_EQ(game().optionsWindow().box(exitRoom.record), 2);
  EXPECT_EQ(box(exitRoom)->checkState(), Qt::PartiallyChecked);

  toggle(activateTimer);
  QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);
  const std::string bytes = storedBytes();
  ASSERT_EQ(bytes.size(), std::size_t{kSwitchCount} * kRecordLength);
  EXPECT_EQ(bytes[0 * kRecordLength], 1);   // UseTimer
  EXPECT_EQ(bytes[2 * kRecordLength], 1);   // UseGrammarConverter
  EXPECT_EQ(bytes[3 * kRecordLength], 0);   // ActivateTimer, as the box showed
  EXPECT_EQ(bytes[11 * kRecordLength], 2);  // ExitRoom, untouched
}

// Enter presses the focused OK button, as on every desktop, and never
// toggles a check box (the window has no default button, so Enter on a box
// does nothing); Space still toggles the focused box.
TEST_F(OptionsWindowTest, EnterPressesTheFocusedOkAndNeverABox) {
  struct Case {
    const char* name;
    bool onOK;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool closes;
    std::int16_t useTimerAfter;  // holds 1 before
  };
  const Case cases[] = {
      {"Return on OK", true, Qt::Key_Return, Qt::NoModifier, true, 1},
      {"Enter on OK", true, Qt::Key_Enter, Qt::NoModifier, true, 1},
      {"keypad Enter on OK", true, Qt::Key_Enter, Qt::KeypadModifier, true, 1},
      {"Return on a box", false, Qt::Key_Return, Qt::NoModifier, false, 1},
      {"keypad Enter on a box", false, Qt::Key_Enter, Qt::KeypadModifier, false, 1},
      {"Space on a box", false, Qt::Key_Space, Qt::NoModifier, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    open(kPlain);
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == optionsWindow(); }));
    QWidget* target = c.onOK ? static_cast<QWidget*>(child<QPushButton>("cmdOK")) : box(kSwitches[0]);
    target->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), target);
    QTest::keyClick(target, c.key, c.modifiers);
    EXPECT_EQ(game().optionsWindow().presence, c.closes ? OptionsWindowPresence::Hidden : OptionsWindowPresence::Shown);
    EXPECT_EQ(c.closes ? game().state().UseTimer : game().optionsWindow().box(kSwitches[0].record), c.useTimerAfter);
    if (!c.closes) {
      EXPECT_TRUE(optionsWindow()->close());
    }
  }
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the page wherever the focus is in the
// window, the OK button and the tab row included; the game hears of each
// turn.
TEST_F(OptionsWindowTest, CtrlTabTurnsThePageWhereverTheFocusIs) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  open(kPlain);
  ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == optionsWindow(); }));
  struct Case {
    const char* on;
    QWidget* widget;
    Qt::KeyboardModifiers modifiers;
    int pageAfter;
  };
  const Case cases[] = {
      {"the OK button", child<QPushButton>("cmdOK"), Qt::ControlModifier, 1},
      {"the OK button, backwards", child<QPushButton>("cmdOK"), Qt::ControlModifier | Qt::ShiftModifier, 0},
      {"the tab row", tabs()->tabBar(), Qt::ControlModifier, 1},
      {"a box of the page", box(kSwitches[6]), Qt::ControlModifier, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on);
    c.widget->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), c.widget);
    QTest::keyClick(c.widget, Qt::Key_Tab, c.modifiers);
    EXPECT_EQ(tabs()->currentIndex(), c.pageAfter);
    EXPECT_EQ(game().optionsWindow().tab, c.pageAfter) << "the game chose the page";
  }
}

// The window has no Cancel button; its close box takes that part, and Esc
// is the close box's key, wherever the focus is: the boxes apply, unsaved,
// and the window goes.
TEST_F(OptionsWindowTest, EscClosesTheWindowAsItsCloseBoxDoes) {
  for (const char* on : {"cmdOK", "box", "tabs"}) {
    SCOPED_TRACE(on);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    open(kPlain);
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == optionsWindow(); }));
    QTest::mouseClick(box(kSwitches[0]), Qt::LeftButton);  // Use Timer off
    QWidget* focus = std::string_view(on) == "cmdOK" ? static_cast<QWidget*>(child<QPushButton>("cmdOK"))
                     : std::string_view(on) == "box" ? static_cast<QWidget*>(box(kSwitches[1]))
                                                     : tabs()->tabBar();
    focus->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_EQ(game().optionsWindow().presence, OptionsWindowPresence::NotCreated);
    EXPECT_EQ(game().state().UseTimer, 0) << "applied";
    EXPECT_EQ(storedBytes().at(0), 1) << "not saved";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(optionsWindow(), nullptr);
  }
  // Esc with a modifier is no Esc of the window's.
  open(kPlain);
  ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == optionsWindow(); }));
  QTest::keyClick(child<QPushButton>("cmdOK"), Qt::Key_Escape, Qt::ShiftModifier);
  EXPECT_EQ(game().optionsWindow().presence, OptionsWindowPresence::Shown);
}

// Over GameWindow and modal for it: the window system keeps it above
// GameWindow and is told that it holds GameWindow's input.
TEST_F(OptionsWindowTest, IsAModalDialogOfGameWindow) {
  open(kPlain);
  EXPECT_EQ(optionsWindow()->windowType(), Qt::Dialog);
  EXPECT_EQ(optionsWindow()->windowModality(), Qt::WindowModal);
  EXPECT_EQ(optionsWindow()->windowHandle()->transientParent(), window->windowHandle());
  EXPECT_EQ(QApplication::activeModalWidget(), optionsWindow());
  const Qt::WindowFlags flags = optionsWindow()->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(OptionsWindowTest, StaysEnabledWhileGameWindowIsDisabled) {
  open(kPlain);
  EXPECT_FALSE(clientArea()->isEnabled());
  EXPECT_FALSE(window->menuBar()->isEnabled());
  EXPECT_TRUE(optionsWindow()->isVisible());
  EXPECT_TRUE(optionsWindow()->isEnabled());
  EXPECT_TRUE(box(kSwitches[0])->isEnabled());
  EXPECT_EQ(optionsWindow()->windowHandle()->transientParent(), window->windowHandle());
}

TEST_F(OptionsWindowTest, OkHidesTheWindowAndKeepsItForTheNextOpening) {
  open(kPlain);
  QTest::mouseClick(box(kSwitches[2]), Qt::LeftButton);  // Use Grammar Converter off
  QTest::mouseClick(tabs()->tabBar(), Qt::LeftButton, {}, tabs()->tabBar()->tabRect(1).center());
  OptionsWindow* const first = optionsWindow();
  QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);

  EXPECT_EQ(game().optionsWindow().presence, OptionsWindowPresence::Hidden);
  EXPECT_TRUE(clientArea()->isEnabled());
  ASSERT_EQ(optionsWindow(), first);
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(game().state().UseGrammarConverter, 0);
  const std::string bytes = storedBytes();
  ASSERT_GE(bytes.size(), 3u * kRecordLength);
  EXPECT_EQ(bytes[2 * kRecordLength], 0);

  action("mnuOptions")->trigger();
  EXPECT_EQ(optionsWindow(), first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(tabs()->currentIndex(), 1);
}

// Shown again after OK, the window stands where it stood, also when the
// player had moved it; a new window (after the close box) is centred.
TEST_F(OptionsWindowTest, ComesBackWhereItWasAndANewOneCentred) {
  open(kPlain);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(optionsWindow()));
  const QPoint centred = optionsWindow()->pos();
  const QPoint moved = centred + QPoint(37, -23);
  optionsWindow()->move(moved);
  for (int i = 0; i < 2; ++i) {
    QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);
    action("mnuOptions")->trigger();
    EXPECT_EQ(optionsWindow()->pos(), moved) << "opening " << i + 2;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(optionsWindow()));
  }
  EXPECT_TRUE(optionsWindow()->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  action("mnuOptions")->trigger();
  EXPECT_EQ(optionsWindow()->pos(), centred);
}

TEST_F(OptionsWindowTest, TheCloseBoxAppliesWithoutSavingAndDiscardsTheWindow) {
  open(kPlain);
  QTest::mouseClick(box(kSwitches[0]), Qt::LeftButton);  // Use Timer off
  QTest::mouseClick(tabs()->tabBar(), Qt::LeftButton, {}, tabs()->tabBar()->tabRect(1).center());
  const QPointer<OptionsWindow> closed = optionsWindow();

  EXPECT_TRUE(closed->close());
  EXPECT_EQ(game().optionsWindow().presence, OptionsWindowPresence::NotCreated);
  EXPECT_TRUE(clientArea()->isEnabled());
  EXPECT_EQ(game().state().UseTimer, 0);
  EXPECT_EQ(storedBytes().at(0), 1) << "the close box saves nothing";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());

  action("mnuOptions")->trigger();
  ASSERT_NE(optionsWindow(), nullptr);
  EXPECT_EQ(tabs()->currentIndex(), 0);
  EXPECT_EQ(box(kSwitches[0])->checkState(), Qt::Checked);
}

// The window on its own, with no game behind it, only reports what the
// player does, each by its signal, and changes nothing of what it shows:
// its owner forwards the report and shows the model the game answers with.
TEST(OptionsWindowOnItsOwn, ReportsTheClicksTabChangesOkAndCloseAndShowsOnlyTheModel) {
  OptionsWindow window(nullptr);
  QSignalSpy boxClicks(&window, &OptionsWindow::boxClicked);
  QSignalSpy tabChoices(&window, &OptionsWindow::tabChosen);
  QSignalSpy okPresses(&window, &OptionsWindow::okPressed);
  QSignalSpy closings(&window, &OptionsWindow::closed);
  OptionsWindowModel model;
  model.presence = OptionsWindowPresence::Shown;
  model.boxes = kPlain;
  window.showModel(model);
  window.show();

  struct Click {
    const char* box;
    int tab;
    int record;
    Qt::CheckState shown;  // kPlain's value for the box, which a click leaves
  };
  const Click clicks[] = {
      {"chkS(0)", 0, 1, Qt::Checked},
      {"chkS(4)", 0, 5, Qt::Unchecked},
      {"chkA(0)", 1, 7, Qt::Unchecked},
      {"chkA(5)", 1, 12, Qt::Checked},
  };
  for (const Click& click : clicks) {
    SCOPED_TRACE(click.box);
    model.tab = click.tab;
    window.showModel(model);
    EXPECT_EQ(tabChoices.count(), 0) << "a tab the model selects is no choice of the player's";
    auto* box = window.findChild<QCheckBox*>(QString::fromLatin1(click.box));
    ASSERT_NE(box, nullptr);
    boxClicks.clear();
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_EQ(boxClicks.count(), 1);
    EXPECT_EQ(boxClicks.front().front().toInt(), click.record);
    EXPECT_EQ(box->checkState(), click.shown) << "the click alone changes nothing on the screen";
  }

  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
  ASSERT_NE(tabs, nullptr);
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
  ASSERT_EQ(tabChoices.count(), 1);
  EXPECT_EQ(tabChoices.front().front().toInt(), 0);

  QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  EXPECT_EQ(okPresses.count(), 1);
  EXPECT_TRUE(window.isVisible()) << "OK alone closes nothing";

  // The closing goes ahead only when the owner answers it by hiding the
  // window.
  EXPECT_FALSE(window.close());
  EXPECT_EQ(closings.count(), 1);
  EXPECT_TRUE(window.isVisible());
  QObject::connect(&window, &OptionsWindow::closed, &window, &QWidget::hide);
  EXPECT_TRUE(window.close());
  EXPECT_EQ(closings.count(), 2);
  EXPECT_EQ(boxClicks.count(), 1);
  EXPECT_EQ(tabChoices.count(), 1);
  EXPECT_EQ(okPresses.count(), 1);
}

}  // namespace
}  // namespace murkfall
