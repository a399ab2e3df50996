#pragma once

#include <QList>
#include <QString>

#include "core/DecorationSettings.h"

namespace glimtex {

// One printed line of the confirmation board.
struct SummaryLine {
    QString text;
    bool red = false;
    bool operator==(const SummaryLine&) const = default;
};

// The lines the confirmation board prints, in order, for the given settings; the
// first line says "ドッキング" when the run adds its fragment to the collection.
QList<SummaryLine> BoardSummary(const DecorationSettings& s, bool docking = false);

// The end of the board's sentence under the summary, "…この情報を元" + this: what the
// run makes, "BBCode" or (every other format) "HTML".
QString BoardClosingWords(FragmentFormat format);

}  // namespace glimtex
