// gui-soak: the soak through the window. Commands are typed key by key
// into GameWindow's command box and confirmed with Enter, offscreen, with
// the grammar converter on: mostly moves and phrases the player repeats,
// many one-off commands, now and then Up and Down through the commands
// typed, and every thousandth command a pasted text of 20,000 characters.
// After an ending, File, New Game and OK start the next game. Reports the
// resident memory after a warm-up, at every tenth of the run and at the
// end, which must stay flat however long the program runs.
//
//   gui-soak [COMMANDS [SEED]]     (defaults: 100000 commands, seed 1)
//
// Exits 1 when the resident memory grew by more than kAllowedGrowthKiB.
#include <QApplication>
#include <QTest>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "accessibility/install.h"
#include "game_handles.h"
#include "soak_support.h"
#include "testkit/picks.h"
#include "ui/game_window.h"

namespace murkfall::bench {
namespace {

constexpr long kWarmUp = 2000;
constexpr long kPasteEvery = 1000;
constexpr int kPasteLength = 20000;

// What a player types again and again.
constexpr std::array<const char*, 16> kRepeated{
    "go north", "go south", "go east",  "go west",          "go up", "go down", "walk north",   "g e",
    "climb up", "run west", "Go South", "walk to the east", "n",     "look",    "go northeast", "g s"};

void key(QWidget* widget, Qt::Key which) {
  QTest::keyClick(widget, which);
}

}  // namespace
}  // namespace murkfall::bench

int main(int argc, char** argv) {
  using namespace murkfall;
  using namespace murkfall::bench;
  const long commands = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100'000;
  const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
  if (commands <= 0) {
    std::fprintf(stderr, "usage: gui-soak [COMMANDS [SEED]]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  murkfall::installAccessibility();
  const auto scratch = enterScratchDirectory();
  if (!scratch) return 2;

  testkit::SeededPicks random(seed);
  GameWindow window(random, SettingsFile());
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::fprintf(stderr, "gui-soak: the window was never shown\n");
    return 2;
  }
  const GameHandles handles = findGameHandles(&window);
  if (!handles.missing().isEmpty()) {
    std::fprintf(stderr, "gui-soak: no %s\n", qPrintable(handles.missing()));
    return 2;
  }
  long games = 0;
  long moves = 0;  // commands that changed the room: the typing reached the game
  const auto newGame = [&] {
    handles.newGame->trigger();
    handles.cmdOK->click();  // the start view
    ++games;
  };

  newGame();
  long rssStart = -1;
  long rssPeak = 0;
  const auto started = std::chrono::steady_clock::now();
  const long total = kWarmUp + commands;
  for (long i = 0; i < total; ++i) {
    const long counted = i - kWarmUp;
    if (counted == 0) rssStart = residentKiB();
    if (counted > 0 && counted % (commands / 10 > 0 ? commands / 10 : 1) == 0) {
      const long now = residentKiB();
      rssPeak = std::max(rssPeak, now);
      std::printf("gui-soak: VmRSS %ld KiB after %ld commands\n", now, counted);
    }

    const std::uint32_t roll = random.draw();
    QLineEdit* box = handles.Text1;
    if (roll % 50 == 0) {
      // Up twice and back down past the newest, to an empty box.
      for (Qt::Key k : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}) key(box, k);
    }
    if (i % kPasteEvery == kPasteEvery - 1) {
      box->insert(QString(kPasteLength, QChar(u'a' + static_cast<char16_t>(i / kPasteEvery % 26))));
    } else if (roll % 10 < 3) {
      QTest::keyClicks(box, QStringLiteral("look at rock %1").arg(i));  // once only
    } else {
      QTest::keyClicks(box, QString::fromLatin1(kRepeated[roll / 10 % kRepeated.size()]));
    }
    const std::int16_t before = window.game().state().CurrentRoom;
    key(box, Qt::Key_Return);
    QApplication::processEvents();
    if (window.game().state().CurrentRoom != before) ++moves;
    if (!handles.cmdOK->isVisible()) newGame();  // an ending
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const long rssEnd = residentKiB();
  rssPeak = std::max(rssPeak, rssEnd);

  std::printf("gui-soak: %ld commands (after %ld to warm up) in %.1f s: %.0f commands/s; %ld moves, %ld games\n",
              commands, kWarmUp, seconds, static_cast<double>(total) / seconds, moves, games);
  return memoryVerdict("gui-soak", rssStart, rssEnd, rssPeak);
}
