// bench-reader-floor: the yardstick for the speech figure, Orca's own
// speech at its quickest: a window with two push buttons. Tab moves the
// focus from one to the other, and so does Return on either (each button's
// press hands the focus to the other), so that the focus speech comes after
// the same key's echo as the game's answer to Enter. Nothing else happens.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Reader floor"));
  window.resize(320, 90);
  auto* alpha = new QPushButton(QStringLiteral("Alpha"), &window);
  auto* bravo = new QPushButton(QStringLiteral("Bravo"), &window);
  alpha->setGeometry(20, 30, 130, 30);
  bravo->setGeometry(170, 30, 130, 30);
  // Return presses a focused push button whatever the desktop says.
  for (QPushButton* button : {alpha, bravo}) button->setAutoDefault(true);
  QObject::connect(alpha, &QPushButton::clicked, bravo, [bravo] { bravo->setFocus(Qt::TabFocusReason); });
  QObject::connect(bravo, &QPushButton::clicked, alpha, [alpha] { alpha->setFocus(Qt::TabFocusReason); });
  window.show();
  alpha->setFocus();
  return app.exec();
}
