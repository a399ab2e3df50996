// The main road on screen: "ソースの作成", the board, "完了", the HTML in the output
// window, "クリップボード".
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBrowser>

#include "GuiFixture.h"
#include "app/OutputWindowState.h"
#include "gui/BoardView.h"
#include "gui/MainWindowView.h"
#include "gui/OutputView.h"
#include "html/BoardSummary.h"
#include "support/BoardLines.h"
#include "support/GoldenCases.h"

namespace glimtex::testing {
namespace {

class BoardAndOutputTest : public GuiFixture {
  protected:
    gui::MainWindowView* main = nullptr;

    void StartWith(const QStringList& macro = {}) {
        Start(macro);
        main = &ShowMain();
    }
    void Type(const QString& text) {
        auto* edit = Find<QLineEdit>(*main, "EditBox");
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void Menu(const char* item) {
        Find<QAction>(*main, item)->trigger();
        DeliverPostedCalls();
    }
    // "ソースの作成" or "ドッキング": the board comes on screen.
    void Run(const char* command) {
        Find<QAction>(*main, command)->trigger();
        ASSERT_TRUE(WaitUntil([this] { return Board() && Board()->isVisible(); }));
    }
    gui::BoardView* Board() { return views->View<ConfirmationBoardState>(); }
    gui::OutputView* Output() { return views->View<OutputWindowState>(); }
    QPlainTextEdit* OutputBox() { return Find<QPlainTextEdit>(*Output(), "HTMLStringBox"); }
    // Esc or Enter on the board; the output window, if there is one, has heard of
    // the run.
    void PressOnBoard(Qt::Key key) {
        ASSERT_NE(Board(), nullptr);
        QTest::keyClick(Board(), key);
        ASSERT_TRUE(WaitUntil([this] {
            return !program->Find<OutputWindowState>() ||
                   !program->Find<OutputWindowState>()->RefreshPending();
        }));
    }
};

TEST_F(BoardAndOutputTest, TheBoardPrintsTheSummaryOfAFreshStart) {
    StartWith();
    Run("CodeCreate_Run");
    ASSERT_NE(Board(), nullptr);
    EXPECT_TRUE(Board()->isVisible());
    EXPECT_EQ(Board()->windowTitle(), QStringLiteral("情報結果"));
    auto* picture = Find<gui::SummaryPicture>(*Board(), "DataBoard");
    for (const SummaryLine& line : picture->Lines()) EXPECT_FALSE(line.red);
    const QStringList printed = BoardLines(picture->Lines());
    GoldenCases golden(kBoardCasesPath);
    const QStringList expected =
        golden.ExpectLines(QStringLiteral("標準の設定"), QStringLiteral("board"), printed);
    EXPECT_EQ(printed, expected);
    // Every line fits in the picture area, one below the other.
    EXPECT_LE(picture->LineRect(static_cast<int>(expected.size()) - 1).bottom(), picture->height());
}

TEST_F(BoardAndOutputTest, TheMissingSizeLineIsRedAndTheRunIsRefused) {
    StartWith({QStringLiteral("Set.StringShape = \"右下がり\"")});
    Run("CodeCreate_Run");
    ASSERT_NE(Board(), nullptr);
    auto* picture = Find<gui::SummaryPicture>(*Board(), "DataBoard");
    const int last = static_cast<int>(picture->Lines().size()) - 1;
    EXPECT_EQ(picture->Lines().last().text, QStringLiteral("文字サイズの未設定によるエラー"));
    const QImage image = picture->grab().toImage();
    const QRect area = picture->LineRect(last);
    int red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x < area.left() + 200; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
        }
    }
    EXPECT_GT(red, 20);

