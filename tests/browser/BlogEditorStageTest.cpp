// The blog editor stage: every fragment of the HTML and CSS formats as a blog keeps it
// when an author pastes it, through the filters blog editors put pasted markup through:
// WordPress's post filter wp_kses_post, which every author without the right to post
// unfiltered HTML gets (Debian's wordpress package, run by php-cli through
// tests/tools/wp-kses-post.php), and DOMPurify with its default settings (the dompurify
// package of tests/tools, run in headless Chromium). Each filtered fragment is then
// loaded into Chromium beside the fragment as written: every character must look as it
// did, with the same background behind it, and the line must show once.
#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <array>
#include <iostream>
#include <map>
#include <set>

#include "browser/CheckerTools.h"
#include "browser/ChromiumPage.h"
#include "browser/FragmentSamples.h"

namespace glimtex::testing {
namespace {

// The fragment as written and as each filter leaves it.
enum Variant { kWritten, kKses, kPurified, kVariants };
const std::array<const char*, kVariants> kVariantNames{"as written", "wp_kses_post", "DOMPurify"};

QString FormatName(FragmentFormat format) {
    return format == FragmentFormat::Css ? QStringLiteral("CSS") : QStringLiteral("HTML");
}

// Markup with a style that kses does not allow (display), an event attribute and a
// script, to show that both filters really run.
const QString kCheckFragment = QStringLiteral(
    "<span style=\"display:inline-block;color:#ff0000\" onclick=\"alert(1)\">x</span>"
    "<script>alert(2)</script>");

// How a character looks, its background aside: text, colour, size, weight, slant, lines,
// position and face.
QString LookOf(const QJsonObject& c) {
    QStringList lines;
    for (const auto& line : c.value(QStringLiteral("lines")).toArray()) lines << line.toString();
    return QStringLiteral("%1 %2 %3px %4 %5 [%6] %7 %8")
        .arg(c.value(QStringLiteral("text")).toString(),
             c.value(QStringLiteral("colour")).toString())
        .arg(c.value(QStringLiteral("size")).toDouble(), 0, 'f', 2)
        .arg(c.value(QStringLiteral("weight")).toString(),
             c.value(QStringLiteral("italic")).toBool() ? QStringLiteral("italic")
                                                        : QStringLiteral("upright"),
             lines.join(u' '), c.value(QStringLiteral("position")).toString(),
             c.value(QStringLiteral("family")).toString());
}

// What is behind a character: the background colour and the picture, each only where
// the character lies inside its box ("beside" where it sticks out of it).
QString BackgroundOf(const QJsonObject& c) {
    auto behind = [&](const char* value, const char* inside) {
        const QJsonValue v = c.value(QLatin1StringView(value));
        if (v.isNull()) return QStringLiteral("none");
        return c.value(QLatin1StringView(inside)).toBool() ? v.toString()
                                                           : QStringLiteral("beside");
    };
    return QStringLiteral("%1 colour:%2 picture:%3")
        .arg(c.value(QStringLiteral("text")).toString(), behind("background", "behind"),
             behind("picture", "pictureBehind"));
}

// The characters of a frame one to a line, so that a failure shows which differ.
std::string Described(const QJsonObject& frame, QString (*describe)(const QJsonObject&)) {
    QStringList out;
    for (const auto& c : frame.value(QStringLiteral("characters")).toArray()) {
        out << describe(c.toObject());
    }
    return out.join(u'\n').toStdString();
}

// What a filter can take out of a fragment, each as often as the fragment holds it:
// elements ("font"), attributes ("font color") and style declarations, by property and
// keyword ("display:inline-block") or by property alone where the value is no keyword
// ("font-size").
std::multiset<QString> MarkupOf(const QString& html) {
    static const QRegularExpression tag(
        QStringLiteral("<([A-Za-z][A-Za-z0-9]*)((?:[^>\"']|\"[^\"]*\"|'[^']*')*)>"));
    static const QRegularExpression attribute(
        QStringLiteral("([^\\s=/>\"']+)(?:\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s\"'>]+))?"));
    static const QRegularExpression keyword(QStringLiteral("^[a-z-]+( [a-z-]+)*$"));
    std::multiset<QString> markup;
    for (const auto& t : tag.globalMatch(html)) {
        const QString element = t.captured(1).toLower();
        markup.insert(element);
        for (const auto& a : attribute.globalMatch(t.captured(2))) {
            const QString name = a.captured(1).toLower();
            markup.insert(element + u' ' + name);
            if (name != u"style") continue;
            QString value = a.captured(2);
            if (value.startsWith(u'"') || value.startsWith(u'\'')) value = value.mid(1).chopped(1);
            for (const QString& declaration : value.split(u';', Qt::SkipEmptyParts)) {
                const qsizetype colon = declaration.indexOf(u':');
                if (colon < 0) continue;
                const QString property = declaration.left(colon).trimmed().toLower();
                const QString v = declaration.mid(colon + 1).trimmed().toLower();
                markup.insert(keyword.match(v).hasMatch() ? property + u':' + v : property);
            }
        }
    }
    return markup;
}

class BlogEditorStage : public ::testing::Test {
  protected:
    static QString Missing() {
        if (ChromiumProgram().isEmpty()) return QStringLiteral("Chromium is not installed");
        if (PhpProgram().isEmpty() || WordPressFolder().isEmpty()) {
            return QStringLiteral(
                "php-cli or WordPress (Debian's php-cli and wordpress) is "
                "missing");
        }
        if (DomPurifyScript().isEmpty()) {
            return QStringLiteral("DOMPurify (npm ci in tests/tools) is missing");
        }
        return {};
    }

