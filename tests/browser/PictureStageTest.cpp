// The picture stage: SVG and PNG pictures of the fragments, checked by programs nobody
// here wrote. Every SVG passes the Nu checker's SVG mode and renders with rsvg-convert;
// in Chromium, each character's fill equals the colour the "CSS" fragment gives it
// there. The PNG is read back with ImageMagick: its size, its transparent page, and a
// gradation running from the first colour to the last.
#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "browser/CheckerTools.h"
#include "browser/ChromiumPage.h"
#include "browser/FragmentSamples.h"
#include "html/HtmlGenerator.h"
#include "picture/Picture.h"
#include "support/SettingsCases.h"

namespace glimtex::testing {
namespace {

// Builds an SVG of a single model. A failure is only a non-fatal expectation, so the returned
// bytes, possibly empty, are still used by the tests.
QByteArray SvgOf(const FragmentModel& model) {
    PictureOptions options;
    options.kind = PictureKind::Svg;
    const Picture picture = MakePicture(std::span(&model, 1), options);
    EXPECT_TRUE(picture.ok()) << picture.error.toStdString();
    return picture.bytes;
}

class PictureStage : public ::testing::Test {
  protected:
    // Built once for the suite: svgs_[k] is always the picture of samples_[k]. Both tests rely on
    // this index to name files and to pair each SVG with its CSS fragment.
    static void SetUpTestSuite() {
        samples_ = GatherSamples({FragmentFormat::Css});
        for (const FragmentSample& sample : samples_) svgs_.push_back(SvgOf(sample.model));
    }
    // Clears the shared vectors so the data does not outlive the suite.
    static void TearDownTestSuite() {
        samples_.clear();
        svgs_.clear();
    }
    // Writes every SVG into the folder; their paths in order.
    static QStringList WriteSvgs(const QTemporaryDir& dir) {
        QStringList paths;
        // Each file name carries its index k, so a checker message can be mapped back to its
        // sample through the picture(\d+)\.svg pattern.
        for (std::size_t k = 0; k < svgs_.size(); ++k) {
            const QString path = dir.filePath(QStringLiteral("picture%1.svg").arg(k));
            QFile file(path);
            // An open failure is only an expectation, so the path is still listed and the checker
            // reports the missing or empty file.
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(svgs_[k]);
            paths << path;
        }
        return paths;
    }

