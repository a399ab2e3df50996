// Pictures of fragments: the PNG's pixels and size, the SVG's text and runs, wrapping,
// the height limit and the characters no font has.
#include "picture/Picture.h"

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include <QXmlStreamReader>

#include "html/HtmlGenerator.h"
#include "support/SettingsCases.h"

namespace glimtex::testing {
namespace {

// Starts from fresh settings and applies each "key=value" line through SetSetting, splitting at
// the first '=' only, so a value may itself contain '='. An unknown key fails the test, but the
// remaining lines are still applied. The generator records into the returned model while it
// builds.
FragmentModel ModelOf(const QString& text, const QStringList& settings) {
    DecorationSettings s = FreshSettings();
    s.text = text;
    for (const QString& line : settings) {
        EXPECT_TRUE(SetSetting(s, line.section(u'=', 0, 0), line.section(u'=', 1)))
            << line.toStdString();
    }
    FragmentModel model;
    HtmlGenerator generator;
    generator.RecordInto(&model);
    EXPECT_TRUE(generator.Build(s));
    return model;
}

// A gradation from red to blue, the lens pattern at size 5, bold, on cream.
FragmentModel Gradation(const QString& text) {
    return ModelOf(text, {"ColorStyle=グラデーション", "ColorData0=255,0,0", "ColorData1=0,0,255",
                          "MojiSize=5", "StringShape=レンズ", "SpGroup=1", "BackStyle=単色",
                          "BackColorData=255,250,205"});
}

// Pictures a single model by passing it as a span of one; by default the picture is at 1x on a
// transparent page.
Picture Make(const FragmentModel& model, PictureKind kind, int scale = 1,
             PicturePage page = PicturePage::Transparent) {
    PictureOptions options;
    options.kind = kind;
    options.scale = scale;
    options.page = page;
    return MakePicture(std::span(&model, 1), options);
}

// The decoded PNG must match the size the picture reports and double at scale 2. The corner pixel
// lies outside the background box, so it is fully transparent on the transparent page and white on
// the painted one. Every character here has a glyph, so no boxes are counted.
TEST(PngPicture, HasTheSizeOfTheLineAtEachScaleOnATransparentOrPaintedPage) {
    const FragmentModel model = Gradation(QStringLiteral("新作のお知らせ"));
    const Picture one = Make(model, PictureKind::Png);
    ASSERT_TRUE(one.ok()) << one.error.toStdString();
    const QImage image = QImage::fromData(one.bytes, "PNG");
    EXPECT_EQ(image.size(), one.size);
    EXPECT_GT(image.width(), 100);
    EXPECT_LT(image.height(), 120);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);  // the page outside the background box
    const Picture two = Make(model, PictureKind::Png, 2);
    EXPECT_EQ(QImage::fromData(two.bytes, "PNG").size(), image.size() * 2);
    const QImage white =
        QImage::fromData(Make(model, PictureKind::Png, 1, PicturePage::Page).bytes, "PNG");
    EXPECT_EQ(white.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(one.boxes, 0);
}

TEST(PngPicture, AGradationRunsFromTheFirstColourToTheLast) {
    // Eight filled squares give solid areas of each character's colour. Converting to ARGB32 lets
    // the sampler read alpha and the channels from every pixel the same way.
    const QImage image =
        QImage::fromData(Make(Gradation(QStringLiteral("■■■■■■■■")), PictureKind::Png).bytes, "PNG")
            .convertToFormat(QImage::Format_ARGB32);
    // The strongest red and blue of the text's pixels in the left and right quarters.
    auto sample = [&image](int from, int to) {
        int red = 0;
        int blue = 0;
        for (int x = from; x < to; ++x) {
            for (int y = 0; y < image.height(); ++y) {
                const QRgb p = image.pixel(x, y);
                // The squares' own pixels: no green, unlike the cream behind them and the
                // edges that blend into it.
                if (qAlpha(p) < 250 || qGreen(p) > 30) continue;
                red = std::max(red, qRed(p));
                blue = std::max(blue, qBlue(p));
            }
        }
        return std::pair{red, blue};
    };
    // The red-to-blue gradation must put strong red in the left quarter and strong blue in the
    // right, each with little of the other.
    const auto [leftRed, leftBlue] = sample(0, image.width() / 4);
    const auto [rightRed, rightBlue] = sample(image.width() * 3 / 4, image.width());
    EXPECT_GT(leftRed, 200);
    EXPECT_LT(leftBlue, 80);
    EXPECT_GT(rightBlue, 200);
    EXPECT_LT(rightRed, 80);
}

// Two hundred characters must wrap within kDefaultWrapWidth and stand more than three times as
// tall as a three-character line.
TEST(Pictures, LongLinesWrapAndATooTallPictureIsRefused) {
    const FragmentModel short_ = Gradation(QStringLiteral("あいう"));
    const FragmentModel long_ = Gradation(QString(200, QChar(u'あ')));
    const Picture one = Make(short_, PictureKind::Png);
    const Picture wrapped = Make(long_, PictureKind::Png);
    ASSERT_TRUE(wrapped.ok());
    EXPECT_LE(wrapped.size.width(), kDefaultWrapWidth);
    EXPECT_GT(wrapped.size.height(), one.size.height() * 3);
    // The longest line a run takes: refused at 2x, or made within the limit.
    const FragmentModel longest = Gradation(QString(32767, QChar(u'字')));
    // Doubling the longest line exceeds the height limit, and the error names 16384. The SVG may
    // either fit within kMaxPictureHeight or be refused with the same number.
    const Picture tall = Make(longest, PictureKind::Png, 2);
    ASSERT_FALSE(tall.ok());
    EXPECT_TRUE(tall.error.contains(QStringLiteral("16384"))) << tall.error.toStdString();
    const Picture svg = Make(longest, PictureKind::Svg);
    EXPECT_TRUE(svg.ok() ? svg.size.height() <= kMaxPictureHeight : svg.error.contains(u"16384"));
}

// Parses the SVG and gathers the title, the text and fill of every tspan, and the fill of every
// rect. The title and joined text must equal the input with &, < and > restored, so escaping
// round-trips. The first run takes the first colour exactly, and the one rect is the cream
// background from the settings.
TEST(SvgPicture, HoldsTheLineAsTextInRunsWithATitleAndTheBackground) {
    const FragmentModel model = Gradation(QStringLiteral("A&B <c>"));
    const Picture picture = Make(model, PictureKind::Svg);
    ASSERT_TRUE(picture.ok());
    QXmlStreamReader xml(picture.bytes);
    QString title;
    QString text;
    QStringList fills;
    QStringList rects;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"title") title = xml.readElementText();
        if (xml.name() == u"rect")
            rects << xml.attributes().value(QStringLiteral("fill")).toString();
        if (xml.name() == u"text") {
            EXPECT_EQ(xml.attributes().value(QStringLiteral("font-weight")), u"bold");
        }
        if (xml.name() == u"tspan") {
            fills << xml.attributes().value(QStringLiteral("fill")).toString();
            text += xml.readElementText();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(title, QStringLiteral("A&B <c>"));
    EXPECT_EQ(text, QStringLiteral("A&B <c>"));
    EXPECT_EQ(fills.first(), QStringLiteral("#ff0000"));
    EXPECT_LT(QColor::fromString(fills.last()).red(), 0x40);  // towards the blue
    EXPECT_GE(fills.size(), 5);  // the lens changes the size from character to character
    EXPECT_EQ(rects, QStringList{QStringLiteral("#fffacd")});
}

// The two private-use code points have no glyph in any font, so each is drawn as a box and
// counted. File names keep the line's letters, turn the space into an underscore and drop
// punctuation. A line with nothing left falls back to glimtex, and an empty list of models is
// refused.
TEST(Pictures, CharactersNoFontHasAreCountedAndTheNameComesFromTheLine) {
    const FragmentModel model =
        ModelOf(QStringLiteral("A\U0010FFFD\U0010FFFCB"), {"ColorStyle=単色", "StringShape=標準"});
    const Picture picture = Make(model, PictureKind::Png);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.boxes, 2);
    EXPECT_EQ(PictureFileName(QStringLiteral("新作のお知らせ Hello!"), PictureKind::Png),
              QStringLiteral("新作のお知らせ_Hello.png"));
    EXPECT_EQ(PictureFileName(QStringLiteral("!!"), PictureKind::Svg),
              QStringLiteral("glimtex.svg"));
    EXPECT_FALSE(MakePicture({}, PictureOptions{}).ok());
}

}  // namespace
}  // namespace glimtex::testing
