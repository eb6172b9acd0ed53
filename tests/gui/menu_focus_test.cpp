// Where the keyboard is after the menus, played with the keys: whichever
// way the player went through them (in and out with Esc, back in with the
// menu's key, a command chosen), the keyboard ends on the player's place,
// and the game knows it is there.
#include <QApplication>
#include <QMenuBar>
#include <functional>
#include <string>
#include <vector>

#include "gui_support.h"
#include "options/options_window.h"

namespace murkfall::gui_testing {
namespace {

using enum Element;

class MenuFocus : public GameWindowTest {
 protected:
  MenuFocus() { EXPECT_TRUE(QTest::qWaitForWindowActive(window.get())); }

  // Keys go where Qt sends them: into the open menu, else to the focus.
  static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* to = QApplication::activePopupWidget();
    if (to == nullptr) to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr) << "the keyboard is nowhere";
    QTest::keyClick(to, k, modifiers);
    // The menu bar's own answer to a key comes once the key is over, and
    // a window opened over GameWindow takes the next key once it is active.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (QWidget* over = QApplication::activeModalWidget()) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(over));
    }
  }
  static void keys(const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>& sequence) {
    for (const auto& [k, modifiers] : sequence) key(k, modifiers);
  }
  static QWidget* focus() { return QApplication::focusWidget(); }
  Place place() const {
    if (focus() == text1()) return Place::Text1;
    if (focus() == cmdOK()) return Place::cmdOK;
    return Place::Elsewhere;
  }
};

constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

TEST_F(MenuFocus, EveryWayThroughTheMenusEndsOnThePlayersPlace) {
  struct Case {
    const char* path;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    Place ends;
    bool pressOptionsOK = false;  // then, in the Options window
  };
  const std::pair<Qt::Key, Qt::KeyboardModifiers> intoFileAndOut[] = {{Qt::Key_F, kAlt}, {Qt::Key_Escape, kNone}};
  const auto after = [&](std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> rest) {
    rest.insert(rest.begin(), std::begin(intoFileAndOut), std::end(intoFileAndOut));
    return rest;
  };
  const Case cases[] = {
      {"Alt+F, N", {{Qt::Key_F, kAlt}, {Qt::Key_N, kNone}}, Place::cmdOK},
      {"Alt+F, Esc, Alt+F, N", after({{Qt::Key_F, kAlt}, {Qt::Key_N, kNone}}), Place::cmdOK},
      {"Alt+F, Esc, Esc", after({{Qt::Key_Escape, kNone}}), Place::Text1},
      {"Alt+F, Esc, Alt+F, Esc, Esc", after({{Qt::Key_F, kAlt}, {Qt::Key_Escape, kNone}, {Qt::Key_Escape, kNone}}),
       Place::Text1},
      {"Alt+F, Esc, Alt+I, Enter", after({{Qt::Key_I, kAlt}, {Qt::Key_Return, kNone}}), Place::Text1},
      {"Alt+F, Esc, Alt+A, M, Enter", after({{Qt::Key_A, kAlt}, {Qt::Key_M, kNone}, {Qt::Key_Return, kNone}}),
       Place::Text1},
      {"Alt+F, Esc, Alt+O, OK", after({{Qt::Key_O, kAlt}}), Place::Text1, true},
      {"Alt+F, Esc, Alt+F, Esc, Alt+I, Enter",
       after({{Qt::Key_F, kAlt}, {Qt::Key_Escape, kNone}, {Qt::Key_I, kAlt}, {Qt::Key_Return, kNone}}), Place::Text1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    startPlay();
    ASSERT_EQ(focus(), text1());
    keys(c.keys);
    if (c.pressOptionsOK) {
      auto* options = qobject_cast<OptionsWindow*>(QApplication::activeModalWidget());
      ASSERT_NE(options, nullptr);
      QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    }
    // GameWindow itself active, not a window over it that Qt still takes
    // for the focus window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(place(), c.ends) << "the focus is on " << (focus() ? focus()->metaObject()->className() : "nothing");
    EXPECT_EQ(screen().focus, c.ends) << "where the game knows it to be";
    // The keys do what they do there.
    if (c.ends == Place::cmdOK) {
      key(Qt::Key_Return);
      EXPECT_EQ(screen().caption(lblOK), "Press Enter:") << "Enter pressed OK";
    } else {
      QTest::keyClicks(focus(), "go north");
      key(Qt::Key_Return);
      EXPECT_EQ(state().CurrentRoom, 5) << "the command was typed and confirmed";
    }
  }
}

}  // namespace
}  // namespace murkfall::gui_testing