    boxes.Answer(QStringLiteral("OK"));
    QTest::mouseClick(Find<QPushButton>(*Board(), "OK_Button"), Qt::LeftButton);
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_EQ(boxes.seen[0].title, QStringLiteral("お知らせ"));
    EXPECT_EQ(boxes.seen[0].text, QStringLiteral("ソースの作成ができません"));
    EXPECT_EQ(boxes.seen[0].buttons, QStringList{QStringLiteral("OK")});
    ASSERT_NE(Board(), nullptr);
    EXPECT_TRUE(Board()->isVisible());
    EXPECT_EQ(Output(), nullptr);
}

// A link typed as a script address is left out of the fragment; the user is told so
// in one notice, and the source is made all the same.
TEST_F(BoardAndOutputTest, AScriptAddressIsLeftOutWithANoticeAndTheSourceIsMade) {
    StartWith();
    Pick(Find<QComboBox>(*main, "LinkStyleCombo"), QStringLiteral("リンク設定"));
    auto* address = Find<QLineEdit>(*main, "LinkDataEdit");
    address->setFocus();
    QTest::keyClicks(address, QStringLiteral("javascript:alert(1)"));
    Run("CodeCreate_Run");
    boxes.Answer(QStringLiteral("OK"));
    PressOnBoard(Qt::Key_Return);
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_EQ(boxes.seen[0].title, QStringLiteral("お知らせ"));
    EXPECT_TRUE(boxes.seen[0].text.startsWith(
        QStringLiteral("次の指定はページで安全に使えないため、外して作成しました\n"
                       "リンク先 「javascript:alert(1)」")));
    EXPECT_EQ(boxes.unexpected, 0);
    ASSERT_NE(Output(), nullptr);
    EXPECT_EQ(OutputBox()->toPlainText(), QStringLiteral("<Font Color=#000000>Test</Font>"));
}

TEST_F(BoardAndOutputTest, EnterConfirmsAndEscCancels) {
    StartWith();
    Type(QStringLiteral("abc"));
    Run("CodeCreate_Run");
    PressOnBoard(Qt::Key_Escape);
    EXPECT_EQ(Board(), nullptr);
    EXPECT_EQ(Output(), nullptr);
    EXPECT_EQ(program->Engine().Collected().Text(), QString());

    Run("CodeCreate_Run");
    PressOnBoard(Qt::Key_Return);
    EXPECT_EQ(Board(), nullptr);
    ASSERT_NE(Output(), nullptr);
    EXPECT_TRUE(Output()->isVisible());
    EXPECT_EQ(OutputBox()->toPlainText(), program->Engine().Collected().Text());
    EXPECT_TRUE(OutputBox()->toPlainText().contains(QStringLiteral("abc")));
}

TEST_F(BoardAndOutputTest, DockedFragmentsStandOnLinesOfTheirOwn) {
    StartWith();
    Type(QStringLiteral("first"));
    Run("CodeCreate_Run");
    PressOnBoard(Qt::Key_Return);
    const QString first = program->Engine().Collected().Text();
    Type(QStringLiteral("second"));
    Run("CodePlus_Run");
    PressOnBoard(Qt::Key_Return);
    const QString both = program->Engine().Collected().Text();
    ASSERT_TRUE(both.startsWith(first + QStringLiteral("\r\n")));
    const QStringList lines = OutputBox()->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[1], both.mid(first.size() + 2));
    // A long source wraps until "折り返す" is turned off.
    auto* wrap = Find<QCheckBox>(*Output(), "WrapCheck");
    EXPECT_TRUE(wrap->isChecked());
    EXPECT_EQ(OutputBox()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QTest::mouseClick(wrap, Qt::LeftButton, {}, QPoint(8, wrap->height() / 2));
    EXPECT_EQ(OutputBox()->lineWrapMode(), QPlainTextEdit::NoWrap);
}

// The user sizes the window and the box grows with it; it opens at that size again.
TEST_F(BoardAndOutputTest, TheOutputWindowOpensAtTheSizeItWasLeftAt) {
    StartWith();
    Run("CodeCreate_Run");
    PressOnBoard(Qt::Key_Return);
    ASSERT_NE(Output(), nullptr);
    const QSize box = OutputBox()->size();
    const QSize larger = Output()->size() + QSize(200, 150);
    Output()->resize(larger);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(OutputBox()->size(), box + QSize(200, 150));
    QTest::mouseClick(Find<QPushButton>(*Output(), "CancelButton"), Qt::LeftButton);
    ASSERT_EQ(Output(), nullptr);
    Run("CodeCreate_Run");
    PressOnBoard(Qt::Key_Return);
    ASSERT_NE(Output(), nullptr);
    EXPECT_EQ(Output()->size(), larger);
}

TEST_F(BoardAndOutputTest, TheClipboardGetsTheEditedTextOnYesOnly) {
    StartWith();
    Type(QStringLiteral("copy me"));
    Run("CodeCreate_Run");
    PressOnBoard(Qt::Key_Return);
    ASSERT_NE(Output(), nullptr);
    QClipboard* system = QGuiApplication::clipboard();
    system->setText(QStringLiteral("before"));

    QPlainTextEdit* box = OutputBox();
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("<!-- mine -->"));
    const QString edited =
        program->Engine().Collected().Text() + QStringLiteral("\r\n<!-- mine -->");
    auto* copy = Find<QPushButton>(*Output(), "ClipboardButton");

