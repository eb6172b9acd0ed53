// Playing from the keyboard alone: the focus is back in the command box
// after every event that leaves it shown, Up and Down walk through the
// commands of this run, and a text written into the box by other means than
// keys (a screen reader's text interface) reaches the game like typing.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <string>

#include "gui_support.h"
#include "options/options_window.h"
#include "ui/info_window.h"

namespace murkfall::gui_testing {
namespace {

using enum Element;

class Keyboard : public GameWindowTest {
 protected:
  Keyboard() { EXPECT_TRUE(QTest::qWaitForWindowActive(window.get())); }

  // Keys go where the focus is, as they do for the player.
  QWidget* focus() const { return QApplication::focusWidget(); }
  void type(const char* command) {
    ASSERT_NE(focus(), nullptr);
    QTest::keyClicks(focus(), command);
    QTest::keyClick(focus(), Qt::Key_Return);
  }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(focus(), nullptr);
    QTest::keyClick(focus(), k, modifiers);
  }
  void expectBoxHolds(const std::string& text, const char* note = "") {
    EXPECT_EQ(text1()->text().toStdString(), text) << note;
    EXPECT_EQ(screen().caption(Text1), text) << "the game holds what the box shows";
  }

  OptionsWindow* optionsWindow() const {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* options = qobject_cast<OptionsWindow*>(w); options != nullptr && options->isVisible()) return options;
    return nullptr;
  }
};

