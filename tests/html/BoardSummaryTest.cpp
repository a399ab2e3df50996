/*
 * Checks the lines BoardSummary prints (each a text and a red flag) against the golden cases of
 * the board-summaries file, and against direct expectations for settings built by hand. Board
 * loads a named case, builds its summary through BoardLines, and turns both the printed and
 * expected lines into std::string vectors so one EXPECT_EQ compares them line by line. The
 * hand-built tests start from PlainSettings, change one or two fields, then look for exact lines
 * with Contains or count the lines. A shape without a size adds one red error line at the end,
 * which makes the plain list of 28 lines grow to 29.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GeneratorTestSettings.h"
#include "core/StyleNames.h"
#include "html/BoardSummary.h"
#include "support/BoardLines.h"
#include "support/GoldenCases.h"

namespace glimtex {
namespace {

using testing::PlainSettings;

// Matches the whole text and only a line that is not red, so a red line with the same words is not
// found.
bool Contains(const QList<SummaryLine>& lines, const char* text) {
    return lines.contains(SummaryLine{QString::fromUtf8(text), false});
}

// The board's lines for a case of tests/data/board-summaries.txt, as printed and as
// the case expects them.
struct BoardCase {
    // Held as std::string so that EXPECT_EQ on two vectors prints each differing line in readable
    // form.
    std::vector<std::string> printed;
    std::vector<std::string> expected;
};

// A case whose "run:" is "ドッキング" is printed for a docking; the case's "closing:"
// is the end of the sentence under the summary, compared as one more line.
BoardCase Board(const QString& name) {
    // Docking is true only when the case has a "run" key equal to "ドッキング"; a case without that key
    // is summarised as not docking.
    testing::GoldenCases golden(testing::kBoardCasesPath);
    const testing::SettingsCase& c = golden.Case(name);
    const auto run = c.expected.find(QStringLiteral("run"));
    const bool docking = run != c.expected.end() && run->second == QStringLiteral("ドッキング");
    const QStringList printed = testing::BoardLines(BoardSummary(c.settings, docking));
    const QStringList expected = golden.ExpectLines(name, QStringLiteral("board"), printed);
    BoardCase lines;
    for (const QString& line : printed) lines.printed.push_back(line.toStdString());
    for (const QString& line : expected) lines.expected.push_back(line.toStdString());
    // The closing words are appended to both vectors, so the same single EXPECT_EQ in each test
    // also covers them.
    if (c.expected.contains(QStringLiteral("closing"))) {
        const QString closing = BoardClosingWords(c.settings.format);
        lines.printed.push_back(closing.toStdString());
        lines.expected.push_back(
            golden.Expect(name, QStringLiteral("closing"), closing).toStdString());
    }
    return lines;
}

TEST(BoardSummary, PlainSettingsLineByLine) {
    const BoardCase board = Board(QStringLiteral("標準の設定"));  // "Test", plain
    EXPECT_EQ(board.printed, board.expected);
    // The plain summary, built with no docking argument, must not have a single red line.
    for (const SummaryLine& line : BoardSummary(PlainSettings(QStringLiteral("Test")))) {
        EXPECT_FALSE(line.red);
    }
}

TEST(BoardSummary, EveryOptionalLine) {
    const BoardCase board = Board(QStringLiteral("省略できる行のすべて"));
    EXPECT_EQ(board.printed, board.expected);
}

TEST(BoardSummary, EveryStopTheSpaceAndWhatBbcodeLeavesOut) {
    const BoardCase board = Board(QStringLiteral("四つの色をOKLabで、BBCodeに"));
    EXPECT_EQ(board.printed, board.expected);
}

TEST(BoardSummary, ADockingSaysSoAndBbcodeIsWhatIsMade) {
    const BoardCase board = Board(QStringLiteral("ドッキング、BBCodeで"));
    EXPECT_EQ(board.printed, board.expected);
}

TEST(BoardSummary, SizeAndSuperscript) {
    DecorationSettings s = PlainSettings(QString());
    s.size = 5;
    s.position = Position::Superscript;
    const QList<SummaryLine> lines = BoardSummary(s);
    EXPECT_TRUE(Contains(lines, "　　→文字サイズ 5"));
    EXPECT_TRUE(Contains(lines, "　　　　>上付文字"));
    EXPECT_TRUE(Contains(lines, "　　→"));  // the empty text
}

TEST(BoardSummary, PictureBackgroundAndEmptyLink) {
    // The background and link parts, the last ten lines.
    const BoardCase board = Board(QStringLiteral("画像の背景と空のリンク"));
    // Both guards keep end() - 10 from reaching before begin() when a list has fewer than ten
    // lines.
    ASSERT_GE(board.printed.size(), 10u);
    ASSERT_GE(board.expected.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(board.printed.end() - 10, board.printed.end()),
              std::vector<std::string>(board.expected.end() - 10, board.expected.end()));
}

TEST(BoardSummary, OtherStylesShowOnlyTheirText) {
    DecorationSettings s = PlainSettings(QStringLiteral("a"));
    StyleNames::StoreColorStyle(s, QStringLiteral("虹色"));
    StyleNames::StoreBackground(s, QStringLiteral("模様"));
    s.link = LinkStyle::None;
    const QList<SummaryLine> lines = BoardSummary(s);
    EXPECT_TRUE(Contains(lines, "　　　　>虹色"));
    EXPECT_TRUE(Contains(lines, "　　　　>A色 RGB(0, 0, 0)"));
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const SummaryLine& l) {
        return l.text.contains(QStringLiteral("B色"));
    }));
    EXPECT_TRUE(Contains(lines, "　　　　>模様"));
    EXPECT_FALSE(Contains(lines, "　　→背景色"));
    EXPECT_FALSE(Contains(lines, "　　→背景画像ファイル"));
    EXPECT_TRUE(Contains(lines, "　　→なし"));
}

TEST(BoardSummary, ShapeWithoutSizeEndsWithTheRedError) {
    DecorationSettings s = PlainSettings(QStringLiteral("a"));
    s.shape = SizeShape::FallRight;
    const QList<SummaryLine> lines = BoardSummary(s);
    // The 28 lines of the plain summary plus the red error as the 29th; the loop checks that every
    // earlier line stays not red.
    ASSERT_EQ(lines.size(), 29);
    EXPECT_EQ(lines.last(), (SummaryLine{QStringLiteral("文字サイズの未設定によるエラー"), true}));
    for (qsizetype k = 0; k + 1 < lines.size(); ++k) EXPECT_FALSE(lines[k].red);
}

TEST(BoardSummary, SuperscriptStillShowsTheError) {
    DecorationSettings s = PlainSettings(QStringLiteral("a"));
    // The Scrap shape with no size still ends in the red error, even with the position set to
    // superscript.
    s.shape = SizeShape::Scrap;
    s.position = Position::Superscript;
    const QList<SummaryLine> lines = BoardSummary(s);
    EXPECT_TRUE(lines.last().red);
    EXPECT_EQ(lines.last().text, QStringLiteral("文字サイズの未設定によるエラー"));
}

TEST(BoardSummary, StandardShapeWithoutSizeHasNoError) {
    const QList<SummaryLine> lines = BoardSummary(PlainSettings(QStringLiteral("a")));
    // Same count as the plain summary, with no error line appended.
    EXPECT_EQ(lines.size(), 28);
    EXPECT_FALSE(lines.last().red);
}

}  // namespace
}  // namespace glimtex