    auto* copied = Find<QLabel>(*Output(), "CopiedNote");
    boxes.Answer(QStringLiteral("いいえ"));
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(system->text(), QStringLiteral("before"));
    EXPECT_FALSE(copied->isVisible());

    boxes.Answer(QStringLiteral("はい"));
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(system->text(), edited);
    // The window itself says that the text went, without one more box.
    EXPECT_TRUE(copied->isVisible());
    EXPECT_EQ(copied->text(), QStringLiteral("コピーしました"));
    // A rich-text editor finds the same fragment as HTML, which says its encoding.
    const QMimeData* offered = system->mimeData();
    ASSERT_TRUE(offered->hasHtml());
    EXPECT_EQ(offered->html(), QStringLiteral("<meta charset=\"utf-8\">") + edited);
    EXPECT_EQ(offered->text(), edited);
    ASSERT_EQ(boxes.seen.size(), 2);
    EXPECT_EQ(boxes.seen[1].text, QStringLiteral("本当にクリップボードにコピーしてもいいですか？"));
    EXPECT_EQ(boxes.seen[1].buttons,
              (QStringList{QStringLiteral("はい"), QStringLiteral("いいえ")}));
    EXPECT_EQ(boxes.unexpected, 0);

    // "表示" goes on showing the generated fragments and says that the edit is not there.
    Find<QTabWidget>(*Output(), "HTMLStringTabs")->setCurrentIndex(1);
    auto* note = Find<QLabel>(*Output(), "EditedNote");
    EXPECT_TRUE(note->isVisibleTo(Output()));

    // A new run replaces the edit with the whole collection.
    Run("CodePlus_Run");
    PressOnBoard(Qt::Key_Return);
    EXPECT_FALSE(box->toPlainText().contains(QStringLiteral("mine")));
    EXPECT_FALSE(note->isVisibleTo(Output()));
}

TEST_F(BoardAndOutputTest, BbcodeChosenInTheMenuGoesToTheClipboardAsTextOnly) {
    StartWith();
    Find<QAction>(*main, "BbcodeFormat_Set")->trigger();
    Type(QStringLiteral("[forum]"));
    Run("CodeCreate_Run");
    // The board says what is made, and its note on what BBCode leaves out wraps whole
    // under its arrow.
    EXPECT_EQ(Find<QLabel>(*Board(), "StaticLabel_1")->text(),
              QStringLiteral("にBBCodeを作成します。"));
    auto* picture = Find<gui::SummaryPicture>(*Board(), "DataBoard");
    int note = 0;
    while (note < picture->Lines().size() &&
           !picture->Lines()[note].text.endsWith(QStringLiteral("出力しません"))) {
        ++note;
    }
    ASSERT_LT(note, picture->Lines().size());
    EXPECT_EQ(picture->LineRect(note).height(), 2 * picture->LineRect(0).height());
    PressOnBoard(Qt::Key_Return);
    ASSERT_NE(Output(), nullptr);
    EXPECT_EQ(Output()->windowTitle(), QStringLiteral("BBCodeソース"));
    EXPECT_EQ(OutputBox()->toPlainText(), QStringLiteral("[color=#000000][[b][/b]forum][/color]"));
    boxes.Answer(QStringLiteral("はい"));
    QTest::mouseClick(Find<QPushButton>(*Output(), "ClipboardButton"), Qt::LeftButton);
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(offered->text(), OutputBox()->toPlainText());
    EXPECT_FALSE(offered->hasHtml());
}

