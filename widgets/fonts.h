// The program's fonts in Qt: the substitutes for the two families the
// layout tables name, and the QFont of a table's FontSpec
// (widgets/text_style.h).
#pragma once

#include <QFont>

#include "widgets/text_style.h"

namespace murkfall {

// Registers the substitutes of the two families, which Qt consults only
// for a family the machine lacks; repeated calls do nothing more. Asks the
// font database nothing, so it costs nothing at start-up.
void installFontSubstitutes();

QFont makeFont(const FontSpec& wanted);

}  // namespace murkfall
