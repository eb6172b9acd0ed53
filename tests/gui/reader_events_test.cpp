// The events a screen reader is sent of what Qt raises for it: passed on as
// they come, but the focus moves held while the menus choose and dropped
// when the command opened a window over GameWindow, and the caret of a
// recalled command moved as the reader of each release hears it once.
// Offscreen no bridge takes the events and Qt raises none, so they are
// handed in and caught on their way; the a11y test plays the game with
// Orca and checks what it speaks.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <utility>
#include <vector>

#include "accessibility/reader_events.h"
#include "gui_support.h"
#include "options/options_window.h"
#include "ui/info_window.h"

namespace murkfall {
namespace {

struct Sent {
  QAccessible::Event type;
  QObject* object;
  int child;  // or, for a caret's move, where it went
  bool operator==(const Sent&) const = default;
};

class ReaderEventsTest : public ::testing::Test {
 protected:
  ReaderEventsTest() {
    s_sent = &m_sent;
    reader_events::sendThroughForTesting(&ReaderEventsTest::catchEvent);
  }
  ~ReaderEventsTest() override {
    reader_events::dropHeldFocus();
    reader_events::sendThroughForTesting(nullptr);
    s_sent = nullptr;
  }

  static void raise(QObject* object, QAccessible::Event type, int child = -1) {
    QAccessibleEvent event(object, type);
    event.setChild(child);
    reader_events::handle(&event);
  }
  static void raiseCaret(QLineEdit* box) {
    QAccessibleTextCursorEvent event(box, box->cursorPosition());
    reader_events::handle(&event);
  }
  std::vector<Sent> take() { return std::exchange(m_sent, {}); }

  QWidget window;
  QPushButton* item = new QPushButton(QStringLiteral("item"), &window);
  QLineEdit* place = new QLineEdit(&window);

