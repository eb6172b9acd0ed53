// What a screen reader reads and is told, decided here for every front end:
// where the keyboard focus is and goes, what the place it is on reads, and
// which of an event's news the reader must be told because the focus does
// not already read it. Speech and a braille display take the same answer.
//
// The player's place is the command box: after every event the focus goes
// back to it, or to what stands in for it while it is hidden, the OK
// button, else the story spot (a place of no size that holds the focus
// while neither is shown). A reader reads what has the focus when the
// focus comes to it and when the player asks where they are: the command
// box with the room and the companion's remark in view, the story spot
// with the ending or winning story in view. So when an event moves the focus, the texts the focus
// reads are left to it, and only the rest of the news is told; while a
// window lies over GameWindow, the place is read on the player's return,
// so its texts are left to that.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace murkfall {

struct Screen;

// Where the keyboard is, as far as GameWindow is concerned.
enum class Place : std::uint8_t {
  Elsewhere,  // on none of the places: not placed yet, in another window, or moved off a place an event hid
  Menus,      // GameWindow's menu bar or one of its menus
  Text1,      // the command box
  cmdOK,      // the OK button
  Story,      // the story spot
};

std::string_view placeName(Place place);

struct Reading {
  // The player's place as the screen now stands; the story spot is in the
  // window only while it is the place.
  Place place = Place::Story;
  // Where the focus is after the event. The front end puts it there when
  // it is one of the places and GameWindow takes input.
  Place focus = Place::Elsewhere;
  // The focus came to `focus` with this event, or GameWindow took the focus
  // back: a reader reads it anew.
  bool readAnew = false;
  // What the command box is read with: the room in view, description and
  // exits line, and the companion's latest remark in view.
  std::vector<std::string> room;
  // What the story spot is read with: the intro (a win started straight
  // from it leaves it in view), the winning paragraphs and the ending's
  // texts in view, in reading order.
  std::vector<std::string> story;
  // The event's news that the reader must be told, in order: what the
  // focus will not read anyway.
  std::vector<std::string> told;

  // What the place `p` is read with.
  const std::vector<std::string>& readWith(Place p) const;
};

// The reading after an event that brought `news` into view, with the focus
// where `screen.focus` says it was before. `gameWindowTakesFocus`: a window
// over GameWindow closed, and GameWindow takes the focus back.
Reading readAfterEvent(const Screen& screen, const std::vector<std::string>& news, bool gameWindowTakesFocus);

// The reading when the keyboard has moved to `focus` by itself (the player
// moved it, or a menu took it): the focus stays there, nothing is read
// anew and nothing told.
Reading readWhereTheKeyboardIs(const Screen& screen, Place focus);

}  // namespace murkfall
