#pragma once

#include <QString>

namespace glimtex {

// Which addresses a fragment may carry into a reader's page. A link or a background
// picture is a web, mail or phone address (http, https, mailto, tel), or one relative
// to the page, or a "#" fragment; anything else (javascript:, data:, vbscript:, file:
// ...) could run script or load what the reader never chose, and is refused.
//
// The scheme is looked for as a browser finds it: blanks and controls around the
// address dropped, tabs and line breaks inside it ignored, and character references
// such as "&#58;" or "&colon;" read, as an unescaped attribute value would be.
bool HasSafeScheme(const QString& address);

// True when a browser reads the value whole as one attribute value written without
// quotes: it holds no blank, ">", quote or control character.
bool ReadsUnquoted(const QString& value);

// True when the value stays inside its double quotes written unescaped: no '"'.
bool ReadsQuoted(const QString& value);

}  // namespace glimtex
