// What the window benchmarks need from GameWindow, found the way a player
// or a test finds it: by the object names of its screen elements and the
// New Game menu item. Also a scratch working directory with a settings
// file, since GameWindow reads murkfall.nfo from the working directory.
#pragma once

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <cstdio>
#include <memory>

#include "bench_switches.h"
#include "game/settings_file.h"
#include "testkit/scratch_directory.h"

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

// Makes a scratch directory holding the settings file of the window
// benchmarks (windowSwitches) and enters it; the directory goes, and the
// working directory before is back, when the returned object goes.
inline std::unique_ptr<testkit::ScratchWorkingDirectory> enterScratchDirectory() {
  auto dir = std::make_unique<testkit::ScratchWorkingDirectory>("murkfall-bench");
  if (!dir->valid()) {
    std::fprintf(stderr, "cannot make a scratch directory\n");
    return nullptr;
  }
  if (!testkit::writeSwitches(kSettingsFileName, windowSwitches())) {
    std::fprintf(stderr, "cannot write %s\n", kSettingsFileName);
    return nullptr;
  }
  return dir;
}

}  // namespace murkfall::bench
