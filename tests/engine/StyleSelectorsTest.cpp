/*
 * Tests the main form's style selectors and the helpers behind them. Each test sets a combo's text
 * through Form(), applies it, and then reads Controls() to check which controls show, how the
 * swatches and the gradation strip are painted, and how the seven preview letters are sized.
 * Colours go into Settings() as triples and come back from the controls as packed PaintedColor
 * values, with the first component in the low byte. GradationStripColors, StripRectangleSpan and
 * ShapePreviewLetters are also tested on their own. The last form test checks that the form lays
 * out exactly what ShapePreviewLetters returns.
 */
#include "app/ProgramFixture.h"
#include "core/StyleNames.h"
#include "engine/ColorMapStrip.h"
#include "engine/ShapePreview.h"

namespace glimtex::testing {
namespace {

// Repeats v in the three low bytes, so Gray(250) is 0xFAFAFA, the packed form of {250, 250, 250};
// v must stay at or below 255, or the copies overlap.
uint32_t Gray(uint32_t v) { return v | (v << 8) | (v << 16); }

// The window is loaded first, so the colours set in a test are not reset by the load.
class StyleSelectors : public ProgramFixture {
  protected:
    void SetUp() override { Main(); }
};

// Each background text shows at most one of the picture and the colour swatch, and the third text
// shows neither; applying again switches them back.
TEST_F(StyleSelectors, BackStyleShowsItsControls) {
    Main().Form().SetBackgroundStyleText(QStringLiteral("画像"));
    Main().Form().ApplyBackgroundStyle();
    EXPECT_TRUE(Main().Controls().BackPictureVisible);
    EXPECT_FALSE(Main().Controls().BackColorBox.visible);
    Main().Form().SetBackgroundStyleText(QStringLiteral("単色"));
    Main().Form().ApplyBackgroundStyle();
    EXPECT_FALSE(Main().Controls().BackPictureVisible);
    EXPECT_TRUE(Main().Controls().BackColorBox.visible);
    Main().Form().SetBackgroundStyleText(QStringLiteral("なし"));
    Main().Form().ApplyBackgroundStyle();
    EXPECT_FALSE(Main().Controls().BackPictureVisible);
    EXPECT_FALSE(Main().Controls().BackColorBox.visible);
}

TEST_F(StyleSelectors, TextOutsideTheListFallsBackToTheFirstEntry) {
    // A trailing space is enough to miss the list: applying sets the combo back to its first entry
    // and acts on that entry, so the picture stays hidden.
    Main().Form().SetBackgroundStyleText(QStringLiteral("画像 "));  // not an exact entry
    Main().Form().ApplyBackgroundStyle();
    EXPECT_EQ(Main().Controls().BackStyleCombo.Text(), QStringLiteral("なし"));
    EXPECT_FALSE(Main().Controls().BackPictureVisible);

    Main().Form().SetLinkStyleText(QStringLiteral("link"));
    Main().Form().ApplyLinkStyle();
    EXPECT_EQ(Main().Controls().LinkStyleCombo.Text(), QStringLiteral("なし"));
    EXPECT_FALSE(Main().Controls().LinkDataVisible);

    // An empty shape text takes the same fallback, to the first shape.
    Main().Form().SetShapeText(QString());
    Main().Form().ApplyShape();
    EXPECT_EQ(Main().Controls().MojiShapeCombo.Text(), QStringLiteral("標準"));
}

TEST_F(StyleSelectors, LinkStyleShowsTheTarget) {
    Main().Form().SetLinkStyleText(QStringLiteral("リンク設定"));
    Main().Form().ApplyLinkStyle();
    EXPECT_TRUE(Main().Controls().LinkDataVisible);
    Main().Form().SetLinkStyleText(QStringLiteral("なし"));
    Main().Form().ApplyLinkStyle();
    EXPECT_FALSE(Main().Controls().LinkDataVisible);
}

// Gradation is applied first so that the second swatch and the change button are showing; the
// unknown text must then hide them again, as the single-colour entry does.
TEST_F(StyleSelectors, UnknownColorStyleEndsInTheSingleColorLook) {
    Settings().colors[0] = {255, 0, 0};
    Main().Form().SetColorStyleText(QStringLiteral("グラデーション"));
    Main().Form().ApplyColorStyle();
    Main().Form().SetColorStyleText(QStringLiteral("虹色"));
    Main().Form().ApplyColorStyle();
    const FormControls& c = Main().Controls();
    EXPECT_EQ(c.ColorStyleCombo.Text(), QStringLiteral("単色"));
    EXPECT_FALSE(c.ColorBox[1].visible);
    EXPECT_FALSE(c.ChangeButtonVisible);
}

TEST_F(StyleSelectors, SingleColorPaintsTheWholeStripInTheFirstColor) {
    Settings().colors[0] = {0, 0, 0};
    Settings().colors[1] = {255, 255, 255};
    // The strip is first painted as a black-to-white gradation, so the check below shows that
    // switching back repaints every rectangle and clears the second swatch, rather than leaving
    // the old colours.
    Main().Form().SetColorStyleText(QStringLiteral("グラデーション"));
    Main().Form().ApplyColorStyle();
    Settings().colors[0] = {0x12, 0x34, 0x56};
    Main().Form().SetColorStyleText(QStringLiteral("単色"));
    Main().Form().ApplyColorStyle();
    const FormControls& c = Main().Controls();
    // {0x12, 0x34, 0x56} packs with its first component lowest, giving 0x563412.
    EXPECT_EQ(c.ColorBox[0].color, PaintedColor{0x563412});
    EXPECT_EQ(c.ColorBox[1].color, std::nullopt);
    for (const PaintedColor& rect : c.ColorMap) EXPECT_EQ(rect, PaintedColor{0x563412});
}

TEST_F(StyleSelectors, GradationShowsTheSecondSwatchAndTheStrip) {
    Settings().colors[0] = {0, 0, 0};
    Settings().colors[1] = {255, 255, 255};
    Main().Form().SetColorStyleText(QStringLiteral("グラデーション"));
    Main().Form().ApplyColorStyle();
    const FormControls& c = Main().Controls();
    EXPECT_TRUE(c.ColorBox[1].visible);
    EXPECT_TRUE(c.ChangeButtonVisible);
    EXPECT_EQ(c.ColorBox[1].color, PaintedColor{0xFFFFFF});
    // Rectangles 0 and 1 both show the start colour, and rectangle i shows step i−1 of 100.
    // Rectangle 99 is 98 × 2.55 = 249.9, which rounds to 250. Rectangle 100 is 99 × 2.55 = 252.45,
    // which rounds to 252, so it stops short of the end colour.
    EXPECT_EQ(c.ColorMap[0], PaintedColor{0});
    EXPECT_EQ(c.ColorMap[1], PaintedColor{0});
    EXPECT_EQ(c.ColorMap[99], PaintedColor{Gray(250)});  // 98/100 of 255 is 249.9
    EXPECT_EQ(c.ColorMap[100], PaintedColor{Gray(252)});
}

TEST_F(StyleSelectors, SwapExchangesColorsAndRedrawsTheStrip) {
    Settings().colors[0] = {0, 0, 0};
    Settings().colors[1] = {255, 255, 255};
    Main().Form().SetColorStyleText(QStringLiteral("グラデーション"));
    Main().Form().ApplyColorStyle();
    // Swapping exchanges the two settings and repaints both swatches and the strip in a single
    // call, with no new apply needed.
    Main().Form().SwapColors();
    EXPECT_EQ(Settings().colors[0], (ColorTriple{255, 255, 255}));
    EXPECT_EQ(Settings().colors[1], (ColorTriple{0, 0, 0}));
    const FormControls& c = Main().Controls();
    EXPECT_EQ(c.ColorBox[0].color, PaintedColor{0xFFFFFF});
    EXPECT_EQ(c.ColorBox[1].color, PaintedColor{0});
    EXPECT_EQ(c.ColorMap[0], PaintedColor{0xFFFFFF});
    EXPECT_EQ(c.ColorMap[1], PaintedColor{0xFFFFFF});
    EXPECT_EQ(c.ColorMap[99], PaintedColor{Gray(5)});  // 255 - 249.9
}

TEST_F(StyleSelectors, OutOfRangeComponentsAreKeptButShownClamped) {
    // Out-of-range components are clamped only for painting: 300 becomes 255 and −5 becomes 0, so
    // {255, 0, 128} packs to 0x8000FF, while the settings keep the values as given.
    Settings().colors[0] = {300, -5, 128};
    Main().Form().ApplyColorStyle();
    EXPECT_EQ(Settings().colors[0], (ColorTriple{300, -5, 128}));
    EXPECT_EQ(Main().Controls().ColorBox[0].color, PaintedColor{0x8000FF});
}

TEST_F(StyleSelectors, OptionButtonsAreExclusive) {
    Main().Form().ChoosePosition(1);
    EXPECT_EQ(Settings().position, Position::Superscript);
    EXPECT_EQ(Main().Controls().OptionGroup, (std::array<bool, 3>{false, true, false}));
    Main().Form().ChoosePosition(2);
    EXPECT_EQ(Settings().position, Position::Subscript);
    EXPECT_EQ(Main().Controls().OptionGroup, (std::array<bool, 3>{false, false, true}));
    // An index past the last of the three buttons leaves the position as it was.
    Main().Form().ChoosePosition(3);
    EXPECT_EQ(Settings().position, Position::Subscript);
}

// The lens letters must be fully undone by the standard shape, so each of the seven returns to
// {28, 1200}.
TEST_F(StyleSelectors, LensThenStandardReturnsAllLetters) {
    Main().Form().SetShapeText(QStringLiteral("レンズ"));
    Main().Form().ApplyShape();
    std::array<int, 7> sizes{};
    for (size_t i = 0; i < 7; ++i) sizes[i] = Main().Controls().TestLabel[i].fontSize;
    EXPECT_EQ(sizes, (std::array<int, 7>{28, 26, 24, 22, 24, 26, 28}));
    Main().Form().SetShapeText(QStringLiteral("標準"));
    Main().Form().ApplyShape();
    for (const PreviewLetter& letter : Main().Controls().TestLabel) {
        EXPECT_EQ(letter, (PreviewLetter{28, 1200}));
    }
}

TEST(GradationStrip, FirstTwoRectanglesShowTheStartColor) {
    // Rectangle 51 is step 50 of 100: 10 + 190/2 = 105, 20 + 80/2 = 60 and 30 − 30/2 = 15.
    const auto colors = GradationStripColors({10, 20, 30}, {200, 100, 0});
    EXPECT_EQ(colors[0], (ColorTriple{10, 20, 30}));
    EXPECT_EQ(colors[1], (ColorTriple{10, 20, 30}));
    EXPECT_EQ(colors[51], (ColorTriple{105, 60, 15}));  // half way
}

TEST(GradationStrip, HalvesRoundToTheEvenNeighbour) {
    // 0 to 50: step k lies at k/2, exactly a half for odd k.
    const auto colors = GradationStripColors({0, 0, 0}, {50, 50, 50});
    EXPECT_EQ(colors[2][0], 0);  // 0.5
    EXPECT_EQ(colors[4][0], 2);  // 1.5
    // 1.5 and 2.5 both give 2, so ties go to the even neighbour rather than always up.
    EXPECT_EQ(colors[6][0], 2);  // 2.5
    EXPECT_EQ(colors[8][0], 4);  // 3.5
}

TEST(GradationStrip, ExtremeComponentsStayInRange) {
    // The two ends are 65535 apart, more than one 16-bit value can hold. Rectangle 100 is step 99:
    // −32768 + 0.99 × 65535 ≈ 32111.7, which must land near the end and not wrap.
    const auto colors = GradationStripColors({-32768, 32767, 0}, {32767, -32768, 0});
    EXPECT_EQ(colors[0], (ColorTriple{-32768, 32767, 0}));
    EXPECT_GT(colors[100][0], 32000);
    EXPECT_LT(colors[100][1], -32000);
}

TEST(GradationStrip, RectangleSpansAreHundredthsOfTheWidth) {
    // Each rectangle is a hundredth of the width: 3465 / 100 = 34.65. Index 100 begins at the
    // right edge itself.
    const StripSpan first = StripRectangleSpan(0, 3465.0f);
    EXPECT_FLOAT_EQ(first.left, 0.0f);
    EXPECT_FLOAT_EQ(first.right, 34.65f);
    const StripSpan beyond = StripRectangleSpan(100, 3465.0f);
    EXPECT_FLOAT_EQ(beyond.left, 3465.0f);  // starts at the right edge
}

// Pairs a shape name in UTF-8 with the seven letters it must produce.
struct ShapeCase {
    const char* shape;
    std::array<PreviewLetter, 7> letters;
};

class ShapeLetters : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeLetters, MatchTheTable) {
    const auto letters =
        ShapePreviewLetters(StyleNames::ShapeNamed(QString::fromUtf8(GetParam().shape)));
    // ASSERT stops the test before the optional is dereferenced when it is empty.
    ASSERT_TRUE(letters.has_value());
    EXPECT_EQ(*letters, GetParam().letters);
}

INSTANTIATE_TEST_SUITE_P(
    AllShapes, ShapeLetters,
    ::testing::Values(
        ShapeCase{
            "標準",
            {{{28, 1200}, {28, 1200}, {28, 1200}, {28, 1200}, {28, 1200}, {28, 1200}, {28, 1200}}}},
        ShapeCase{
            "右下がり",
            {{{28, 1200}, {26, 1250}, {24, 1300}, {22, 1320}, {20, 1370}, {18, 1380}, {16, 1430}}}},
        ShapeCase{
            "左下がり",
            {{{16, 1370}, {18, 1320}, {20, 1270}, {22, 1250}, {24, 1200}, {26, 1190}, {28, 1140}}}},
        ShapeCase{
            "レンズ",
            {{{28, 1200}, {26, 1250}, {24, 1300}, {22, 1350}, {24, 1300}, {26, 1250}, {28, 1200}}}},
        ShapeCase{"スクラップ",
                  {{{28, 1200},
                    {22, 1350},
                    {28, 1200},
                    {22, 1350},
                    {28, 1200},
                    {22, 1350},
                    {28, 1200}}}}));

TEST(ShapeLettersOther, UnknownShapeHasNoLayout) {
    // Unlike the form, which falls back to its first shape, the free function gives no layout for
    // a near miss or for empty text.
    EXPECT_FALSE(ShapePreviewLetters(StyleNames::ShapeNamed(QStringLiteral("標準 "))).has_value());
    EXPECT_FALSE(ShapePreviewLetters(StyleNames::ShapeNamed(QString())).has_value());
}

TEST_F(StyleSelectors, SelectorLaysOutTheChosenShape) {
    Main().Form().SetShapeText(QStringLiteral("右下がり"));
    Main().Form().ApplyShape();
    EXPECT_EQ(Main().Controls().TestLabel,
              *ShapePreviewLetters(StyleNames::ShapeNamed(QStringLiteral("右下がり"))));
}

}  // namespace
}  // namespace glimtex::testing
