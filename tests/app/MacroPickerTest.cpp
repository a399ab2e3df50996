/*
 * Tests the macro picker against files written into the fixture's folder: a MacroList.df of quoted
 * file, title and description entries, and macro scripts under Macro/. Each test writes its files,
 * opens the picker through the program, picks an entry by index as a user would, and confirms. The
 * feedback stub records every notice and question and supplies the yes or no answer. Results are
 * read back from the settings, the collected output, the open windows and the files left on disk.
 */
#include "app/MacroPickerState.h"

#include <QDir>
#include <QFile>

#include "app/ProgramFixture.h"
#include "engine/RegisteredMacros.h"
#include "macro/TextFile.h"

namespace glimtex::testing {
namespace {

// Wraps each field in double quotes and joins them with commas, with no escaping, so test values
// must not contain quotes; Entry("A", "T", "d") gives "A","T","d".
QString Entry(const QString& file, const QString& title, const QString& description) {
    return QStringLiteral("\"%1\",\"%2\",\"%3\"").arg(file, title, description);
}

class MacroPicker : public ProgramFixture {
  protected:
    // Every test writes its macros into Macro/, so a failure to create the folder stops the test
    // before it starts.
    void SetUp() override { ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Macro"))); }

    void Write(const QString& name, const QStringList& lines) {
        ASSERT_TRUE(TextFile::WriteLines(dir.filePath(name), lines));
    }
    QStringList Lines(const QString& name) {
        return TextFile::ReadLines(dir.filePath(name)).value_or(QStringList{"<none>"});
    }
    MacroPickerState& Open() { return program->Show<MacroPickerState>(); }
    // Picks the title from the list as the user does.
    MacroPickerState& OpenAndPick(const QString& title) {
        MacroPickerState& picker = Open();
        // indexOf returns the first item with that title, or -1; after a -1 the EXPECT fails but
        // -1 is still passed on to PickListEntry.
        const qsizetype index = picker.Combo().items.indexOf(title);
        EXPECT_GE(index, 0) << title.toStdString();
        picker.PickListEntry(static_cast<int>(index));
        return picker;
    }
    // Every notice must carry the same title, so tests compare only the texts, in the order they
    // were given.
    QStringList NoticeTexts() {
        QStringList texts;
        for (const auto& notice : feedback.notices) {
            EXPECT_EQ(notice.title, QStringLiteral("お知らせ"));
            texts.append(notice.text);
        }
        return texts;
    }
};

// resize makes the file exactly one byte over TextFile::kMaxFileBytes, the smallest size that must
// be refused; the picker has to name the problem instead of opening with an empty list.
TEST_F(MacroPicker, AListTooLargeToReadIsSaidNotShownEmpty) {
    QFile list(dir.filePath(QStringLiteral("MacroList.df")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    ASSERT_TRUE(list.resize(TextFile::kMaxFileBytes + 1));
    list.close();
    Open();
    EXPECT_EQ(NoticeTexts(), QStringList{kMacroListTooLargeMessage});
}

// A repeated title and an empty one are both kept as items, in file order; before any pick the
// combo text, description and picked file all show that nothing is chosen.
TEST_F(MacroPicker, ListsTheTitlesInFileOrderWithDuplicatesAndEmptyTitles) {
    Write("MacroList.df", {Entry("A", "見出し", "first"), Entry("B", "", "no title"),
                           Entry("C", "見出し", "second")});
    MacroPickerState& picker = Open();
    EXPECT_EQ(picker.Combo().items, (QStringList{"見出し", "", "見出し"}));
    EXPECT_EQ(picker.Combo().text, QStringLiteral("NULL"));
    EXPECT_EQ(picker.Description(), QStringLiteral("何も設定されていません\r\n"));
    EXPECT_TRUE(picker.PickedFile().isEmpty());
}

// First run: no list file at all; second: an empty one. Both give one notice on confirm, two in
// total, and no question. Closing between runs makes the second Open build a new picker that reads
// the new file.
TEST_F(MacroPicker, EmptyOrMissingListReportsNothingPicked) {
    for (bool fileExists : {false, true}) {
        if (fileExists) Write("MacroList.df", {});
        MacroPickerState& picker = Open();
        EXPECT_TRUE(picker.Combo().items.isEmpty());
        picker.Confirm();
        program->Close<MacroPickerState>();
    }
    EXPECT_EQ(NoticeTexts(), (QStringList{"何も設定されておりません", "何も設定されておりません"}));
    EXPECT_TRUE(feedback.questions.isEmpty());
}

TEST_F(MacroPicker, DuplicateTitlesShowAndApplyTheFirstEntry) {
    Write("MacroList.df", {Entry("A", "同じ", "first"), Entry("B", "同じ", "second")});
    Write("Macro/A", {"Set.MainString = \"from A\""});
    Write("Macro/B", {"Set.MainString = \"from B\""});
    MacroPickerState& picker = Open();
    // Index 1 is the second "同じ", yet the description and file are those of entry A: a pick
    // resolves to the first entry with that title.
    picker.PickListEntry(1);
    EXPECT_EQ(picker.Description(), QStringLiteral("first"));
    EXPECT_EQ(picker.PickedFile(), QStringLiteral("A"));
    // Switched off so the macro's Set.MainString replaces the settings text; left on, the typed
    // line would stay, as a later test shows.
    picker.SetKeepLine(false);
    picker.Confirm();
    EXPECT_EQ(Settings().text, QStringLiteral("from A"));
}

TEST_F(MacroPicker, NoKeepsThePickerOpenAndYesClosesItAndRunsTheMacro) {
    Write("MacroList.df", {Entry("Title", "見出し", "about")});
    Write("Macro/Title", {"Set.MainString = \"picked\"", "Object.CreateData"});
    // Counts only closings of the picker kind, so the final count of 1 means the picker closed
    // exactly once across both confirms.
    int closed = 0;
    QObject::connect(program.get(), &Program::closed,
                     [&](WindowKind kind) { closed += kind == KindOf<MacroPickerState> ? 1 : 0; });
    MacroPickerState& picker = OpenAndPick("見出し");
    picker.SetKeepLine(false);
    feedback.answer = false;
    picker.Confirm();
    EXPECT_EQ(program->Find<MacroPickerState>(), &picker);
    // After the no answer no Buf.df appears in the folder and the picker stays open.
    EXPECT_FALSE(QFile::exists(dir.filePath("Buf.df")));
    feedback.answer = true;
    picker.Confirm();
    // One question per confirm: the no and the yes each asked once.
    ASSERT_EQ(feedback.questions.size(), 2);
    EXPECT_EQ(feedback.questions[0].title, QStringLiteral("マクロ適用"));
    EXPECT_EQ(feedback.questions[0].text,
              QStringLiteral("本当にこのマクロを適用してもいいですか？\n"
                             "「対象の文字列」もマクロの文字列に変わります。"));
    EXPECT_EQ(program->Find<MacroPickerState>(), nullptr);
    EXPECT_EQ(closed, 1);
    // Object.CreateData produced one fragment from the macro's text in the default colour, and the
    // output window was opened to show it.
    EXPECT_EQ(Collected(), QStringLiteral("<Font Color=#000000>picked</Font>"));
    EXPECT_NE(program->Find<OutputWindowState>(), nullptr);
    // Applying a macro leaves the list file as it was.
    EXPECT_EQ(Lines("MacroList.df"), QStringList{Entry("Title", "見出し", "about")});
}

TEST_F(MacroPicker, TypingAfterAPickStillAppliesThePickedMacro) {
    Write("MacroList.df", {Entry("Title", "見出し", "about")});
    Write("Macro/Title", {"Set.MainString = \"picked\""});
    MacroPickerState& picker = OpenAndPick("見出し");
    // Typing over the combo text after a pick does not clear the pick; the file from the list
    // entry is still the one applied.
    picker.SetComboText(QStringLiteral("something else"));
    EXPECT_EQ(picker.PickedFile(), QStringLiteral("Title"));
    picker.SetKeepLine(false);
    picker.Confirm();
    EXPECT_EQ(Settings().text, QStringLiteral("picked"));
}

// "対象の文字列はそのまま", on for every opening: the macro's decoration goes onto the
// line the user typed, and the question says so.
TEST_F(MacroPicker, KeepingTheLineAppliesTheDecorationToTheTypedLine) {
    Write("MacroList.df", {Entry("Title", "見出し", "about")});
    Write("Macro/Title",
          {"Set.MainString = \"picked\"", "Select.SpGroup = 0", "Object.CreateData"});
    // Set before opening, so this is the line the kept-line option must preserve.
    program->Form().SetText(QStringLiteral("my own line"));
    MacroPickerState& picker = OpenAndPick("見出し");
    // On without any call, because the option is set on at every opening.
    EXPECT_TRUE(picker.KeepsLine());
    picker.Confirm();
    ASSERT_EQ(feedback.questions.size(), 1);
    EXPECT_EQ(feedback.questions[0].text,
              QStringLiteral("本当にこのマクロを適用してもいいですか？\n"
                             "「対象の文字列」はそのままで、装飾だけが変わります。"));
    EXPECT_EQ(Settings().text, QStringLiteral("my own line"));
    // The text is the typed line, while the <B> wrapper comes from the macro's Select.SpGroup = 0.
    EXPECT_EQ(Collected(), QStringLiteral("<B><Font Color=#000000>my own line</Font></B>"));
    // The engine's own setting is off again once the macro has run, so the option reaches no later
    // run.
    EXPECT_FALSE(program->Engine().KeepsLine());  // only for that one macro
}

// Typing a title that matches an entry is not a pick: no file is chosen, a notice is given and the
// picker stays open.
TEST_F(MacroPicker, TypedTitleWithoutAPickFindsNoMacroFile) {
    Write("MacroList.df", {Entry("Title", "見出し", "about")});
    MacroPickerState& picker = Open();
    picker.SetComboText(QStringLiteral("見出し"));
    picker.Confirm();
    EXPECT_EQ(NoticeTexts(), QStringList{"マクロファイルが見つかりません"});
    EXPECT_EQ(program->Find<MacroPickerState>(), &picker);
}

// _OLD from the earlier Define.df is gone, so #IFDEF _OLD is false and the #ELSEDEF branch sets
// the text through _T; the table ends with the single line "_T 新しい" from "#DEFINE _T __新しい".
TEST_F(MacroPicker, DefineTableHoldsOnlyTheAppliedMacrosDefinitions) {
    Write("Define.df", {"_OLD earlier"});
    Write("MacroList.df", {Entry("Title", "見出し", "about")});
    Write("Macro/Title", {"#DEFINE _T __新しい", "#IFDEF _OLD", "Set.MainString = \"old\"",
                          "#ELSEDEF", "Set.MainString = \"_T\"", "#ENDDEF"});
    MacroPickerState& picker = OpenAndPick("見出し");
    picker.SetKeepLine(false);
    picker.Confirm();
    EXPECT_EQ(Lines("Define.df"), QStringList{"_T 新しい"});
    EXPECT_EQ(Settings().text, QStringLiteral("新しい"));
}

// The notice names the missing file, no question is asked, nothing reaches the settings and the
// main window is never loaded.
TEST_F(MacroPicker, MissingFileIsNamedAndNothingRuns) {
    Write("MacroList.df", {Entry("Gone", "見出し", "about")});
    Write("Buf.df", {"Set.MainString = \"previous\""});
    MacroPickerState& picker = OpenAndPick("見出し");
    picker.Confirm();
    ASSERT_EQ(feedback.notices.size(), 1);
    EXPECT_EQ(feedback.notices[0].text, MissingMacroFileMessage("Gone"));
    EXPECT_TRUE(feedback.questions.isEmpty());
    EXPECT_EQ(program->Find<MacroPickerState>(), &picker);  // open for another pick
    EXPECT_TRUE(Settings().text.isEmpty());
    EXPECT_FALSE(program->MainWindowLoaded());
}

TEST_F(MacroPicker, FileNamesLeavingTheMacroFolderCountAsMissing) {
    // Each of these names a readable file with statements, but outside Macro/.
    Write("Outside", {"Set.MainString = \"escaped\""});
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Macro/sub")));
    Write("Macro/sub/Inner", {"Set.MainString = \"escaped\""});
    // Two names climb out of Macro/, one is an absolute path, and two go into a subfolder with
    // either slash; each is refused exactly like a missing file.
    const QStringList names{"../Outside", dir.filePath("Outside"), "sub/Inner", "sub\\Inner", ".."};
    for (const QString& name : names) {
        Write("MacroList.df", {Entry(name, "T", "about")});
        OpenAndPick("T").Confirm();
        // Closed every round so the next OpenAndPick reads the list rewritten at the top of the
        // loop.
        program->Close<MacroPickerState>();
        EXPECT_FALSE(RegisteredMacroPath(program->Folder(), name).has_value())
            << name.toStdString();
    }
    // One notice per name and no question, so none of them reached the point of asking to apply.
    EXPECT_EQ(feedback.notices.size(), names.size());
    EXPECT_TRUE(feedback.questions.isEmpty());
    EXPECT_TRUE(Settings().text.isEmpty());
}

// Running the first macro adds an entry whose title, 次, comes from Next's #HEAD line; the next
// opening lists it, and the earlier pick is not remembered.
TEST_F(MacroPicker, EachOpeningReadsTheListAfreshAndForgetsThePick) {
    Write("MacroList.df", {Entry("Title", "見出し", "about")});
    Write("Macro/Title", {"#ADDITEM \"Next\""});
    Write("Macro/Next", {"#HEAD \"次\",\"added\""});
    OpenAndPick("見出し").Confirm();
    MacroPickerState& picker = Open();
    EXPECT_EQ(picker.Combo().items, (QStringList{"見出し", "次"}));
    EXPECT_TRUE(picker.PickedFile().isEmpty());
    EXPECT_EQ(picker.Description(), QStringLiteral("何も設定されていません\r\n"));
}

}  // namespace
}  // namespace glimtex::testing
