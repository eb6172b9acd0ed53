#include "accessibility/reader_events.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace murkfall::reader_events {

namespace {

// The reader each release of the platform pairs with Qt: Orca 48 with Qt
// 6.8 and later, Orca 43 with Qt 6.4.
constexpr bool kReaderReadsRecalledText = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

struct HeldFocus {
  QPointer<QObject> object;
  int child;
};

bool g_installed = false;
QAccessible::UpdateHandler g_before = nullptr;  // the handler there was before this one
Sender g_testSender = nullptr;
// The box whose caret moves are not passed on meanwhile.
QPointer<QLineEdit> g_quietCaret;
bool g_holding = false;
unsigned g_holdCount = 0;  // which hold a pending end of the event loop's turn belongs to
std::vector<HeldFocus> g_held;

void forward(QAccessibleEvent* event) {
  if (g_testSender != nullptr) {
    g_testSender(event);
  } else if (g_before != nullptr) {
    g_before(event);
  } else if (g_installed) {
    // The platform's way, which Qt takes while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&handle);
  }
}

}  // namespace

void install() {
  if (g_installed) return;
  g_installed = true;
  g_before = QAccessible::installUpdateHandler(&handle);
}

void sendThroughForTesting(Sender sender) {
  g_testSender = sender;
}

void handle(QAccessibleEvent* event) {
  const QAccessible::Event type = event->type();
  if (type == QAccessible::TextCaretMoved && g_quietCaret != nullptr && event->object() == g_quietCaret &&
      !g_quietCaret->text().isEmpty())
    return;
  if (type == QAccessible::Focus && g_holding && event->object() != nullptr) {
    g_held.push_back({event->object(), event->child()});
    return;
  }
  forward(event);
}

// Orca 48 hears a command that came in as the text inserted, so the move
// of the caret Qt sends with it is kept quiet (not when the box was
// emptied, which the caret's move tells: Orca says "blank").
Recall::Recall(QLineEdit& box) : m_box(box), m_caretBefore(box.cursorPosition()), m_textBefore(box.text()) {
  if (kReaderReadsRecalledText) g_quietCaret = &box;
}

// Orca 43 hears it as the line at the caret, when the caret moved; it
// keeps the last place it read the caret at, and of several moves queued
// for it reads only the last. A caret that stayed where it was (a command
// as long as the one before) is moved to the start of the line, which is
// said, and quietly back to the end.
Recall::~Recall() {
  g_quietCaret = nullptr;
  if (kReaderReadsRecalledText) return;
  const QString text = m_box.text();
  if (text.isEmpty() || text == m_textBefore || m_box.cursorPosition() != m_caretBefore) return;
  const int end = m_box.cursorPosition();
  m_box.setCursorPosition(0);
  g_quietCaret = &m_box;
  m_box.setCursorPosition(end);
  g_quietCaret = nullptr;
}

void holdFocus() {
  if (g_holding) return;
  g_holding = true;
  const unsigned hold = ++g_holdCount;
  QTimer::singleShot(0, QCoreApplication::instance(), [hold] {
    if (g_holding && hold == g_holdCount) passOnHeldFocus();
  });
}

void passOnHeldFocus() {
  g_holding = false;
  const std::vector<HeldFocus> held = std::exchange(g_held, {});
  for (const HeldFocus& focus : held) {
    if (focus.object == nullptr) continue;
    QAccessibleEvent moved(focus.object, QAccessible::Focus);
    moved.setChild(focus.child);
    forward(&moved);
  }
}

void dropHeldFocus() {
  g_holding = false;
  g_held.clear();
}

}  // namespace murkfall::reader_events
