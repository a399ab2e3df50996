#pragma once

#include "html/FragmentWriter.h"

namespace glimtex {

// The "旧形式" format, byte for byte as earlier versions wrote it: a colour and a size
// tag before each character, nested and never closed one by one, one "</Font>" at the
// end however many were opened, the style tags closed in their opening order, the
// text straight inside the background table and every text written as it is, so that
// markup put into the line on purpose reaches the page.
class LegacyWriter final : public FragmentWriter {
  public:
    void Open(QString& out, const FragmentStyle& style, const DecorationSettings& s) override;
    void Write(QString& out, const CharacterLook& look, QStringView character) override;
    void Close(QString& out, const FragmentStyle& style, const DecorationSettings& s) override;
    qsizetype RoomPerCharacter(bool colored, bool sized) const override;
};

}  // namespace glimtex
