/*
 * Tests the confirmation board, the window that prints a summary of the captured settings and, on
 * Confirm, adds the current fragment to the collection and shows the whole collection in the
 * output window. Before each test the fixture captures the form with the text "Test", as a run
 * command would. The tests cover when the summary is loaded, what Cancel and refused runs leave
 * alone, and how a board closed by its own run or by the program is deleted.
 */
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "app/ProgramFixture.h"
#include "html/Collection.h"

namespace glimtex::testing {
namespace {

// Settings captured from the window as the run commands would leave them.
class ConfirmationBoard : public ProgramFixture {
  protected:
    void SetUp() override {
        Main().Form().SetText(QStringLiteral("Test"));
        ASSERT_TRUE(Main().Form().Capture());
    }
};

// A second Show of an open board emits shown again but returns the same object without reloading,
// so text changed in between is not among its lines.
TEST_F(ConfirmationBoard, ShowingLoadsAndPrintsTheSummaryOnce) {
    int shown = 0;
    QObject::connect(program.get(), &Program::shown, [&](WindowKind kind) {
        shown += kind == KindOf<ConfirmationBoardState> ? 1 : 0;
    });
    ConfirmationBoardState& board = program->Show<ConfirmationBoardState>();
    EXPECT_EQ(board.PrintedLines(), BoardSummary(Settings()));
    EXPECT_EQ(board.PrintedLines().first().text,
              QStringLiteral("　Glimtexは以下の情報を確保しました。"));

    Settings().text = QStringLiteral("changed");
    ConfirmationBoardState& again = program->Show<ConfirmationBoardState>();
    EXPECT_EQ(&again, &board);
    EXPECT_FALSE(board.PrintedLines().contains(SummaryLine{QStringLiteral("　　→changed")}));
    EXPECT_EQ(shown, 2);  // the second showing only brings it to the front
}

// Cancel closes the board, so the next Show builds a new summary that holds the changed text.
TEST_F(ConfirmationBoard, EachShowingAfterACloseLoadsAFreshSummary) {
    program->Show<ConfirmationBoardState>().Cancel();
    Settings().text = QStringLiteral("changed");
    EXPECT_TRUE(program->Show<ConfirmationBoardState>().PrintedLines().contains(
        SummaryLine{QStringLiteral("　　→changed")}));
}

TEST_F(ConfirmationBoard, CancelClosesWithoutGenerating) {
    int closed = 0;
    QObject::connect(program.get(), &Program::closed, [&](WindowKind kind) {
        closed += kind == KindOf<ConfirmationBoardState> ? 1 : 0;
    });
    // Seed puts "kept" into the collection beforehand; after Cancel the collection is exactly what
    // was seeded, and no output window has been opened.
    const QString seeded = Seed(QStringLiteral("kept"));
    program->Show<ConfirmationBoardState>().Cancel();
    EXPECT_EQ(program->Find<ConfirmationBoardState>(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Collected(), seeded);
    EXPECT_EQ(program->Find<OutputWindowState>(), nullptr);
}

// With this shape and position no character size is set: the last summary line is printed in red
// (the true flag), and Confirm is refused with kRefusalMessage, leaving the board open and the
// collection empty.
TEST_F(ConfirmationBoard, MissingSizeIsMarkedRedAndRefused) {
    Main().Form().SetShapeText(QStringLiteral("スクラップ"));
    Main().Form().ChoosePosition(1);
    ASSERT_TRUE(Main().Form().Capture());
    ConfirmationBoardState& board = program->Show<ConfirmationBoardState>();
    EXPECT_EQ(board.PrintedLines().last(),
              (SummaryLine{QStringLiteral("文字サイズの未設定によるエラー"), true}));
    board.Confirm();
    ASSERT_EQ(feedback.notices.size(), 1);
    EXPECT_EQ(feedback.notices[0].text, kRefusalMessage);
    EXPECT_EQ(program->Find<ConfirmationBoardState>(), &board);
    EXPECT_TRUE(Collected().isEmpty());
}

TEST_F(ConfirmationBoard, OverflowLeavesCollectionOutputAndBoardAlone) {
    const QString seeded = Seed(QStringLiteral("kept"));
    program->Show<OutputWindowState>().SetText(QStringLiteral("edited"));
    // Colours at the ends of the 16-bit range, -32768 and 32767, in a gradation make the run
    // overflow; the notice carries kOverflowMessage, and the seeded collection, the edited output
    // text and the open board all stay.
    Settings().colors[0] = {-32768, 0, 0};
    Settings().colors[1] = {32767, 0, 0};
    Main().Form().SetColorStyleText(QStringLiteral("グラデーション"));
    ASSERT_TRUE(Main().Form().Capture());
    ConfirmationBoardState& board = program->Show<ConfirmationBoardState>();
    board.Confirm();
    ASSERT_EQ(feedback.notices.size(), 1);
    EXPECT_EQ(feedback.notices[0].title, QStringLiteral("お知らせ"));
    EXPECT_EQ(feedback.notices[0].text, kOverflowMessage);
    EXPECT_EQ(Collected(), seeded);
    EXPECT_EQ(program->Find<OutputWindowState>()->Text(), QStringLiteral("edited"));
    EXPECT_EQ(program->Find<ConfirmationBoardState>(), &board);
}

TEST_F(ConfirmationBoard, DoneClosesTheBoardAndShowsTheWholeCollection) {
    const QString seeded = Seed(QStringLiteral("earlier"));
    program->Show<OutputWindowState>().SetText(QStringLiteral("user edit"));
    // The fragment is taken before Confirm. A finished run joins the earlier collection and the
    // new fragment with CR LF and sets the whole as the output window's text, in place of the
    // user's edit, without any notice.
    const QString fragment = FragmentNow();
    program->Show<ConfirmationBoardState>().Confirm();
    EXPECT_EQ(program->Find<ConfirmationBoardState>(), nullptr);
    const QString expected = seeded + QStringLiteral("\r\n") + fragment;
    EXPECT_EQ(Collected(), expected);
    ASSERT_NE(program->Find<OutputWindowState>(), nullptr);
    EXPECT_EQ(program->Find<OutputWindowState>()->Text(), expected);
    EXPECT_TRUE(feedback.notices.isEmpty());
}

TEST_F(ConfirmationBoard, RunStartedStraightAfterShowingIsSafe) {
    // As a macro does it: show and run at once; the run retires the board it runs on.
    QPointer<ConfirmationBoardState> board = &program->Show<ConfirmationBoardState>();
    board->Confirm();
    EXPECT_EQ(program->Find<ConfirmationBoardState>(), nullptr);
    EXPECT_FALSE(board.isNull());  // still alive until control returns to the event loop
    // Delivering the posted deferred deletes frees the board, which the QPointer then sees as
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(board.isNull());
}

// Cancel on a board already closed must leave the one shown after it open, so Find still returns
// the new board.
TEST_F(ConfirmationBoard, ClosedBoardDoesNotCloseItsSuccessor) {
    ConfirmationBoardState* old = &program->Show<ConfirmationBoardState>();
    program->Close<ConfirmationBoardState>();
    ConfirmationBoardState* current = &program->Show<ConfirmationBoardState>();
    old->Cancel();
    EXPECT_EQ(program->Find<ConfirmationBoardState>(), current);
}

// A cancelled board that the event loop has not yet deleted is still destroyed when the program is
// reset.
TEST_F(ConfirmationBoard, ClosedBoardsGoWithTheProgram) {
    QPointer<ConfirmationBoardState> board = &program->Show<ConfirmationBoardState>();
    board->Cancel();
    program.reset();
    EXPECT_TRUE(board.isNull());
}

}  // namespace
}  // namespace glimtex::testing