TEST_F(Keyboard, FocusIsInTheCommandBoxWheneverItIsShown) {
  newGame();
  EXPECT_EQ(focus(), cmdOK()) << "the intro: the OK button";
  key(Qt::Key_Return);
  EXPECT_EQ(focus(), text1()) << "the start view";
  type("go north");
  ASSERT_EQ(state().CurrentRoom, 5);
  EXPECT_EQ(focus(), text1()) << "after a move";

  // The player tabbed away to the OK button and pressed it with Space.
  QTest::keyClicks(text1(), "go south");
  key(Qt::Key_Tab);
  ASSERT_EQ(focus(), cmdOK());
  key(Qt::Key_Space);
  ASSERT_EQ(state().CurrentRoom, 3);
  EXPECT_EQ(focus(), text1()) << "after a turn pressed on the button";

  const std::pair<const char*, std::function<void()>> closings[] = {
      {"information window",
       [this] {
         action("mnuInstruct")->trigger();
         auto* info = window->findChild<InfoWindow*>();
         ASSERT_NE(info, nullptr);
         QTest::keyClick(info->findChild<QPushButton*>(), Qt::Key_Return);
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
       }},
      {"Options window, OK",
       [this] {
         action("mnuOptions")->trigger();
         ASSERT_NE(optionsWindow(), nullptr);
         QTest::mouseClick(optionsWindow()->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
       }},
      {"Options window, close box",
       [this] {
         action("mnuOptions")->trigger();
         ASSERT_NE(optionsWindow(), nullptr);
         optionsWindow()->close();
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
       }},
  };
  for (const auto& [what, openAndClose] : closings) {
    SCOPED_TRACE(what);
    openAndClose();
    ASSERT_TRUE(screen().enabled);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(focus(), text1());
  }

  type("wubq");
  ASSERT_TRUE(screen().visible(lblExplode));
  EXPECT_EQ(focus(), element("storySpot")) << "an ending: the spot that stands in for the box";
}

// The player's menu: opened by the keyboard, left by Esc, the focus goes
// back to the box; chosen by a screen reader's press action, the menu
// closes as it would for a click.
TEST_F(Keyboard, MenusGiveTheFocusBackAndCloseOnAReadersPress) {
  startPlay();
  QMenu* file = window->findChild<QMenu*>(QStringLiteral("mnuFile"));
  ASSERT_NE(file, nullptr);
  file->popup(window->mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(file);
  ASSERT_NE(menu, nullptr);
  QAccessibleInterface* newGameItem = nullptr;
  for (int i = 0; i < menu->childCount(); ++i)
    if (menu->child(i)->text(QAccessible::Name) == "New Game") newGameItem = menu->child(i);
  ASSERT_NE(newGameItem, nullptr);
  ASSERT_NE(newGameItem->actionInterface(), nullptr);
  newGameItem->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(screen().caption(lblOK), "Hit OK:") << "New Game ran";
  EXPECT_FALSE(file->isVisible()) << "the menu closed";
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(focus(), cmdOK());
}

TEST_F(Keyboard, UpAndDownWalkThroughTheCommandsOfThisRun) {
  startPlay();
  key(Qt::Key_Up);
  expectBoxHolds("", "no command yet");

  type("go north");  // to room 5
  type("go nowhere");
  type("go nowhere");  // the same again is kept once
  type("");            // an empty press is no command
  type("go south");    // back to room 3

  key(Qt::Key_Up);
  expectBoxHolds("go south");
  key(Qt::Key_Up);
  expectBoxHolds("go nowhere");
  key(Qt::Key_Up, Qt::KeypadModifier);
  expectBoxHolds("go north");
  key(Qt::Key_Up);
  expectBoxHolds("go north", "the oldest stays");
  key(Qt::Key_Down);
  expectBoxHolds("go nowhere");
  key(Qt::Key_Down, Qt::KeypadModifier);
  expectBoxHolds("go south");
  key(Qt::Key_Down);
  expectBoxHolds("", "past the newest, an empty box");
  key(Qt::Key_Down);
  expectBoxHolds("");

  // A recalled command acts as if typed, and is the newest afterwards.
  key(Qt::Key_Up);
  key(Qt::Key_Up);
  key(Qt::Key_Up);
  expectBoxHolds("go north");
  key(Qt::Key_Return);
  EXPECT_EQ(state().CurrentRoom, 5);
  EXPECT_EQ(state().CommandText, "go north");
  key(Qt::Key_Up);
  expectBoxHolds("go north");

  // Edited after recalling, the box holds the edit; Up with a modifier is
  // no walk.
  QTest::keyClicks(text1(), "x");
  expectBoxHolds("go northx");
  key(Qt::Key_Up, Qt::ShiftModifier);
  expectBoxHolds("go northx");

  // The run goes on across games.
  key(Qt::Key_Return);
  newGame();
  key(Qt::Key_Return);
  key(Qt::Key_Up);
  expectBoxHolds("go northx");
  key(Qt::Key_Up);
  expectBoxHolds("go north");
}

// A screen reader writes through the box's accessible text interface, which
// sets the text without a keystroke.
TEST_F(Keyboard, TextWrittenByAReaderReachesTheGame) {
  startPlay();
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(text1());
  ASSERT_NE(box, nullptr);
  box->setText(QAccessible::Value, QStringLiteral("go north"));
  expectBoxHolds("go north");
  QAccessibleEditableTextInterface* editable = box->editableTextInterface();
  ASSERT_NE(editable, nullptr);
  editable->replaceText(3, 8, QStringLiteral("east"));
  expectBoxHolds("go east");
  key(Qt::Key_Return);
  EXPECT_EQ(state().CurrentRoom, 7);
}

// Orca reads a line by its runs of text attributes; a run of no length, as
// Qt's own line edit reports, makes it leave out the last character of a
// command that Up brought back.
TEST_F(Keyboard, ARecalledCommandIsOneRunOfTextToAReader) {
  startPlay();
  type("go north");
  key(Qt::Key_Up);
  expectBoxHolds("go north");
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(text1());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->role(), QAccessible::EditableText);
  EXPECT_TRUE(box->state().editable);
  EXPECT_EQ(box->text(QAccessible::Value), "go north");
  QAccessibleTextInterface* text = box->textInterface();
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->characterCount(), 8);
  EXPECT_EQ(text->cursorPosition(), 8);
  for (const int offset : {0, 3, 7, 8}) {
    int start = -1;
    int end = -1;
    text->attributes(offset, &start, &end);
    EXPECT_EQ(start, 0) << offset;
    EXPECT_EQ(end, 8) << offset;
  }
  int start = -1;
  int end = -1;
  EXPECT_EQ(text->textAtOffset(8, QAccessible::LineBoundary, &start, &end), "go north");
  EXPECT_EQ(text->text(3, 8), "north");
}

}  // namespace
}  // namespace murkfall::gui_testing
