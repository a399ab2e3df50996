#include "html/ContrastCheck.h"

#include <algorithm>
#include <cmath>

#include "html/Oklab.h"

namespace glimtex {

namespace {

// A line longer than this many code units is cut short with "…": it stays one line
// under the preview and on a terminal.
constexpr qsizetype kLineLength = 64;
// A group of neighbouring characters is quoted with at most this many characters.
constexpr qsizetype kGroupLength = 10;

double Linear(int component) { return DecodeSrgb(std::clamp(component, 0, 255) / 255.0); }

bool IsBlank(QStringView character) { return character.size() == 1 && character[0].isSpace(); }

// Where ShowAsBrowser puts the text inside the table's cell, a picture is drawn
// behind it; "旧形式" leaves the text in front of the table, on the page.
bool TextOverPicture(const FragmentStyle& style) {
    return (style.format == FragmentFormat::Html || style.format == FragmentFormat::Css) &&
           style.background == Background::Picture;
}

}  // namespace

double RelativeLuminance(const ColorTriple& rgb) {
    return 0.2126 * Linear(rgb[0]) + 0.7152 * Linear(rgb[1]) + 0.0722 * Linear(rgb[2]);
}

double ContrastRatio(const ColorTriple& a, const ColorTriple& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double AaRatioFor(double pixelSize, bool bold) {
    // 18 points at the browsers' 96 pixels to 72 points, and 14 points, which is
    // 18.666… pixels, taken from 18.66 so that the size written to two decimals counts.
    constexpr double kLargePixels = 18 * 96 / 72.0;
    constexpr double kLargeBoldPixels = 18.66;
    const bool large = pixelSize >= kLargePixels || (bold && pixelSize >= kLargeBoldPixels);
    return large ? kAaLargeTextRatio : kAaRatio;
}

PageColors PageColors::On(const ColorTriple& background) {
    static constexpr ColorTriple kBlack{0, 0, 0};
    static constexpr ColorTriple kWhite{255, 255, 255};
    PageColors page;
    page.background = background;
    page.text =
        ContrastRatio(kBlack, background) >= ContrastRatio(kWhite, background) ? kBlack : kWhite;
    return page;
}

std::optional<ColorTriple> ColorFromHex(QStringView text) {
    if (text.startsWith(u'#')) text = text.mid(1);
    if (text.size() != 6) return std::nullopt;
    ColorTriple rgb{};
    for (std::size_t k = 0; k < rgb.size(); ++k) {
        const QStringView digits = text.mid(2 * static_cast<qsizetype>(k), 2);
        if (!std::all_of(digits.begin(), digits.end(), [](QChar c) {
                const char16_t d = c.unicode();
                return (d >= u'0' && d <= u'9') || (d >= u'a' && d <= u'f') ||
                       (d >= u'A' && d <= u'F');
            })) {
            return std::nullopt;
        }
        rgb[k] = static_cast<int16_t>(digits.toInt(nullptr, 16));
    }
    return rgb;
}

QString HexOf(const ColorTriple& rgb) {
    QString text = QStringLiteral("#");
    for (const int16_t component : rgb) {
        text += QStringLiteral("%1").arg(std::clamp<int>(component, 0, 255), 2, 16, QChar(u'0'));
    }
    return text.toUpper();
}

ContrastCheck::ContrastCheck(const FragmentModel& fragment, const PageColors& page)
    : text_(fragment.text), overPicture_(TextOverPicture(fragment.style)) {
    if (overPicture_) return;
    for (const ShownCharacter& c : ShowAsBrowser(fragment, page.text)) {
        if (IsBlank(QStringView(text_).mid(c.start, c.length))) continue;
        CharacterContrast contrast;
        contrast.start = c.start;
        contrast.length = c.length;
        contrast.color = c.color;
        contrast.behind = c.background.value_or(page.background);
        contrast.ratio = ContrastRatio(contrast.color, contrast.behind);
        contrast.needed = AaRatioFor(c.pixelSize, c.bold);
        characters_.push_back(contrast);
    }
}

std::vector<CharacterContrast> ContrastCheck::Failures() const {
    std::vector<CharacterContrast> failures;
    std::copy_if(characters_.begin(), characters_.end(), std::back_inserter(failures),
                 [](const CharacterContrast& c) { return !c.Passes(); });
    return failures;
}

QString ContrastCheck::Line() const {
    if (overPicture_) return kContrastOverPicture;
    const std::vector<CharacterContrast> failures = Failures();
    if (failures.empty()) return kContrastAllPass;

    // Neighbouring characters that show the same ratio go in one quote.
    struct Group {
        QString characters;
        qsizetype count = 0;
        QString ratio;
        qsizetype end = 0;  // where the group's last character ends in the text
    };
    std::vector<Group> groups;
    for (const CharacterContrast& c : failures) {
        const QString ratio = RatioText(c.ratio, c.needed);
        // Only a blank may stand between two characters of one group.
        const bool next = !groups.empty() && groups.back().ratio == ratio &&
                          QStringView(text_)
                              .mid(groups.back().end, c.start - groups.back().end)
                              .trimmed()
                              .isEmpty();
        if (!next) groups.push_back(Group{QString(), 0, ratio, c.start});
        Group& group = groups.back();
        const QString between = text_.mid(group.end, c.start - group.end);
        if (group.count < kGroupLength) group.characters += between + text_.mid(c.start, c.length);
        if (group.count == kGroupLength) group.characters += u'…';
        ++group.count;
        group.end = c.start + c.length;
    }

    QString line = QStringLiteral("コントラスト不足（AA 未満）の %1 文字: ").arg(failures.size());
    bool first = true;
    for (const Group& group : groups) {
        const QString item =
            QStringLiteral("「%1」%2").arg(group.characters.simplified(), group.ratio);
        if (!first && line.size() + item.size() + 1 > kLineLength) {
            line += QStringLiteral("、…");
            break;
        }
        if (!first) line += u'、';
        line += item;
        first = false;
    }
    return line;
}

QString RatioText(double ratio, double needed) {
    double shown = std::round(ratio * 100) / 100;
    if (ratio < needed && shown >= needed) shown = std::floor(ratio * 100) / 100;
    return QString::number(shown, 'f', 2) + QStringLiteral(":1");
}

}  // namespace glimtex
