#pragma once

#include <QString>
#include <QStringView>

namespace glimtex {

// One line of a macro as every preprocessing pass first reads it.

// Where the line's comment begins, or -1. A directive's comment (a line whose first
// character after blanks is "#") begins at its first "//". A statement's begins at the
// first "//" outside double quotes, so that a quoted value may hold a web address
// ("https://..."): a "//" after an odd number of quotes is part of the value.
qsizetype CommentStart(QStringView line);

// The line without its comment, tabs as spaces, each run of spaces as one space and
// no leading space.
QString NormaliseLine(QStringView line);

}  // namespace glimtex
