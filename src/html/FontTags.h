#pragma once

#include <QString>

#include "html/FragmentStyle.h"

namespace glimtex {

// The tags that the "HTML" format and the old format write alike, with their mixed
// case: "<SUP>" or "<SUB>", then "<B>", "<I>", "<U>", "<S>".
void AppendPositionAndEmphasis(QString& out, const FragmentStyle& style);
// "</B>", "</I>", "</U>", "</S>" for those opened: mirrored, or in opening order.
void AppendEmphasisEnds(QString& out, const FragmentStyle& style, bool mirrored);
// "</SUP>" or "</SUB>", then "</a>".
void AppendPositionAndLinkEnds(QString& out, const FragmentStyle& style);
// "<TABLE BGCOLOR=#RRGGBB>" and "<Font Color=#RRGGBB>", in the colour texts of the
// font tags.
void AppendColorTable(QString& out, const ColorTriple& color);
void AppendColorFont(QString& out, const ColorTriple& color);
// One "</Font>" for each font tag opened.
void AppendFontEnds(QString& out, qsizetype count);

}  // namespace glimtex
