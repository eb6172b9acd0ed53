// What the window benchmarks need from GameWindow, found the way a player
// or a test finds it: by the object names of its screen elements and the
// New Game menu item. Also a scratch working directory with a settings
// file, since GameWindow reads murkfall.nfo from the working directory.
#pragma once

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "game/settings_file.h"

namespace murkfall::bench {

struct GameHandles {
  QAction* newGame = nullptr;
  QPushButton* cmdOK = nullptr;
  QLineEdit* Text1 = nullptr;
  QWidget* lblCaption = nullptr;

  // Says which element is missing, or nothing when all are there.
  QString missing() const {
    if (newGame == nullptr) return QStringLiteral("the New Game menu item (mnuFileNew)");
    if (cmdOK == nullptr) return QStringLiteral("cmdOK");
    if (Text1 == nullptr) return QStringLiteral("Text1");
    if (lblCaption == nullptr) return QStringLiteral("lblCaption");
    return {};
  }
};

inline QAction* findNewGame(QWidget* window) {
  for (QAction* action : window->findChildren<QAction*>()) {
    if (action->objectName() == QLatin1String("mnuFileNew") || action->text() == QLatin1String("&New Game")) {
      return action;
    }
  }
  return nullptr;
}

inline GameHandles findGameHandles(QWidget* window) {
  GameHandles handles;
  handles.newGame = findNewGame(window);
  handles.cmdOK = window->findChild<QPushButton*>(QStringLiteral("cmdOK"));
  handles.Text1 = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
  handles.lblCaption = window->findChild<QWidget*>(QStringLiteral("lblCaption"));
  return handles;
}

// Switches in record order: the Options window's design values, except
// that the bomb clock is off (a long run of moves must not end the game)
// and the start is fixed in room 3.
inline constexpr std::array<std::int16_t, 12> kBenchSwitches{0, 0, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0};

// Makes a scratch directory holding the settings file and enters it; the
// directory goes when the returned object does.
inline std::unique_ptr<QTemporaryDir> enterScratchDirectory() {
  auto dir = std::make_unique<QTemporaryDir>();
  if (!dir->isValid() || !QDir::setCurrent(dir->path())) {
    std::fprintf(stderr, "cannot make a scratch directory\n");
    return nullptr;
  }
  if (auto failure = SettingsFile().save(kBenchSwitches)) {
    std::fprintf(stderr, "%s\n", failure->c_str());
    return nullptr;
  }
  return dir;
}

}  // namespace murkfall::bench
