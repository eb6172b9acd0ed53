// Shared fixture of the GUI tests: a shown GameWindow on a scripted random
// source, working in a scratch directory of its own, with helpers to reach
// its widgets and to drive it as the player would.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cstdint>
#include <memory>

#include "ui/compass_marker.h"
#include "ui/game_window.h"

namespace murkfall::gui_testing {

// Every pick is 1: the fixed start, the first exit variant.
class FirstPicks final : public RandomSource {
 public:
  int pick(int) override { return 1; }
};

using Switches = std::array<std::int16_t, 12>;  // record order

// Whether the player sees an element: a compass marker, which Qt keeps
// shown from start to end, while it is on; any other element while Qt
// shows it.
inline bool inView(const QWidget* widget) {
  const auto* marker = dynamic_cast<const CompassMarker*>(widget);
  return widget->isVisible() && (marker == nullptr || marker->isShown());
}

class GameWindowTest : public ::testing::Test {
 protected:
  GameWindowTest() : m_previousDir(QDir::currentPath()) {
    EXPECT_TRUE(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
    window = std::make_unique<GameWindow>(picks, SettingsFile());
    window->show();
  }
  ~GameWindowTest() override {
    window.reset();
    QDir::setCurrent(m_previousDir);
  }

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

  static void storeSwitches(const Switches& values) {
    QByteArray bytes(12 * 128, '\0');
    for (int record = 0; record < 12; ++record) {
      const auto value = static_cast<std::uint16_t>(values[static_cast<std::size_t>(record)]);
      bytes[record * 128] = static_cast<char>(value & 0xFF);
      bytes[record * 128 + 1] = static_cast<char>(value >> 8);
    }
    QFile file(QStringLiteral("murkfall.nfo"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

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

  FirstPicks picks;
  std::unique_ptr<GameWindow> window;

 private:
  QString m_previousDir;
  QTemporaryDir m_dir;
};

}  // namespace murkfall::gui_testing
