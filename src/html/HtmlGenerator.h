#pragma once

#include <QString>
#include <cstdint>

#include "core/DecorationSettings.h"
#include "html/BbcodeWriter.h"
#include "html/CssWriter.h"
#include "html/FragmentModel.h"
#include "html/HtmlWriter.h"
#include "html/LegacyWriter.h"

namespace glimtex {

// Turns the decoration settings into one fragment, held in Fragment(). The generator
// decides each character's colour and size once and hands them to the writer of the
// settings' output format. Its own state is the fragment under construction, the
// current character colour and the alternation flag of the scrap shape.
class HtmlGenerator {
  public:
    // True when the settings cannot be turned into HTML: a shape other than the
    // standard one with no size set.
    static bool Refuses(const DecorationSettings& s);

    // Two upper-case hex digits or more per component, R then G then B (no "#").
    // Negative components give their 16-bit two's-complement form.
    static QString HexColor(int16_t r, int16_t g, int16_t b);
    static QString HexColor(const ColorTriple& rgb);

    // Empties the fragment, then runs the three passes. Returns false, with the
    // fragment left empty, when the 16-bit arithmetic of the run would overflow.
    bool Build(const DecorationSettings& s);
    // Builds the fragment straight onto the end of a collection, after CR LF when the
    // collection is not empty, as a docking run does: each character is written once
    // and the collection grows in place. The fragment is left empty. Returns false, with
    // the collection exactly as it was, when the 16-bit arithmetic would overflow.
    bool BuildOnto(const DecorationSettings& s, QString& collected);

    const QString& Fragment() const { return html_; }

    // What the last build left out of what the settings asked for (a link, a
    // background picture or a face that could run script or leave its attribute).
    const FragmentStyle& LastStyle() const { return style_; }

    // While a model is given, every build also describes its fragment there: the
    // surrounding styles and each character's marks, taken from the same decisions
    // that write the tags. Null (the default) records nothing.
    void RecordInto(FragmentModel* model) { model_ = model; }

  private:
    FragmentWriter& WriterFor(FragmentFormat format);
    // Every character of the line with its colour and size. Returns false when the
    // 16-bit arithmetic would overflow.
    bool WriteCharacters(const DecorationSettings& s, FragmentWriter& writer);
    bool BuildAt(const DecorationSettings& s);

    QString html_;
    // Where this run's fragment starts in html_: after the collection it is built onto.
    qsizetype fragmentStart_ = 0;
    ColorTriple characterColor_{};
    int16_t scrapSmaller_ = 0;
    FragmentStyle style_;
    FragmentModel* model_ = nullptr;
    HtmlWriter htmlWriter_;
    LegacyWriter legacyWriter_;
    CssWriter cssWriter_;
    BbcodeWriter bbcodeWriter_;
};

}  // namespace glimtex
