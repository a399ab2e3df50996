// A decoration of the user's own, from the windows: saved, found in the picker after a
// restart, applied to another line, renamed and removed.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

#include "GuiFixture.h"
#include "engine/UserMacros.h"

namespace glimtex::testing {
namespace {

// Helpers that drive the windows the way a user would; Restart rebuilds the program on the same
// directory, so what the next steps see is only what was kept on disk.
class SavedMacroTest : public GuiFixture {
  protected:
    // Clicks the panel buttons until the control shows.
    void ShowControl(QWidget& main, QWidget* control) {
        // Clicks CommandButton_0 through CommandButton_5 in turn and stops as soon as the control
        // shows; posted calls are delivered after each click so the panel switch has taken effect
        // before visibility is checked again.
        for (int i = 0; i < 6 && !control->isVisible(); ++i) {
            QTest::mouseClick(Find<QPushButton>(main, QStringLiteral("CommandButton_%1").arg(i)),
                              Qt::LeftButton);
            DeliverPostedCalls();
        }
        // Inside a void helper this assertion fails the test but returns only from the helper, so
        // the calling test goes on.
        ASSERT_TRUE(control->isVisible());
    }
    void TypeLine(QWidget& main, const QString& line) {
        auto* edit = Find<QLineEdit>(main, "EditBox");
        edit->setFocus();
        // Selecting everything first makes the typed line replace the whole edit box instead of
        // being added to it.
        edit->selectAll();
        TypeThroughInputMethod(edit, line);
    }
    // The fragment "ソースの作成" and "完了" would make of the main window now.
    QString Fragment() {
        // Runs the engine's Create step on the current state and returns the text it collected;
        // the macro test compares the result before and after a restart.
        EXPECT_EQ(program->Engine().Run(RunKind::Create), RunOutcome::Done);
        return program->Engine().Collected().Text();
    }
    void Restart() {
        // The views go first because they were built on *program; flushing deferred deletes
        // destroys the old widgets before the new program and views, built on the same directory,
        // feedback and clipboard, are made.
        views.reset();
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        program = std::make_unique<Program>(dir.path(), feedback, clipboard);
        views = std::make_unique<gui::Views>(*program);
        Startup(program->Engine()).Run();
    }
    gui::MacroPickerView& OpenPickerOn(QWidget& main, const QString& title) {
        // EXPECT_NE rather than ASSERT_NE, because a function returning a reference cannot hold a
        // fatal assertion; the title is then picked in MacroListCombo.
        Find<QAction>(main, "Macro_Tool")->trigger();
        gui::MacroPickerView* picker = views->View<MacroPickerState>();
        EXPECT_NE(picker, nullptr);
        Pick(Find<QComboBox>(*picker, "MacroListCombo"), title);
        return *picker;
    }
};

// A clipboard without any data, as after the program that copied has ended: Qt 6.4's
// own text box ended the program when it was pasted into the description.
TEST_F(SavedMacroTest, PastingIntoTheDescriptionTakesTheClipboardsTextOrNothing) {
    Start();
    auto* main = &ShowMain();
    Find<QAction>(*main, "SaveMacro_File")->trigger();
    gui::SaveMacroView* save = views->View<SaveMacroState>();
    ASSERT_NE(save, nullptr);
    auto* description = Find<QPlainTextEdit>(*save, "MacroDescriptionEdit");
    description->setFocus();
    // An empty QMimeData must paste nothing; the text pasted after it must appear as literal
    // characters, markup included.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    QTest::keyClick(description, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(description->toPlainText(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("<b>説明</b>"));
    QTest::keyClick(description, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(description->toPlainText(), QStringLiteral("<b>説明</b>"));
}

TEST_F(SavedMacroTest, SavedFoundAfterARestartAppliedToAnotherLineRenamedAndRemoved) {
    // Starts with one settings line, then builds a decoration with a line, a bold check and a
    // link.
    Start({QStringLiteral("Add.FontData = \"Arial\"")});
    auto* main = &ShowMain();
    TypeLine(*main, QStringLiteral("保存する行"));
    auto* bold = Find<QCheckBox>(*main, "SpGroup_Check_0");
    ShowControl(*main, bold);
    QTest::mouseClick(bold, Qt::LeftButton);
    auto* linkStyle = Find<QComboBox>(*main, "LinkStyleCombo");
    ShowControl(*main, linkStyle);
    Pick(linkStyle, QStringLiteral("リンク設定"));
    QTest::keyClicks(Find<QLineEdit>(*main, "LinkDataEdit"),
                     QStringLiteral("https://example.org/a//b"));

    Find<QAction>(*main, "SaveMacro_File")->trigger();
    gui::SaveMacroView* save = views->View<SaveMacroState>();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->windowTitle(), QStringLiteral("マクロとして保存"));
    // The save starts without the line itself, which is why the picker later shows KeepLine_Check
    // checked.
    EXPECT_FALSE(Find<QCheckBox>(*save, "SaveLine_Check")->isChecked());
    TypeThroughInputMethod(Find<QLineEdit>(*save, "MacroTitleEdit"),
                           QStringLiteral("太字のリンク"));
    TypeThroughInputMethod(Find<QPlainTextEdit>(*save, "MacroDescriptionEdit"),
                           QStringLiteral("説明文"));
    // The queued OK answers the single confirmation box that the Return key brings up; the view
    // closes after it.
    boxes.Answer(QStringLiteral("OK"));
    QTest::keyClick(Find<QLineEdit>(*save, "MacroTitleEdit"), Qt::Key_Return);
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_EQ(boxes.seen[0].text,
              QStringLiteral("「太字のリンク」を保存しました。「マクロ入力」から選べます"));
    EXPECT_EQ(views->View<SaveMacroState>(), nullptr);
    // The expected fragment is taken with a different line before the restart, for comparison once
    // the macro is applied after it.
    TypeLine(*main, QStringLiteral("別の行"));
    const QString expected = Fragment();

    Restart();
    main = &ShowMain();
    TypeLine(*main, QStringLiteral("別の行"));
    // After the restart the bold check starts unchecked, so a checked box later can only come from
    // the macro.
    EXPECT_FALSE(Find<QCheckBox>(*main, "SpGroup_Check_0")->isChecked());
    gui::MacroPickerView* picker = &OpenPickerOn(*main, QStringLiteral("太字のリンク"));
    EXPECT_EQ(Find<QPlainTextEdit>(*picker, "TextPrint")->toPlainText(), QStringLiteral("説明文"));
    EXPECT_TRUE(Find<QCheckBox>(*picker, "KeepLine_Check")->isChecked());
    EXPECT_TRUE(Find<QPushButton>(*picker, "Rename_Button")->isEnabled());
    // The queued answer is for the question raised when Return applies the picked macro; posted
    // calls are then delivered before the main window is inspected.
    boxes.Answer(QStringLiteral("はい"));
    QTest::keyClick(picker, Qt::Key_Return);
    DeliverPostedCalls();
    EXPECT_EQ(Find<QLineEdit>(*main, "EditBox")->text(), QStringLiteral("別の行"));
    EXPECT_TRUE(Find<QCheckBox>(*main, "SpGroup_Check_0")->isChecked());
    // Applied to the same line, the macro must give the same fragment as the decoration that was
    // saved.
    EXPECT_EQ(Fragment(), expected);

    // Renamed from the picker, in the same window as the save.
    picker = &OpenPickerOn(*main, QStringLiteral("太字のリンク"));
    // Rename reopens the save view with its own title and the current title already filled in.
    QTest::mouseClick(Find<QPushButton>(*picker, "Rename_Button"), Qt::LeftButton);
    save = views->View<SaveMacroState>();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->windowTitle(), QStringLiteral("マクロの名前の変更"));
    auto* title = Find<QLineEdit>(*save, "MacroTitleEdit");
    EXPECT_EQ(title->text(), QStringLiteral("太字のリンク"));
    // Select all so the new name replaces the old one.
    title->selectAll();
    TypeThroughInputMethod(title, QStringLiteral("新しい名前"));
    boxes.Answer(QStringLiteral("OK"));
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(views->View<SaveMacroState>(), nullptr);
    // The picker's combo now shows the new name, and the old name is no longer in the list.
    auto* combo = Find<QComboBox>(*picker, "MacroListCombo");
    EXPECT_EQ(combo->currentText(), QStringLiteral("新しい名前"));
    EXPECT_EQ(combo->findText(QStringLiteral("太字のリンク")), -1);

