// The browser stage: generated fragments loaded into headless Chromium, each in a page
// of its own followed by a plain paragraph, and the browser's computed styles read
// back. The fragments are the settings of tests/data/browser-cases.txt and every
// bundled macro, each in the formats a browser reads: HTML, "旧形式" and CSS.
#include <gtest/gtest.h>
#include <QJsonObject>
#include <QRegularExpression>
#include <map>

#include "browser/ChromiumPage.h"
#include "browser/FragmentSamples.h"
#include "html/HtmlGenerator.h"
#include "html/ShownCharacters.h"
#include "support/SettingsCases.h"

namespace glimtex::testing {
namespace {

// Writes a colour triple as a computed style serializes it, for example {255, 0, 0} as "rgb(255,
// 0, 0)". This lets model and browser colours be compared as plain text.
QString Rgb(const ColorTriple& c) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(c[0]).arg(c[1]).arg(c[2]);
}

// One character as a line of text, so that a difference shows where it lies.
QString Describe(const QString& text, const QString& color, double size, bool bold, bool italic,
                 const QStringList& lines, const QString& position, const QString& background) {
    // The size always gets two decimals, so 16 from one side and 16.0 from the other both read
    // "16.00px". The fields keep a fixed order: text, colour, size, weight, slant, lines, position
    // and background.
    return QStringLiteral("%1 %2 %3px %4 %5 [%6] %7 behind:%8")
        .arg(text, color)
        .arg(size, 0, 'f', 2)
        .arg(bold ? QStringLiteral("bold") : QStringLiteral("normal"),
             italic ? QStringLiteral("italic") : QStringLiteral("upright"), lines.join(u' '),
             position, background);
}

// Builds the expected lines from the generator's model. ShowAsBrowser gives each shown character
// with its span in model.text, and a span that is a single whitespace character is dropped, so
// only visible characters are compared. Strike is listed before underline, so the browser's list
// of lines must come in that same order for the two strings to match.
std::vector<QString> FromModel(const FragmentModel& model) {
    std::vector<QString> out;
    for (const ShownCharacter& c : ShowAsBrowser(model)) {
        const QString text = model.text.mid(c.start, c.length);
        if (text.size() == 1 && text[0].isSpace()) continue;
        QStringList lines;
        if (c.strike) lines << QStringLiteral("line-through");
        if (c.underline) lines << QStringLiteral("underline");
        // Any position other than Super or Sub counts as baseline.
        const QString position = c.position == ShownPosition::Super ? QStringLiteral("super")
                                 : c.position == ShownPosition::Sub ? QStringLiteral("sub")
                                                                    : QStringLiteral("baseline");
        // A character without a background in the model reads "none", the same word FromChromium
        // uses when the browser reports a null background.
        out.push_back(Describe(text, Rgb(c.color), c.pixelSize, c.bold, c.italic, lines, position,
                               c.background ? Rgb(*c.background) : QStringLiteral("none")));
    }
    return out;
}

// Turns one character reported by the page into a Describe line. The weight counts as bold only
// when it is exactly "700", so a reported "600" reads as normal.
QString FromChromium(const QJsonObject& c) {
    QStringList lines;
    for (const auto& line : c.value(QStringLiteral("lines")).toArray()) lines << line.toString();
    // A null background gives "none". A background that exists but does not lie behind the
    // character gives "beside", which never equals a model colour, so that character fails the
    // comparison.
    const QJsonValue background = c.value(QStringLiteral("background"));
    // A background counts only where the character lies inside its box.
    const QString behind = background.isNull()                          ? QStringLiteral("none")
                           : c.value(QStringLiteral("behind")).toBool() ? background.toString()
                                                                        : QStringLiteral("beside");
    return Describe(c.value(QStringLiteral("text")).toString(),
                    c.value(QStringLiteral("colour")).toString(),
                    c.value(QStringLiteral("size")).toDouble(),
                    c.value(QStringLiteral("weight")).toString() == u"700",
                    c.value(QStringLiteral("italic")).toBool(), lines,
                    c.value(QStringLiteral("position")).toString(), behind);
}

std::vector<QString> FromChromium(const QJsonArray& characters) {
    std::vector<QString> out;
    for (const auto& c : characters) out.push_back(FromChromium(c.toObject()));
    return out;
}

// The characters one to a line, so that a failure shows which differ.
std::string Lines(const std::vector<QString>& characters) {
    return QStringList(characters.begin(), characters.end()).join(u'\n').toStdString();
}

// The paragraph after a fragment, face included.
QString AfterText(const QJsonObject& frame) {
    const QJsonObject after = frame.value(QStringLiteral("after")).toObject();
    return FromChromium(after) + u' ' + after.value(QStringLiteral("family")).toString();
}

// Every sample is rendered once per suite in a single Chromium run, and the results are kept in
// static members that all the tests below read.
class BrowserStage : public ::testing::Test {
  protected:
    // Frame 0 is the reference, an empty fragment. Sample k goes into frame "f<k>", so styles[k +
    // 1] belongs to samples_[k]. That is why frames_ is filled starting from index 1.
    static void SetUpTestSuite() {
        // Without Chromium nothing is gathered, and SetUp skips each test.
        if (ChromiumProgram().isEmpty()) return;
        samples_ =
            GatherSamples({FragmentFormat::Html, FragmentFormat::Legacy, FragmentFormat::Css});
        std::vector<PageFrame> frames{{QStringLiteral("reference"), QString()}};
        for (std::size_t k = 0; k < samples_.size(); ++k) {
            frames.push_back({QStringLiteral("f%1").arg(k), samples_[k].html});
        }
        const QJsonArray styles = StylesInChromium(frames, &why_);
        // When the count is wrong, any reason from StylesInChromium is kept; otherwise a generic
        // one is set. reference_ and frames_ stay empty, so SetUp fails every test with why_.
        if (styles.size() != static_cast<qsizetype>(frames.size())) {
            if (why_.isEmpty()) why_ = QStringLiteral("Chromium reported fewer frames");
            return;
        }
        reference_ = styles.at(0).toObject();
        for (qsizetype k = 1; k < styles.size(); ++k) frames_.push_back(styles.at(k).toObject());
    }

