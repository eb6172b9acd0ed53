// MessageBoxes: each of an event's messages shown once the event is over.
#include "ui/message_boxes.h"

#include <QMessageBox>
#include <utility>

#include "widgets/qt_text.h"

namespace murkfall {

MessageBoxes::MessageBoxes(QWidget& window, std::function<QWidget*()> over)
    : m_window(window), m_over(std::move(over)) {}

void MessageBoxes::showLater(const std::vector<std::string>& messages) {
  for (const std::string& message : messages) {
    // The window is the call's context, so its destruction drops calls still queued; the text is
    // captured by value because `messages` may be gone by then.
    QMetaObject::invokeMethod(
        &m_window,
        [this, text = toQString(message)] {
          // Tested when the box is due, so stop() also silences messages already queued.
          if (m_stopped) return;
          auto* box = new QMessageBox(QMessageBox::Warning, m_window.windowTitle(), text, QMessageBox::Ok, m_over());
          box->setObjectName(QStringLiteral("message"));
          box->setAttribute(Qt::WA_DeleteOnClose);
          box->open();
        },
        Qt::QueuedConnection);
  }
}

}  // namespace murkfall