    // Removed after a question: the list, the registry and the file lose it.
    boxes.Answer(QStringLiteral("はい"));
    // The yes answer is queued before the click because the question box opens during it; the
    // combo is then left on its NULL entry.
    QTest::mouseClick(Find<QPushButton>(*picker, "Remove_Button"), Qt::LeftButton);
    EXPECT_EQ(boxes.seen.last().title, QStringLiteral("マクロの削除"));
    EXPECT_EQ(combo->findText(QStringLiteral("新しい名前")), -1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("NULL"));
    // The file under Macro named by the first title must be gone.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Macro/太字のリンク"))));
    // The fixture counted no box that appeared without a queued answer.
    EXPECT_EQ(boxes.unexpected, 0);
}

TEST_F(SavedMacroTest, TheProgramStartsWithTheFavouriteUntilItIsUndone) {
    Start({QStringLiteral("Add.FontData = \"Arial\"")});
    auto* main = &ShowMain();
    TypeLine(*main, QStringLiteral("いつもの見出し"));
    boxes.Answer(QStringLiteral("OK"));
    // The confirmation box's text says the next start will begin with the current line and
    // decoration.
    Find<QAction>(*main, "StartDecoration_File")->trigger();
    EXPECT_EQ(boxes.seen.last().text,
              QStringLiteral("次の起動から、いまの文字列と装飾で始まります"));
    Restart();
    main = &ShowMain();
    EXPECT_EQ(Find<QLineEdit>(*main, "EditBox")->text(), QStringLiteral("いつもの見出し"));

    // Two answers queued in order: yes to the question, then OK to the box that follows.
    boxes.Answer(QStringLiteral("はい"));
    boxes.Answer(QStringLiteral("OK"));
    Find<QAction>(*main, "UndoStartDecoration_File")->trigger();
    Restart();
    main = &ShowMain();
    // After the undo and a restart, the edit box is back to the default line.
    EXPECT_EQ(Find<QLineEdit>(*main, "EditBox")->text(), QStringLiteral("Test"));
    const auto lines = TextFile::ReadLines(dir.filePath(QStringLiteral("Default")));
    // The Default file is left holding only the line the test started with.
    EXPECT_EQ(lines, QStringList{QStringLiteral("Add.FontData = \"Arial\"")});
    EXPECT_EQ(boxes.unexpected, 0);
}

}  // namespace
}  // namespace glimtex::testing
