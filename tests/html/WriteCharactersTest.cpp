/*
 * Checks how the generator writes each character's colour and size. A parameterised table covers
 * the size patterns, and further tests cover scrap's alternating sizes, gradation rounding and
 * text that holds surrogate pairs. Most cases go through OldFormat, whose one tag per character
 * lets SizesOf and ColorsOf read back one value per character from the std::string that Fragment
 * returns. The lone-surrogate case reads the generator's QString directly instead.
 */
#include <gtest/gtest.h>

#include "GeneratorTestSettings.h"
#include "core/StyleNames.h"
#include "html/HtmlGenerator.h"

namespace glimtex {
namespace {

using testing::ColorsOf;
using testing::Fragment;
using testing::PlainSettings;
using testing::SizesOf;

// The colour and size of each character are checked in the old format, which writes
// them as one tag each before every character.
DecorationSettings OldFormat(const QString& text) {
    DecorationSettings s = PlainSettings(text);
    s.format = FragmentFormat::Legacy;
    return s;
}

// Makes a run of length 'x' characters with the shape stored by its list name through StyleNames,
// so table rows can name shapes the way the lists do.
DecorationSettings Shaped(const char* shape, int length, int16_t size) {
    DecorationSettings s = OldFormat(QString(length, QLatin1Char('x')));
    StyleNames::StoreShape(s, QString::fromUtf8(shape));
    s.size = size;
    return s;
}

DecorationSettings Gradation(const QString& text, ColorTriple from, ColorTriple to) {
    DecorationSettings s = OldFormat(text);
    s.colorStyle = ColorStyle::Gradation;
    s.colors = {from, to};
    return s;
}

// One table row: the shape's list name, the character count, the size that is set, and the size
// expected for each character in order.
struct SizeRow {
    const char* shape;
    int n;
    int16_t mojiSize;
    std::vector<int> sizes;
};

// Lets googletest print a row by its shape, count and size in failure messages instead of as raw
// bytes.
void PrintTo(const SizeRow& row, std::ostream* os) {
    *os << row.shape << " n=" << row.n << " size=" << row.mojiSize;
}

class SizeSequence : public ::testing::TestWithParam<SizeRow> {};

TEST_P(SizeSequence, GivesTheTabledSizes) {
    const SizeRow& row = GetParam();
    EXPECT_EQ(SizesOf(Fragment(Shaped(row.shape, row.n, row.mojiSize))), row.sizes);
}

// Each size vector has one entry per character. Falling and lens patterns can go below one, down
// to zero, as the third and twelfth rows show. A name that is not a listed shape writes no size
// tags at all, so the last row expects an empty vector.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SizeSequence,
    ::testing::Values(SizeRow{"右下がり", 10, 3, {3, 3, 3, 2, 2, 2, 2, 1, 1, 1}},
                      SizeRow{"右下がり", 4, 7, {6, 5, 4, 3}},
                      SizeRow{"右下がり", 10, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
                      SizeRow{"右下がり", 4, 4, {4, 3, 3, 2}},
                      SizeRow{"左下がり", 10, 3, {1, 1, 1, 2, 2, 2, 2, 3, 3, 3}},
                      SizeRow{"左下がり", 4, 7, {4, 5, 6, 7}},
                      SizeRow{"左下がり", 6, 3, {1, 1, 2, 2, 2, 3}},
                      SizeRow{"左下がり", 4, 4, {1, 2, 2, 3}},
                      SizeRow{"レンズ", 10, 3, {3, 2, 2, 1, 1, 2, 2, 3, 3, 4}},
                      SizeRow{"レンズ", 4, 7, {6, 5, 6, 7}},
                      SizeRow{"レンズ", 5, 2, {2, 1, 1, 2, 2}},
                      SizeRow{"レンズ", 5, 3, {2, 1, 0, 1, 2}},
                      SizeRow{"レンズ", 12, 3, {3, 3, 2, 2, 2, 1, 1, 1, 2, 2, 2, 3}},
                      SizeRow{"スクラップ", 4, 7, {7, 6, 7, 6}},
                      // one character
                      SizeRow{"スクラップ", 1, 4, {4}}, SizeRow{"左下がり", 1, 1, {1}},
                      // not a listed shape
                      SizeRow{"右上がり", 4, 3, {}}));

// At size 1 the falling pattern ends on 0, and that 0 goes into the tag as it is, not raised to 1.
TEST(WriteCharacters, FallingSizeIsWrittenBelowOneUnchanged) {
    const std::string fragment = Fragment(Shaped("右下がり", 10, 1));
    EXPECT_NE(fragment.find("<Font Size=0>x</Font>"), std::string::npos) << fragment;
}

// Over two characters the step is 255 / 2 = 127.5, which rounds to 128 (#80). Scrap gives 5 and
// then 4, and a single closing tag ends the whole old-format fragment.
TEST(WriteCharacters, ScrapWholeFragmentWithGradation) {
    DecorationSettings s = Gradation(QStringLiteral("AB"), {0, 0, 0}, {255, 255, 255});
    s.shape = SizeShape::Scrap;
    s.size = 5;
    EXPECT_EQ(Fragment(s),
              "<Font Color=#000000><Font Size=5>A<Font Color=#808080><Font Size=4>B</Font>");
}

// An empty colour-style name leaves no colour tags, so only sizes show. At set size 2 the second
// character goes into SMALL instead of a size one lower, while at 3 it gets an ordinary Size=2
// tag.
TEST(WriteCharacters, ScrapBelowThreeWritesSmall) {
    DecorationSettings s = OldFormat(QStringLiteral("AB"));
    StyleNames::StoreColorStyle(s, QString());
    s.shape = SizeShape::Scrap;
    s.size = 2;
    EXPECT_EQ(Fragment(s), "<Font Size=2>A<SMALL>B</SMALL></Font>");
    s.size = 3;
    EXPECT_EQ(Fragment(s), "<Font Size=3>A<Font Size=2>B</Font>");
}

// A second build with the same generator must match a first one. The alternation starts again at
// the set size (4, 3, 4) instead of going on from where the earlier build stopped.
TEST(WriteCharacters, ScrapStartsAgainOnEveryRun) {
    HtmlGenerator generator;
    DecorationSettings s = OldFormat(QStringLiteral("ABC"));
    StyleNames::StoreColorStyle(s, QString());
    s.shape = SizeShape::Scrap;
    s.size = 4;
    ASSERT_TRUE(generator.Build(s));
    ASSERT_TRUE(generator.Build(s));
    EXPECT_EQ(generator.Fragment(),
              QStringLiteral("<Font Size=4>A<Font Size=3>B<Font Size=4>C</Font>"));
}

// Superscript and subscript drop every size tag even with the lens set, while colour tags are
// still written for each character.
TEST(WriteCharacters, PositionedTextGetsNoSizeTags) {
    DecorationSettings s = Gradation(QStringLiteral("abc"), {0, 0, 0}, {0, 0, 0});
    s.shape = SizeShape::Lens;
    s.size = 5;
    for (Position position : {Position::Superscript, Position::Subscript}) {
        s.position = position;
        const std::string fragment = Fragment(s);
        EXPECT_TRUE(SizesOf(fragment).empty());
        EXPECT_NE(fragment.find("<Font Color=#000000>a<Font Color=#000000>b"), std::string::npos);
    }
}

TEST(Gradation, TenCharactersOfRed) {
    const DecorationSettings s = Gradation(QStringLiteral("0123456789"), {0, 0, 0}, {255, 0, 0});
    const std::vector<std::string> expected{"#000000", "#1A0000", "#330000", "#4C0000", "#660000",
                                            "#800000", "#990000", "#B20000", "#CC0000", "#E60000"};
    EXPECT_EQ(ColorsOf(Fragment(s)), expected);
}

TEST(Gradation, HalvesRoundToTheEvenNeighbour) {
    // 3 x 25.5 = 76.5 gives 76 (#4C), not 77.
    EXPECT_EQ(
        ColorsOf(Fragment(Gradation(QStringLiteral("0123456789"), {0, 0, 0}, {255, 0, 0})))[3],
        "#4C0000");
    // 127.5 gives 128.
    EXPECT_EQ(ColorsOf(Fragment(Gradation(QStringLiteral("AB"), {0, 0, 0}, {255, 0, 0})))[1],
              "#800000");
    // -127.5 gives -128: 255 - 128 = 127.
    EXPECT_EQ(ColorsOf(Fragment(Gradation(QStringLiteral("AB"), {255, 0, 0}, {0, 0, 0})))[1],
              "#7F0000");
}

// The step is the difference divided by the character count, so the last character stays one step
// before the second colour. A single character takes only the first colour, and equal colours
// repeat the same tag.
TEST(Gradation, NeverReachesTheSecondColor) {
    EXPECT_EQ(ColorsOf(Fragment(Gradation(QStringLiteral("a"), {10, 20, 30}, {255, 255, 255}))),
              std::vector<std::string>{"#0A141E"});
    EXPECT_EQ(ColorsOf(Fragment(Gradation(QStringLiteral("abc"), {7, 7, 7}, {7, 7, 7}))),
              (std::vector<std::string>{"#070707", "#070707", "#070707"}));
}

// Empty text writes nothing in the HTML format, but the old format still writes its closing tag.
TEST(Gradation, EmptyTextWritesNoTag) {
    DecorationSettings s = Gradation(QString(), {0, 0, 0}, {255, 0, 0});
    s.format = FragmentFormat::Html;
    HtmlGenerator generator;
    ASSERT_TRUE(generator.Build(s));
    EXPECT_EQ(generator.Fragment(), QString());
    s.format = FragmentFormat::Legacy;
    EXPECT_EQ(Fragment(s), "</Font>");
}

// From 0 to 200 over two characters the step is 100 (#64). The HTML format closes each colour
// before the next and wraps the run in a span labelled with the text. The old format leaves the
// tags open and closes only the last.
TEST(Gradation, EachRunClosesBeforeTheNextAndOnlyTheLastInTheOldFormat) {
    DecorationSettings s = Gradation(QStringLiteral("ab"), {0, 0, 0}, {0, 0, 200});
    s.format = FragmentFormat::Html;
    EXPECT_EQ(Fragment(s),
              "<span role=\"img\" aria-label=\"ab\"><Font Color=#000000>a</Font>"
              "<Font Color=#000064>b</Font></span>");
    s.format = FragmentFormat::Legacy;
    EXPECT_EQ(Fragment(s), "<Font Color=#000000>a<Font Color=#000064>b</Font>");
}

// A character outside the basic plane is one character: counted once, never split.
TEST(Surrogates, PairIsOneCharacterInAGradation) {
    // The text is four UTF-16 units but three characters, so the step is 255 / 3 = 85: the pair
    // takes #55 and b takes #AA (170).
    const QString text =
        QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b");
    ASSERT_EQ(text.size(), 4);
    const std::string fragment = Fragment(Gradation(text, {0, 0, 0}, {255, 0, 0}));
    EXPECT_EQ(fragment,
              "<Font Color=#000000>a<Font Color=#550000>\xF0\x9F\x98\x80"
              "<Font Color=#AA0000>b</Font>");
}

// The pair counts as one character, so the three characters get 6, 5 and 4 from size 7, and each
// pair's bytes stay together under one tag.
TEST(Surrogates, PairIsOneCharacterInASizePattern) {
    DecorationSettings s = OldFormat(QString::fromUcs4(U"\U00020BB7x\U00020BB7"));
    StyleNames::StoreColorStyle(s, QString());
    s.shape = SizeShape::FallRight;
    s.size = 7;
    EXPECT_EQ(Fragment(s),
              "<Font Size=6>\xF0\xA0\xAE\xB7<Font Size=5>x<Font Size=4>\xF0\xA0\xAE\xB7"
              "</Font>");
}

// SMALL wraps both units of the pair, not only its first.
TEST(Surrogates, ScrapSmallWrapsTheWholePair) {
    DecorationSettings s = OldFormat(QString::fromUcs4(U"a\U0001F600"));
    StyleNames::StoreColorStyle(s, QString());
    s.shape = SizeShape::Scrap;
    s.size = 1;
    EXPECT_EQ(Fragment(s), "<Font Size=1>a<SMALL>\xF0\x9F\x98\x80</SMALL></Font>");
}

// Each lone surrogate is a character of its own. The result is compared as a QString so the lone
// units are matched exactly, without passing through the std::string that Fragment returns.
TEST(Surrogates, UnpairedSurrogateIsACharacterOfItsOwn) {
    HtmlGenerator generator;
    DecorationSettings s = OldFormat(QString());
    s.text = QString(QChar(0xD800)) + QLatin1Char('a') + QChar(0xDC00);
    StyleNames::StoreColorStyle(s, QString());
    s.shape = SizeShape::FallRight;
    s.size = 7;
    ASSERT_TRUE(generator.Build(s));
    const QString expected = QStringLiteral("<Font Size=6>") + QChar(0xD800) +
                             QStringLiteral("<Font Size=5>a<Font Size=4>") + QChar(0xDC00) +
                             QStringLiteral("</Font>");
    EXPECT_EQ(generator.Fragment(), expected);
}

}  // namespace
}  // namespace glimtex