    void SetUp() override {
        if (ChromiumProgram().isEmpty()) {
            GTEST_SKIP() << "Chromium is not installed (Debian's chromium): the browser stage "
                            "is skipped";
        }
        ASSERT_TRUE(why_.isEmpty()) << why_.toStdString();
        // Guards the index pairing of frames_[k] with samples_[k] that every test relies on.
        ASSERT_EQ(frames_.size(), samples_.size());
        // Fails a gathering that has shrunk, instead of letting the tests pass over only a few
        // cases.
        ASSERT_GE(samples_.size(), 100u);
    }

    static inline std::vector<FragmentSample> samples_;
    static inline std::vector<QJsonObject> frames_;
    static inline QJsonObject reference_;
    static inline QString why_;
};

// The reference paragraph must be black, 16px and upright with nothing behind it; startsWith is
// used because the family follows. Legacy samples are skipped here because their open tags reach
// the paragraph, which TheOldBytesLeakWhatTheyLeaveOpen checks.
TEST_F(BrowserStage, TextAfterAFragmentIsStyledAsTextAfterNone) {
    const QString plain = AfterText(reference_);
    EXPECT_TRUE(
        plain.startsWith(QStringLiteral("a rgb(0, 0, 0) 16.00px normal upright [] "
                                        "baseline behind:none")))
        << plain.toStdString();
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        if (samples_[k].model.style.format == FragmentFormat::Legacy) continue;
        EXPECT_EQ(AfterText(frames_[k]), plain) << samples_[k].name.toStdString();
    }
}

TEST_F(BrowserStage, EveryCharacterLooksAsThePreviewSays) {
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        const std::vector<QString> model = FromModel(samples_[k].model);
        const std::vector<QString> browser =
            FromChromium(frames_[k].value(QStringLiteral("characters")).toArray());
        // Joining the lines makes a failure show a line-by-line difference, and the fragment's
        // HTML is printed with it.
        EXPECT_EQ(Lines(model), Lines(browser)) << samples_[k].name.toStdString() << "\n"
                                                << samples_[k].html.toStdString();
    }
}

// Counts colour-background samples per format. At least 4 in each of HTML and CSS are required, so
// the loop cannot pass because nothing matched.
TEST_F(BrowserStage, ABackgroundColorIsBehindEveryCharacter) {
    std::map<FragmentFormat, int> coloured;
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        const FragmentStyle& style = samples_[k].model.style;
        if (style.format == FragmentFormat::Legacy || style.background != Background::Color) {
            continue;
        }
        ++coloured[style.format];
        const QJsonArray characters = frames_[k].value(QStringLiteral("characters")).toArray();
        // An empty list would let the inner loop pass without checking anything.
        ASSERT_FALSE(characters.isEmpty());
        for (const auto& c : characters) {
            const QJsonObject character = c.toObject();
            // The expected colour goes through ColorAsBrowsersRead before being compared with the
            // browser's value.
            EXPECT_EQ(character.value(QStringLiteral("background")).toString(),
                      Rgb(ColorAsBrowsersRead(style.backgroundColor)))
                << samples_[k].name.toStdString();
            EXPECT_TRUE(character.value(QStringLiteral("behind")).toBool())
                << samples_[k].name.toStdString();
        }
    }
    EXPECT_GE(coloured[FragmentFormat::Html], 4);
    EXPECT_GE(coloured[FragmentFormat::Css], 4);
}

