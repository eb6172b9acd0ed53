// The keys of GameWindow's menus where Qt's own way would lose them: the
// late Alt of a chord that a screen reader's bridge held back, and a
// letter that two items share.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "gui_support.h"

namespace murkfall::gui_testing {
namespace {

class MenuChordsAndLetters : public GameWindowTest {
 protected:
  MenuChordsAndLetters() { EXPECT_TRUE(QTest::qWaitForWindowActive(window.get())); }

  QMenu* menu(const char* name) const { return element<QMenu>(name); }
  static void settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // A key press as the window system hands it to the window, before any
  // widget sees it.
  void pressAtTheWindow(Qt::Key k, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyPress, k, modifiers, text);
    settle();
  }
  void releaseAtTheWindow(Qt::Key k, Qt::KeyboardModifiers modifiers) {
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyRelease, k, modifiers);
    settle();
  }
  // The same key as a screen reader's bridge hands it on once the reader
  // has seen it: posted anew to the window.
  void lateAtTheWindow(QEvent::Type type, Qt::Key k, Qt::KeyboardModifiers modifiers) {
    QCoreApplication::postEvent(window->windowHandle(), new QKeyEvent(type, k, modifiers));
    settle();
  }
  // The rest of a burst Alt+F whose F came first: the chord's Alt press,
  // then both releases, as the bridge hands them on.
  void theChordsLateKeys() {
    lateAtTheWindow(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    lateAtTheWindow(QEvent::KeyRelease, Qt::Key_F, Qt::AltModifier);
    lateAtTheWindow(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  }
};

// Alt+F as one burst under a screen reader: the shortcut opens the menu at
// once, and the Alt press that began the chord comes after it.
TEST_F(MenuChordsAndLetters, AChordsLateAltLeavesTheMenuItOpenedOpen) {
  startPlay();
  pressAtTheWindow(Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
  ASSERT_TRUE(menu("mnuFile")->isVisible()) << "the chord opened the menu";
  theChordsLateKeys();
  EXPECT_TRUE(menu("mnuFile")->isVisible()) << "the chord's own Alt closed it";
  QTest::keyClick(menu("mnuFile"), Qt::Key_N);
  settle();
  EXPECT_EQ(screen().caption(Element::lblOK), "Hit OK:") << "N chose New Game";
  EXPECT_EQ(QApplication::focusWidget(), cmdOK());

  // Alt pressed on its own in an open menu still leaves it.
  pressAtTheWindow(Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
  lateAtTheWindow(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  lateAtTheWindow(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  ASSERT_TRUE(menu("mnuFile")->isVisible());
  QTest::keyClick(menu("mnuFile"), Qt::Key_Alt);
  settle();
  EXPECT_FALSE(menu("mnuFile")->isVisible());

  // Without a bridge the Alt press reaches the window first, and the chord
  // opens the menu as before.
  pressAtTheWindow(Qt::Key_Alt, Qt::AltModifier);
  pressAtTheWindow(Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
  releaseAtTheWindow(Qt::Key_F, Qt::AltModifier);
  releaseAtTheWindow(Qt::Key_Alt, Qt::NoModifier);
  EXPECT_TRUE(menu("mnuFile")->isVisible());
  QTest::keyClick(menu("mnuFile"), Qt::Key_Alt);
  settle();
  EXPECT_FALSE(menu("mnuFile")->isVisible());
}

// An Alt press whose release never came to the game (Alt+F4, which the
// window manager takes, closed the window the Alt went to) is not held on
// to: the next chord sent as one burst still leaves its menu open.
TEST_F(MenuChordsAndLetters, AnAltWhoseReleaseWentElsewhereIsNotHeldOnTo) {
  startPlay();
  action("mnuOptions")->trigger();
  QWidget* options = QApplication::activeModalWidget();
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(options));
  QTest::keyPress(options, Qt::Key_Alt, Qt::AltModifier);
  options->close();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  settle();
  pressAtTheWindow(Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
  ASSERT_TRUE(menu("mnuFile")->isVisible()) << "the chord opened the menu";
  theChordsLateKeys();
  EXPECT_TRUE(menu("mnuFile")->isVisible()) << "the chord's own Alt closed it";
}

// The About menu's two lists of other games share O: O goes to the first,
// O again to the second, Enter chooses.
TEST_F(MenuChordsAndLetters, ALetterTwoItemsShareGoesDownTheMenuFromTheTop) {
  startPlay();
  QMenu* about = menu("mnuAbout");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
    settle();
    ASSERT_TRUE(about->isVisible());
    ASSERT_EQ(about->activeAction(), action("mnuAboutOther")) << "the menu opens on its first item";
    QTest::keyClick(about, Qt::Key_O);
    EXPECT_EQ(about->activeAction(), action("mnuAboutOther"));
    EXPECT_TRUE(about->isVisible());
    QTest::keyClick(about, Qt::Key_O);
    EXPECT_EQ(about->activeAction(), action("mnuAboutGames"));
    QTest::keyClick(about, Qt::Key_O);
    EXPECT_EQ(about->activeAction(), action("mnuAboutOther")) << "and round again";
    QTest::keyClick(about, Qt::Key_Escape);
    QTest::keyClick(about, Qt::Key_Escape);
    settle();
  }
  // A letter of one item still chooses it at once.
  QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
  settle();
  QTest::keyClick(about, Qt::Key_M);
  settle();
  EXPECT_EQ(screen().infoWindow, InfoWindowKind::AboutGame);
}

}  // namespace
}  // namespace murkfall::gui_testing