    static inline std::vector<FragmentSample> samples_;
    static inline std::vector<QByteArray> svgs_;
};

TEST_F(PictureStage, EverySvgPassesTheNuCheckerAndRendersWithRsvg) {
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (JavaProgram().isEmpty() || NuCheckerJar().isEmpty() || rsvg.isEmpty()) {
        GTEST_SKIP() << "Java, the Nu checker or rsvg-convert is missing: the picture stage is "
                        "skipped";
    }
    // Checks that the gathered set is large enough to be meaningful, at least 50 samples.
    ASSERT_GE(samples_.size(), 50u);
    QTemporaryDir dir;
    const QStringList paths = WriteSvgs(dir);
    QProcess java;
    // One Java run checks all the files at once, in SVG mode with a JSON report on standard
    // output.
    java.start(JavaProgram(), QStringList{QStringLiteral("-jar"), NuCheckerJar(),
                                          QStringLiteral("--svg"), QStringLiteral("--format"),
                                          QStringLiteral("json"), QStringLiteral("--stdout")} +
                                  paths);
    // The limit is 600000 ms, or ten minutes, for the whole batch.
    ASSERT_TRUE(java.waitForFinished(600000)) << "the Nu checker did not finish";
    const QJsonDocument report = QJsonDocument::fromJson(java.readAllStandardOutput());
    ASSERT_TRUE(report.isObject()) << java.readAllStandardError().toStdString();
    // A line typed with its combining marks apart (e and U+0301) is drawn as typed: the
    // note that such text is not in Normalization Form C is about the user's text.
    static const QRegularExpression pictureNumber(QStringLiteral("picture(\\d+)\\.svg$"));
    for (const auto& m : report.object().value(QStringLiteral("messages")).toArray()) {
        const QJsonObject message = m.toObject();
        const QRegularExpressionMatch match =
            pictureNumber.match(message.value(QStringLiteral("url")).toString());
        // A URL that does not match gives k equal to the sample count. That fails every bounds
        // check below, so such a message is always reported.
        const std::size_t k = match.hasMatch() ? match.captured(1).toULong() : samples_.size();
        // Only the Normalization Form C note is skipped, and only for a sample whose text changes
        // under NFC. Every other message fails the test.
        if (k < samples_.size() &&
            samples_[k].model.text.normalized(QString::NormalizationForm_C) !=
                samples_[k].model.text &&
            message.value(QStringLiteral("message"))
                .toString()
                .contains(QStringLiteral("Normalization Form C"))) {
            continue;
        }
        ADD_FAILURE() << message.value(QStringLiteral("url")).toString().toStdString() << ": "
                      << message.value(QStringLiteral("message")).toString().toStdString();
    }
    // Each SVG is rendered to a PNG named after it plus ".png". The test checks the exit status
    // and that the file exists, not what the image looks like.
    for (qsizetype k = 0; k < paths.size(); ++k) {
        QProcess convert;
        convert.start(rsvg, {QStringLiteral("-o"), paths[k] + QStringLiteral(".png"), paths[k]});
        ASSERT_TRUE(convert.waitForFinished(60000));
        EXPECT_EQ(convert.exitCode(), 0) << samples_[static_cast<std::size_t>(k)].name.toStdString()
                                         << ": " << convert.readAllStandardError().toStdString();
        EXPECT_TRUE(QFile::exists(paths[k] + QStringLiteral(".png")));
    }
}

// Each character that is not white space, with the colour it was given, one to a line.
QStringList Characters(const QJsonArray& runs) {
    // Walks code points through toUcs4, so a surrogate pair counts as one character. White space
    // is skipped, so differences in how each side splits or spaces runs do not matter. For
    // example, the run ["a b", "rgb(255, 0, 0)"] gives "a rgb(255, 0, 0)" and "b rgb(255, 0, 0)".
    QStringList out;
    for (const auto& run : runs) {
        const QJsonArray pair = run.toArray();
        const QString text = pair.at(0).toString();
        for (const char32_t c : text.toUcs4()) {
            if (QChar::isSpace(c)) continue;
            out << QString::fromUcs4(&c, 1) + u' ' + pair.at(1).toString();
        }
    }
    return out;
}

TEST_F(PictureStage, EachCharacterOfTheSvgHasTheColourOfTheCssFragment) {
    if (ChromiumProgram().isEmpty()) {
        GTEST_SKIP() << "Chromium is missing: the picture stage is skipped";
    }
    // Places each CSS fragment and its inline SVG side by side on one page, with ids css k and svg
    // k, so one Chromium run serves every sample.
    QString body;
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        body += QStringLiteral("<div id=\"css%1\">%2</div><div id=\"svg%1\">%3</div>\n")
                    .arg(k)
                    .arg(samples_[k].html, QString::fromUtf8(svgs_[k]));
    }
    // The script reads the computed fill of each tspan and the computed colour of each text node's
    // parent. It writes the result as base64 of the UTF-8 JSON into #result, the form ResultOfPage
    // reads back.
    const QString page =
        QStringLiteral(
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>%1"
            "<pre id=\"result\"></pre><script>\n"
            "const out = [];\n"
            "for (let k = 0; k < %2; ++k) {\n"
            "  const svg = [], css = [];\n"
            "  for (const t of document.querySelectorAll('#svg' + k + ' tspan'))\n"
            "    svg.push([t.textContent, getComputedStyle(t).fill]);\n"
            "  const walk = document.createTreeWalker(document.getElementById('css' + k),\n"
            "                                         NodeFilter.SHOW_TEXT);\n"
            "  while (walk.nextNode())\n"
            "    css.push([walk.currentNode.data, "
            "getComputedStyle(walk.currentNode.parentElement).color]);\n"
            "  out.push({svg, css});\n"
            "}\n"
            "document.getElementById('result').textContent =\n"
            "  btoa(String.fromCharCode(...new TextEncoder().encode(JSON.stringify(out))));\n"
            "</script></body></html>\n")
            .arg(body)
            .arg(samples_.size());
    QString why;
    const QJsonArray report = ResultOfPage(page, &why).array();
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
    // Requires one report per sample, so that index k below points at the same sample on both
    // sides.
    ASSERT_EQ(static_cast<std::size_t>(report.size()), samples_.size());
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        const QJsonObject sample = report.at(static_cast<qsizetype>(k)).toObject();
        const QStringList svg = Characters(sample.value(QStringLiteral("svg")).toArray());
        const QStringList css = Characters(sample.value(QStringLiteral("css")).toArray());
        // The lists are compared whole, so the number and order of characters must match as well
        // as their colours.
        EXPECT_TRUE(svg == css) << samples_[k].name.toStdString() << "\nSVG:\n"
                                << svg.join(u'\n').toStdString() << "\nCSS:\n"
                                << css.join(u'\n').toStdString();
    }
}

// ImageMagick's "txt:" dump: one pixel a line, "x,y: (r,g,b,a)".
struct Pixels {
    // The width and height come from identify. When reading fails they stay zero and rgba stays
    // empty.
    int width = 0;
    int height = 0;
    std::vector<std::array<int, 4>> rgba;
    // Row-major lookup, y * width + x. Callers must keep x below width and y below height.
    const std::array<int, 4>& At(int x, int y) const {
        return rgba[static_cast<std::size_t>(y * width + x)];
    }
};

