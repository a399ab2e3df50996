#include "html/CharacterSplit.h"

#include <algorithm>

namespace glimtex {

namespace {

// A code unit that is a whole character on its own whatever stands beside it: no
// combining mark, joiner, selector, modifier, surrogate, Hangul jamo or control can
// take part. Most lines are made of these alone, and need no boundary search at all.
bool StandsAlone(char16_t u) {
    return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF && u != 0xAD) ||
           (u >= 0x3000 && u <= 0x3029) || (u >= 0x3041 && u <= 0x3096) ||
           (u >= 0x30A0 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) ||
           (u >= 0xFF01 && u <= 0xFF9D);
}

qsizetype CodePointLength(const QString& text, qsizetype pos) {
    if (text[pos].isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate()) {
        return 2;
    }
    return 1;
}

// Whether a boundary falls between the two halves of a surrogate pair. Qt's grapheme
// boundaries sometimes do (a joiner before a skin-tone modifier at the start of a
// line that has Myanmar further on, for one); no character ends there.
bool InsidePair(const QString& text, qsizetype at) {
    return at > 0 && at < text.size() && text[at - 1].isHighSurrogate() &&
           text[at].isLowSurrogate();
}

}  // namespace

CharacterSplit::CharacterSplit(const QString& text, Unit unit) : text_(text) {
    if (unit == Unit::CodePoint) return;
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    if (std::all_of(units, units + text.size(), StandsAlone)) return;
    clusters_ = std::make_unique<QTextBoundaryFinder>(QTextBoundaryFinder::Grapheme, text);
}

CharacterSplit::~CharacterSplit() = default;

qsizetype CharacterSplit::Count() {
    if (!clusters_) {
        qsizetype count = 0;
        for (qsizetype pos = 0; pos < text_.size(); pos += CodePointLength(text_, pos)) ++count;
        return count;
    }
    qsizetype count = 0;
    clusters_->toStart();
    for (qsizetype at = clusters_->toNextBoundary(); at != -1; at = clusters_->toNextBoundary()) {
        if (!InsidePair(text_, at)) ++count;
    }
    return count;
}

qsizetype CharacterSplit::LengthAt(qsizetype pos) {
    if (!clusters_) return CodePointLength(text_, pos);
    clusters_->setPosition(pos);
    qsizetype next = clusters_->toNextBoundary();
    while (next != -1 && InsidePair(text_, next)) next = clusters_->toNextBoundary();
    return next == -1 ? text_.size() - pos : std::max<qsizetype>(next - pos, 1);
}

}  // namespace glimtex
