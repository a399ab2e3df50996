#pragma once

#include <QList>
#include <QString>

#include "cli/ConsoleText.h"
#include "cli/RenderOptions.h"
#include "html/FragmentModel.h"

namespace glimtex::cli {

// --image: draws the collection as a picture and writes it to the file, whole or not
// at all. Standard output gets one line, the picture's size in pixels and its
// alternative text; standard error how many characters were drawn as boxes. The
// one-line reason when no file was written, else empty.
QString WritePicture(const QList<FragmentModel>& fragments, const RenderOptions& options,
                     Console& console);

}  // namespace glimtex::cli
