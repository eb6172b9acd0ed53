// GameWindow's menu bar, one row per item in the order of the bar: its
// name, caption (the access key behind the ampersand), the menu it sits in and
// what choosing it does.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/screen.h"

namespace murkfall {

enum class MenuCommand : std::uint8_t {
  OpensMenu,  // a menu of the bar
  Separator,
  NewGame,
  Exit,
  Options,
  ShowInfo,  // shows the row's information window
};

struct MenuRow {
  std::string_view name;
  std::string_view caption;
  std::string_view menu;  // the menu it sits in; empty: on the menu bar
  MenuCommand command;
  std::optional<InfoWindowKind> info;  // the window that ShowInfo shows
};

namespace game_window_menu_rows {

using enum MenuCommand;
using enum InfoWindowKind;

// clang-format off
inline constexpr std::array<MenuRow, 12> kGameWindowMenus{{
  {"mnuFile",           "&File",                             "",         OpensMenu, {}},
  {"mnuFileNew",        "&New Game",                         "mnuFile",  NewGame,   {}},
  {"mnuFileS1",         "-",                                 "mnuFile",  Separator, {}},
  {"mnuFileExit",       "E&xit",                             "mnuFile",  Exit,      {}},
  {"mnuInstruct",       "&Instructions",                     "",         ShowInfo,  Instruct},
  {"mnuOptions",        "&Options",                          "",         Options,   {}},
  {"mnuAbout",          "&About",                            "",         OpensMenu, {}},
  {"mnuAboutOther",     "&Other Games by Orlenby",           "mnuAbout", ShowInfo,  AuthorsOG},
  {"mnuAboutGames",     "&Other Games by Quenvale Software", "mnuAbout", ShowInfo,  QuenvaleSoft},
  {"mnuAboutSeperator", "-",                                 "mnuAbout", Separator, {}},
  {"mnuAboutMurkfall",  "About &Murkfall",                   "mnuAbout", ShowInfo,  AboutGame},
  {"mnuAbougQuenvale",  "About &Quenvale Software",          "mnuAbout", ShowInfo,  AboutQuenvale},
}};
// clang-format on

}  // namespace game_window_menu_rows

using game_window_menu_rows::kGameWindowMenus;

}  // namespace murkfall
