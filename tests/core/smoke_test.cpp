/*
 * Starts a new game through the GameTest fixture and expects cmdOK visible.
 */
#include "core/test_support.h"
namespace murkfall::testing {
TEST_F(GameTest, NewGameShowsIntro) {
  newGameWith({});
  EXPECT_TRUE(screen().visible(Element::cmdOK));
}
}
