#pragma once

#include <QString>
#include <QTextBoundaryFinder>
#include <memory>

namespace glimtex {

// The characters of a line, one after the other, as the generator decorates them.
// Readers see grapheme clusters: an emoji sequence joined by U+200D, a letter with its
// combining marks, a flag, a keycap or a character with its variation selector is one
// character, and each gets one colour and one size. The old format counts code points
// (a surrogate pair is one), as it always did.
class CharacterSplit {
  public:
    enum class Unit { CodePoint, Cluster };

    CharacterSplit(const QString& text, Unit unit);
    ~CharacterSplit();
    CharacterSplit(const CharacterSplit&) = delete;
    CharacterSplit& operator=(const CharacterSplit&) = delete;

    // How many characters the line holds.
    qsizetype Count();
    // The length in code units of the character that starts at pos, a position where
    // one character ends and the next begins.
    qsizetype LengthAt(qsizetype pos);

  private:
    const QString& text_;
    // Only for lines that hold more than characters of one code unit each.
    std::unique_ptr<QTextBoundaryFinder> clusters_;
};

}  // namespace glimtex