 private:
  static void catchEvent(QAccessibleEvent* event) {
    if (s_sent == nullptr) return;
    const int at = event->type() == QAccessible::TextCaretMoved
                       ? static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition()
                       : event->child();
    s_sent->push_back({event->type(), event->object(), at});
  }
  static inline std::vector<Sent>* s_sent = nullptr;
  std::vector<Sent> m_sent;
};

TEST_F(ReaderEventsTest, EventsPassAsTheyCome) {
  raise(item, QAccessible::Focus);
  raise(place, QAccessible::NameChanged);
  raiseCaret(place);
  EXPECT_EQ(take(), (std::vector<Sent>{{QAccessible::Focus, item, -1},
                                       {QAccessible::NameChanged, place, -1},
                                       {QAccessible::TextCaretMoved, place, 0}}));
}

// While the menus choose, focus moves wait for the command; other events
// go on at once.
TEST_F(ReaderEventsTest, FocusMovesWaitForTheCommandAndGoWithIt) {
  reader_events::holdFocus();
  raise(item, QAccessible::Focus, 2);
  raise(place, QAccessible::NameChanged);
  raise(place, QAccessible::Focus);
  EXPECT_EQ(take(), (std::vector<Sent>{{QAccessible::NameChanged, place, -1}}));
  reader_events::passOnHeldFocus();
  EXPECT_EQ(take(), (std::vector<Sent>{{QAccessible::Focus, item, 2}, {QAccessible::Focus, place, -1}}));
  raise(place, QAccessible::Focus);
  EXPECT_EQ(take().size(), 1u) << "held no longer";
}

TEST_F(ReaderEventsTest, ACommandThatOpenedAWindowDropsThem) {
  reader_events::holdFocus();
  raise(item, QAccessible::Focus, 2);
  raise(place, QAccessible::Focus);
  reader_events::dropHeldFocus();
  EXPECT_EQ(take(), std::vector<Sent>{});
  raise(place, QAccessible::Focus);
  EXPECT_EQ(take().size(), 1u);
}

// A key that chose nothing: the moves go at the next turn of the event
// loop; a widget gone meanwhile is left out.
TEST_F(ReaderEventsTest, AKeyThatChoseNothingPassesThemOnAtTheNextTurn) {
  auto* gone = new QPushButton(&window);
  reader_events::holdFocus();
  raise(gone, QAccessible::Focus);
  raise(item, QAccessible::Focus, 1);
  delete gone;
  EXPECT_EQ(take(), std::vector<Sent>{});
  QApplication::processEvents();
  EXPECT_EQ(take(), (std::vector<Sent>{{QAccessible::Focus, item, 1}}));
}

// Orca 48 (Qt 6.8) hears a recalled command as the text that came in and
// would read the line again for the caret's move; Orca 43 (Qt 6.4) hears
// only the line at a caret that moved, the last of several moves queued.
// Each move of the caret raises its event, as Qt's line edit does; where
// Qt raises none offscreen (Qt 6.4 does not, 6.8 does), the test raises it.
TEST_F(ReaderEventsTest, ARecallMovesTheCaretAsTheReaderHearsItOnce) {
  constexpr bool kOrca48 = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
  place->setText(QStringLiteral("advice"));
  ReaderEventsTest::take();
  place->setCursorPosition(0);
  const bool qtRaisesCaretMoves = !ReaderEventsTest::take().empty();
  if (!qtRaisesCaretMoves)
    QObject::connect(place, &QLineEdit::cursorPositionChanged, place, [this] { raiseCaret(place); });
  // The caret's moves that went on; the text's own events go on as well.
  const auto take = [this] {
    std::vector<Sent> moves;
    for (const Sent& sent : ReaderEventsTest::take())
      if (sent.type == QAccessible::TextCaretMoved) moves.push_back(sent);
    return moves;
  };
  using Events = std::vector<Sent>;
  const auto caretAt = [this](int at) { return Events{{QAccessible::TextCaretMoved, place, at}}; };
  const auto recall = [&](const char* text) {
    const reader_events::Recall scope(*place);
    place->setText(QString::fromLatin1(text));
  };
  place->setCursorPosition(6);
  take();

  recall("fly away");  // longer: the caret moves with the text
  EXPECT_EQ(take(), kOrca48 ? Events{} : caretAt(8));

  recall("go south");  // as long: Qt leaves the caret where it was
  EXPECT_EQ(take(), kOrca48 ? Events{} : caretAt(0)) << "Orca 43: moved to the start, said; back, quietly";
  EXPECT_EQ(place->cursorPosition(), 8) << "the player types on at the end";

  recall("");  // emptied: the caret's move tells it ("blank")
  EXPECT_EQ(take(), caretAt(0));

  place->setText(QStringLiteral("go"));
  EXPECT_EQ(take(), caretAt(2)) << "no recall: as Qt raises it";
}

// GameWindow passes the focus moves held while the menus chose on with a
// command that leaves it for the reader as it was, and drops them with one
// that opened a window over it.
class MenuCommandFocus : public gui_testing::GameWindowTest {
 protected:
  MenuCommandFocus() { reader_events::sendThroughForTesting(&MenuCommandFocus::catchEvent); }
  ~MenuCommandFocus() override {
    reader_events::sendThroughForTesting(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static void catchEvent(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) ++s_focusSent;
  }
  static inline int s_focusSent = 0;
};

TEST_F(MenuCommandFocus, AreDroppedWhenTheCommandOpensAWindowOverGameWindow) {
  struct Case {
    const char* command;
    int sent;
  };
  for (const Case& c :
       {Case{"mnuFileNew", 1}, Case{"mnuInstruct", 0}, Case{"mnuAboutMurkfall", 0}, Case{"mnuOptions", 0}}) {
    SCOPED_TRACE(c.command);
    s_focusSent = 0;
    reader_events::holdFocus();
    QAccessibleEvent moved(cmdOK(), QAccessible::Focus);
    reader_events::handle(&moved);
    ASSERT_EQ(s_focusSent, 0) << "held";
    action(c.command)->trigger();
    EXPECT_EQ(s_focusSent, c.sent);
    if (c.sent == 0) {
      ASSERT_FALSE(screen().enabled);
      if (screen().infoWindow) {
        window->findChild<InfoWindow*>()->close();
      } else {
        window->findChild<OptionsWindow*>()->close();
      }
      ASSERT_TRUE(screen().enabled);
    }
  }
}

}  // namespace
}  // namespace murkfall
