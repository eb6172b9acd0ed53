#include "game/reading.h"

#include <algorithm>

#include "game/screen.h"

namespace murkfall {

namespace {

void addCaptionsInView(const Screen& screen, Role role, std::vector<std::string>& texts) {
  for (const Element e : elementsWith(role)) {
    if (screen.visible(e)) texts.push_back(screen.caption(e));
  }
}

// The story texts of play in view that say something: the room and the
// companion's latest remark (its line is in view, empty, when it has
// none).
void addPlayInView(const Screen& screen, std::vector<std::string>& texts) {
  for (const Element e : elementsWith(Role::Story)) {
    if (hasRole(e, Role::Play) && screen.visible(e) && !screen.caption(e).empty()) texts.push_back(screen.caption(e));
  }
}

Place placeOf(const Screen& screen) {
  if (screen.visible(Element::Text1)) return Place::Text1;
  if (screen.visible(Element::cmdOK)) return Place::cmdOK;
  return Place::Story;
}

Reading readingOf(const Screen& screen) {
  Reading reading;
  reading.place = placeOf(screen);
  addPlayInView(screen, reading.room);
  // The winning paragraphs stand above THE END, which closes a win as it
  // closes a losing ending.
  addCaptionsInView(screen, Role::Winning, reading.story);
  addCaptionsInView(screen, Role::Ending, reading.story);
  // A win started straight from the intro leaves the intro in view with
  // it: the intro came first.
  if (!reading.story.empty()) {
    std::vector<std::string> intro;
    addCaptionsInView(screen, Role::Intro, intro);
    reading.story.insert(reading.story.begin(), intro.begin(), intro.end());
  }
  return reading;
}

// `news` without the texts that `read` holds.
std::vector<std::string> without(std::vector<std::string> news, const std::vector<std::string>& read) {
  std::erase_if(news, [&](const std::string& text) { return std::find(read.begin(), read.end(), text) != read.end(); });
  return news;
}

}  // namespace

std::string_view placeName(Place place) {
  switch (place) {
    case Place::Elsewhere:
      return "elsewhere";
    case Place::Menus:
      return "menus";
    case Place::Text1:
      return "Text1";
    case Place::cmdOK:
      return "cmdOK";
    case Place::Story:
      return "story spot";
  }
  return "elsewhere";
}

const std::vector<std::string>& Reading::readWith(Place p) const {
  static const std::vector<std::string> kNothing;
  if (p == Place::Text1) return room;
  if (p == Place::Story) return story;
  return kNothing;
}

Reading readAfterEvent(const Screen& screen, const std::vector<std::string>& news, bool gameWindowTakesFocus) {
  Reading reading = readingOf(screen);
  const Place before = screen.focus;
  reading.focus = before;
  // A window over GameWindow has the keyboard; the place is read when the
  // player comes back.
  if (!screen.enabled) {
    reading.focus = Place::Elsewhere;
    reading.told = without(news, reading.readWith(reading.place));
    return reading;
  }
  // The winning word clears the screen a moment before Timer1 brings the
  // first paragraph. The focus waits for it, so that a reader meets the
  // story spot with the paragraph and reads it once, not as an empty spot
  // whose story it then reads as well as being told it.
  const bool waitsForTheStory = reading.place == Place::Story && reading.story.empty() && screen.timer1.enabled;
  // An open menu keeps the keyboard (the menus' own commands have taken
  // it out of them by now: Game::leaveMenus).
  if (before != Place::Menus && !waitsForTheStory) reading.focus = reading.place;
  // A place the event hid no longer holds the focus.
  if (reading.focus != reading.place && reading.focus != Place::Menus) reading.focus = Place::Elsewhere;
  const bool moved = reading.focus != before && reading.focus != Place::Elsewhere;
  reading.readAnew = moved || gameWindowTakesFocus;
  reading.told = reading.readAnew ? without(news, reading.readWith(reading.focus)) : news;
  return reading;
}

Reading readWhereTheKeyboardIs(const Screen& screen, Place focus) {
  Reading reading = readingOf(screen);
  reading.focus = focus;
  return reading;
}

}  // namespace murkfall
