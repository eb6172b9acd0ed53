// InfoWindow: builds one information window from its content table and
// closes it by its button or by the window system, never by Esc.
#include "ui/info_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "ui/info_texts.h"
#include "widgets/colours.h"
#include "widgets/fonts.h"
#include "widgets/qt_text.h"
#include "widgets/twips.h"

namespace murkfall {

namespace {

// Orca reads a dialog that opens by its labels of three words or more, so
// of the Instructions it would read "To go west, type:" and leave out
// "GO WEST". An alert it reads by every label, in the order they stand on
// the window; so the window is shown to a screen reader as an alert, which
// it also is: a message with one button.
QAccessibleInterface* infoWindowAsAlert(const QString& className, QObject* object) {
  if (className != QLatin1String(InfoWindow::staticMetaObject.className()) || !object->isWidgetType())
    return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
}

}  // namespace

InfoWindow::InfoWindow(InfoWindowKind kind, QWidget* parent) : QDialog(parent) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(&infoWindowAsAlert);
    return true;
  }();
  (void)factoryInstalled;
  installFontSubstitutes();
  const InfoWindowContent& content = infoWindowContent(kind);
  const auto box = [&](int left, int top, int width, int height) {
    return twipsToRect(left, top, width, height, *this);
  };

  setObjectName(toQString(content.name));
  setWindowTitle(toQString(content.caption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(twipsToPixelsX(content.clientWidth, *this), twipsToPixelsY(content.clientHeight, *this));
  setFont(makeFont(kInfoWindowFont));
  QPalette background = palette();
  background.setColor(QPalette::Window, Qt::black);
  setPalette(background);
  setAutoFillBackground(true);

  for (const InfoLabel& row : content.labels) {
    auto* label = new QLabel(this);
    label->setObjectName(toQString(row.name));
    label->setTextFormat(Qt::PlainText);
    label->setText(toQString(row.text));
    label->setFont(makeFont(row.font));
    QPalette text = label->palette();
    text.setColor(QPalette::WindowText, bgrColour(row.colour));
    label->setPalette(text);
    label->setAlignment(qtAlignment(row.align));
    label->setWordWrap(isMultiLine(row));
    label->setGeometry(box(row.left, row.top, row.width, row.height));
  }

  // Created after the labels, so it lies above them.
  const InfoButton& row = content.button;
  auto* button = new QPushButton(toQString(row.caption), this);
  button->setObjectName(toQString(row.name));
  button->setGeometry(box(row.left, row.top, row.width, row.height));
  // A dialog makes any focused auto-default button the default one; where
  // Enter must do nothing the button may not become default that way.
  button->setAutoDefault(row.isDefault);
  button->setDefault(row.isDefault);
  connect(button, &QPushButton::clicked, this, &InfoWindow::dismiss);
}

void InfoWindow::reject() {}

void InfoWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_open = true;
  if (m_placed) return;
  m_placed = true;
  if (const QScreen* where = screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(where->availableGeometry().center());
    move(frame.topLeft());
  }
}

// Every way of closing other than the button (the window system's close
// command among them) ends here, and is never refused.
void InfoWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  dismiss();
}

// While it is shown this is the one window that takes input. Qt passes a
// parent's disabling on to its child windows, so when the opener disables
// itself after creating this window, take the window back out of it.
void InfoWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::EnabledChange && !isEnabled()) setEnabled(true);
}

void InfoWindow::dismiss() {
  if (!m_open) return;
  m_open = false;
  hide();
  emit closed();
}

}  // namespace murkfall
