#pragma once

#include "html/FragmentWriter.h"

namespace glimtex {

// The "CSS" format: HTML5 with inline styles, which page and blog editors keep where
// many strip "<font>". The background box, the link and one span with the line's
// styles; then the characters in spans of their colour and size, a run of equal ones
// sharing one span. Only what blog editors' filters keep is used: no display property,
// superscript and subscript as elements. The colours are the ones a browser reads from the "HTML"
// format's colour texts and the sizes the pixels it gives the size levels, so both formats look the
// same; text and addresses are escaped.
class CssWriter final : public MergingWriter {
  public:
    void Open(QString& out, const FragmentStyle& style, const DecorationSettings& s) override;
    void Close(QString& out, const FragmentStyle& style, const DecorationSettings& s) override;
    qsizetype RoomPerCharacter(bool colored, bool sized) const override;

  private:
    char16_t* WriteRunStart(char16_t* out, const CharacterLook& look) override;
    char16_t* WriteRunEnd(char16_t* out, const CharacterLook& look) override;
    void AppendText(QString& out, QStringView character) override;

    bool lineSpan_ = false;
    // Where the background box's style ends, and the largest size level written inside
    // it: the box gets that size, so its background reaches over every character.
    qsizetype boxStyleEnd_ = -1;
    int largestLevel_ = 0;
};

}  // namespace glimtex