// What "旧形式" looks like: the font tags it leaves open go on into the
// paragraph after it, and nothing else does.
TEST_F(BrowserStage, TheOldBytesLeakWhatTheyLeaveOpen) {
    // The expected paragraph starts as the reference paragraph, and only the colour and size the
    // model says are left open are laid over it.
    const QJsonObject plain = reference_.value(QStringLiteral("after")).toObject();
    int visible = 0;
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        if (samples_[k].model.style.format != FragmentFormat::Legacy) continue;
        const LeftOpen open = DecorationLeftOpen(samples_[k].model);
        QJsonObject expected = plain;
        if (open.color) expected[QStringLiteral("colour")] = Rgb(*open.color);
        if (open.pixelSize) expected[QStringLiteral("size")] = *open.pixelSize;
        const QJsonObject after = frames_[k].value(QStringLiteral("after")).toObject();
        // Both sides go through FromChromium, so they are formatted the same way and only the
        // styled fields decide the result.
        EXPECT_EQ(FromChromium(after), FromChromium(expected)) << samples_[k].name.toStdString();
        const QString family = after.value(QStringLiteral("family")).toString();
        if (open.face) {
            // Chromium quotes the names of a face list that hold a blank.
            auto bare = [](QString names) {
                // Removes whitespace and both kinds of quote. For example, "\"Open Face\", serif"
                // becomes "OpenFace,serif", so quoting differences cannot hide a match.
                return names.remove(QRegularExpression(QStringLiteral("[\\s\"']")));
            };
            // Containment lets the open face be found inside a longer family list.
            EXPECT_TRUE(bare(family).contains(bare(*open.face)))
                << samples_[k].name.toStdString() << ": " << family.toStdString();
        } else {
            EXPECT_EQ(family, plain.value(QStringLiteral("family")).toString());
        }
        // Counts samples whose following paragraph visibly differs. Requiring at least 20 keeps
        // the check from passing on samples that leave nothing open.
        if (FromChromium(after) != FromChromium(plain)) ++visible;
    }
    EXPECT_GE(visible, 20);
}

// The longest line the generator takes, with a gradation and a size shape, is right to
// its last character: browsers cap the depth of the tree they build, and a line whose
// tags nest deeper per character would keep one colour and size from there on.
TEST_F(BrowserStage, TheLongestLineIsRightToItsLastCharacter) {
    DecorationSettings s = FreshSettings();
    const QString words = QStringLiteral("Glimtex グラデーション ");
    while (s.text.size() < 32767) s.text += words;
    s.text.truncate(32767);
    s.colorStyle = ColorStyle::Gradation;
    s.colors = {ColorTriple{255, 0, 0}, ColorTriple{0, 0, 255}};
    s.shape = SizeShape::Lens;
    s.size = 7;
    std::vector<FragmentModel> models(2);
    std::vector<PageFrame> frames;
    for (const FragmentFormat format : {FragmentFormat::Html, FragmentFormat::Css}) {
        s.format = format;
        HtmlGenerator generator;
        // RecordInto must come before Build. It points the generator at models[0] for Html and
        // models[1] for Css, since frames.size() is still the index at that point.
        generator.RecordInto(&models[frames.size()]);
        ASSERT_TRUE(generator.Build(s));
        frames.push_back({QStringLiteral("long%1").arg(frames.size()), generator.Fragment()});
    }
    QString why;
    // Both long fragments are rendered in a Chromium run of their own, separate from the suite's
    // frames.
    const QJsonArray styles = StylesInChromium(frames, &why);
    ASSERT_EQ(styles.size(), 2) << why.toStdString();
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const std::vector<QString> model = FromModel(models[k]);
        const std::vector<QString> browser = FromChromium(styles.at(static_cast<qsizetype>(k))
                                                              .toObject()
                                                              .value(QStringLiteral("characters"))
                                                              .toArray());
        // The sizes must match before the characters can be compared by index.
        ASSERT_EQ(browser.size(), model.size()) << frames[k].id.toStdString();
        std::size_t wrong = 0;
        for (std::size_t c = 0; c < model.size(); ++c) {
            // Only the first three mismatches are reported one by one, while wrong keeps counting,
            // so the EXPECT_EQ below shows the total.
            if (model[c] != browser[c] && wrong++ < 3) {
                ADD_FAILURE() << frames[k].id.toStdString() << " character " << c << ": "
                              << model[c].toStdString() << " | " << browser[c].toStdString();
            }
        }
        EXPECT_EQ(wrong, 0u) << frames[k].id.toStdString();
    }
}

}  // namespace
}  // namespace glimtex::testing
