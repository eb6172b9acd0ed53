/*
 * Plays a script against a Game line by line and prints what comes of it. run cuts the text into
 * lines, perform echoes each one and act carries it out: it calls the game and hands the Outcome
 * to report, queues picks, or prints a dump of the current state. In transcript mode report also
 * calls transcribe, which finds what changed by comparing the game with copies kept from the last
 * transcribed event. Those copies carry over from line to line, so each event must pass through
 * report exactly once.
 */
#include "tools/replay/replay.h"

#include <charconv>
#include <cstdio>
#include <ostream>
#include <utility>
#include <vector>

#include "game/switches.h"

namespace murkfall {

namespace {

// Empty parts are kept: two spaces in a row give an empty part between them, so act turns down a
// "check" or "pick" line with a doubled or trailing space. The parts are views into `text` and
// last only as long as it does.
std::vector<std::string_view> splitSpaces(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(' ', start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The number must fill the whole text: "-3" is taken, "12x" fails because parsing stops at the x,
// and a value too large for long long fails with an error code.
bool parseWhole(std::string_view text, long long& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+') return false;
  const auto [end, error] = std::from_chars(first, last, out);
  return error == std::errc() && end == last;
}

// Quotes and backslashes inside get a backslash, so the closing quote can be told from one in the
// text: a"b comes out as "a\"b".
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// Lists the rooms with a count other than zero as index:count, so counts of 0, 2, 0, 1 give "1:2
// 3:1" and all zeros give an empty text.
std::string counters(const RoomCounters& counts) {
  std::string out;
  for (std::size_t room = 0; room < counts.size(); ++room) {
    if (counts[room] == 0) continue;
    if (!out.empty()) out += ' ';
    out += std::to_string(room) + ":" + std::to_string(counts[room]);
  }
  return out;
}

// Pads to eight hex digits, so 255 gives &H000000FF&. That is 11 characters and the terminator,
// which fits the buffer.
std::string colour(std::uint32_t bgr) {
  char text[16];
  std::snprintf(text, sizeof text, "&H%08X&", static_cast<unsigned>(bgr));
  return text;
}

std::string_view infoWindowName(InfoWindowKind kind) {
  switch (kind) {
    case InfoWindowKind::Instruct:
      return "Instruct";
    case InfoWindowKind::AboutGame:
      return "AboutGame";
    case InfoWindowKind::AboutQuenvale:
      return "AboutQuenvale";
    case InfoWindowKind::AuthorsOG:
      return "AuthorsOG";
    case InfoWindowKind::QuenvaleSoft:
      return "QuenvaleSoft";
  }
  return "";
}

std::string_view timer1Change(Timer1Change change) {
  switch (change) {
    case Timer1Change::None:
      return "";
    case Timer1Change::Enabled:
      return "enabled";
    case Timer1Change::Restarted:
      return "restarted";
    case Timer1Change::Disabled:
      return "disabled";
  }
  return "";
}

// The tab is part of the text, and transcribe compares two of these texts, so a change of tab
// alone is reported as well as a window opening or closing.
std::string presence(const OptionsWindowModel& options) {
  switch (options.presence) {
    case OptionsWindowPresence::NotCreated:
      return "not created";
    case OptionsWindowPresence::Hidden:
      return "hidden, tab " + std::to_string(options.tab);
    case OptionsWindowPresence::Shown:
      return "shown, tab " + std::to_string(options.tab);
  }
  return "";
}

// The match is exact, including case. act turns the nullptr for an unlisted name into an unknown
// action.
const SwitchRow* boxNamed(std::string_view name) {
  for (const SwitchRow& row : kSwitches) {
    if (row.boxName == name) return &row;
  }
  return nullptr;
}

}  // namespace

int ScriptedRandom::pick(int n) {
  if (m_queued.empty()) {
    m_warnings.push_back("! pick of 1 to " + std::to_string(n) + " drawn with none queued");
    return m_fallback.pick(n);
  }
  const long long value = m_queued.front();
  m_queued.pop_front();
  // The value has already left the queue, so a bad one costs one draw and later picks still meet
  // the draws they were meant for: with n = 6 a queued 9 warns and yields 1. The check comes
  // before the cast because a long long may not fit an int.
  if (value < 1 || value > n) {
    m_warnings.push_back("! queued pick " + std::to_string(value) + " is outside 1 to " + std::to_string(n));
    return 1;
  }
  return static_cast<int>(value);
}

std::vector<std::string> ScriptedRandom::takeWarnings() {
  // Leaves an empty list behind, so a warning is printed under one action only.
  return std::exchange(m_warnings, {});
}

// m_random is declared before m_game, so it is already built when the game is handed it.
Replay::Replay(std::ostream& out, SettingsFile settings, Output output)
    : m_out(out), m_output(output), m_game(m_random, std::move(settings)) {
  // The header has to go out before report, which may write the first transcript lines.
  if (m_output == Output::Transcript) m_out << kTranscriptHeader << "\n";
  // As GameWindow is shown at program start.
  report(m_game.windowShown());
}

int Replay::run(std::string_view script) {
  // Drops a UTF-8 byte order mark, which would otherwise stick to the first line and make its
  // action unknown.
  if (script.starts_with("\xEF\xBB\xBF")) script.remove_prefix(3);
  while (!script.empty()) {
    const std::size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    // A last line without a line end still runs, while a line end at the very end of the script
    // adds no empty line after it.
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    // Only a carriage return in front of a newline belongs to the line end; one at the end of an
    // unterminated last line stays in the text.
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    if (!perform(line)) break;
  }
  finish();
  // An unknown action does not stop the script; the flag stays set and shows in the status after
  // the remaining lines have run.
  return m_unknown ? 2 : 0;
}

void Replay::finish() {
  // A further call prints nothing, so calling this again after run does not repeat the warning.
  if (m_finished) return;
  m_finished = true;
  if (m_random.queued() > 0) m_out << "! " << m_random.queued() << " queued picks left undrawn\n";
  m_out.flush();
}

bool Replay::perform(std::string_view line) {
  // These lines are not echoed, and they return before the reset below, so lastOutcome still holds
  // the answer to the action before them.
  if (line.empty() || line.front() == '#') return true;
  m_out << "> " << line << "\n";
  m_lastOutcome.reset();
  const bool goOn = act(line);
  m_out.flush();
  return goOn;
}

// The game's messages come first: each arose before any pick the action
// drew.
void Replay::report(Outcome outcome) {
  if (outcome.refusal) m_out << "! " << *outcome.refusal << "\n";
  for (const std::string& message : outcome.messages) m_out << "message: " << message << "\n";
  for (const std::string& warning : m_random.takeWarnings()) m_out << warning << "\n";
  if (m_output == Output::Transcript) transcribe(outcome);
  // Moved last, since everything above still reads `outcome`. act relies on the stored copy for
  // "exit".
  m_lastOutcome = std::move(outcome);
}

// The rest of what the event did, against the game as the event before
// left it. A refused event did nothing.
void Replay::transcribe(const Outcome& outcome) {
  // The copies stay as they are too, so the next accepted event is compared with the last accepted
  // one.
  if (outcome.refused()) return;
  const Screen& now = m_game.screen();
  const Screen& was = m_screenBefore;
  for (const Element e : allElements()) {
    if (now.visible(e) != was.visible(e))
      m_out << (now.visible(e) ? "  shown " : "  hidden ") << elementName(e) << "\n";
    if (now.caption(e) != was.caption(e))
      m_out << (e == Element::Text1 ? "  text " : "  caption ") << elementName(e) << ":"
            << (now.caption(e).empty() ? "" : " ") << now.caption(e) << "\n";
  }
  if (now.explodeColour != was.explodeColour) m_out << "  colour lblExplode: " << colour(now.explodeColour) << "\n";
  if (now.enabled != was.enabled) m_out << "  GameWindow " << (now.enabled ? "enabled" : "disabled") << "\n";
  if (now.infoWindow != was.infoWindow) {
    if (was.infoWindow) m_out << "  window " << infoWindowName(*was.infoWindow) << " closed\n";
    if (now.infoWindow) m_out << "  window " << infoWindowName(*now.infoWindow) << " shown\n";
  }
  const OptionsWindowModel& options = m_game.optionsWindow();
  if (presence(options) != presence(m_optionsBefore)) m_out << "  frmFeatures " << presence(options) << "\n";
  if (options.shown()) {
    // The boxes an opening fills are the loaded switches; after that, each
    // box the player changed.
    for (const SwitchRow& row : kSwitches) {
      if (!m_optionsBefore.shown() || options.box(row.record) == m_optionsBefore.box(row.record)) continue;
      m_out << "  box " << row.boxName << ": " << options.box(row.record) << "\n";
    }
  }
  if (outcome.outerWidth) m_out << "  width " << *outcome.outerWidth << "\n";
  if (outcome.timer1 != Timer1Change::None)
    m_out << "  Timer1 " << timer1Change(outcome.timer1) << ", interval " << now.timer1.interval << "\n";
  if (outcome.confirmedCommand) m_out << "  confirmed: " << *outcome.confirmedCommand << "\n";
  for (const std::string& text : outcome.news) m_out << "  news: " << text << "\n";
  if (outcome.focusGameWindow) m_out << "  GameWindow takes the focus\n";
  const Reading& reading = outcome.reading;
  if (reading.place != m_placeBefore) m_out << "  place " << placeName(reading.place) << "\n";
  // An order to read anew prints this line even when the focus has not moved.
  if (reading.focus != was.focus || reading.readAnew)
    m_out << "  focus " << placeName(reading.focus) << (reading.readAnew ? ", read anew" : "") << "\n";
  if (reading.readAnew) {
    for (const std::string& text : reading.readWith(reading.focus)) m_out << "  reads: " << text << "\n";
  }
  for (const std::string& text : reading.told) m_out << "  told: " << text << "\n";
  if (outcome.endsProgram) m_out << "  end of program\n";
  // `was` refers to m_screenBefore, so copying any earlier would make the comparisons above find
  // no change.
  m_screenBefore = now;
  m_optionsBefore = options;
  m_placeBefore = reading.place;
}

bool Replay::act(std::string_view line) {
  const auto unknown = [&] {
    m_out << "! unknown action: " << line << "\n";
    m_unknown = true;
    return true;
  };

  if (line == "new") {
    report(m_game.mnuFileNew_Click());
  } else if (line == "type" || line.starts_with("type ")) {
    // Everything after the first space is passed on unaltered, further spaces included; "type" and
    // "type " both empty the box.
    report(m_game.setText1(line.size() > 5 ? line.substr(5) : std::string_view{}));
  } else if (line == "ok") {
    report(m_game.cmdOK_Click());
  } else if (line == "tick") {
    report(m_game.Timer1_Timer());
  } else if (line == "options") {
    report(m_game.mnuOptions_Click());
  } else if (line == "tab 0" || line == "tab 1") {
    report(m_game.frmFeatures_selectTab(line.back() - '0'));
  } else if (line.starts_with("check ")) {
    const std::vector<std::string_view> parts = splitSpaces(line);
    const SwitchRow* row = parts.size() == 3 ? boxNamed(parts[1]) : nullptr;
    // With a part count other than three `row` is null, and the test stops there before parts[2]
    // is touched.
    if (row == nullptr || (parts[2] != "0" && parts[2] != "1")) return unknown();
    report(m_game.frmFeatures_setCheck(row->record, static_cast<std::int16_t>(parts[2] == "1")));
  } else if (line == "options-ok") {
    report(m_game.frmFeatures_cmdOK_Click());
  } else if (line == "options-close") {
    report(m_game.frmFeatures_Form_Unload());
  } else if (line.starts_with("pick ")) {
    const std::vector<std::string_view> parts = splitSpaces(line);
    // All values are parsed before any is queued, so "pick 3 x" queues nothing. Their range is
    // checked only in pick, where n is known.
    std::vector<long long> values;
    for (std::size_t i = 1; i < parts.size(); ++i) {
      long long value = 0;
      if (!parseWhole(parts[i], value)) return unknown();
      values.push_back(value);
    }
    for (long long value : values) m_random.queue(value);
  } else if (line == "show") {
    printShow();
  } else if (line == "state") {
    printState();
  } else if (line == "file") {
    printFile();
  } else if (line == "exit") {
    report(m_game.mnuFileExit_Click());
    // report has just filled m_lastOutcome. The script stops only if the game's answer ends the
    // program.
    return !m_lastOutcome->endsProgram;
  } else {
    return unknown();
  }
  return true;
}

// Prints the whole visible state rather than changes, and reads the game without altering it or
// the copies transcribe compares with.
void Replay::printShow() {
  const Screen& screen = m_game.screen();
  m_out << "GameWindow: " << (screen.enabled ? "enabled" : "disabled") << ", width "
        << (screen.outerWidth ? std::to_string(*screen.outerWidth) : std::string("design")) << "\n";
  for (const Element e : allElements()) {
    if (!screen.visible(e)) continue;
    // A shape is listed by name alone, without a caption.
    if (hasRole(e, Role::Shape)) {
      m_out << elementName(e) << "\n";
      continue;
    }
    m_out << elementName(e) << ":";
    if (!screen.caption(e).empty()) m_out << " " << screen.caption(e);
    m_out << "\n";
    if (e == Element::lblExplode) m_out << "lblExplode colour: " << colour(screen.explodeColour) << "\n";
  }
  m_out << "Timer1: " << (screen.timer1.enabled ? "enabled" : "disabled") << ", interval " << screen.timer1.interval
        << "\n";
  const OptionsWindowModel& options = m_game.optionsWindow();
  switch (options.presence) {
    case OptionsWindowPresence::NotCreated:
      m_out << "frmFeatures: not created\n";
      return;
    case OptionsWindowPresence::Hidden:
      m_out << "frmFeatures: hidden, tab " << options.tab << "\n";
      return;
    case OptionsWindowPresence::Shown:
      m_out << "frmFeatures: shown, tab " << options.tab << "\n";
      for (const SwitchRow& row : kSwitches) {
        m_out << row.boxName << ": " << options.box(row.record) << (row.enabled ? "" : " (disabled)") << "\n";
      }
      return;
  }
}

void Replay::printState() {
  const GameState& s = m_game.state();
  m_out << "CurrentRoom=" << s.CurrentRoom << "\n"
        << "RoomBeforeMove=" << s.RoomBeforeMove << "\n"
        << "CommandText=" << quoted(s.CommandText) << "\n"
        << "TimeUsed=" << s.TimeUsed << "\n"
        << "EndingKind=" << s.EndingKind << "\n"
        << "RawCommand=" << quoted(s.RawCommand) << "\n"
        << "VisitCount=" << counters(s.VisitCount) << "\n"
        << "AdviceCount=" << counters(s.AdviceCount) << "\n";
  // Each row holds a pointer to its GameState member, and -> binds tighter than .*, so this reads
  // s.*(row->member).
  for (const SwitchRow* row : switchesInDeclaredOrder()) m_out << row->name << "=" << s.*row->member << "\n";
}

void Replay::printFile() {
  const SettingsFile::Inspection file = m_game.settingsFile().inspect();
  const std::string& name = m_game.settingsFile().path();
  if (!file.exists) {
    m_out << name << ": absent\n";
    return;
  }
  if (!file.readable) {
    m_out << name << ": unreadable\n";
    return;
  }
  m_out << name << ": " << file.size << " bytes, records";
  for (int i = 0; i < kSwitchCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // A dash marks a record that is not present, which keeps it apart from one that holds 0.
    if (file.switches.present[at]) {
      m_out << " " << file.switches.values[at];
    } else {
      m_out << " -";
    }
  }
  m_out << "\n";
}

}  // namespace murkfall