// A fragment in another format than the collection's is docked only when the user
// says so; "表示" then shows it as the collection's page shows it: forum markup on a
// web page is its text.
TEST_F(BoardAndOutputTest, DockingAnotherFormatAsksFirstAndShowsItAsText) {
    StartWith();
    Menu("CssFormat_Set");
    Type(QStringLiteral("Heading"));
    Run("CodeCreate_Run");
    PressOnBoard(Qt::Key_Return);
    const QString css = program->Engine().Collected().Text();
    Menu("BbcodeFormat_Set");
    Type(QStringLiteral("more"));
    boxes.Answer(QStringLiteral("いいえ"));
    Find<QAction>(*main, "CodePlus_Run")->trigger();
    DeliverPostedCalls();
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_EQ(
        boxes.seen[0].text,
        QStringLiteral(
            "出力形式が違います（これまで: CSS、今回: BBCode）。このままドッキングしますか？"));
    EXPECT_EQ(Board(), nullptr);
    EXPECT_EQ(program->Engine().Collected().Text(), css);

    boxes.Answer(QStringLiteral("はい"));
    Run("CodePlus_Run");
    GoldenCases golden(kBoardCasesPath);
    const QStringList docking =
        golden.Lines(QStringLiteral("ドッキング、BBCodeで"), QStringLiteral("board"));
    auto* picture = Find<gui::SummaryPicture>(*Board(), "DataBoard");
    EXPECT_EQ(picture->Lines().first().text, docking.first());
    PressOnBoard(Qt::Key_Return);
    EXPECT_EQ(boxes.unexpected, 0);
    ASSERT_NE(Output(), nullptr);
    EXPECT_EQ(Output()->windowTitle(), QStringLiteral("HTMLソース"));
    Find<QTabWidget>(*Output(), "HTMLStringTabs")->setCurrentIndex(1);
    const QString shown =
        Find<QTextBrowser>(*Output(), "HTMLStringViewBox")->document()->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Heading")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("[color=#000000]more[/color]")));
}

// Sixteen colours print at the size of one: the board scrolls instead.
TEST_F(BoardAndOutputTest, ALongSummaryKeepsItsSizeAndScrolls) {
    QStringList macro{QStringLiteral("Set.ColorStyle = \"グラデーション\"")};
    for (int k = 0; k < 14; ++k) macro << QStringLiteral("Add.ColorStop = %1,0,0").arg(k * 16);
    StartWith(macro);
    Run("CodeCreate_Run");
    auto* picture = Find<gui::SummaryPicture>(*Board(), "DataBoard");
    EXPECT_EQ(picture->PrintedPixelSize(), QFontInfo(Board()->font()).pixelSize());
    auto* scroll = Find<QScrollArea>(*Board(), "DataBoardScroll");
    EXPECT_GT(picture->height(), scroll->viewport()->height());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    PressOnBoard(Qt::Key_Escape);
}

TEST_F(BoardAndOutputTest, ClosingTheMainWindowKeepsTheOutputWindow) {
    StartWith();
    Run("CodeCreate_Run");
    PressOnBoard(Qt::Key_Return);
    ASSERT_NE(Output(), nullptr);
    main->close();
    DeliverPostedCalls();  // the check for windows left
    EXPECT_FALSE(main->isVisible());
    ASSERT_NE(Output(), nullptr);
    EXPECT_TRUE(Output()->isVisible());
    QTest::mouseClick(Find<QPushButton>(*Output(), "CancelButton"), Qt::LeftButton);
    EXPECT_EQ(Output(), nullptr);
}

TEST_F(BoardAndOutputTest, PastingIntoTheSourceBoxTakesTheClipboardsPlainText) {
    StartWith();
    Run("CodeCreate_Run");
    PressOnBoard(Qt::Key_Return);
    ASSERT_NE(Output(), nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("<b>貼り付け</b>"));
    OutputBox()->selectAll();
    QTest::keyClick(OutputBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(OutputBox()->toPlainText(), QStringLiteral("<b>貼り付け</b>"));
}

// Esc closes a window without a close event: the program must still end with its
// last window.
TEST_F(BoardAndOutputTest, EscOnTheLastWindowEndsTheProgram) {
    StartWith();
    QSignalSpy gone(views.get(), &gui::Views::lastWindowGone);
    Run("CodeCreate_Run");
    PressOnBoard(Qt::Key_Return);
    ASSERT_NE(Output(), nullptr);
    Menu("End_File");  // "ファイル" → "終了"
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(gone.count(), 0);  // the output window is still there
    QTest::keyClick(Output(), Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return !gone.isEmpty(); }));
    EXPECT_EQ(Output(), nullptr);
    EXPECT_EQ(gone.count(), 1);
}

// However the last window leaves the screen (a message box answered, a window hidden
// while it is recreated and never shown again), the program ends with it.
TEST_F(BoardAndOutputTest, AnyWayTheLastWindowLeavesEndsTheProgram) {
    StartWith();
    QSignalSpy gone(views.get(), &gui::Views::lastWindowGone);
    main->hide();
    main->show();          // within one turn: still there
    DeliverPostedCalls();  // the check for windows left
    EXPECT_EQ(gone.count(), 0);
    main->hide();
    ASSERT_TRUE(WaitUntil([&] { return !gone.isEmpty(); }));
    EXPECT_EQ(gone.count(), 1);
}

}  // namespace
}  // namespace glimtex::testing
