// The five information windows' texts and layouts, one row per label.
#include "ui/info_texts.h"

namespace murkfall {

namespace {

// The windows' contents are compile-time tables: an array of label rows for each window and, for
// three of them, an array of groups that a screen reader reads as one text. kWindows joins these
// with each window's frame and button, holding views of the arrays and not copies. At build time
// isSoundTable runs over every row of kWindows, and through isSoundLayout and overlap it checks
// the row order, the boxes, the label names and the groups, so a broken rule stops the build. At
// run time infoWindowContent picks a row by its kind and does no checking of its own; InfoWindow's
// constructor then walks the labels and groups, relying on what was checked here.
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Centre;

// Fixes the name, caption and height (465 twips) and leaves the place, width and Enter behaviour
// to the window's row. QuenvaleSoft's button has another name, so its row in kWindows spells out
// all the members instead.
constexpr InfoButton okButton(int left, int top, int width, bool isDefault) {
  return {"cmdOK", "&OK", left, top, width, 465, isDefault};
}

// The groups in kInstructLines count rows from 0 and take no notice of the number in a label's
// name: "GO WEST" is row 4 although it is named lblInfo(10). A row inserted or moved here shifts
// every later index, and those groups must be changed with it; the build checks positions, not
// whether the grouped texts belong together. Height matters beyond the box as well, since
// isMultiLine turns on wrapping from 40 twips per point of the font, which is 400 twips for a
// 10-point font.
constexpr InfoLabel kInstruct[] = {
    {"lblInfo(0)", "INSTRUCTIONS", 2175, 180, 1980, 300, kGrey, kSansBold12, L},
    {"lblInfo(3)",
     "This game works like a text-adventure game. All you need to do is use the following commands to go to "
     "different rooms until you find the exit. Here are the commands:",
     135, 540, 6000, 825, kLightGrey, kSansBold975, L},
    {"lblInfo(1)", "Commands:", 150, 1440, 1230, 240, kGrey, kSansBold975, L},
    {"lblInfo(2)", "To go west, type:", 855, 1755, 1785, 240, kLightGrey, kSansBold975, L},
    {"lblInfo(10)", "GO WEST", 2805, 1770, 1065, 240, kLightGrey, kSansBold975, L},
    {"lblInfo(4)", "To go east, type:", 870, 2010, 1770, 240, kLightGrey, kSansBold975, L},
    {"lblInfo(11)", "GO EAST", 2805, 2010, 1005, 240, kLightGrey, kSansBold975, L},
    {"lblInfo(6)", "To go south, type:", 870, 2310, 1875, 240, kLightGrey, kSansBold975, L},
    {"lblInfo(12)", "GO SOUTH", 2805, 2310, 1200, 240, kLightGrey, kSansBold975, L},
    {"lblInfo(7)", "To go north, type:", 870, 2595, 1830, 240, kLightGrey, kSansBold975, L},
    {"lblInfo(13)", "GO NORTH", 2805, 2595, 1215, 240, kLightGrey, kSansBold975, L},
    {"lblInfo(8)", "To go up, type:", 870, 2880, 1575, 240, kLightGrey, kSansBold975, L},
    {"lblInfo(14)", "GO UP", 2805, 2880, 720, 240, kLightGrey, kSansBold975, L},
    {"lblInfo(9)", "To go down, type:", 870, 3165, 1860, 240, kLightGrey, kSansBold975, L},
    {"lblInfo(15)", "GO DOWN", 2808, 3168, 1104, 240, kLightGrey, kSansBold975, L},
    {"lblInfo(5)",
     "Pretty simple, huh? Well, the game is challenging. The plot is that you've somehow gotten yourself trapped "
     "in a huge cave, and need to find a way out before the time bomb explodes. Explore all 57 rooms, and enjoy.",
     315, 3510, 5445, 1275, kLightGrey, kSansBold975, L},
};

// The title with the paragraph under it, "Commands:" with the first
// command's row, and each command's row as a line: its words and the
// command. (Orca 48 leaves out a label of fewer than three words, which
// would drop the title, "Commands:" and every command.)
constexpr InfoReadTogether kInstructLines[] = {
    {0, 2, ". ", ""}, {2, 3, " ", ""},  {5, 2, " ", ""},  {7, 2, " ", ""},
    {9, 2, " ", ""},  {11, 2, " ", ""}, {13, 2, " ", ""},
};

// No group refers to these rows, so each label is read by itself and no index depends on their
// order. Row order still sets the order in which InfoWindow creates the labels.
constexpr InfoLabel kAboutGame[] = {
    {"lblInfo(0)", "", 1530, 180, 3420, 300, kBlue, kSansBold12, L},
    {"lblInfo(1)", "", 360, 675, 5595, 465, kWhite, kWindowFont, C},
    {"Label1", "HISTORY:", 270, 1215, 1080, 240, kMagenta, kSansBold975, L},
    {"lblInfo(2)", "VER 0.1", 435, 1515, 720, 195, kCyan, kWindowFont, L},
    {"lblInfo(3)", "Programmed in most of the basic 17 rooms.", 585, 1740, 3660, 195, kWhite, kWindowFont, L},
    {"lblInfo(4)", "VER 1.0", 405, 2115, 720, 195, kCyan, kWindowFont, L},
    {"lblInfo(5)", "Finished the basic 17 rooms, added the ending.", 585, 2340, 4050, 195, kWhite, kWindowFont, L},
    {"lblInfo(6)", "VER 1.1", 405, 2700, 720, 195, kCyan, kWindowFont, L},
    {"lblInfo(7)", "Added an extra 40 rooms, made the Windows version.", 540, 2925, 4590, 195, kWhite, kWindowFont, L},
    {"lblInfo(8)", "FUTURE: VER 2.0", 360, 3330, 1590, 195, kCyan, kWindowFont, L},
    {"lblInfo(9)", "When you go through a room for a second or maybe third time, something different happens.", 495,
     3555, 5775, 420, kWhite, kWindowFont, L},
    {"lblInfo(10)", "FUTURE: VER 3.0", 360, 4095, 1590, 195, kCyan, kWindowFont, L},
    {"lblInfo(11)", "More rooms.", 540, 4320, 1050, 195, kWhite, kWindowFont, L},
    {"lblInfo(12)", "WINDOWS VERSION:", 360, 4725, 1905, 195, kCyan, kWindowFont, L},
    {"lblInfo(13)", "Converted in August 1996 by Orlenby of Quenvale Software.", 495, 4995, 5775, 195, kWhite,
     kWindowFont, L},
};

// The maker presents itself, then four of its adventures side by side: the
// name on the left, one line on what sets the game apart on the right.
constexpr InfoLabel kAboutQuenvale[] = {
    {"lblInfo(0)",
     "Quenvale Software is a handful of friends who write text adventures in the evenings and give them away as "
     "freeware. Each of us plays every new game through before it goes out, and we answer every letter.",
     180, 120, 6945, 1215, kCyan, kSansBold975, C},
    {"lblInfo(1)", "HOW OUR ADVENTURES COMPARE:", 300, 1440, 6705, 255, kGrey, kSansBold975, L},
    {"lblInfo(2)", "Murkfall", 300, 1860, 2160, 255, kYellow, kSansBold975, L},
    {"lblInfo(3)", "57 rooms and a ticking time bomb to beat.", 2580, 1860, 4545, 255, kWhite, kSansBold975, L},
    {"lblInfo(4)", "Cinderholt", 300, 2280, 2160, 255, kOrange, kSansBold975, L},
    {"lblInfo(5)", "A burnt-out mill town full of hidden doors.", 2580, 2280, 4545, 255, kWhite, kSansBold975, L},
    {"lblInfo(6)", "The Tollbridge Affair", 300, 2700, 2160, 255, kMagenta, kSansBold975, L},
    {"lblInfo(7)", "Every traveller you meet tells you one lie.", 2580, 2700, 4545, 255, kWhite, kSansBold975, L},
    {"lblInfo(8)", "Gullwick Station", 300, 3120, 2160, 255, kGreen, kSansBold975, L},
    {"lblInfo(9)", "Short and gentle, for first-time players.", 2580, 3120, 4545, 255, kWhite, kSansBold975, L},
};

// Two of the titles are spelt out one letter to a label, each letter in a
// colour of its own.
constexpr InfoLabel kAuthorsOG[] = {
    {"lblInfo(0)", "OTHER PROGRAMS BY ORLENBY:", 240, 300, 6510, 255, kYellow, kSansBold975, C},
    {"lblInfo(1)", "CINDERHOLT - a 34-room adventure, written with Duskwright.", 360, 1020, 6270, 255, kOrange,
     kSansBold975, L},
    {"lblInfo(2)", "Q", 360, 1680, 210, 255, kRed, kSansBold975, C},
    {"lblInfo(3)", "U", 570, 1680, 210, 255, kYellow, kSansBold975, C},
    {"lblInfo(4)", "O", 780, 1680, 210, 255, kGreen, kSansBold975, C},
    {"lblInfo(5)", "X", 990, 1680, 210, 255, kMagenta, kSansBold975, C},
    {"lblInfo(6)", "- steer a hungry box through twenty mazes of dots.", 1440, 1680, 5190, 255, kWhite, kSansBold975,
     L},
    {"lblInfo(7)", "Z", 360, 2340, 210, 255, kCyan, kSansBold975, C},
    {"lblInfo(8)", "I", 570, 2340, 210, 255, kOrange, kSansBold975, C},
    {"lblInfo(9)", "B", 780, 2340, 210, 255, kLightGreen, kSansBold975, C},
    {"lblInfo(10)", "- a bouncing-ball game with 30 levels and an editor.", 1440, 2340, 5190, 255, kWhite, kSansBold975,
     L},
    {"lblInfo(11)", "MOONWICK - a star atlas for the night sky over your town.", 360, 3000, 6270, 255, kLightBlue,
     kSansBold975, L},
};

// The two titles, each read as the word it spells, and with the line
// beside it. (Orca 48 leaves out a label of fewer than three words.)
constexpr InfoReadTogether kAuthorsOGWords[] = {{2, 4, "", ""}, {2, 5, " ", ""}, {7, 3, "", ""}, {7, 4, " ", ""}};

// Each game is one row: title in colour, size in rooms, authors.
constexpr InfoLabel kQuenvaleSoft[] = {
    {"lblInfo(0)", "GAMES BY QUENVALE SOFTWARE", 120, 120, 6600, 330, kYellow, kArialBold12, C},
    {"lblInfo(1)", "List of September 1996", 120, 450, 6600, 225, kLightGrey, kArialBold825, C},
    {"lblInfo(2)", "FINISHED GAMES:", 240, 900, 3000, 255, kCyan, kArialBold975, L},
    {"lblInfo(3)", "Cinderholt", 360, 1260, 2760, 255, kOrange, kSansBold975, L},
    {"lblInfo(4)", "34 rooms", 3180, 1290, 1020, 225, kLightGrey, kWindowFont, L},
    {"lblInfo(5)", "Orlenby & Duskwright", 4260, 1290, 2460, 225, kWhite, kArialBold825, L},
    {"lblInfo(6)", "The Tollbridge Affair", 360, 1590, 2760, 255, kMagenta, kSansBold975, L},
    {"lblInfo(7)", "42 rooms", 3180, 1620, 1020, 225, kLightGrey, kWindowFont, L},
    {"lblInfo(8)", "Marrowby", 4260, 1620, 2460, 225, kWhite, kArialBold825, L},
    {"lblInfo(9)", "Gullwick Station", 360, 1920, 2760, 255, kGreen, kSansBold975, L},
    {"lblInfo(10)", "25 rooms", 3180, 1950, 1020, 225, kLightGrey, kWindowFont, L},
    {"lblInfo(11)", "Kettleburn", 4260, 1950, 2460, 225, kWhite, kArialBold825, L},
    {"lblInfo(12)", "Wendle's Lighthouse", 360, 2250, 2760, 255, kLightBlue, kSansBold975, L},
    {"lblInfo(13)", "30 rooms", 3180, 2280, 1020, 225, kLightGrey, kWindowFont, L},
    {"lblInfo(14)", "Kettleburn & Orlenby", 4260, 2280, 2460, 225, kWhite, kArialBold825, L},
    {"lblInfo(15)", "Hobbleknock Hill", 360, 2580, 2760, 255, kYellow, kSansBold975, L},
    {"lblInfo(16)", "19 rooms", 3180, 2610, 1020, 225, kLightGrey, kWindowFont, L},
    {"lblInfo(17)", "Duskwright", 4260, 2610, 2460, 225, kWhite, kArialBold825, L},
    {"lblInfo(18)", "GAMES UNDER CONSTRUCTION:", 240, 3120, 4000, 255, kCyan, kArialBold975, L},
    {"lblInfo(19)", "Frostvein", 360, 3480, 2760, 255, kLightCyan, kSansBold975, L},
    {"lblInfo(20)", "80 rooms", 3180, 3510, 1020, 225, kLightGrey, kWindowFont, L},
    {"lblInfo(21)", "Orlenby", 4260, 3510, 2460, 225, kWhite, kArialBold825, L},
    {"lblInfo(22)", "Quillmoor Abbey", 360, 3810, 2760, 255, kPink, kSansBold975, L},
    {"lblInfo(23)", "64 rooms", 3180, 3840, 1020, 225, kLightGrey, kWindowFont, L},
    {"lblInfo(24)", "Duskwright & Marrowby", 4260, 3840, 2460, 225, kWhite, kArialBold825, L},
    {"lblInfo(25)", "Lanternfoot", 360, 4140, 2760, 255, kLightGreen, kSansBold975, L},
    {"lblInfo(26)", "45 rooms", 3180, 4170, 1020, 225, kLightGrey, kWindowFont, L},
    {"lblInfo(27)", "Kettleburn", 4260, 4170, 2460, 225, kWhite, kArialBold825, L},
    {"lblInfo(28)",
     "The sizes of the games under construction are our plans and may still change. All our games are freeware: "
     "copy them for your friends!",
     240, 4680, 6360, 450, kGrey, kWindowFont, C},
};

// Each game's row read as a line: title, size, authors; "FINISHED GAMES:"
// with the first row (Orca 48 leaves out a label of fewer than three
// words).
constexpr InfoReadTogether kQuenvaleSoftRows[] = {
    {3, 3, ", ", "."},  {2, 4, " ", ""},    {6, 3, ", ", "."},  {9, 3, ", ", "."},  {12, 3, ", ", "."},
    {15, 3, ", ", "."}, {19, 3, ", ", "."}, {22, 3, ", ", "."}, {25, 3, ", ", "."},
};

// The rows must stand in the order of kAllInfoWindowKinds, because infoWindowContent uses the
// kind's value as the index. The label and group spans take their lengths from the arrays, so a
// row added to an array needs no count changed here. AboutGame and AboutQuenvale leave out the
// last member and so get an empty span of groups.
constexpr InfoWindowContent kWindows[] = {
    {InfoWindowKind::Instruct, "Instruct", "Instructions", 6240, 5475, okButton(2205, 4905, 1515, true), kInstruct,
     kInstructLines},
    {InfoWindowKind::AboutGame, "AboutGame", "About MURKFALL", 6360, 5955, okButton(2610, 5400, 1590, true),
     kAboutGame},
    {InfoWindowKind::AboutQuenvale, "AboutQuenvale", "About Quenvale Software", 7305, 4470,
     okButton(2475, 3825, 1590, false), kAboutQuenvale},
    {InfoWindowKind::AuthorsOG, "AuthorsOG", "Other Games by the Author", 6990, 4980, okButton(2625, 4275, 1665, true),
     kAuthorsOG, kAuthorsOGWords},
    {InfoWindowKind::QuenvaleSoft,
     "QuenvaleSoft",
     "Other games by Quenvale Software",
     6840,
     6165,
     {"Command1", "&OK", 2565, 5550, 1515, 465, false},
     kQuenvaleSoft,
     kQuenvaleSoftRows},
};

constexpr bool overlap(int left1, int top1, int width1, int height1, int left2, int top2, int width2, int height2) {
  // Two boxes overlap when their spans cross both horizontally and vertically. The comparisons are
  // strict, so boxes that only share an edge do not count. In Instruct the last label ends at 3510
  // + 1275 = 4785 and the button starts at 4905: they cross horizontally, but 4905 < 4785 fails,
  // so they are clear of each other.
  return left1 < left2 + width2 && left2 < left1 + width1 && top1 < top2 + height2 && top2 < top1 + height1;
}

// Every box lies inside the client area and clear of the button, and no
// two labels of one window share a name.
constexpr bool isSoundLayout(const InfoWindowContent& window) {
  const InfoButton& b = window.button;
  // A box may touch the right or bottom edge but not pass it. Instruct's button reaches 2205 +
  // 1515 = 3720 of 6240 across and 4905 + 465 = 5370 of 5475 down.
  if (b.left < 0 || b.top < 0 || b.left + b.width > window.clientWidth || b.top + b.height > window.clientHeight)
    return false;
  for (std::size_t i = 0; i < window.labels.size(); ++i) {
    const InfoLabel& l = window.labels[i];
    if (l.left < 0 || l.top < 0 || l.left + l.width > window.clientWidth || l.top + l.height > window.clientHeight)
      return false;
    // InfoWindow creates the button after the labels, so it would cover any text beneath it.
    // Labels are not tested against one another.
    if (overlap(l.left, l.top, l.width, l.height, b.left, b.top, b.width, b.height)) return false;
    // Starting at i + 1 compares each pair once. Names become the widgets' object names and need
    // to differ only within a window; lblInfo(0) occurs in all five.
    for (std::size_t j = i + 1; j < window.labels.size(); ++j)
      if (window.labels[j].name == l.name) return false;
  }
  // Each group lies within the labels and holds more than one label; it
  // lies after every group before it or holds it whole; a group's labels
  // follow in reading order, each further right along the same line or on
  // a line below.
  for (std::size_t g = 0; g < window.readTogether.size(); ++g) {
    const InfoReadTogether& group = window.readTogether[g];
    // One past the group's last label: {5, 2} covers labels 5 and 6 and ends at 7.
    const std::size_t end = group.first + group.count;
    // InfoWindow indexes its vectors by these values without a check, so the bound has to hold
    // here. An end equal to the number of labels is allowed, as the group then stops at the last
    // row.
    if (group.count < 2 || end > window.labels.size()) return false;
    // Only earlier groups are compared, because InfoWindow joins the texts in table order and a
    // group can take in another's joined text only once that exists. In kQuenvaleSoftRows, {3, 3}
    // first makes "Cinderholt, 34 rooms, Orlenby & Duskwright." at label 3; {2, 4} then puts
    // "FINISHED GAMES:" before it and skips labels 4 and 5, already taken.
    for (std::size_t h = 0; h < g; ++h) {
      const InfoReadTogether& before = window.readTogether[h];
      const std::size_t beforeEnd = before.first + before.count;
      const bool after = group.first >= beforeEnd;
      // Shared ends count as holding: {2, 5} holds {2, 4}, since 2 <= 2 and 6 <= 7.
      const bool holds = group.first <= before.first && beforeEnd <= end;
      // A partial overlap would lose text. With {2, 3} followed by {4, 3}, label 4 would already
      // be read with label 2, so the text joined at label 4 would never be set, while labels 5 and
      // 6 would be marked as read with it.
      if (!after && !holds) return false;
    }
    for (std::size_t i = group.first + 1; i < end; ++i) {
      const InfoLabel& before = window.labels[i - 1];
      const InfoLabel& label = window.labels[i];
      // Cells of one line may differ in top by up to 60 twips, or 4 pixels at 96 dpi. In
      // kQuenvaleSoft a title at 1260 and its size at 1290 share a line, while the next title at
      // 1590 does not.
      const bool sameLine = label.top >= before.top - 60 && label.top <= before.top + 60;
      // On the same line a label must start further right than the one before; otherwise it must
      // start at or below that one's bottom edge, wherever its left edge is. "Commands:" ends at
      // 1440 + 240 = 1680, so the row at 1755 passes.
      if (sameLine ? label.left <= before.left : label.top < before.top + before.height) return false;
    }
  }
  return true;
}

constexpr bool isSoundTable() {
  for (std::size_t i = 0; i < std::size(kWindows); ++i) {
    // This compares with the list and not with the enumeration itself, so kAllInfoWindowKinds must
    // follow the enumerators' values, counted from 0, for the index in infoWindowContent to be
    // right. A surplus row in kWindows also fails the build here, as a constant expression may not
    // read past the end of an array.
    if (kWindows[i].kind != kAllInfoWindowKinds[i]) return false;
    if (!isSoundLayout(kWindows[i])) return false;
  }
  // Catches a missing row, which the loop alone would let through because it runs only over the
  // rows present.
  return std::size(kWindows) == std::size(kAllInfoWindowKinds);
}
static_assert(isSoundTable(), "information windows: rows out of kind order, or a box outside its window");

}  // namespace

// The kind must be one of those listed, as the index is not checked. The row has static storage,
// so the reference and the views in it stay valid for the whole run.
const InfoWindowContent& infoWindowContent(InfoWindowKind kind) {
  return kWindows[static_cast<std::size_t>(kind)];
}

}  // namespace murkfall
