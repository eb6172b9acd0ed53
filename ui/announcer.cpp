#include "ui/announcer.h"

#include <QEvent>
#include <QWidget>

#include "widgets/qt_text.h"

namespace murkfall {

void Announcer::adopt(QWidget* carrier) {
  carrier->installEventFilter(this);
}

void Announcer::tell(QWidget* carrier, const std::vector<std::string>& texts) {
  if (texts.empty()) return;
  const QString held = carrier->accessibleDescription();
  // What came while the player was elsewhere (another window, a menu) waits
  // for the return of the focus, which reads it out, with what comes now.
  QString said = carrier->hasFocus() ? QString() : held.trimmed();
  for (const std::string& text : texts) {
    if (!said.isEmpty()) said += QLatin1Char('\n');
    said += toQString(text);
  }
  if (held == said) said += QLatin1Char(' ');
  // Qt sends the reader the description-changed event itself.
  carrier->setAccessibleDescription(said);
  emit told(carrier, said);
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) static_cast<QWidget*>(watched)->setAccessibleDescription(QString());
  return QObject::eventFilter(watched, event);
}

}  // namespace murkfall
