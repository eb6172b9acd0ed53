// Shared fixture of the GUI tests: a shown GameWindow on a scripted random
// source, working in a scratch directory of its own, with helpers to reach
// its widgets and to drive it as the player would.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "accessibility/compass_marker.h"
#include "testkit/picks.h"
#include "testkit/scratch_directory.h"
#include "testkit/settings_writer.h"
#include "ui/game_window.h"

namespace murkfall::gui_testing {

using Switches = testkit::SwitchValues;  // record order

// Whether the player sees an element: a compass marker, which Qt keeps
// shown from start to end, while it is on; any other element while Qt
// shows it.
inline bool inView(const QWidget* widget) {
  const auto* marker = dynamic_cast<const CompassMarker*>(widget);
  return widget->isVisible() && (marker == nullptr || marker->isShown());
}

class GameWindowTest : public ::testing::Test {
 protected:
  GameWindowTest() {
    EXPECT_TRUE(m_dir.valid());
    window = std::make_unique<GameWindow>(picks, SettingsFile());
    window->show();
  }
  ~GameWindowTest() override { window.reset(); }

  template <class T = QWidget>
  T* element(const char* name) const {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QAction* action(const char* name) const { return element<QAction>(name); }
  QLineEdit* text1() const { return element<QLineEdit>("Text1"); }
  QPushButton* cmdOK() const { return element<QPushButton>("cmdOK"); }
  QWidget* clientArea() const { return window->centralWidget(); }

  const Screen& screen() const { return window->game().screen(); }
  const GameState& state() const { return window->game().state(); }

  static void storeSwitches(const Switches& values) { ASSERT_TRUE(testkit::writeSwitches("murkfall.nfo", values)); }

  // File, New Game with the given switches in the settings file.
  void newGame(const Switches& values = {}) {
    storeSwitches(values);
    action("mnuFileNew")->trigger();
  }
  // New Game and the first OK press: the start view in room 3.
  void startPlay(const Switches& values = {}) {
    newGame(values);
    QTest::mouseClick(cmdOK(), Qt::LeftButton);
    ASSERT_EQ(screen().caption(Element::lblOK), "Press Enter:");
  }
  // The intro with `text` left in the hidden command box, as a player
  // leaves it: typed in play, not confirmed, then File, New Game.
  void carryIntoIntro(const QString& text, const Switches& values = {}) {
    startPlay(values);
    text1()->setText(text);
    action("mnuFileNew")->trigger();
    ASSERT_EQ(screen().caption(Element::Text1), text.toStdString());
  }

  testkit::FirstPicks picks;
  std::unique_ptr<GameWindow> window;

 private:
  testkit::ScratchWorkingDirectory m_dir{"murkfall-gui-test"};
};

}  // namespace murkfall::gui_testing