    // Every fragment through DOMPurify.sanitize, in a page of Chromium.
    static QJsonArray Purified(const QJsonArray& fragments) {
        QFile script(QStringLiteral(GLIMTEX_TEST_SOURCE_DIR "/browser/PurifyFragments.js"));
        if (!script.open(QIODevice::ReadOnly)) {
            why_ = QStringLiteral("cannot read PurifyFragments.js");
            return {};
        }
        const QString page =
            QStringLiteral(
                "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                "<pre id=\"result\"></pre><script src=\"%1\"></script>"
                "<script>window.glimtexFragments = '%2';</script><script>%3</script>"
                "</body></html>\n")
                .arg(QUrl::fromLocalFile(DomPurifyScript()).toString(QUrl::FullyEncoded),
                     QString::fromLatin1(
                         QJsonDocument(fragments).toJson(QJsonDocument::Compact).toBase64()),
                     QString::fromUtf8(script.readAll()));
        return ResultOfPage(page, &why_).array();
    }

    static void SetUpTestSuite() {
        if (!Missing().isEmpty()) return;
        samples_ = GatherSamples({FragmentFormat::Html, FragmentFormat::Css});
        QJsonArray written;
        for (const FragmentSample& sample : samples_) written.append(sample.html);
        written.append(kCheckFragment);
        const QJsonArray kses = RunPhpScript(QStringLiteral("wp-kses-post.php"),
                                             {WordPressFolder()}, QJsonDocument(written), &why_)
                                    .array();
        if (!why_.isEmpty()) return;
        const QJsonArray purified = Purified(written);
        if (!why_.isEmpty()) return;
        if (kses.size() != written.size() || purified.size() != written.size()) {
            why_ = QStringLiteral("a filter gave fewer fragments");
            return;
        }
        checkKses_ = kses.last().toString();
        checkPurified_ = purified.last().toString();

        std::vector<PageFrame> frames;
        for (std::size_t k = 0; k < samples_.size(); ++k) {
            const auto at = static_cast<qsizetype>(k);
            html_.push_back({samples_[k].html, kses[at].toString(), purified[at].toString()});
            for (int v = 0; v < kVariants; ++v) {
                frames.push_back({QStringLiteral("f%1v%2").arg(k).arg(v), html_.back()[v]});
            }
        }
        const QJsonArray styles = StylesInChromium(frames, &why_);
        if (styles.size() != static_cast<qsizetype>(frames.size())) {
            if (why_.isEmpty()) why_ = QStringLiteral("Chromium reported fewer frames");
            return;
        }
        for (qsizetype k = 0; k < styles.size(); k += kVariants) {
            shown_.push_back(
                {styles[k].toObject(), styles[k + 1].toObject(), styles[k + 2].toObject()});
        }
    }

