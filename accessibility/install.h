// The program's accessibility: every accessible interface of its own, made
// known to Qt once, at start, before the first window is built. Each
// widget a screen reader should meet otherwise than Qt shows it is listed
// here with the interface that shows it:
//
//   accessibility/line_edit_accessible.h     the command box (and every line edit)
//   accessibility/story_spot.h               the story spot
//   accessibility/compass_marker.h           the compass markers
//   accessibility/element_label.h            GameWindow's other labels
//   accessibility/menu_item_accessible.h     a command inside an open menu
//   accessibility/spoken_news.h              the news's notifications (Qt before 6.8)
//   accessibility/options_window_accessible.h the Options window, its boxes and pages
//   accessibility/info_window_accessible.h   the information windows and their labels
//
// and the events Qt raises pass through accessibility/reader_events.h,
// which keeps a recalled command and a window opened from the menus from
// being read twice.
//
// What is read and told comes from the game (game/reading.h) through
// accessibility/reader_view.h.
#pragma once

namespace murkfall {

// Calling it again changes nothing.
void installAccessibility();

}  // namespace murkfall
