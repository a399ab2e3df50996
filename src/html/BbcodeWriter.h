#pragma once

#include <array>

#include "html/FragmentWriter.h"

namespace glimtex {

// The "BBCode" format: forum markup with [url], [b], [i], [u], [s], [color] and
// [size]. Colours as in the "HTML" format, sizes in the forum's dialect; a run of equal
// characters shares one pair of tags. Superscript, subscript, the face and the
// background have no common tag and are left out before the writer sees them.
class BbcodeWriter final : public MergingWriter {
  public:
    void Open(QString& out, const FragmentStyle& style, const DecorationSettings& s) override;
    void Close(QString& out, const FragmentStyle& style, const DecorationSettings& s) override;
    qsizetype RoomPerCharacter(bool colored, bool sized) const override;

  private:
    char16_t* WriteRunStart(char16_t* out, const CharacterLook& look) override;
    char16_t* WriteRunEnd(char16_t* out, const CharacterLook& look) override;
    void AppendText(QString& out, QStringView character) override;

    // The value of [size=...] for each level 1..7 in the chosen dialect.
    std::array<QString, 8> sizeValues_;
};

}  // namespace glimtex
