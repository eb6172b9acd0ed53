// The menus as a screen reader reads them: a menu tells its name as it
// opens, a command inside an open menu gives its letter alone as its key,
// and the items of the bar keep Alt with their letter.
#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include "accessibility/spoken_news.h"
#include "gui_support.h"

namespace murkfall::gui_testing {
namespace {

// Checks GameWindow's menus by what assistive tools receive: the told signal of SpokenNews, caught
// by a QSignalSpy, and Qt's accessible interfaces for the bar and its items. Tests that open a
// menu set the bar's active action and wait until the popup is visible before they count signals
// or send keys. The others ask for the interface of a QAction directly, with no menu opened, and
// read its texts or press it.
class MenuReading : public GameWindowTest {
 protected:
  // A constructor can't use ASSERT_TRUE, which returns from its function, so a window that never
  // turns active is recorded as a failure and the test body still runs.
  MenuReading() { EXPECT_TRUE(QTest::qWaitForWindowActive(window.get())); }

  SpokenNews* news() const { return window->findChild<SpokenNews*>(QStringLiteral("spokenNews")); }
  QMenu* menu(const char* name) const { return element<QMenu>(name); }

  // Passes a null interface through as null, so one ASSERT_NE on the result covers both a missing
  // interface and one without actions.
  static QAccessibleActionInterface* actions(QAccessibleInterface* iface) {
    return iface != nullptr ? iface->actionInterface() : nullptr;
  }
};

TEST_F(MenuReading, AMenuTellsItsNameAsItOpens) {
  struct Case {
    const char* menu;
    const char* told;
  };
  for (const Case& c : {Case{"mnuFile", "File menu"}, Case{"mnuAbout", "About menu"}}) {
    SCOPED_TRACE(c.menu);
    // A new spy for each menu, made before the menu opens, so the count of 1 below covers this
    // opening alone and a name told twice fails.
    QSignalSpy told(news(), &SpokenNews::told);
    window->menuBar()->setActiveAction(menu(c.menu)->menuAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu(c.menu)->isVisible(); }));
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.at(0).at(0).toString(), QString::fromLatin1(c.told));
    // Closes the popup and makes the window active again, so the next case starts as the first one
    // did.
    menu(c.menu)->hide();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
}

TEST_F(MenuReading, ACommandInAnOpenMenuGivesItsLetterAlone) {
  struct Case {
    const char* action;
    const char* name;
    const char* key;
  };
  const Case cases[] = {
      {"mnuFileNew", "New Game", "n"},
      {"mnuFileExit", "Exit", "x"},
      {"mnuAboutOther", "Other Games by Orlenby", "o"},
      {"mnuAboutGames", "Other Games by Quenvale Software", "o"},
      {"mnuAboutMurkfall", "About Murkfall", "m"},
      {"mnuAbougQuenvale", "About Quenvale Software", "q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(action(c.action));
    ASSERT_NE(item, nullptr);
    // The three parts come as separate strings: for New Game "n" and two empty ones, joined to
    // "n;;". An added path or an Alt before the letter would fail.
    EXPECT_EQ(item->role(), QAccessible::MenuItem);
    EXPECT_EQ(item->text(QAccessible::Name), QString::fromLatin1(c.name));
    // Its menu holds it, in its place.
    ASSERT_NE(item->parent(), nullptr);
    // The menu found through the accessible tree must also be the QAction's parent; only then can
    // the child index be compared with the position in that menu's actions().
    const auto* shownIn = qobject_cast<QMenu*>(item->parent()->object());
    ASSERT_NE(shownIn, nullptr);
    EXPECT_EQ(shownIn, action(c.action)->parent());
    EXPECT_EQ(item->parent()->indexOfChild(item), shownIn->actions().indexOf(action(c.action)));
    QAccessibleActionInterface* press = actions(item);
    ASSERT_NE(press, nullptr);
    ASSERT_EQ(press->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // Read as "access key;full path;shortcut".
    EXPECT_EQ(press->keyBindingsForAction(QAccessibleActionInterface::pressAction()).join(QLatin1Char(';')),
              QString::fromLatin1(c.key) + QStringLiteral(";;"));
  }
}

TEST_F(MenuReading, TheBarsItemsKeepAltWithTheirLetter) {
  struct Case {
    const char* action;
    const char* key;
  };
  for (const Case& c : {Case{"mnuFile", "Alt+F"}, Case{"mnuInstruct", "Alt+I"}, Case{"mnuOptions", "Alt+O"},
                        Case{"mnuAbout", "Alt+A"}}) {
    SCOPED_TRACE(c.action);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window->menuBar());
    ASSERT_NE(bar, nullptr);
    QAccessibleInterface* item = nullptr;
    // Stops at the first child that stands for the action; if none does, item stays null and the
    // assertion below ends the test.
    for (int i = 0; i < bar->childCount() && item == nullptr; ++i) {
      if (bar->child(i)->object() == action(c.action)) item = bar->child(i);
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(QAccessible::Accelerator), QString::fromLatin1(c.key));
  }
}

// The two Other Games items share O: in the open About menu O goes to the
// first, O again to the second, and Enter chooses.
TEST_F(MenuReading, TheSharedKeyGoesFromOneOtherGamesItemToTheOther) {
  QMenu* about = menu("mnuAbout");
  window->menuBar()->setActiveAction(about->menuAction());
  ASSERT_TRUE(QTest::qWaitFor([&] { return about->isVisible(); }));
  // Were O to choose at once, the menu would close here; it must only move the highlight.
  QTest::keyClick(about, Qt::Key_O);
  EXPECT_EQ(about->activeAction(), action("mnuAboutOther"));
  EXPECT_TRUE(about->isVisible());
  QTest::keyClick(about, Qt::Key_O);
  EXPECT_EQ(about->activeAction(), action("mnuAboutGames"));
  QTest::keyClick(about, Qt::Key_Return);
  // The window is looked up anew on each try, as it may not exist yet when the wait begins.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    auto* shown = window->findChild<QWidget*>(QStringLiteral("QuenvaleSoft"));
    return shown != nullptr && shown->isVisible();
  }));
}

TEST_F(MenuReading, PressingACommandThroughTheReaderChoosesIt) {
  QAccessibleInterface* item = QAccessible::queryAccessibleInterface(action("mnuFileNew"));
  ASSERT_NE(actions(item), nullptr);
  actions(item)->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(QTest::qWaitFor([&] { return element<QPushButton>("cmdOK")->isVisible(); }));
}

}  // namespace
}  // namespace murkfall::gui_testing
