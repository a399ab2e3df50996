#pragma once

#include <QStringView>
#include <optional>

#include "core/DecorationSettings.h"

namespace glimtex {

// A colour code as people type or paste it into the mixer: "#RRGGBB", "RRGGBB" or
// "#RGB" (hexadecimal digits in either case; "#RGB" doubles each digit, as CSS does),
// "rgb(r, g, b)" with three decimal components of 0 to 255, or a colour name of CSS
// ("tomato", "RebeccaPurple") in any case. Blanks may stand around the code and around
// each part of "rgb(...)", and the full-width letters, digits and signs an input
// method in full-width mode types count as the ASCII ones.
// Nothing for any other text.
std::optional<ColorTriple> ReadColorCode(QStringView typed);

}  // namespace glimtex
