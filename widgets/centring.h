// Every window of the program starts in the middle of its screen's
// available area, frame included: GameWindow when the program starts, the
// Options window each time it is created, an information window when it
// opens.
#pragma once

class QWidget;

namespace murkfall {

// Centres `window` at its first showing (later showings leave it where
// the player put it).
void centreWhenFirstShown(QWidget& window);

}  // namespace murkfall
