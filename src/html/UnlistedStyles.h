#pragma once

#include <QString>

#include "core/DecorationSettings.h"

namespace glimtex {

// One line naming each style whose typed text is not an entry of its list, and what a
// run writes instead; empty when every style is one of its list's. The run itself
// keeps the text as typed, as the board shows it.
QString UnlistedStylesNote(const DecorationSettings& s);

}  // namespace glimtex
