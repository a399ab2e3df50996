// The word processor stage: every fragment of the HTML, old and CSS formats imported
// into LibreOffice Writer, each as a page of its own that holds what the clipboard
// offers as HTML, through Writer's HTML import, which a paste of HTML goes through
// too; one run of LibreOffice converts them all. What Writer keeps of each character
// is compared with what a browser shows, as the preview's model gives it.
#include <gtest/gtest.h>
#include <QUrl>
#include <cmath>
#include <map>

#include "browser/FragmentSamples.h"
#include "browser/WriterDocument.h"
#include "html/ShownCharacters.h"
#include "html/StyleMarkup.h"

namespace glimtex::testing {
namespace {

// What the clipboard offers as HTML: the fragment after a line that gives its encoding.
QString ClipboardPage(const QString& fragment) {
    return QStringLiteral("<meta charset=\"utf-8\">") + fragment;
}

// The folder the expected links are resolved in, as Writer resolves them in the page's.
const QUrl kPageFolder(QStringLiteral("file:///page/"));

// Hand-made fragments that show the stage can tell a link Writer keeps from one it
// drops, and a line from a line given twice: an address without quotes that ends in
// "/" is read by Writer as the end of a tag that closes itself ("/>"), and the link is
// gone; a plain copy hidden by CSS beside a decorated copy hidden from screen readers
// shows twice, as Writer reads neither way of hiding.
const QString kCheckFragments[] = {
    QStringLiteral("<a href=\"https://example.org/\">Link</a>"),
    QStringLiteral("<a href=https://example.org/>Link</a>"),
    QStringLiteral("<span style=\"position:absolute;width:1px;height:1px;margin:-1px;"
                   "overflow:hidden;clip:rect(0,0,0,0);white-space:nowrap\">AB C</span>"
                   "<span aria-hidden=\"true\"><span style=\"color:#ff0000\">AB C</span>"
                   "</span>")};

QString Rgb(const ColorTriple& c) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(c[0]).arg(c[1]).arg(c[2]);
}

// A text colour that comes from the reader rather than the fragment: a link's own.
const QString kLinkOwnColor = QStringLiteral("the link's own colour");

// One character as Writer shows it or as a browser does.
struct Look {
    QString text;
    QString color;
    double points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QString position;
    QString link;
    QString behind;
};

// One character as a line of text, so that a difference shows where it lies.
QString Describe(const Look& c) {
    QStringList lines;
    if (c.strike) lines << QStringLiteral("line-through");
    if (c.underline) lines << QStringLiteral("underline");
    return QStringLiteral("%1 %2 %3pt %4 %5 [%6] %7 link:%8 behind:%9")
        .arg(c.text, c.color)
        .arg(c.points, 0, 'f', 2)
        .arg(c.bold ? QStringLiteral("bold") : QStringLiteral("normal"),
             c.italic ? QStringLiteral("italic") : QStringLiteral("upright"), lines.join(u' '),
             c.position, c.link, c.behind);
}

// The characters one to a line, so that a failure shows which differ.
std::string Lines(const std::vector<Look>& looks) {
    QStringList lines;
    for (const Look& look : looks) lines << Describe(look);
    return lines.join(u'\n').toStdString();
}

QString PositionText(ShownPosition position) {
    return position == ShownPosition::Super ? QStringLiteral("super")
           : position == ShownPosition::Sub ? QStringLiteral("sub")
                                            : QStringLiteral("baseline");
}

QString PositionText(WriterPosition position) {
    return position == WriterPosition::Super ? QStringLiteral("super")
           : position == WriterPosition::Sub ? QStringLiteral("sub")
                                             : QStringLiteral("baseline");
}

bool IsBlank(const QString& text) { return text.size() == 1 && text[0].isSpace(); }

// A character of the model with what the comparison leaves out of it.
struct Expected {
    Look look;
    bool sizeLeftOut = false;
    bool colorLeftOut = false;
    bool linkLeftOut = false;  // with the underline and the colour a link brings
};

std::vector<Expected> FromModel(const FragmentModel& model) {
    const FragmentStyle& style = model.style;
    // Writer draws raised and lowered text at a fixed part of its font size (its HTML
    // import gives <sup> and <sub> 80 %), where a browser makes it one step smaller
    // unless a font tag sets its size; the size compared is the one before that step,
    // the size the character has on the baseline.
    FragmentModel onBaseline = model;
    onBaseline.style.position = Position::Normal;
    const std::vector<ShownCharacter> baseline = ShowAsBrowser(onBaseline);
    const std::vector<ShownCharacter> shown = ShowAsBrowser(model);

    std::vector<Expected> out;
    bool ownColor = style.singleColor;
    ColorTriple written = style.color;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const CharacterMarks& marks = model.characters[k];
        if (marks.hasColor) {
            ownColor = true;
            written = marks.color;
        }
        const ShownCharacter& c = shown[k];
        Expected e;
        e.look.text = model.text.mid(c.start, c.length);
        if (IsBlank(e.look.text)) continue;
        e.look.color = style.link && !ownColor ? kLinkOwnColor : Rgb(c.color);
        e.look.points = baseline[k].pixelSize * 0.75;
        e.look.bold = c.bold;
        e.look.italic = c.italic;
        e.look.underline = c.underline;
        e.look.strike = c.strike;
        e.look.position = PositionText(c.position);
        e.look.link =
            style.link ? AddressFromPage(kPageFolder, CleanAddress(style.linkAddress)) : QString();
        e.look.behind = c.background ? Rgb(*c.background) : QStringLiteral("none");
        // Writer reads <SMALL> as the next smaller of its own seven sizes, never under
        // 7 pt (<Font Size=2><SMALL> is 7 pt), browsers as five sixths of the size
        // around it (8.1 pt).
        e.sizeLeftOut =
            marks.size.kind == SizeMark::Kind::Small && style.format != FragmentFormat::Css;
        // In Writer a run of characters of no script alone (emoji, symbols such as
        // "★", a letter's marks where "旧形式" tags each code point) keeps the size
        // around it.
        e.sizeLeftOut = e.sizeLeftOut || HasNoScriptInWriter(e.look.text);
        // A font tag's colour with a part outside 0..255 is written with more than six
        // digits, which browsers read by the old rules of colour values and Writer by
        // its first six digits; CSS writes the colour browsers read.
        e.colorLeftOut =
            ownColor && style.format != FragmentFormat::Css &&
            std::ranges::any_of(written, [](int16_t part) { return part < 0 || part > 255; });
        // "旧形式" writes the address without quotes, as it always did; Writer
        // takes the "/>" of one that ends in "/" for a tag that closes itself and drops
        // the link, where browsers keep it.
        e.linkLeftOut = style.format == FragmentFormat::Legacy && style.link &&
                        style.linkAddress.endsWith(u'/');
        out.push_back(e);
    }
    return out;
}

