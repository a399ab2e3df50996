/*
 * Runs whole macros through the interpreter and checks what they generate: the collection, the
 * output and confirmation windows, beeps and notices. Most macros and their expected collections
 * come from the golden case file, looked up by their Japanese case names. CollectionOf is handed
 * the collection the program left and returns the one the case expects, which the test compares
 * with the left one. Other tests build short statement lists inline to check a refused run,
 * addresses left out of a fragment, a size text that cannot be captured, the output format
 * statement and how "//" is treated when macro bytes are applied.
 */
#include "InterpreterFixture.h"
#include "app/ConfirmationBoardState.h"
#include "app/OutputWindowState.h"
#include "engine/Startup.h"
#include "html/Collection.h"
#include "macro/Cp932.h"
#include "support/GoldenCases.h"

namespace glimtex::testing {
namespace {

// The macros of tests/data/macro-cases.txt and the collections they leave.
GoldenCases& Cases() {
    // A function-local static, so the case file is read once on first use and shared by every test
    // in this file.
    static GoldenCases cases(QStringLiteral(GLIMTEX_TEST_DATA_DIR "/macro-cases.txt"));
    return cases;
}
QStringList MacroOf(const char* name) {
    return Cases().Lines(QString::fromUtf8(name), QStringLiteral("macro"));
}
// The collection the case expects, given the one the program left.
QString CollectionOf(const char* name, const QString& left) {
    return Cases().ExpectCollection(QString::fromUtf8(name), QStringLiteral("html"), left);
}

// "AB", size 5, scrap shape, a gradation from black to white.
const char* const kCreateAB = "作成: AB、大きさ5、スクラップ、黒から白へ";

TEST_F(InterpreterTest, CreateDataCapturesGeneratesAndShowsTheOutput) {
    Run(MacroOf(kCreateAB));
    const QString fragmentAB = CollectionOf(kCreateAB, Collected());
    EXPECT_EQ(Collected(), fragmentAB);
    EXPECT_EQ(Settings().size, 5);
    // A successful create leaves no confirmation board, and the output window shows the same text
    // as the collection.
    EXPECT_EQ(program_.Find<ConfirmationBoardState>(), nullptr);
    ASSERT_NE(program_.Find<OutputWindowState>(), nullptr);
    EXPECT_EQ(program_.Find<OutputWindowState>()->Text(), fragmentAB);
    EXPECT_TRUE(feedback_.notices.isEmpty());
}

TEST_F(InterpreterTest, CreateDataStartsANewCollection) {
    const char* name = "作成し直し: 前の集まりを捨てる";
    const QString seeded = Seed(QStringLiteral("<old>"));
    Run(MacroOf(name));
    EXPECT_EQ(Collected(), CollectionOf(name, Collected()));
}

TEST_F(InterpreterTest, PlusCreateDocksAfterWhatWasCollected) {
    const char* name = "作成のあとにドッキング";
    Run(MacroOf(name));
    EXPECT_EQ(Collected(), CollectionOf(name, Collected()));
}

TEST_F(InterpreterTest, PlusCreateAsTheFirstRunHasNoLeadingLineBreak) {
    const char* name = "最初からドッキング";
    Run(MacroOf(name));
    EXPECT_EQ(Collected(), CollectionOf(name, Collected()));
}

TEST_F(InterpreterTest, AGradationTakesSixteenStopsAndEachRunItsFormat) {
    const char* name = "十六の色まで: 十七番目は鳴る、CSSとBBCodeで、phpBBの大きさも";
    Run(MacroOf(name));
    EXPECT_EQ(Collected(), CollectionOf(name, Collected()));
    // The seventeenth stop and the unknown space beep; so does each BBCode docking onto
    // the CSS collection, which goes on with a notice rather than a question.
    EXPECT_EQ(feedback_.beeps, 4);
    EXPECT_TRUE(feedback_.questions.isEmpty());
    ASSERT_EQ(feedback_.notices.size(), 2);
    EXPECT_EQ(feedback_.notices[0].text,
              QStringLiteral(
                  "出力形式が違います（これまで: CSS、今回: BBCode）。このままドッキングしました"));
}

TEST_F(InterpreterTest, RefusedRunShowsItsNoticeAndTheMacroGoesOn) {
    // The last statement shows that a refused run does not end the macro: its text still reaches
    // the settings.
    Run({QStringLiteral("Set.MainString = \"AB\""),
         QStringLiteral("Set.StringShape = \"右下がり\""), QStringLiteral("Object.PlusCreate"),
         QStringLiteral("Set.MainString = \"after\"")});
    ASSERT_EQ(feedback_.notices.size(), 1);
    EXPECT_EQ(feedback_.notices[0].title, QStringLiteral("お知らせ"));
    EXPECT_EQ(feedback_.notices[0].text, kRefusalMessage);
    EXPECT_NE(program_.Find<ConfirmationBoardState>(), nullptr);  // stays open
    EXPECT_EQ(program_.Find<OutputWindowState>(), nullptr);
    EXPECT_TRUE(Collected().isEmpty());
    EXPECT_EQ(Settings().text, QStringLiteral("after"));
}

// A link or a picture that could run script in the reader's page is left out: the
// fragment is made without it, with the beep and one notice that names it.
TEST_F(InterpreterTest, AnAddressThatCouldRunScriptIsLeftOutWithABeepAndANotice) {
    Run({QStringLiteral("Set.MainString = \"x\""), QStringLiteral("Set.LinkStyle = \"リンク設定\""),
         QStringLiteral("Set.LinkData = \"javascript:alert(1)\""),
         QStringLiteral("Set.BackStyle = \"画像\""),
         QStringLiteral("Set.BackPicture = \"back.gif\""), QStringLiteral("Object.CreateData"),
         QStringLiteral("Set.LinkData = \"index.html\""),
         QStringLiteral("Set.BackPicture = \" DATA:image/png,x\""),
         QStringLiteral("Object.PlusCreate")});
    // The first fragment keeps the background picture but drops the link; the second, docked after
    // a CRLF, keeps the relative link but drops the data picture, which its leading space and
    // capital letters did not get through.
    EXPECT_EQ(Collected(),
              QStringLiteral("<TABLE style=\"background-image:url('back.gif')\"><TR><TD>"
                             "<Font Color=#000000>x</Font>"
                             "</TD></TR></TABLE>\r\n"
                             "<a href=\"index.html\"><Font Color=#000000>x</Font></a>"));
    // One beep for each address left out, and one notice for each fragment.
    EXPECT_EQ(feedback_.beeps, 2);
    ASSERT_EQ(feedback_.notices.size(), 2);
    EXPECT_EQ(feedback_.notices[0].text,
              QStringLiteral("次の指定はページで安全に使えないため、外して作成しました\n"
                             "リンク先 「javascript:alert(1)」\n"
                             "使えるアドレスは http:、https:、mailto:、tel: で始まるものと"
                             "相対アドレスです"));
    EXPECT_TRUE(
        feedback_.notices[1].text.contains(QStringLiteral("背景画像 「 DATA:image/png,x」")));
    EXPECT_NE(program_.Find<OutputWindowState>(), nullptr);
}

TEST_F(InterpreterTest, SizeTextThatCannotBeCapturedStopsTheStatement) {
    const QString seeded = Seed(QStringLiteral("<kept>"));
    // The size text is set on the form directly, outside the interpreter, so Object.CreateData
    // meets a capture that fails.
    Window().Form().SetSizeText(QStringLiteral("large"));
    Run(QStringLiteral("Object.CreateData"));
    ASSERT_EQ(feedback_.notices.size(), 1);
    EXPECT_EQ(feedback_.notices[0].text, kSizeTextMessage);
    // When the capture fails the earlier collection stays as it was and no confirmation board
    // opens.
    EXPECT_EQ(Collected(), seeded);
    EXPECT_EQ(program_.Find<ConfirmationBoardState>(), nullptr);
}

TEST_F(InterpreterTest, OutputFormatChoosesTheBytesOfTheNextRunsAndOutlastsAReset) {
    const char* legacy = "旧形式を選んでリセットして作成";
    Run(MacroOf(legacy));
    // The legacy format stays in place across the reset inside the first macro.
    EXPECT_EQ(Settings().format, FragmentFormat::Legacy);
    EXPECT_EQ(Collected(), CollectionOf(legacy, Collected()));
    const char* html = "HTMLに戻して作成";
    Run(MacroOf(html));
    EXPECT_EQ(Collected(), CollectionOf(html, Collected()));
    EXPECT_EQ(feedback_.beeps, 0);
}

TEST_F(InterpreterTest, OutputFormatOtherThanTheTwoTextsBeepsAndChangesNothing) {
    // Only the first text is accepted; the lower-case html and the bracketed text each beep and
    // leave the format at Legacy.
    Run({QStringLiteral("Set.OutputFormat = \"旧形式\""),
         QStringLiteral("Set.OutputFormat = \"html\""),
         QStringLiteral("Set.OutputFormat = \"HTML（旧形式）\"")});
    EXPECT_EQ(feedback_.beeps, 2);
    EXPECT_EQ(Settings().format, FragmentFormat::Legacy);
    Run(QStringLiteral("Set.OutputFormat = \"\""));
    EXPECT_EQ(feedback_.beeps, 3);  // the empty text's one beep
}

TEST_F(InterpreterTest, AFormatPinnedForTheRunOutranksTheStatement) {
    // A format pinned on the engine wins over Set.OutputFormat, so the statement leaves the
    // setting at Legacy.
    program_.Engine().PinOutputFormat(FragmentFormat::Legacy);
    Run(QStringLiteral("Set.OutputFormat = \"HTML\""));
    EXPECT_EQ(Settings().format, FragmentFormat::Legacy);
}

// A "//" inside a statement's quotes is part of the text (a web address keeps it);
// after the closing quote or in an unquoted part it still starts a comment.
TEST_F(InterpreterTest, AppliedMacrosKeepADoubleSlashOnlyInsideQuotes) {
    for (const char* name : {"前処理: https の宛先は残り、閉じた引用の後ろの // は注釈",
                             "前処理: 文字列の中の // は文字、引用の外は注釈",
                             "前処理: 引用のない部分の // は行を切る"}) {
        SCOPED_TRACE(name);
        // ApplyMacroBytes takes the macro as bytes, so the case lines are joined with CRLF and
        // encoded as Cp932 first. All three cases run on the same program in turn, each checked
        // against the collection it leaves.
        ASSERT_TRUE(ApplyMacroBytes(program_.Engine(),
                                    Cp932::Encode(MacroOf(name).join(QStringLiteral("\r\n")))));
        EXPECT_EQ(Collected(), CollectionOf(name, Collected()));
    }
    EXPECT_EQ(feedback_.beeps, 0);
    EXPECT_TRUE(feedback_.notices.isEmpty());
    EXPECT_TRUE(feedback_.questions.isEmpty());  // Object.NewDataCreate never asks
}

}  // namespace
}  // namespace glimtex::testing
