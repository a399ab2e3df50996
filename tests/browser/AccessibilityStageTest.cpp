// The accessibility stage: every fragment of the HTML and CSS formats, put into a heading
// of a page of its own in headless Chromium, must give its line once and whole to each
// of its readers: a screen reader (Chromium's accessibility tree), a copy of the
// selected heading, a block editor's paste filter, a content filter that strips styles
// and roles, and, for the CSS format, the mail clients Gmail, Outlook and Apple Mail,
// which remove the CSS properties they do not support (caniemail's data). One run of
// tests/tools/accessibility-check.js drives one Chromium over the DevTools protocol for
// all fragments.
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>
#include <iostream>

#include "browser/CheckerTools.h"
#include "browser/ChromiumPage.h"
#include "browser/FragmentSamples.h"

namespace glimtex::testing {
namespace {

QStringList Texts(const QJsonArray& array) {
    QStringList texts;
    for (const auto& value : array) texts << value.toString();
    return texts;
}

// What the check found of one line, as text to compare with the line.
QString NameOf(const QJsonObject& line) {
    return Collapsed(line.value(QStringLiteral("name")).toString());
}

// The pieces a screen reader reads, " | " between them.
QString ReadOf(const QJsonObject& line) {
    QStringList pieces;
    for (const QString& piece : Texts(line.value(QStringLiteral("pieces")).toArray())) {
        pieces << Collapsed(piece);
    }
    return pieces.join(QStringLiteral(" | "));
}

QString CopyOf(const QJsonObject& line) {
    return Collapsed(line.value(QStringLiteral("copied")).toString());
}

// The heading after a filter or a mail client: its rendered text, and the characters
// of it that cannot be seen.
QJsonObject Shown(const QJsonObject& line, const QString& variant) {
    return line.value(QStringLiteral("shown")).toObject().value(variant).toObject();
}

QString ShownText(const QJsonObject& shown) {
    return Collapsed(shown.value(QStringLiteral("text")).toString());
}

QString HiddenOf(const QJsonObject& shown) {
    return Texts(shown.value(QStringLiteral("hidden")).toArray()).join(u' ');
}

// The mail clients the check reads for, as the script names them.
const QStringList kMailClients{QStringLiteral("Gmail"), QStringLiteral("Outlook"),
                               QStringLiteral("Apple Mail")};

// Three hand-made CSS lines that show the check can tell a whole line from its
// letters and from a line given twice: "AB C" a tag per letter, the same inside an
// image named by the line, and a hidden plain copy beside a decorated copy hidden from
// screen readers.
const QString kCheckLine = QStringLiteral("AB C");
const QString kLetters = QStringLiteral(
    "<span style=\"color:#ff0000;font-size:24px\">A</span>"
    "<span style=\"color:#aa0055;font-size:18px\">B</span>"
    "<span style=\"color:#5500aa;font-size:24px\"> </span>"
    "<span style=\"color:#0000ff;font-size:18px\">C</span>");
const QString kCheckFragments[] = {
    kLetters,
    QStringLiteral("<span role=\"img\" aria-label=\"AB C\">") + kLetters +
        QStringLiteral("</span>"),
    QStringLiteral("<span style=\"position:absolute;width:1px;height:1px;margin:-1px;"
                   "overflow:hidden;clip:rect(0,0,0,0);white-space:nowrap\">AB C</span>"
                   "<span aria-hidden=\"true\">") +
        kLetters + QStringLiteral("</span>")};

class AccessibilityStage : public ::testing::Test {
  protected:
    static QString Missing() {
        if (ChromiumProgram().isEmpty()) return QStringLiteral("Chromium is not installed");
        if (NodeProgram().isEmpty() || !HasNodePackages({QStringLiteral("caniemail")})) {
            return QStringLiteral("Node.js or caniemail (npm ci in tests/tools) is missing");
        }
        return {};
    }

    static void SetUpTestSuite() {
        if (!Missing().isEmpty()) return;
        for (FragmentSample& sample : GatherSamples({FragmentFormat::Html, FragmentFormat::Css})) {
            if (!sample.model.text.isEmpty()) samples_.push_back(std::move(sample));
        }
        QJsonArray fragments;
        for (const FragmentSample& sample : samples_) {
            fragments.append(QJsonObject{
                {QStringLiteral("html"), sample.html},
                {QStringLiteral("css"), sample.model.style.format == FragmentFormat::Css}});
        }
        for (const QString& fragment : kCheckFragments) {
            fragments.append(
                QJsonObject{{QStringLiteral("html"), fragment}, {QStringLiteral("css"), true}});
        }
        const QJsonObject report =
            RunNodeScript(QStringLiteral("accessibility-check.js"),
                          QJsonDocument(QJsonObject{{QStringLiteral("chromium"), ChromiumProgram()},
                                                    {QStringLiteral("fragments"), fragments}}),
                          &why_)
                .object();
        caniemailDate_ = report.value(QStringLiteral("caniemail")).toString();
        for (const auto& line : report.value(QStringLiteral("lines")).toArray()) {
            (lines_.size() < samples_.size() ? lines_ : checkLines_).push_back(line.toObject());
        }
        if (why_.isEmpty() && checkLines_.size() != std::size(kCheckFragments)) {
            why_ = QStringLiteral("the check reported fewer lines");
        }
    }

    void SetUp() override {
        if (const QString missing = Missing(); !missing.isEmpty()) {
            GTEST_SKIP() << missing.toStdString() << ": the accessibility stage is skipped";
        }
        ASSERT_TRUE(why_.isEmpty()) << why_.toStdString();
        ASSERT_GE(samples_.size(), 100u);
    }