    void SetUp() override {
        if (const QString missing = Missing(); !missing.isEmpty()) {
            GTEST_SKIP() << missing.toStdString() << ": the blog editor stage is skipped";
        }
        ASSERT_TRUE(why_.isEmpty()) << why_.toStdString();
        ASSERT_EQ(shown_.size(), samples_.size());
        ASSERT_GE(samples_.size(), 100u);
    }

    static std::string Where(std::size_t k, int variant) {
        return (samples_[k].name + u' ' + QLatin1StringView(kVariantNames[variant]) + u'\n' +
                html_[k][variant])
            .toStdString();
    }

    static inline std::vector<FragmentSample> samples_;
    static inline std::vector<std::array<QString, kVariants>> html_;
    static inline std::vector<std::array<QJsonObject, kVariants>> shown_;
    static inline QString checkKses_;
    static inline QString checkPurified_;
    static inline QString why_;
};

TEST_F(BlogEditorStage, EveryCharacterLooksAsWritten) {
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        const std::string written = Described(shown_[k][kWritten], LookOf);
        for (const int filter : {kKses, kPurified}) {
            EXPECT_EQ(Described(shown_[k][filter], LookOf), written) << Where(k, filter);
        }
    }
}

// The background colour or picture stays, and stays behind every character: not only
// beside the large ones.
TEST_F(BlogEditorStage, TheBackgroundStaysBehindEveryCharacter) {
    std::map<FragmentFormat, int> backgrounds;
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        const FragmentStyle& style = samples_[k].model.style;
        if (style.background != Background::None) ++backgrounds[style.format];
        const std::string written = Described(shown_[k][kWritten], BackgroundOf);
        for (const int filter : {kKses, kPurified}) {
            EXPECT_EQ(Described(shown_[k][filter], BackgroundOf), written) << Where(k, filter);
        }
    }
    EXPECT_GE(backgrounds[FragmentFormat::Html], 6);
    EXPECT_GE(backgrounds[FragmentFormat::Css], 6);
}

// The rendered text of the fragment is the line once, before and after each filter.
TEST_F(BlogEditorStage, TheLineShowsOnce) {
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        const std::string line = Collapsed(samples_[k].model.text).toStdString();
        for (int v = 0; v < kVariants; ++v) {
            EXPECT_EQ(
                Collapsed(shown_[k][v].value(QStringLiteral("text")).toString()).toStdString(),
                line)
                << Where(k, v);
        }
    }
}

// Both filters run as blogs run them: kses keeps only the styles its safe-CSS list
// allows, DOMPurify leaves styles to the page; both take out event attributes and
// scripts. What each took out of the fragments is printed for the record.
TEST_F(BlogEditorStage, BothFiltersAreReallyApplied) {
    EXPECT_TRUE(checkKses_.contains(QStringLiteral("style=\"color:#ff0000\"")))
        << checkKses_.toStdString();
    EXPECT_TRUE(checkPurified_.contains(QStringLiteral("display:inline-block;color:#ff0000")))
        << checkPurified_.toStdString();
    for (const QString& filtered : {checkKses_, checkPurified_}) {
        EXPECT_FALSE(filtered.contains(QStringLiteral("onclick"))) << filtered.toStdString();
        EXPECT_FALSE(filtered.contains(QStringLiteral("<script"))) << filtered.toStdString();
    }

    for (const int filter : {kKses, kPurified}) {
        for (const FragmentFormat format : {FragmentFormat::Html, FragmentFormat::Css}) {
            std::set<QString> dropped;
            for (std::size_t k = 0; k < samples_.size(); ++k) {
                if (samples_[k].model.style.format != format) continue;
                const std::multiset<QString> written = MarkupOf(html_[k][kWritten]);
                const std::multiset<QString> kept = MarkupOf(html_[k][filter]);
                for (const QString& piece : written) {
                    if (written.count(piece) > kept.count(piece)) dropped.insert(piece);
                }
            }
            QStringList names(dropped.begin(), dropped.end());
            std::cout << kVariantNames[filter] << " drops from " << FormatName(format).toStdString()
                      << ": "
                      << (names.isEmpty() ? QStringLiteral("nothing")
                                          : names.join(QStringLiteral(", ")))
                             .toStdString()
                      << '\n';
        }
    }
}

}  // namespace
}  // namespace glimtex::testing