// Uses two ImageMagick runs: identify for the size, then convert for a text dump of every pixel at
// 8 bits per channel. A timeout or an unexpected size line returns what has been read so far.
Pixels ReadWithImageMagick(const QString& path) {
    Pixels pixels;
    QProcess identify;
    identify.start(QStringLiteral("identify"),
                   {QStringLiteral("-format"), QStringLiteral("%w %h"), path});
    if (!identify.waitForFinished(60000)) return pixels;
    const QStringList size = QString::fromLatin1(identify.readAllStandardOutput()).split(u' ');
    if (size.size() != 2) return pixels;
    pixels.width = size[0].toInt();
    pixels.height = size[1].toInt();
    // Pixels that the dump does not list stay at {0, 0, 0, 0}, fully transparent.
    pixels.rgba.assign(static_cast<std::size_t>(pixels.width * pixels.height), {0, 0, 0, 0});
    QProcess convert;
    convert.start(QStringLiteral("convert"),
                  {path, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("txt:-")});
    if (!convert.waitForFinished(60000)) return pixels;
    // With the multiline option, ^ anchors at each line start. Only lines with four channel values
    // in parentheses match.
    static const QRegularExpression line(
        QStringLiteral("^(\\d+),(\\d+): \\((\\d+),(\\d+),(\\d+),(\\d+)\\)"),
        QRegularExpression::MultilineOption);
    const QString dump = QString::fromLatin1(convert.readAllStandardOutput());
    for (auto it = line.globalMatch(dump); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int x = m.captured(1).toInt();
        const int y = m.captured(2).toInt();
        // Coordinates outside the size identify reported are ignored rather than written out of
        // range.
        if (x < pixels.width && y < pixels.height) {
            pixels.rgba[static_cast<std::size_t>(y * pixels.width + x)] = {
                m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt(),
                m.captured(6).toInt()};
        }
    }
    return pixels;
}

TEST(PicturePngStage, ImageMagickReadsTheSizeTheTransparentPageAndTheGradation) {
    if (QStandardPaths::findExecutable(QStringLiteral("identify")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) {
        GTEST_SKIP() << "ImageMagick is missing: the picture stage is skipped";
    }
    // Sets up a row of eight squares with a gradation from ColorData0, red, to ColorData1, blue,
    // in the CSS format.
    DecorationSettings s = FreshSettings();
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"MainString", "■■■■■■■■"},
             {"ColorStyle", "グラデーション"},
             {"ColorData0", "255,0,0"},
             {"ColorData1", "0,0,255"},
             {"MojiSize", "5"},
             {"StringShape", "標準"},
             {"OutputFormat", "CSS"}}) {
        ASSERT_TRUE(SetSetting(s, QString::fromUtf8(key), QString::fromUtf8(value)));
    }
    FragmentModel model;
    HtmlGenerator generator;
    generator.RecordInto(&model);
    ASSERT_TRUE(generator.Build(s));
    PictureOptions options;
    // The picture is drawn at scale 2.
    options.scale = 2;
    const Picture picture = MakePicture(std::span(&model, 1), options);
    ASSERT_TRUE(picture.ok());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("line.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(picture.bytes);
    file.close();

    const Pixels pixels = ReadWithImageMagick(path);
    // The size ImageMagick reads must equal the size MakePicture reports.
    EXPECT_EQ(QSize(pixels.width, pixels.height), picture.size);
    // A width over 40 keeps the left and right fifths at least eight columns wide.
    ASSERT_GT(pixels.width, 40);
    EXPECT_EQ(pixels.At(0, 0)[3], 0);  // the page is transparent
    // The squares' own opaque pixels: the leftmost red, the rightmost blue.
    auto strongest = [&pixels](int from, int to) {
        std::array<int, 3> most{};
        for (int x = from; x < to; ++x) {
            for (int y = 0; y < pixels.height; ++y) {
                const auto& p = pixels.At(x, y);
                // Skips pixels that are not nearly opaque (alpha under 250) or that carry green
                // above 30, so faint edges and the page do not count. It keeps the largest red and
                // the largest blue seen, separately.
                if (p[3] < 250 || p[1] > 30) continue;
                most[0] = std::max(most[0], p[0]);
                most[2] = std::max(most[2], p[2]);
            }
        }
        return most;
    };
    // Scans the leftmost and rightmost fifths of the picture. At a width of 100, these are columns
    // 0 to 19 and 80 to 99.
    const auto left = strongest(0, pixels.width / 5);
    const auto right = strongest(pixels.width * 4 / 5, pixels.width);
    // The left end must be strongly red with little blue, and the right end the reverse.
    EXPECT_GT(left[0], 200);
    EXPECT_LT(left[2], 80);
    EXPECT_GT(right[2], 200);
    EXPECT_LT(right[0], 80);
}

}  // namespace
}  // namespace glimtex::testing
