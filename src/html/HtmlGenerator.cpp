#include "html/HtmlGenerator.h"

#include <QStringView>
#include <algorithm>

#include "html/CharacterSplit.h"
#include "html/Gradation.h"
#include "html/SizePattern.h"
#include "html/TagText.h"

namespace glimtex {

bool HtmlGenerator::Refuses(const DecorationSettings& s) {
    return s.shape != SizeShape::Standard && s.size == 0;
}

QString HtmlGenerator::HexColor(int16_t r, int16_t g, int16_t b) {
    return HexColor(ColorTriple{r, g, b});
}

QString HtmlGenerator::HexColor(const ColorTriple& rgb) {
    char16_t digits[12];
    const char16_t* end = WriteHexColor(digits, rgb);
    return QStringView(digits, end - digits).toString();
}

FragmentWriter& HtmlGenerator::WriterFor(FragmentFormat format) {
    switch (format) {
        case FragmentFormat::Legacy:
            return legacyWriter_;
        case FragmentFormat::Css:
            return cssWriter_;
        case FragmentFormat::Bbcode:
            return bbcodeWriter_;
        case FragmentFormat::Html:
            break;
    }
    return htmlWriter_;
}

bool HtmlGenerator::Build(const DecorationSettings& s) {
    // The room of the last fragment is kept: a run of long fragments writes into the
    // same memory instead of growing a new string each time.
    html_.truncate(0);
    fragmentStart_ = 0;
    if (!BuildAt(s)) {
        html_.clear();
        return false;
    }
    return true;
}

bool HtmlGenerator::BuildOnto(const DecorationSettings& s, QString& collected) {
    const qsizetype before = collected.size();
    // The passes append to the fragment, so the collection stands in for it meanwhile.
    html_.clear();
    html_.swap(collected);
    if (before > 0) html_ += QLatin1StringView("\r\n");
    fragmentStart_ = html_.size();
    const bool built = BuildAt(s);
    if (!built) html_.truncate(before);
    html_.swap(collected);
    fragmentStart_ = 0;
    return built;
}

bool HtmlGenerator::BuildAt(const DecorationSettings& s) {
    if (model_) *model_ = FragmentModel{};
    style_ = FragmentStyle::Of(s);
    FragmentWriter& writer = WriterFor(s.format);
    writer.Open(html_, style_, s);
    if (!WriteCharacters(s, writer)) {
        if (model_) *model_ = FragmentModel{};
        return false;
    }
    writer.Close(html_, style_, s);
    if (model_) {
        model_->style = style_;
        model_->htmlLength = html_.size() - fragmentStart_;
    }
    return true;
}

bool HtmlGenerator::WriteCharacters(const DecorationSettings& s, FragmentWriter& writer) {
    const QString& text = s.text;
    if (model_) model_->text = text;
    // The old format counts code points, as it always did; every other format the
    // characters a reader sees.
    CharacterSplit split(text, s.format == FragmentFormat::Legacy ? CharacterSplit::Unit::CodePoint
                                                                  : CharacterSplit::Unit::Cluster);
    const qsizetype count = split.Count();
    if (!FitsInt16(count)) return false;
    const auto n = static_cast<int16_t>(count);
    if (n == 0) return true;

    const bool gradation = s.colorStyle == ColorStyle::Gradation;
    Gradation colors;
    if (gradation && !colors.Start(s, n)) return false;

    // Superscript and subscript text gets no size tags whatever the shape.
    const bool sized = s.position == Position::Normal;
    const SizeShape shape = s.shape;
    SizePattern pattern(shape, s.size, n, scrapSmaller_);
    // Only the old format writes the standard shape's one size before the first
    // character; the others write it with the line's opening tags.
    const bool sizeEveryCharacter =
        sized && shape != SizeShape::Standard && shape != SizeShape::Unknown;
    const bool marksAsWritten = s.format == FragmentFormat::Legacy;

    // Room for the whole run at once; a long collection being built onto grows by
    // doubling, so that many dockings stay linear.
    const qsizetype needed =
        html_.size() + 2 * text.size() +
        count * writer.RoomPerCharacter(gradation, sizeEveryCharacter || marksAsWritten) + 64;
    if (needed > html_.capacity()) html_.reserve(std::max(needed, 2 * html_.size()));
    if (model_) model_->characters.reserve(static_cast<std::size_t>(count));

    CharacterLook look;
    look.color = gradation ? &characterColor_ : nullptr;
    qsizetype pos = 0;
    for (int i = 0; i < n; ++i) {
        const auto index = static_cast<int16_t>(i);
        const qsizetype length = split.LengthAt(pos);
        const QStringView character(text.constData() + pos, length);

        // The marks of this character, decided once for the writer and the model.
        if (gradation && !colors.ColorAt(index, characterColor_)) return false;
        SizeMark mark;
        if (sized) {
            const std::optional<SizeMark> next = pattern.Next(index);
            if (!next) return false;
            mark = *next;
        }
        if (model_) {
            model_->characters.push_back(
                CharacterMarks{pos, static_cast<int>(length), gradation, characterColor_, mark});
        }
        pos += length;

        if (marksAsWritten) {
            look.mark = mark;
        } else if (sizeEveryCharacter) {
            // A size holds until the next one, as nested font tags do.
            look.mark = mark;
            if (mark.kind == SizeMark::Kind::Size) {
                look.sized = true;
                look.heldSize = mark.size;
            }
        }
        writer.Write(html_, look, character);
    }
    return true;
}

}  // namespace glimtex