Look FromWriter(const std::vector<WriterCharacter>& characters, std::size_t at, qsizetype length) {
    const WriterCharacter& c = characters[at];
    Look look;
    for (qsizetype k = 0; k < length && at + k < characters.size(); ++k) {
        look.text += characters[at + static_cast<std::size_t>(k)].text;
    }
    // Writer's automatic colour is black on a page.
    look.color = c.linkStyleColor ? kLinkOwnColor : Rgb(c.color.value_or(kPageTextColor));
    look.points = c.points;
    look.bold = c.bold;
    look.italic = c.italic;
    look.underline = c.underline;
    look.strike = c.strike;
    look.position = PositionText(c.position);
    look.link = c.link.value_or(QString());
    look.behind = c.background ? Rgb(*c.background) : QStringLiteral("none");
    return look;
}

// Writer's characters in the model's pieces, with what the comparison leaves out made
// equal to the model's: the model's characters first, then whatever Writer has more.
std::vector<Look> Reconciled(const std::vector<Expected>& expected,
                             const std::vector<WriterCharacter>& characters) {
    std::vector<Look> out;
    std::size_t at = 0;
    for (const Expected& e : expected) {
        if (at >= characters.size()) break;
        Look look = FromWriter(characters, at, e.look.text.size());
        at += static_cast<std::size_t>(e.look.text.size());
        // A size is kept when it is within a pixel (0.75 pt) of the browser's: Writer
        // has its own table of the seven HTML sizes (7, 10, 12, 14, 18, 24 and 36 pt)
        // where browsers have 10 to 48 px (7.5 to 36 pt), and it reads a CSS size in
        // whole pixels (10.8333px as 10px).
        if (e.sizeLeftOut || std::abs(look.points - e.look.points) <= 0.75) {
            look.points = e.look.points;
        }
        if (e.colorLeftOut || (e.linkLeftOut && e.look.color == kLinkOwnColor)) {
            look.color = e.look.color;
        }
        if (e.linkLeftOut) {
            look.link = e.look.link;
            look.underline = e.look.underline;
        }
        out.push_back(look);
    }
    for (; at < characters.size(); ++at) out.push_back(FromWriter(characters, at, 1));
    return out;
}

