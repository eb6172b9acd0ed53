// The windows' tables, built where no Qt header can be found: each of them
// is plain data that can be read without the toolkit, and a Qt include
// slipping into one fails here.
#include "accessibility/accessible_names.h"
#include "options/options_layout.h"
#include "ui/game_window_layout.h"
#include "ui/game_window_menus.h"
#include "ui/info_texts.h"
