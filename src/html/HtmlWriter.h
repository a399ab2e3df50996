#pragma once

#include "html/FragmentWriter.h"

namespace glimtex {

// The "HTML" format: the tags of "旧形式" with every tag closed, innermost first, so
// that nothing of the decoration reaches the text after the fragment; a background
// table holds its text in its one cell; the text and the attribute values escaped.
// The characters go in runs of the same colour and size, each closed before the next
// opens, so a line of any length nests only a few tags deep.
class HtmlWriter final : public MergingWriter {
  public:
    void Open(QString& out, const FragmentStyle& style, const DecorationSettings& s) override;
    void Close(QString& out, const FragmentStyle& style, const DecorationSettings& s) override;
    qsizetype RoomPerCharacter(bool colored, bool sized) const override;

  private:
    char16_t* WriteRunStart(char16_t* out, const CharacterLook& look) override;
    char16_t* WriteRunEnd(char16_t* out, const CharacterLook& look) override;
    void AppendText(QString& out, QStringView character) override;

    // The font tags of the line: face, single colour and the standard shape's size.
    qsizetype lineFontTags_ = 0;
};

}  // namespace glimtex
