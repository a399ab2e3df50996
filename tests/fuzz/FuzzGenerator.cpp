// The HTML generator on any settings: every style of the lists, a style outside them
// with any typed text, every number and color component any 16-bit value, every
// format with every unit of BBCode's sizes, up to the most stops in either space.
// Besides what each format promises, the characters recorded cover the line in
// order, a gradation's colours stay between its stops (in OKLab, within 0..255 and
// starting at the first stop), and what a forum shows of a BBCode fragment is the line
// itself, inside tags that close in order.

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "core/DecorationSettings.h"
#include "core/StyleNames.h"
#include "html/AddressSafety.h"
#include "html/Collection.h"
#include "html/HtmlGenerator.h"
#include "html/ShownCharacters.h"
#include "html/StyleMarkup.h"

using namespace glimtex;

namespace {

QString AnyText(FuzzedDataProvider& input, size_t maxLength) {
    const std::u16string text = [&] {
        std::u16string chars;
        const size_t length = input.ConsumeIntegralInRange<size_t>(0, maxLength);
        for (size_t i = 0; i < length && input.remaining_bytes() > 0; ++i) {
            chars.push_back(input.ConsumeIntegral<char16_t>());
        }
        return chars;
    }();
    return QString::fromStdU16String(text);
}

// Any style of the list, Unknown (the last) included.
template <typename Style>
Style AnyStyle(FuzzedDataProvider& input, Style last) {
    return static_cast<Style>(input.ConsumeIntegralInRange<int>(0, static_cast<int>(last)));
}

QString OneOf(FuzzedDataProvider& input, std::initializer_list<QString> texts) {
    const size_t pick = input.ConsumeIntegralInRange<size_t>(0, texts.size());
    if (pick == texts.size()) return AnyText(input, 8);
    return *(texts.begin() + pick);
}

ColorTriple AnyColor(FuzzedDataProvider& input) {
    return {input.ConsumeIntegral<int16_t>(), input.ConsumeIntegral<int16_t>(),
            input.ConsumeIntegral<int16_t>()};
}

// The characters recorded follow each other from the line's start to its end.
bool CoversTheLine(const FragmentModel& model) {
    qsizetype next = 0;
    for (const CharacterMarks& c : model.characters) {
        if (c.start != next || c.length < 1) return false;
        next += c.length;
    }
    return next == model.text.size();
}

// Every character's colour lies between the stops' (in OKLab, whose mixing leaves
// their box, within 0..255, the first character on the first stop).
bool ColorsBetweenStops(const FragmentModel& model, const DecorationSettings& s) {
    const QList<ColorTriple> stops = ColorStops(s);
    for (std::size_t k = 0; k < 3; ++k) {
        int low = 0;
        int high = 255;
        if (s.gradientSpace == GradientSpace::Rgb) {
            low = high = stops.first()[k];
            for (const ColorTriple& stop : stops) {
                low = std::min<int>(low, stop[k]);
                high = std::max<int>(high, stop[k]);
            }
        } else if (!model.characters.empty()) {
            const int first = std::clamp<int>(stops.first()[k], 0, 255);
            if (std::abs(model.characters.front().color[k] - first) > 1) return false;
        }
        for (const CharacterMarks& c : model.characters) {
            if (!c.hasColor || c.color[k] < low || c.color[k] > high) return false;
        }
    }
    return true;
}

// A BBCode tag at the start of the text: "[name]", "[name=value]" or "[/name]" for
// the names the writer uses; nothing when the text does not start with one. (Read by
// hand: a pattern matches nothing in a text holding an unpaired surrogate.)
struct BbcodeTag {
    bool closing = false;
    QString name;
    std::optional<QString> value;
    qsizetype length = 0;
};
std::optional<BbcodeTag> TagAt(QStringView text) {
    static const QStringList kNames{
        QStringLiteral("url"), QStringLiteral("b"),     QStringLiteral("i"),   QStringLiteral("u"),
        QStringLiteral("s"),   QStringLiteral("color"), QStringLiteral("size")};
    if (!text.startsWith(u'[')) return std::nullopt;
    BbcodeTag tag;
    qsizetype at = 1;
    if (text.mid(at).startsWith(u'/')) {
        tag.closing = true;
        ++at;
    }
    const qsizetype nameStart = at;
    while (at < text.size() && text[at] >= u'a' && text[at] <= u'z') ++at;
    tag.name = text.mid(nameStart, at - nameStart).toString();
    if (!kNames.contains(tag.name) || at == text.size()) return std::nullopt;
    if (text[at] == u'=') {
        const qsizetype valueStart = ++at;
        while (at < text.size() && text[at] != u']' && text[at] != u'[') ++at;
        tag.value = text.mid(valueStart, at - valueStart).toString();
    }
    if (at == text.size() || text[at] != u']') return std::nullopt;
    tag.length = at + 1;
    return tag;
}

bool IsCssColor(const QString& value) {
    return value.size() == 7 && value.startsWith(u'#') &&
           std::all_of(value.begin() + 1, value.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

// What a forum shows of a BBCode fragment: the text outside the tags it knows, or
// nothing when a tag closes out of order, stays open or has a value it does not write.
std::optional<QString> ShownByForum(const QString& fragment, BbcodeSizes sizes) {
    QStringList sizeValues;
    for (int level = 1; level <= 7; ++level) sizeValues << BbcodeSizeValue(level, sizes);
    QString shown;
    QStringList open;
    for (qsizetype at = 0; at < fragment.size();) {
        const std::optional<BbcodeTag> tag = TagAt(QStringView(fragment).sliced(at));
        if (!tag) {
            shown += fragment[at++];
            continue;
        }
        at += tag->length;
        if (tag->closing) {
            if (open.isEmpty() || open.takeLast() != tag->name || tag->value) return std::nullopt;
            continue;
        }
        const bool valued = tag->name == u"url" || tag->name == u"size" || tag->name == u"color";
        if (valued != tag->value.has_value()) return std::nullopt;
        if (tag->name == u"size" && !sizeValues.contains(*tag->value)) return std::nullopt;
        if (tag->name == u"color" && !IsCssColor(*tag->value)) return std::nullopt;
        open << tag->name;
    }
    if (!open.isEmpty()) return std::nullopt;
    return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    DecorationSettings s;
    s.size = input.ConsumeIntegral<int16_t>();
    s.position = AnyStyle(input, Position::Subscript);
    s.emphasis = Emphasis{input.ConsumeBool(), input.ConsumeBool(), input.ConsumeBool(),
                          input.ConsumeBool()};
    s.colorStyle = AnyStyle(input, ColorStyle::Unknown);
    if (s.colorStyle == ColorStyle::Unknown) s.unknownColorStyle = AnyText(input, 8);
    s.colors = {AnyColor(input), AnyColor(input)};
    s.shape = AnyStyle(input, SizeShape::Unknown);
    if (s.shape == SizeShape::Unknown) s.unknownShape = AnyText(input, 8);
    s.background = AnyStyle(input, Background::Unknown);
    if (s.background == Background::Unknown) s.unknownBackground = AnyText(input, 8);
    s.backgroundColor = AnyColor(input);
    s.link = AnyStyle(input, LinkStyle::Address);
    s.face = OneOf(input, {StyleNames::kNoFace, QStringLiteral("ＭＳ 明朝")});
    s.backgroundPicture = AnyText(input, 16);
    s.linkAddress = AnyText(input, 16);
    const QString earlierText = AnyText(input, 16);
    s.text = AnyText(input, 600);
    s.format = AnyStyle(input, FragmentFormat::Bbcode);
    s.bbcodeSizes = AnyStyle(input, BbcodeSizes::Points);
    const int moreStops = input.ConsumeIntegralInRange<int>(0, kMaxColorStops - 2);
    for (int k = 0; k < moreStops; ++k) s.moreStops.append(AnyColor(input));
    s.gradientSpace = input.ConsumeBool() ? GradientSpace::Oklab : GradientSpace::Rgb;

    // A collection that may already hold an earlier fragment of the same decoration.
    Collection collection;
    HtmlGenerator generator;
    if (!earlierText.isEmpty()) {
        DecorationSettings earlier = s;
        earlier.text = earlierText;
        GenerateInto(collection, generator, earlier);
    }
    const QString collected = collection.Text();
    const qsizetype fragmentsBefore = collection.Models().size();
    const RunOutcome outcome = GenerateInto(collection, generator, s);
    switch (outcome) {
        case RunOutcome::Done: {
            if (collection.Models().size() != fragmentsBefore + 1) fuzz::Fail("no model recorded");
            const FragmentModel& model = collection.Models().last();
            const QString fragment =
                collection.Text().mid(collected.isEmpty() ? 0 : collected.size() + 2);
            if (!collection.Text().startsWith(collected)) fuzz::Fail("earlier fragments changed");
            if (HtmlGenerator::Refuses(s)) fuzz::Fail("a refused run was done");
            // HTML and CSS escape every text: their only markup is their own, all closed.
            if (s.format == FragmentFormat::Html &&
                (fragment.count(QStringLiteral("<Font ")) !=
                     fragment.count(QStringLiteral("</Font>")) ||
                 fragment.count(u'<') != 2 * fragment.count(QStringLiteral("</")))) {
                fuzz::Fail("the HTML format let markup through or left a tag open");
            }
            if (s.format == FragmentFormat::Css &&
                (fragment.count(QStringLiteral("<span ")) !=
                     fragment.count(QStringLiteral("</span>")) ||
                 fragment.count(u'<') != 2 * fragment.count(QStringLiteral("</")) ||
                 fragment.contains(QChar(0)))) {
                fuzz::Fail("the CSS format let markup or a forbidden character through");
            }
            // No address that could run script reaches a fragment in any format.
            if (s.link == LinkStyle::Address && !HasSafeScheme(s.linkAddress) && model.style.link) {
                fuzz::Fail("a script address was written");
            }
            if (ShowAsBrowser(model).size() != model.characters.size()) {
                fuzz::Fail("the browser's picture lost a character");
            }
            if (s.format == FragmentFormat::Html && DecorationLeaks(model)) {
                fuzz::Fail("a closed fragment leaks");
            }
            if (model.text != s.text || !CoversTheLine(model)) {
                fuzz::Fail("the characters recorded do not cover the line");
            }
            if (s.colorStyle == ColorStyle::Gradation && !ColorsBetweenStops(model, s)) {
                fuzz::Fail("a gradation's colour left its stops");
            }
            if (s.format == FragmentFormat::Bbcode &&
                ShownByForum(fragment, s.bbcodeSizes) != std::optional<QString>(s.text)) {
                fuzz::Fail("a forum shows other than the line, or a tag is out of order");
            }
            break;
        }
        case RunOutcome::Refused:
        case RunOutcome::Overflow:
            if (collection.Text() != collected) {
                fuzz::Fail("a run that was not done changed the collection");
            }
            break;
    }
    return 0;
}
