// GameWindow's input: Enter as the default button, the hidden OK button
// and text box, the disabled window behind the other windows, the width
// the game sets, and the ways out of the program.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <cstdlib>
#include <ostream>
#include <string>

#include "gui_support.h"
#include "ui/info_window.h"
#include "ui/outer_width.h"
#include "ui/timer1_driver.h"

namespace murkfall::gui_testing {
namespace {

using enum Element;

enum class Target { Window, ClientArea, Button, TextBox };

struct EnterCase {
  const char* name;
  Phase phase;
  Target target;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};
void PrintTo(const EnterCase& c, std::ostream* os) {
  *os << c.name;
}

class EnterPressesOK : public GameWindowTest, public ::testing::WithParamInterface<EnterCase> {
 protected:
  QWidget* target(Target t) {
    switch (t) {
      case Target::Window:
        return window.get();
      case Target::ClientArea:
        return clientArea();
      case Target::Button:
        return cmdOK();
      case Target::TextBox:
        return text1();
    }
    return nullptr;
  }
};

// One press and no second one: in the intro the first press keeps the text
// box's text, which a second press (a turn) would empty; in play a turn
// takes the command, which a second turn would replace by an empty one.
// The OK button is the window's default button as the eye and a screen
// reader see it; that it also takes Enter exactly once is the test below.
TEST_F(GameWindowTest, OkIsTheDefaultButtonToTheEyeAndToAReader) {
  newGame();
  EXPECT_TRUE(cmdOK()->isDefault());
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(cmdOK());
  ASSERT_NE(iface, nullptr);
  EXPECT_TRUE(iface->state().defaultButton);
}

TEST_P(EnterPressesOK, ExactlyOnce) {
  const EnterCase& c = GetParam();
  if (c.phase == Phase::Intro) {
    carryIntoIntro(QStringLiteral("hello"));
    QTest::keyClick(target(c.target), c.key, c.modifiers);
    EXPECT_EQ(screen().caption(lblOK), "Press Enter:");
    EXPECT_EQ(screen().caption(Text1), "hello");
    EXPECT_EQ(state().CommandText, "");
    EXPECT_EQ(text1()->text(), "hello");
  } else {
    startPlay();
    QTest::keyClicks(text1(), "Hello");
    ASSERT_EQ(screen().caption(Text1), "Hello") << "typing reaches the game as it happens";
    QTest::keyClick(target(c.target), c.key, c.modifiers);
    EXPECT_EQ(state().CommandText, "hello");
    EXPECT_EQ(state().RawCommand, "hello");
    EXPECT_EQ(screen().caption(Text1), "");
    EXPECT_EQ(text1()->text(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    FromAnywhere, EnterPressesOK,
    ::testing::Values(
        EnterCase{"IntroAtWindow", Phase::Intro, Target::Window, Qt::Key_Return, Qt::NoModifier},
        EnterCase{"IntroKeypadAtClientArea", Phase::Intro, Target::ClientArea, Qt::Key_Enter, Qt::KeypadModifier},
        EnterCase{"IntroOnButton", Phase::Intro, Target::Button, Qt::Key_Return, Qt::NoModifier},
        EnterCase{"PlayInTextBox", Phase::Turns, Target::TextBox, Qt::Key_Return, Qt::NoModifier},
        EnterCase{"PlayKeypadInTextBox", Phase::Turns, Target::TextBox, Qt::Key_Enter, Qt::KeypadModifier},
        EnterCase{"PlayOnButton", Phase::Turns, Target::Button, Qt::Key_Return, Qt::NoModifier},
        EnterCase{"PlayKeypadOnButton", Phase::Turns, Target::Button, Qt::Key_Enter, Qt::KeypadModifier},
        EnterCase{"PlayAtWindow", Phase::Turns, Target::Window, Qt::Key_Return, Qt::NoModifier}),
    [](const auto& info) { return std::string(info.param.name); });

// Each keystroke goes to the game and the model comes back; the text box
// must not lose the cursor position on the way.
TEST_F(GameWindowTest, TypingInTheMiddleKeepsTheCursor) {
  startPlay();
  QTest::keyClicks(text1(), "go nrth");
  QTest::keyClick(text1(), Qt::Key_Left);
  QTest::keyClick(text1(), Qt::Key_Left);
  QTest::keyClick(text1(), Qt::Key_Left);
  QTest::keyClick(text1(), Qt::Key_O);
  EXPECT_EQ(screen().caption(Text1), "go north");
  EXPECT_EQ(text1()->cursorPosition(), 5);
}

TEST_F(GameWindowTest, ClickingOKPressesItOnce) {
  carryIntoIntro(QStringLiteral("hello"));
  QTest::mouseClick(cmdOK(), Qt::LeftButton);
  EXPECT_EQ(screen().caption(lblOK), "Press Enter:");
  EXPECT_EQ(screen().caption(Text1), "hello");
}

// At program start the OK button and the text box are hidden: no key and
// no click reaches the game, which would otherwise make the start view.
TEST_F(GameWindowTest, NothingReachesTheGameBeforeNewGame) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_FALSE(cmdOK()->isVisible());
  EXPECT_FALSE(text1()->isVisible());
  QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window.get();
  QTest::keyClicks(focus, "go north");
  QTest::keyClick(focus, Qt::Key_Return);
  QTest::keyClick(window.get(), Qt::Key_Enter, Qt::KeypadModifier);
  QTest::mouseClick(clientArea(), Qt::LeftButton, {}, cmdOK()->geometry().center());
  QTest::mouseClick(clientArea(), Qt::LeftButton, {}, text1()->geometry().center());
  QTest::keyClicks(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window.get(), "x");
  EXPECT_EQ(screen().caption(lblOK), "Hit OK:");
  EXPECT_FALSE(screen().visible(lblOK));
  EXPECT_EQ(screen().caption(Text1), "");
  EXPECT_EQ(state().RawCommand, "");
}

// After an ending the text box and the button are hidden, also when the
// text box had the keyboard focus: typing and Enter go nowhere.
TEST_F(GameWindowTest, HiddenTextBoxAndButtonTakeNoInputAfterAnEnding) {
  startPlay();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  text1()->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), text1());
  QTest::keyClicks(QApplication::focusWidget(), "wubq");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_TRUE(screen().visible(lblExplode)) << "the bomb went off";
  ASSERT_FALSE(text1()->isVisible());
  ASSERT_FALSE(cmdOK()->isVisible());
  ASSERT_EQ(state().CommandText, "wubq");

  QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window.get();
  EXPECT_NE(focus, text1());
  QTest::keyClicks(focus, "go");
  QTest::keyClick(focus, Qt::Key_Return);
  QTest::mouseClick(clientArea(), Qt::LeftButton, {}, cmdOK()->geometry().center());
  EXPECT_EQ(screen().caption(Text1), "");
  EXPECT_EQ(state().CommandText, "wubq") << "no further press";
}

struct Opener {
  const char* name;  // the menu item
  bool infoWindow;   // else the Options window
};
void PrintTo(const Opener& c, std::ostream* os) {
  *os << c.name;
}

class DisabledWindow : public GameWindowTest, public ::testing::WithParamInterface<Opener> {
 protected:
  InfoWindow* openInfoWindow() const { return window->findChild<InfoWindow*>(); }
  void closeOpenedWindow() {
    if (GetParam().infoWindow) {
      InfoWindow* info = openInfoWindow();
      ASSERT_NE(info, nullptr);
      emit info->closed();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_EQ(openInfoWindow(), nullptr) << "a closed information window is discarded";
    } else {
      OptionsWindow* options = window->findChild<OptionsWindow*>();
      ASSERT_NE(options, nullptr);
      QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    }
  }
  void clickMenuBar(const char* name) {
    QMenuBar* bar = window->menuBar();
    QAction* item = action(name);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
  }
};

TEST_P(DisabledWindow, TakesNoInputUntilTheOtherWindowCloses) {
  startPlay();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  text1()->setFocus();
  QTest::keyClicks(text1(), "Hello");

  action(GetParam().name)->trigger();
  ASSERT_FALSE(screen().enabled);
  EXPECT_FALSE(clientArea()->isEnabled());
  EXPECT_FALSE(window->menuBar()->isEnabled());
  if (GetParam().infoWindow) {
    ASSERT_NE(openInfoWindow(), nullptr);
    EXPECT_TRUE(openInfoWindow()->isVisible());
    EXPECT_TRUE(openInfoWindow()->isEnabled()) << "the information window itself takes input";
  }

  QTest::keyClick(window.get(), Qt::Key_Return);
  QTest::keyClick(clientArea(), Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClicks(text1(), "xyz");
  QTest::keyClick(text1(), Qt::Key_Return);
  QTest::mouseClick(cmdOK(), Qt::LeftButton);
  QTest::keyClick(window.get(), Qt::Key_O, Qt::AltModifier);
  clickMenuBar("mnuFile");
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the File menu does not open";
  clickMenuBar("mnuInstruct");
  EXPECT_EQ(window->findChildren<InfoWindow*>().size(), GetParam().infoWindow ? 1 : 0);
  window->close();
  EXPECT_TRUE(window->isVisible()) << "the close box takes no input either";

  EXPECT_EQ(screen().caption(Text1), "Hello");
  EXPECT_EQ(text1()->text(), "Hello");
  EXPECT_EQ(state().CommandText, "");
  EXPECT_FALSE(screen().enabled);

  closeOpenedWindow();
  ASSERT_TRUE(screen().enabled);
  EXPECT_TRUE(clientArea()->isEnabled());
  EXPECT_TRUE(window->menuBar()->isEnabled());
  EXPECT_EQ(window->focusWidget(), text1()) << "the focus is back in the text box";
  EXPECT_EQ(text1()->text(), "Hello") << "the text box keeps what it held";
  QTest::keyClick(text1(), Qt::Key_Return);
  EXPECT_EQ(state().CommandText, "hello");
}

INSTANTIATE_TEST_SUITE_P(BehindEveryWindow, DisabledWindow,
                         ::testing::Values(Opener{"mnuInstruct", true}, Opener{"mnuAboutOther", true},
                                           Opener{"mnuAboutGames", true}, Opener{"mnuAboutMurkfall", true},
                                           Opener{"mnuAbougQuenvale", true}, Opener{"mnuOptions", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameWindowTest, EachMenuItemOpensItsOwnInformationWindow) {
  // The content belongs to the information window; here only that each
  // item opens one window, and a new one each time.
  for (const char* name : {"mnuInstruct", "mnuAboutOther", "mnuAboutGames", "mnuAboutMurkfall", "mnuAbougQuenvale"}) {
    SCOPED_TRACE(name);
    action(name)->trigger();
    const QList<InfoWindow*> open = window->findChildren<InfoWindow*>();
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(open.front()->isVisible());
    emit open.front()->closed();
    emit open.front()->closed();  // a second report of the same closing changes nothing
    EXPECT_TRUE(screen().enabled);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->findChildren<InfoWindow*>().isEmpty());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get())) << "GameWindow takes the focus back";
  }
}

struct WidthCase {
  const char* name;
  std::int16_t tracker;  // UseGraphicalTracker as stored
  int outerPixels;       // at 96 DPI
};
void PrintTo(const WidthCase& c, std::ostream* os) {
  *os << c.name;
}

class OuterWidth : public GameWindowTest, public ::testing::WithParamInterface<WidthCase> {
 protected:
  Switches withTracker() const {
    Switches values{};
    values[5] = GetParam().tracker;
    return values;
  }
};

// The game sets the outer width, frame included; the height stays; a
// resize by hand lasts until the game sets the width again, even to the
// same value.
TEST_P(OuterWidth, IsTheWidthTheGameSets) {
  if (window->logicalDpiX() != 96) GTEST_SKIP() << "the expected pixels are at 96 DPI";
  const int height = window->frameGeometry().height();
  newGame(withTracker());
  EXPECT_EQ(window->frameGeometry().width(), GetParam().outerPixels);
  EXPECT_EQ(window->width(), GetParam().outerPixels - (window->frameGeometry().width() - window->width()));
  EXPECT_EQ(window->frameGeometry().height(), height);

  window->resize(800, window->height());
  QTest::mouseClick(cmdOK(), Qt::LeftButton);
  EXPECT_EQ(window->width(), 800) << "a turn leaves a resize by hand alone";
  newGame(withTracker());
  EXPECT_EQ(window->frameGeometry().width(), GetParam().outerPixels);
}

INSTANTIATE_TEST_SUITE_P(ByTracker, OuterWidth,
                         ::testing::Values(WidthCase{"TrackerOff", 0, 494}, WidthCase{"TrackerOn", 1, 611},
                                           WidthCase{"TrackerOdd", -3, 611}),
                         [](const auto& info) { return std::string(info.param.name); });

// Maximised or full screen, New Game gives the window back its normal
// state, height included, and then sets the width.
TEST_P(OuterWidth, AMaximisedWindowComesBackAtTheGamesWidth) {
  if (window->logicalDpiX() != 96) GTEST_SKIP() << "the expected pixels are at 96 DPI";
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const int height = window->height();
  for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
    SCOPED_TRACE(state == Qt::WindowMaximized ? "maximised" : "full screen");
    window->setWindowState(state);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->height() != height; }));
    newGame(withTracker());
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->frameGeometry().width() == GetParam().outerPixels; }))
        << window->frameGeometry().width();
    EXPECT_EQ(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), Qt::WindowNoState);
    EXPECT_EQ(window->height(), height);
  }
}

