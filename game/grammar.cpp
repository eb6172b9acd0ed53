// The grammar converter: a free movement phrase in Text1, such as "walk to
// the north", becomes the canonical command "go north" before the move.
#include "game/grammar.h"

#include <array>

#include "game/game.h"
#include "game/text.h"

namespace murkfall {

namespace {

constexpr std::array<std::string_view, 6> kMotionVerbs{"go", "climb", "walk", "run", "crawl", "g"};

struct DirectionWord {
  std::string_view word;
  std::string_view command;
};

// The commands are views of string literals, so a result stays valid after the scanned text is
// gone.
constexpr std::array<DirectionWord, 12> kDirectionWords{{
    {"east", "go east"},
    {"e", "go east"},
    {"west", "go west"},
    {"w", "go west"},
    {"south", "go south"},
    {"s", "go south"},
    {"north", "go north"},
    {"n", "go north"},
    {"up", "go up"},
    {"u", "go up"},
    {"down", "go down"},
    {"d", "go down"},
}};

bool isMotionVerb(std::string_view word) {
  for (std::string_view verb : kMotionVerbs) {
    if (word == verb) return true;
  }
  return false;
}

std::optional<std::string_view> directionCommand(std::string_view word) {
  for (const DirectionWord& row : kDirectionWords) {
    if (word == row.word) return row.command;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> canonicalCommandFor(std::string_view lowered) {
  bool verbSeen = false;
  std::optional<std::string_view> result;
  std::size_t start = 0;
  // The test is <= so that an empty text or a trailing space yields one last empty word, which
  // matches nothing; start then passes the size and the loop ends.
  while (start <= lowered.size()) {
    std::size_t end = lowered.find(' ', start);
    if (end == std::string_view::npos) end = lowered.size();
    const std::string_view word = lowered.substr(start, end - start);
    // Words up to and including the first verb are not tried as directions. "walk north then east"
    // sets "go north", then overwrites it with "go east"; "north walk" gives nothing.
    if (!verbSeen) {
      verbSeen = isMotionVerb(word);
    } else if (auto command = directionCommand(word)) {
      result = command;
    }
    start = end + 1;
  }
  return result;
}

void Game::ConvertGrammar() {
  m_state.CommandText = m_screen.typed();
  if (m_state.CommandText.empty()) return;
  m_state.CommandText = lowerAscii(m_state.CommandText);
  // Without a match Text1 keeps the player's words, and runTurn uses those. With one, the box
  // itself is rewritten, which is how the canonical command reaches runTurn's second reading.
  if (auto command = canonicalCommandFor(m_state.CommandText)) setCaption(Element::Text1, *command);
}

}  // namespace murkfall
