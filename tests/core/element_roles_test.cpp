// The element table's roles, the order check every element table makes of
// itself, and the phase that decides what the OK button does.
#include <vector>

#include "core/test_support.h"

namespace murkfall::testing {

namespace {

using enum Element;

struct RoleCase {
  const char* name;
  Role role;
  std::vector<Element> elements;  // in element order
  friend void PrintTo(const RoleCase& c, std::ostream* os) { *os << c.name; }
};

const RoleCase kRoleCases[] = {
    {"Intro", Role::Intro, {lblStart1, lblStart2}},
    {"Play", Role::Play, {lblOK, cmdOK, lblCaption, lblExits, lblToDo, Text1, lblAI}},
    {"Prompt", Role::Prompt, {lblOK, lblToDo}},
    {"Room", Role::Room, {lblCaption, lblExits}},
    {"Marker", Role::Marker, {shpN, shpS, shpE, shpW, lblU, lblD}},
    {"Shape", Role::Shape, {shpTrack, shpN, shpS, shpE, shpW}},
    {"Ending", Role::Ending, {lblExplode, lblComment, lblTheEnd}},
    {"Winning", Role::Winning, {lblWin1, lblWin2, lblWin3, lblWin4}},
    {"Story",
     Role::Story,
     {lblStart1, lblStart2, lblCaption, lblExits, lblAI, lblExplode, lblComment, lblTheEnd, lblWin1, lblWin2, lblWin3,
      lblWin4}},
};

class ElementRoleTest : public ::testing::TestWithParam<RoleCase> {};

TEST_P(ElementRoleTest, ListsItsElementsInElementOrder) {
  const RoleCase& c = GetParam();
  const std::span<const Element> listed = elementsWith(c.role);
  EXPECT_EQ(std::vector<Element>(listed.begin(), listed.end()), c.elements);
  for (const Element e : allElements()) {
    const bool expected = std::find(c.elements.begin(), c.elements.end(), e) != c.elements.end();
    EXPECT_EQ(hasRole(e, c.role), expected) << elementName(e);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRole, ElementRoleTest, ::testing::ValuesIn(kRoleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The bits the room tables give each marker.
TEST(ElementRoles, EachMarkerHasItsBitAndNoOtherElementHasOne) {
  const std::pair<Element, int> bits[] = {{shpN, 1}, {shpS, 2}, {shpE, 4}, {shpW, 8}, {lblU, 16}, {lblD, 32}};
  for (const auto& [e, bit] : bits) EXPECT_EQ(markerBit(e), bit) << elementName(e);
  for (Element e : {lblStart1, lblOK, cmdOK, Text1, shpTrack, lblTheEnd, lblWin4}) EXPECT_EQ(markerBit(e), 0);
}

struct Row {
  Element element;
};

TEST(RowsInElementOrder, TakesOneRowPerElementInOrderOnly) {
  std::array<Row, kElementCount> rows{};
  for (int i = 0; i < kElementCount; ++i) rows[static_cast<std::size_t>(i)].element = static_cast<Element>(i);
  EXPECT_TRUE(rowsInElementOrder(rows));

  std::array<Row, kElementCount> swapped = rows;
  std::swap(swapped[3], swapped[4]);
  EXPECT_FALSE(rowsInElementOrder(swapped));

  std::array<Row, kElementCount> repeated = rows;
  repeated[kElementCount - 1] = repeated[kElementCount - 2];
  EXPECT_FALSE(rowsInElementOrder(repeated));

  const std::array<Row, 2> tooFew{{{lblStart1}, {lblStart2}}};
  EXPECT_FALSE(rowsInElementOrder(tooFew));
}

// The press decides by the phase: the intro's press shows the start view
// and every press after it plays a turn, until New Game; a win from the
// intro leaves the phase where it was.
TEST_F(GameTest, ThePhaseFollowsThePresses) {
  EXPECT_EQ(state().phase, Phase::Intro);
  newGameWith({});
  EXPECT_EQ(state().phase, Phase::Intro);
  press("");
  EXPECT_EQ(state().phase, Phase::Turns);
  EXPECT_EQ(screen().caption(lblOK), "Press Enter:");
  press("go north");
  press("xyzzy");
  EXPECT_EQ(state().phase, Phase::Turns);
  game.mnuFileNew_Click();
  EXPECT_EQ(state().phase, Phase::Intro);
  EXPECT_EQ(screen().caption(lblOK), "Hit OK:");
  carryIntoIntro("qzvx");
  press("qzvx");
  EXPECT_EQ(state().phase, Phase::Intro);
}

}  // namespace

}  // namespace murkfall::testing