// The frame counted in the outer width: on Wayland the frame Qt reports for
// its own title bar less the shadow around it that the compositor is told
// is no part of the window; elsewhere the whole frame.
TEST(VisibleFrameWidth, LeavesOutTheShadowOfQtsOwnTitleBarOnWayland) {
  struct Case {
    const char* what;
    QMargins frame;
    bool wayland;
    int width;
  };
  const Case cases[] = {
      {"Qt 6.8's Adwaita title bar, 10 px shadow", QMargins(11, 49, 11, 11), true, 2},
      {"Qt's Bradient title bar, no shadow", QMargins(3, 30, 3, 3), true, 6},
      {"Adwaita maximised: no border, no shadow", QMargins(0, 38, 0, 0), true, 0},
      {"a title bar Qt does not have: all of it", QMargins(5, 29, 5, 5), true, 10},
      {"the same margins from an X11 window manager", QMargins(11, 49, 11, 11), false, 22},
      {"mutter 48's X11 frame", QMargins(0, 37, 0, 0), false, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(visibleFrameWidth(c.frame, c.wayland), c.width) << c.what;
}

TEST_F(GameWindowTest, OptionsWindowSetsTheWidthAtOnce) {
  if (window->logicalDpiX() != 96) GTEST_SKIP() << "the expected pixels are at 96 DPI";
  newGame();
  ASSERT_EQ(window->frameGeometry().width(), 494);
  action("mnuOptions")->trigger();
  OptionsWindow* options = window->findChild<OptionsWindow*>();
  ASSERT_NE(options, nullptr);
  QTest::mouseClick(options->findChild<QCheckBox*>(QStringLiteral("chkS(5)")), Qt::LeftButton);
  QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  EXPECT_EQ(window->frameGeometry().width(), 611);
}

// Ending the program: the event loop returns at once with success, and the
// settings file is left exactly as it was. Each case runs in a process of
// its own, since the program really ends.
enum class Way { FileExit, CloseBox };

struct ExitCase {
  const char* name;
  Way way;
  bool duringWin;  // in the middle of the winning sequence
};
void PrintTo(const ExitCase& c, std::ostream* os) {
  *os << c.name;
}

class EndingTheProgram : public GameWindowTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(EndingTheProgram, EndsAtOnceAndSavesNothing) {
  const ExitCase c = GetParam();
  // The child leaves with the live window and Qt's caches as they are;
  // running the exit handlers would only report those as leaks.
  auto leave = [](int status) { std::_Exit(status); };
  auto run = [&] {
    Switches values{};
    values[0] = 1;
    values[9] = 1;
    startPlay(values);
    QFile file(QStringLiteral("murkfall.nfo"));
    if (!file.open(QIODevice::ReadOnly)) leave(10);
    const QByteArray before = file.readAll();
    file.close();
    if (c.duringWin) {
      QTest::keyClicks(text1(), "qzvx");
      QTest::mouseClick(cmdOK(), Qt::LeftButton);
      if (!screen().timer1.enabled) leave(11);
    }
    QTimer::singleShot(0, window.get(), [&] {
      if (c.way == Way::FileExit) {
        action("mnuFileExit")->trigger();
      } else {
        window->close();
      }
    });
    // Only reached when the program fails to end.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(12); });
    const int status = QApplication::exec();
    if (status != 0) leave(status);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != before) leave(13);
    if (c.duringWin && !screen().timer1.enabled) leave(14);  // the sequence stopped nowhere but at the end
    leave(0);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(EveryWay, EndingTheProgram,
                         ::testing::Values(ExitCase{"FileExit", Way::FileExit, false},
                                           ExitCase{"FileExitDuringWin", Way::FileExit, true},
                                           ExitCase{"CloseBox", Way::CloseBox, false},
                                           ExitCase{"CloseBoxDuringWin", Way::CloseBox, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A settings file that cannot be used is told once the event is over, in a
// message that runs no event loop of its own: the event has returned, the
// game has gone on, and Timer1's ticks still come while the message stands.
TEST_F(GameWindowTest, AMessageComesAfterItsEventAndStopsNothing) {
  startPlay();
  QTest::keyClicks(text1(), "qzvx");
  QTest::mouseClick(cmdOK(), Qt::LeftButton);
  ASSERT_TRUE(screen().timer1.enabled);
  QFile::remove(QStringLiteral("murkfall.nfo"));
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("murkfall.nfo")));

  action("mnuOptions")->trigger();
  EXPECT_EQ(window->findChild<QMessageBox*>(), nullptr) << "not inside the event";
  QCoreApplication::processEvents();
  auto* message = window->findChild<QMessageBox*>(QStringLiteral("message"));
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->isVisible());
  EXPECT_TRUE(message->text().contains(QStringLiteral("murkfall.nfo"))) << message->text().toStdString();
  EXPECT_TRUE(window->game().optionsWindow().shown()) << "the window opened all the same";

  // The winning sequence goes on under the message.
  auto* timer1 = window->findChild<Timer1Driver*>(QStringLiteral("Timer1"));
  ASSERT_NE(timer1, nullptr);
  timer1->fire();
  EXPECT_TRUE(screen().visible(Element::lblWin1));
  EXPECT_TRUE(element("lblWin1")->isVisible());
  message->accept();
}

}  // namespace
}  // namespace murkfall::gui_testing
