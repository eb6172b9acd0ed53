#include "ui/announcer.h"

#include <array>

namespace murkfall {

using enum Element;

namespace {

// The elements a reader is told of, in the order they are read.
constexpr std::array kSpokenElements{
    lblStart1,  lblStart2, lblCaption, lblExits, lblAI,   lblExplode,
    lblComment, lblTheEnd, lblWin1,    lblWin2,  lblWin3, lblWin4,
};

// Shown now, and hidden before or with other words before.
bool cameIntoView(const Screen& before, const Screen& after, Element e) {
  return after.visible(e) && (!before.visible(e) || before.caption(e) != after.caption(e));
}

Screen blankScreen() {
  Screen blank;
  for (ElementState& element : blank.elements) element = ElementState{};
  return blank;
}

}  // namespace

View viewOf(const Game& game) {
  return View{game.screen(), game.state().CurrentRoom, game.state().ActivateCompanion == 1};
}

std::vector<std::string> whatIsNew(const View& before, const View& after, Occasion occasion) {
  const Screen& now = after.screen;
  const Screen then = occasion == Occasion::NewGame ? blankScreen() : before.screen;

  const bool roomShown = cameIntoView(then, now, lblCaption) ||
                         (now.visible(lblCaption) && occasion != Occasion::NewGame && before.room != after.room);
  // A turn is a press while the room was in view; it ends with the
  // companion's remark when the companion is on.
  const bool companionSpoke = occasion == Occasion::OkPress && then.visible(lblCaption) && after.companionOn;

  std::vector<std::string> news;
  for (const Element e : kSpokenElements) {
    if (!now.visible(e) || now.caption(e).empty()) continue;
    bool spoken = cameIntoView(then, now, e);
    if (e == lblCaption || e == lblExits) spoken = spoken || roomShown;
    if (e == lblAI) spoken = spoken || companionSpoke;
    if (spoken) news.push_back(now.caption(e));
  }
  return news;
}

}  // namespace murkfall