std::vector<Look> Looks(const std::vector<Expected>& expected) {
    std::vector<Look> out;
    out.reserve(expected.size());
    for (const Expected& e : expected) out.push_back(e.look);
    return out;
}

// The text of a document or a line without its blanks.
QString Unblanked(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (!c.isSpace()) out += c;
    }
    return out;
}

class WordProcessorStage : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (WriterProgram().isEmpty()) return;
        samples_ =
            GatherSamples({FragmentFormat::Html, FragmentFormat::Legacy, FragmentFormat::Css});
        std::vector<QString> pages;
        pages.reserve(samples_.size() + std::size(kCheckFragments));
        for (const FragmentSample& sample : samples_) pages.push_back(ClipboardPage(sample.html));
        for (const QString& fragment : kCheckFragments) pages.push_back(ClipboardPage(fragment));
        documents_ = CharactersInWriter(pages, &why_);
        if (documents_.size() == pages.size()) {
            checks_.assign(documents_.end() - std::ssize(kCheckFragments), documents_.end());
            documents_.resize(samples_.size());
        }
    }

    void SetUp() override {
        if (WriterProgram().isEmpty()) {
            GTEST_SKIP() << "LibreOffice Writer is not installed (Debian's "
                            "libreoffice-writer-nogui): the word processor stage is skipped";
        }
        ASSERT_TRUE(why_.isEmpty()) << why_.toStdString();
        ASSERT_EQ(documents_.size(), samples_.size());
        ASSERT_GE(samples_.size(), 100u);
    }

    static std::string Where(std::size_t k) {
        return (samples_[k].name + u'\n' + samples_[k].html).toStdString();
    }

    static inline std::vector<FragmentSample> samples_;
    static inline std::vector<std::vector<WriterCharacter>> documents_;
    static inline std::vector<std::vector<WriterCharacter>> checks_;
    static inline QString why_;
};

// The text of the line, once: the name that a line of several runs carries for screen
// readers is no text of the document.
TEST_F(WordProcessorStage, TheLineIsThereOnce) {
    int named = 0;
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        QString text;
        for (const WriterCharacter& c : documents_[k]) text += c.text;
        EXPECT_EQ(text.toStdString(), Unblanked(samples_[k].model.text).toStdString()) << Where(k);
        if (samples_[k].html.contains(QStringLiteral("aria-label="))) ++named;
    }
    EXPECT_GE(named, 50);
}

TEST_F(WordProcessorStage, EveryCharacterKeepsItsLook) {
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        const std::vector<Expected> expected = FromModel(samples_[k].model);
        EXPECT_EQ(Lines(Looks(expected)), Lines(Reconciled(expected, documents_[k]))) << Where(k);
    }
}

// The background colour shows behind every character: in HTML the table's, in CSS the
// characters' own.
TEST_F(WordProcessorStage, ABackgroundColorIsBehindEveryCharacter) {
    std::map<FragmentFormat, int> coloured;
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        const FragmentStyle& style = samples_[k].model.style;
        if (style.format == FragmentFormat::Legacy || style.background != Background::Color) {
            continue;
        }
        ++coloured[style.format];
        const std::string wanted = Rgb(ColorAsBrowsersRead(style.backgroundColor)).toStdString();
        EXPECT_FALSE(documents_[k].empty()) << Where(k);
        for (const WriterCharacter& c : documents_[k]) {
            const QString behind = c.background ? Rgb(*c.background) : QStringLiteral("none");
            EXPECT_EQ(behind.toStdString(), wanted)
                << "behind " << QString(c.text).toStdString() << ": " << Where(k);
        }
    }
    EXPECT_GE(coloured[FragmentFormat::Html], 4);
    EXPECT_GE(coloured[FragmentFormat::Css], 4);
}

TEST_F(WordProcessorStage, TheCheckTellsALostLinkAndALineGivenTwice) {
    ASSERT_EQ(checks_.size(), std::size(kCheckFragments));
    const std::vector<WriterCharacter>& kept = checks_[0];
    const std::vector<WriterCharacter>& dropped = checks_[1];
    ASSERT_EQ(kept.size(), 4u);
    for (const WriterCharacter& c : kept) {
        EXPECT_EQ(c.link.value_or(QString()).toStdString(), "https://example.org/");
    }
    ASSERT_EQ(dropped.size(), 4u);
    for (const WriterCharacter& c : dropped) EXPECT_FALSE(c.link.has_value());
    QString twice;
    for (const WriterCharacter& c : checks_[2]) twice += c.text;
    EXPECT_EQ(twice.toStdString(), "ABCABC");
}

}  // namespace
}  // namespace glimtex::testing