    // The line as the user typed it and a browser lays it out.
    static QString Line(std::size_t k) { return Collapsed(samples_[k].model.text); }

    static std::string Where(std::size_t k) {
        return (samples_[k].name + u'\n' + samples_[k].html).toStdString();
    }

    // The heading as a filter or a mail client left it shows the line once, and every
    // character of it can be seen.
    static void ExpectShownOnce(std::size_t k, const QString& variant) {
        const QJsonObject shown = Shown(lines_[k], variant);
        ASSERT_FALSE(shown.isEmpty()) << variant.toStdString() << ": " << Where(k);
        EXPECT_EQ(ShownText(shown).toStdString(), Line(k).toStdString())
            << variant.toStdString() << ": " << Where(k);
        EXPECT_EQ(HiddenOf(shown).toStdString(), "")
            << variant.toStdString() << " hides these characters: " << Where(k);
    }

    static inline std::vector<FragmentSample> samples_;
    static inline std::vector<QJsonObject> lines_;
    static inline std::vector<QJsonObject> checkLines_;
    static inline QString caniemailDate_;
    static inline QString why_;
};

TEST_F(AccessibilityStage, TheHeadingIsNamedByTheWholeLine) {
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        EXPECT_EQ(NameOf(lines_[k]).toStdString(), Line(k).toStdString()) << Where(k);
    }
}

// Not one piece per letter, and not the line twice.
TEST_F(AccessibilityStage, AScreenReaderReadsTheLineOnceAsAWhole) {
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        EXPECT_EQ(ReadOf(lines_[k]).toStdString(), Line(k).toStdString()) << Where(k);
    }
}

TEST_F(AccessibilityStage, ACopyOfTheHeadingHoldsTheLineOnce) {
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        EXPECT_EQ(CopyOf(lines_[k]).toStdString(), Line(k).toStdString()) << Where(k);
    }
}

// A block editor's paste filter keeps b, i, s, sub, sup and a link's address, and
// nothing else of the markup.
TEST_F(AccessibilityStage, ABlockEditorsPasteShowsTheLineOnce) {
    for (std::size_t k = 0; k < samples_.size(); ++k) ExpectShownOnce(k, QStringLiteral("paste"));
}

// A content filter keeps the tags but drops style, role and aria-* attributes.
TEST_F(AccessibilityStage, AContentFilterShowsTheLineOnce) {
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        ExpectShownOnce(k, QStringLiteral("content"));
    }
}

TEST_F(AccessibilityStage, MailClientsShowTheLineOnce) {
    int css = 0;
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        if (samples_[k].model.style.format != FragmentFormat::Css) continue;
        ++css;
        for (const QString& client : kMailClients) ExpectShownOnce(k, client);
    }
    EXPECT_GE(css, 50);

    // What each client took out of the fragments, for the record.
    std::cout << "caniemail's data of " << caniemailDate_.toStdString()
              << ", the desktop and web clients:\n";
    for (const QString& client : kMailClients) {
        QStringList dropped;
        QStringList unknown;
        for (const QJsonObject& line : lines_) {
            const QJsonObject shown = Shown(line, client);
            dropped << Texts(shown.value(QStringLiteral("dropped")).toArray());
            unknown << Texts(shown.value(QStringLiteral("unknown")).toArray());
        }
        dropped.removeDuplicates();
        unknown.removeDuplicates();
        dropped.sort();
        unknown.sort();
        std::cout
            << client.toStdString() << " drops "
            << (dropped.isEmpty() ? QStringLiteral("nothing") : dropped.join(u' ')).toStdString()
            << "; keeps what caniemail does not know: " << unknown.join(u' ').toStdString() << '\n';
    }
}

// The check itself: letters are read one by one, the named image as the line, and a
// line given twice fails the copy, both filters and every mail client, though a screen
// reader hears it once.
TEST_F(AccessibilityStage, TheCheckTellsAWholeLineFromLettersAndFromTwoCopies) {
    const QJsonObject& letters = checkLines_[0];
    const QJsonObject& whole = checkLines_[1];
    const QJsonObject& twice = checkLines_[2];
    const std::string line = kCheckLine.toStdString();

    EXPECT_EQ(ReadOf(letters).toStdString(), "A | B | C");
    EXPECT_EQ(CopyOf(letters).toStdString(), line);

    EXPECT_EQ(NameOf(whole).toStdString(), line);
    EXPECT_EQ(ReadOf(whole).toStdString(), line);
    EXPECT_EQ(CopyOf(whole).toStdString(), line);

    EXPECT_EQ(ReadOf(twice).toStdString(), line);
    EXPECT_NE(CopyOf(twice).toStdString(), line);

    QStringList variants = kMailClients;
    variants << QStringLiteral("paste") << QStringLiteral("content");
    for (const QString& variant : variants) {
        for (const QJsonObject& once : {letters, whole}) {
            EXPECT_EQ(ShownText(Shown(once, variant)).toStdString(), line) << variant.toStdString();
            EXPECT_EQ(HiddenOf(Shown(once, variant)).toStdString(), "") << variant.toStdString();
        }
        const QJsonObject shown = Shown(twice, variant);
        EXPECT_TRUE(ShownText(shown) != kCheckLine || !HiddenOf(shown).isEmpty())
            << variant.toStdString();
    }
}

}  // namespace
}  // namespace glimtex::testing
