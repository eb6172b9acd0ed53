// The companion: a remark on the room after each turn, or an answer to
// "advice".
#include "game/companion.h"

#include "game/game.h"

namespace murkfall {

void Game::CompanionRemark() { m_screen.setCaption(Element::lblAI, ""); }

void Game::roomRemark() {}

void Game::answerAdvice() {}

}  // namespace murkfall
