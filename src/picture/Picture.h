#pragma once

#include <span>

#include "html/FragmentModel.h"
#include "html/PictureOptions.h"

namespace glimtex {

// The fragments, each on a line of its own, as the tab "表示" shows them in their
// formats with their backgrounds, long lines wrapped at the wrap width. Refused when
// no font is installed, when nothing is to be drawn, and when the picture would be
// taller than kMaxPictureHeight.
Picture MakePicture(std::span<const FragmentModel> fragments, const PictureOptions& options);

}  // namespace glimtex
