// The GUI tests' entry point: one QApplication for the whole run, on the
// offscreen platform unless the caller picked another.
#include <gtest/gtest.h>

#include <QApplication>

#include "accessibility/install.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A death test runs its statement in a fresh copy of this program, which
  // builds its own QApplication first; a forked child would share the
  // parent's window-system state.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  murkfall::installAccessibility();
  return RUN_ALL_TESTS();
}
