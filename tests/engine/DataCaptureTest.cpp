/*
 * Exercises the main form's capture, which copies control contents into the DecorationSettings the
 * program holds, and its reset and start-over paths. Through ProgramFixture, Main() gives the main
 * window state, Form() the form whose setters fill its controls, Settings() the shared settings,
 * and feedback records questions and notices. Capture returns false and leaves every setting as it
 * was when the size text cannot be converted, and ConvertSizeText is also tested directly on
 * parameterised cases. Reset puts controls and settings back to fixed defaults while the collected
 * output and the keep-on-top state survive it, and StartOver wraps Reset with a question and a
 * single undo.
 */
#include "app/ProgramFixture.h"
#include "core/StyleNames.h"

namespace glimtex::testing {
namespace {

using DataCapture = ProgramFixture;

TEST_F(DataCapture, CopiesEveryControlIntoTheSettings) {
    Main().Form().SetText(QStringLiteral("文字"));
    Main().Form().SetSizeText(QStringLiteral("3"));
    // The index picks the box: index 3 comes out as the fourth flag of Emphasis below.
    Main().Form().SetEmphasisChecked(3, true);
    Main().Form().SetColorStyleText(QStringLiteral("グラデーション"));
    Main().Form().SetShapeText(QStringLiteral("レンズ"));
    Main().Form().SetLinkAddressText(QStringLiteral("http://example.jp/"));
    Main().Form().SetLinkStyleText(QStringLiteral("リンク設定"));
    Main().Form().SetFaceText(QStringLiteral("ＭＳ 明朝"));
    Main().Form().SetBackgroundStyleText(QStringLiteral("画像"));
    Main().Form().SetBackgroundPictureText(QStringLiteral("back.gif"));
    // ASSERT so that a refused capture stops the test here instead of failing every field check
    // after it.
    ASSERT_TRUE(Main().Form().Capture());
    const DecorationSettings& s = Settings();
    EXPECT_EQ(s.text, QStringLiteral("文字"));
    EXPECT_EQ(s.size, 3);
    EXPECT_EQ(s.emphasis, (Emphasis{false, false, false, true}));
    EXPECT_EQ(s.colorStyle, ColorStyle::Gradation);
    EXPECT_EQ(s.shape, SizeShape::Lens);
    EXPECT_EQ(s.linkAddress, QStringLiteral("http://example.jp/"));
    EXPECT_EQ(s.link, LinkStyle::Address);
    EXPECT_EQ(s.face, QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(s.background, Background::Picture);
    EXPECT_EQ(s.backgroundPicture, QStringLiteral("back.gif"));
}

TEST_F(DataCapture, TypedComboTextIsCapturedAsItStands) {
    // Setting the combo text does not run the style selector, so the unknown text stays in the
    // combo and is captured through unknownColorStyle.
    Main().Form().SetColorStyleText(QStringLiteral("虹色"));
    ASSERT_TRUE(Main().Form().Capture());
    EXPECT_EQ(StyleNames::Of(Settings().colorStyle, Settings().unknownColorStyle),
              QStringLiteral("虹色"));
    EXPECT_EQ(Main().Controls().ColorStyleCombo.Text(), QStringLiteral("虹色"));  // no selector ran
}

TEST_F(DataCapture, LeavesColorsAndPositionAlone) {
    // Main() is called on its own first so the window is loaded before the colours are set;
    // loading it blackens the colours, which would hide whether Capture touches them.
    Main();
    Settings().colors[1] = {1, 2, 3};
    Settings().position = Position::Subscript;
    ASSERT_TRUE(Main().Form().Capture());
    EXPECT_EQ(Settings().colors[1], (ColorTriple{1, 2, 3}));
    EXPECT_EQ(Settings().position, Position::Subscript);
}

TEST_F(DataCapture, TypingUpdatesMainStringAtOnce) {
    // The text box writes through to Settings().text at once, without waiting for a capture as the
    // other controls do.
    Main().Form().SetText(QStringLiteral("abc"));
    EXPECT_EQ(Settings().text, QStringLiteral("abc"));
    EXPECT_EQ(Main().Controls().EditBox, QStringLiteral("abc"));
}

struct SizeCase {
    const char* text;
    int16_t size;
};

class SizeTextAccepted : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeTextAccepted, RoundsHalvesToEven) {
    const auto size = ConvertSizeText(QString::fromUtf8(GetParam().text));
    ASSERT_TRUE(size.has_value()) << GetParam().text;
    EXPECT_EQ(*size, GetParam().size);
}

// The ends of the 16-bit range pass when rounding lands inside it: 32767.4 gives 32767 and
// -32768.5 goes to the even -32768. Full-width spaces are trimmed like ASCII ones, and a leading
// plus sign is accepted.
INSTANTIATE_TEST_SUITE_P(Numbers, SizeTextAccepted,
                         ::testing::Values(SizeCase{"3", 3}, SizeCase{"2.5", 2}, SizeCase{"3.5", 4},
                                           SizeCase{"-2.5", -2}, SizeCase{" 7 ", 7},
                                           SizeCase{"　5　", 5}, SizeCase{"2.6", 3},
                                           SizeCase{"32767.4", 32767}, SizeCase{"-32768.5", -32768},
                                           SizeCase{"+4", 4}));

class SizeTextRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(SizeTextRefused, GivesNothing) {
    EXPECT_FALSE(ConvertSizeText(QString::fromUtf8(GetParam())).has_value()) << GetParam();
}

// 32767.5 is refused because half to even takes it to 32768; the rest are out of range, empty or
// blank, non-finite words, a thousands separator, trailing letters or hex.
INSTANTIATE_TEST_SUITE_P(NotSixteenBit, SizeTextRefused,
                         ::testing::Values("abc", "40000", "", " ", "32767.5", "-32769", "inf",
                                           "nan", "1,000", "3abc", "0x10"));

TEST_F(DataCapture, BadSizeTextCapturesNothing) {
    // The text is typed first and the setting overwritten afterwards, so a capture that copied
    // anything would turn old back into new.
    Main().Form().SetText(QStringLiteral("new"));
    Settings().text = QStringLiteral("old");
    Main().Form().SetShapeText(QStringLiteral("レンズ"));
    Main().Form().SetSizeText(QStringLiteral("abc"));
    EXPECT_FALSE(Main().Form().Capture());
    EXPECT_EQ(Settings().text, QStringLiteral("old"));
    // The shape typed before the bad size is not captured either: the whole capture is refused,
    // not just the size.
    EXPECT_TRUE(StyleNames::Of(Settings().shape, Settings().unknownShape).isEmpty());
    EXPECT_EQ(feedback.notices.size(), 0);  // the caller decides how to tell
}

using Reset = ProgramFixture;

// Every control and several settings are first moved off their defaults, so each check after Reset
// shows a value that Reset itself put back.
TEST_F(Reset, FromGradationBackToDefaults) {
    Settings().colors[0] = {255, 0, 0};
    Settings().colors[1] = {0, 0, 255};
    Settings().backgroundColor = {0, 255, 0};
    Main().Form().SetColorStyleText(QStringLiteral("グラデーション"));
    Main().Form().ApplyColorStyle();
    Main().Form().SetBackgroundStyleText(QStringLiteral("単色"));
    Main().Form().ApplyBackgroundStyle();
    Main().Form().PaintBackgroundSwatch(PackColor(Settings().backgroundColor));
    Main().Form().SetShapeText(QStringLiteral("スクラップ"));
    Main().Form().ApplyShape();
    Main().Form().SetLinkStyleText(QStringLiteral("リンク設定"));
    Main().Form().ApplyLinkStyle();
    Main().Form().SetLinkAddressText(QStringLiteral("x.html"));
    Main().Form().SetBackgroundPictureText(QStringLiteral("p.gif"));
    Main().Form().SetEmphasisChecked(0, true);
    Main().Form().SetSizeText(QStringLiteral("5"));
    Main().Form().SetFaceText(QStringLiteral("Arial"));
    Main().Form().AddFace(QStringLiteral("Arial"));
    Main().Form().ChoosePosition(2);
    Main().ShowPanel(2);
    // Seeding the collection lets the last check show that Reset keeps what was already collected.
    const QString seeded = Seed(QStringLiteral("<B>kept</B>"));

    Main().Form().Reset();

    const FormControls& c = Main().Controls();
    EXPECT_EQ(c.ColorStyleCombo.Text(), QStringLiteral("単色"));
    EXPECT_FALSE(c.ColorBox[1].visible);
    EXPECT_FALSE(c.ChangeButtonVisible);
    EXPECT_EQ(c.ColorBox[0].color, PaintedColor{0});
    EXPECT_EQ(c.BackColorBox.color, PaintedColor{0});
    for (const PaintedColor& rect : c.ColorMap) EXPECT_EQ(rect, PaintedColor{0});
    EXPECT_TRUE(c.EditBox.isEmpty());
    // The size text goes back to 0, the first position button is chosen and every emphasis box is
    // cleared.
    EXPECT_EQ(c.MojiSizeCombo.text, QStringLiteral("0"));
    EXPECT_EQ(c.OptionGroup, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(c.SpGroup_Check, (std::array<bool, 4>{}));
    EXPECT_EQ(c.TestLabel[1], (PreviewLetter{28, 1200}));
    EXPECT_FALSE(c.LinkDataVisible);
    EXPECT_FALSE(c.BackColorBox.visible);
    EXPECT_TRUE(c.LinkDataEdit.isEmpty());
    EXPECT_TRUE(c.BackPictureEdit.isEmpty());
    EXPECT_EQ(c.FontSelectCombo.text, QStringLiteral("NULL"));
    // Not reset: the font list, the visible panel.
    EXPECT_EQ(c.FontSelectCombo.items.size(), 2);
    EXPECT_EQ(Main().VisiblePanel(), 2);

    const DecorationSettings& s = Settings();
    EXPECT_TRUE(s.text.isEmpty());
    EXPECT_EQ(s.size, 0);
    EXPECT_EQ(s.position, Position::Normal);
    EXPECT_EQ(s.emphasis, (Emphasis{}));
    EXPECT_EQ(s.colorStyle, ColorStyle::Single);
    EXPECT_EQ(s.shape, SizeShape::Standard);
    EXPECT_EQ(s.background, Background::None);
    EXPECT_TRUE(s.backgroundPicture.isEmpty());
    EXPECT_EQ(s.link, LinkStyle::None);
    EXPECT_TRUE(s.linkAddress.isEmpty());
    EXPECT_EQ(s.face, QStringLiteral("NULL"));
    EXPECT_EQ(s.colors[0], (ColorTriple{0, 0, 0}));
    EXPECT_EQ(s.colors[1], (ColorTriple{0, 0, 0}));
    EXPECT_EQ(s.backgroundColor, (ColorTriple{0, 0, 0}));
    EXPECT_EQ(Collected(), seeded);
}

TEST_F(Reset, KeepsAlwaysOnTop) {
    Main().ToggleKeepOnTop();
    Main().Form().Reset();
    EXPECT_TRUE(Main().KeepsOnTop());
}

// "新規作成" from the menu: asked first when something would be lost, then undone once.
TEST_F(Reset, FromTheMenuAsksFirstAndIsUndoneOnce) {
    Main().Form().SetText(QStringLiteral("文字"));
    Main().Form().SetColorStyleText(QStringLiteral("グラデーション"));
    Main().Form().ApplyColorStyle();
    Main().Form().StoreColor(1, {0, 0, 255});
    Main().Form().SetSizeText(QStringLiteral("5"));
    // Inputs() snapshots the controls before the start-over so the undo can be compared with them
    // exactly.
    const FormInputs before = Main().Form().Inputs();
    // Before any start-over there is nothing to undo.
    EXPECT_FALSE(Main().CanUndoStartOver());

    // The typed text and the gradation count as something that would be lost, so one question is
    // asked; the fixture's default answer lets the start-over go ahead.
    EXPECT_TRUE(Main().StartOver());
    ASSERT_EQ(feedback.questions.size(), 1);
    EXPECT_EQ(feedback.questions[0].title, QStringLiteral("お知らせ"));
    EXPECT_EQ(feedback.questions[0].text, kStartOverQuestion);
    EXPECT_TRUE(Main().Controls().EditBox.isEmpty());
    EXPECT_TRUE(Main().CanUndoStartOver());

    Main().UndoStartOver();
    EXPECT_EQ(Main().Controls(), before.controls);
    EXPECT_EQ(Settings().text, QStringLiteral("文字"));
    EXPECT_EQ(Settings().colors[1], (ColorTriple{0, 0, 255}));
    EXPECT_FALSE(Main().CanUndoStartOver());
    Main().Form().SetText(QStringLiteral("次"));
    // A second undo does nothing, so the text typed after the first undo is still there.
    Main().UndoStartOver();  // once only
    EXPECT_EQ(Main().Controls().EditBox, QStringLiteral("次"));
}

TEST_F(Reset, FromTheMenuAnsweredNoChangesNothing) {
    Main().Form().SetText(QStringLiteral("文字"));
    const FormInputs before = Main().Form().Inputs();
    feedback.answer = false;
    // Answering no makes StartOver return false, keeps every control and leaves nothing to undo.
    EXPECT_FALSE(Main().StartOver());
    EXPECT_EQ(Main().Controls(), before.controls);
    EXPECT_FALSE(Main().CanUndoStartOver());
}

TEST_F(Reset, FromTheMenuWithNothingToLoseDoesNotAsk) {
    // Right after a Reset nothing would be lost, so StartOver goes ahead without asking.
    Main().Form().Reset();
    EXPECT_TRUE(Main().StartOver());
    EXPECT_TRUE(feedback.questions.isEmpty());
}

}  // namespace
}  // namespace glimtex::testing
