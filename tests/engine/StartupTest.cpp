/*
 * Checks Startup and ApplyMacro against a Program whose folder is a temporary one. A startup
 * empties or creates Define.df and MacroList.df, runs Default through passes into Buf.df and
 * applies the resulting statements to the settings and the main window. It reports an outcome and
 * a notice when Default is missing, a link to nothing or a folder, when the passes never settle or
 * grow too long, and when the folder can't be written. It also removes leftover temporary files of
 * killed runs and saves. ApplyMacro runs one macro file with a fresh define table, keeps the macro
 * list and gives each run its own notice budget.
 */
#include "engine/Startup.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/MainWindowState.h"
#include "app/Program.h"
#include "core/Feedback.h"
#include "core/Version.h"
#include "macro/TextFile.h"
#include "support/ProgramFolderCopy.h"
#include "support/RecordingFeedback.h"

namespace glimtex {
namespace {

class NoClipboard : public Clipboard {
  public:
    void SetText(const QString&) override {}
};

class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString PathOf(const QString& name) const { return dir_.filePath(name); }
    // Makes parent folders, so names like Include/Self or Macro/Two can be written directly.
    void Write(const QString& name, const QStringList& lines) {
        const QFileInfo info(PathOf(name));
        ASSERT_TRUE(QDir().mkpath(info.absolutePath()));
        ASSERT_TRUE(TextFile::WriteLines(info.filePath(), lines));
    }
    QStringList Lines(const QString& name) const {
        return TextFile::ReadLines(PathOf(name)).value_or(QStringList{QStringLiteral("<none>")});
    }
    // Keeps the code label, since the Startup is gone once this returns.
    StartupOutcome RunStartup() {
        Startup startup(program_.Engine());
        startup.Run();
        codeLabel_ = startup.CodeLabel();
        return startup.Outcome();
    }

    QTemporaryDir dir_;
    RecordingFeedback feedback_;
    NoClipboard clipboard_;
    // Declared after dir_, feedback_ and clipboard_ because members are built in declaration order
    // and the Program is built from the folder's path and both of them.
    Program program_{dir_.path(), feedback_, clipboard_};
    QString codeLabel_;
};

TEST_F(StartupTest, ShowsTheBuildIdentifier) {
    Write(QStringLiteral("Default"), {});
    RunStartup();
    EXPECT_EQ(codeLabel_, kVersion);
}

TEST_F(StartupTest, EmptyDefaultRunsOneCycleAndNoStatements) {
    Write(QStringLiteral("Default"), {});
    EXPECT_EQ(RunStartup(), StartupOutcome::Done);
    // A Default with no statements never loads the main window.
    EXPECT_FALSE(program_.MainWindowLoaded());
    EXPECT_EQ(feedback_.beeps, 0);
    EXPECT_TRUE(feedback_.notices.isEmpty());
    // Each pass leaves the remaining lines and one empty line.
    EXPECT_EQ(Lines(QStringLiteral("Buf.df")), QStringList{QString()});
}

TEST_F(StartupTest, LeftoverWorkingFilesAreEmptiedOrReplaced) {
    Write(QStringLiteral("Define.df"), {QStringLiteral("_OLD stale")});
    Write(QStringLiteral("MacroList.df"), {QStringLiteral("\"Old\",\"Old\",\"Old\"")});
    Write(QStringLiteral("Buf.df"), {QStringLiteral("Set.MainString = \"stale\"")});
    Write(QStringLiteral("Default"), {QStringLiteral("Set.MainString = \"fresh\"")});
    EXPECT_EQ(RunStartup(), StartupOutcome::Done);
    // Leftover definitions and list entries are gone, and Buf.df holds Default's statement plus
    // the empty line.
    EXPECT_TRUE(Lines(QStringLiteral("Define.df")).isEmpty());
    EXPECT_TRUE(Lines(QStringLiteral("MacroList.df")).isEmpty());
    EXPECT_EQ(program_.Settings().text, QStringLiteral("fresh"));
    EXPECT_EQ(Lines(QStringLiteral("Buf.df")),
              (QStringList{QStringLiteral("Set.MainString = \"fresh\""), QString()}));
}

TEST_F(StartupTest, MissingSideFilesAreCreatedEmpty) {
    // A Default holding only a comment still gets both side files made.
    Write(QStringLiteral("Default"), {QStringLiteral("// nothing")});
    RunStartup();
    EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("Define.df"))));
    EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("MacroList.df"))));
}

TEST_F(StartupTest, DefinitionInTheFirstPassGivesExactlyTwoCycles) {
    // Each pass replaces one occurrence of _X per line: four passes leave the fifth.
    Write(QStringLiteral("Default"),
          {QStringLiteral("#DEFINE _X __1"), QStringLiteral("Set.MainString = \"_X_X_X_X_X\"")});
    EXPECT_EQ(RunStartup(), StartupOutcome::Done);
    EXPECT_EQ(program_.Settings().text, QStringLiteral("1111_X"));
    // The stored definition is the name, a space and the text after __.
    EXPECT_EQ(Lines(QStringLiteral("Define.df")), QStringList{QStringLiteral("_X 1")});
}

TEST_F(StartupTest, StatementsTouchTheMainWindowAfterItsLoadDefaults) {
    Write(QStringLiteral("Default"), {QStringLiteral("Set.ColorData = 0,255,0,0"),
                                      QStringLiteral("Add.FontData = \"Arial\"")});
    RunStartup();
    ASSERT_TRUE(program_.MainWindowLoaded());
    // The first number picks slot 0 and the other three become its triple.
    EXPECT_EQ(program_.Settings().colors[0], (ColorTriple{255, 0, 0}));
    // Arial follows NULL, so Add ran on the list the window already had.
    EXPECT_EQ(program_.MainWindow().Controls().FontSelectCombo.items,
              (QStringList{QStringLiteral("NULL"), QStringLiteral("Arial")}));
}

TEST_F(StartupTest, MissingDefaultGivesANoticeAndTheProgramGoesOn) {
    Write(QStringLiteral("Buf.df"), {QStringLiteral("Set.MainString = \"stale\"")});
    EXPECT_EQ(RunStartup(), StartupOutcome::DefaultMissing);
    ASSERT_EQ(feedback_.notices.size(), 1);
    EXPECT_EQ(feedback_.notices[0].title, QStringLiteral("お知らせ"));
    EXPECT_EQ(feedback_.notices[0].text, kDefaultMissingMessage);
    // The code label is set on this path as well.
    EXPECT_EQ(codeLabel_, kVersion);
    EXPECT_FALSE(program_.MainWindowLoaded());  // the stale work file was not run
    EXPECT_TRUE(program_.Settings().text.isEmpty());
    EXPECT_TRUE(Lines(QStringLiteral("MacroList.df")).isEmpty());
    // The main window still comes up with its own defaults.
    EXPECT_EQ(program_.MainWindow().Controls().EditBox, QStringLiteral("Test"));
}

TEST_F(StartupTest, FolderWhereFilesCannotBeWrittenGivesANotice) {
    RecordingFeedback feedback;
    // Its own Program on a path that doesn't exist, so no working file can be written there.
    Program program(dir_.filePath(QStringLiteral("no/such/folder")), feedback, clipboard_);
    Startup startup(program.Engine());
    startup.Run();
    EXPECT_EQ(startup.Outcome(), StartupOutcome::WorkFilesUnwritable);
    ASSERT_EQ(feedback.notices.size(), 1);
    EXPECT_EQ(feedback.notices[0].text, kStartupFilesMessage);
    EXPECT_FALSE(program.MainWindowLoaded());
}

TEST_F(StartupTest, ADefaultLinkToNothingIsNamedAsSuch) {
    ASSERT_TRUE(QFile::link(PathOf(QStringLiteral("gone")), PathOf(QStringLiteral("Default"))));
    EXPECT_EQ(RunStartup(), StartupOutcome::DefaultMissing);
    ASSERT_FALSE(feedback_.notices.isEmpty());
    // Only the last notice is checked, since others may come before the one naming the dangling
    // link.
    EXPECT_EQ(feedback_.notices.last().text, kDefaultDanglingMessage);
}

TEST_F(StartupTest, DefaultThatIsAFolderCountsAsMissing) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Default")));
    EXPECT_EQ(RunStartup(), StartupOutcome::DefaultMissing);
}

TEST_F(StartupTest, MacroThatNeverSettlesIsStoppedAndNotRun) {
    // Self includes itself, so each pass brings the include back and the passes never settle.
    Write(QStringLiteral("Include/Self"), {QStringLiteral("#INCLUDE \"Self\"")});
    Write(QStringLiteral("Default"),
          {QStringLiteral("#INCLUDE \"Self\""), QStringLiteral("Set.MainString = \"never\"")});
    EXPECT_EQ(RunStartup(), StartupOutcome::PassLoopStopped);
    ASSERT_FALSE(feedback_.notices.isEmpty());
    EXPECT_EQ(feedback_.notices.last().text, kPassLoopStoppedMessage);
    // The statement after the include is never run, so nothing loads the main window.
    EXPECT_FALSE(program_.MainWindowLoaded());
}

TEST_F(StartupTest, AMacroLongerThanAPassMayWriteIsSaidToBeTooLong) {
    QStringList lines;
    // Each line is 18 + 90 + 1 = 109 characters, counted as 111 with its line break; the loop
    // stops at 9,910 lines, 1,100,010 characters.
    const QString line = QStringLiteral("Set.MainString = \"%1\"").arg(QString(90, u'x'));
    while (lines.size() * (line.size() + 2) < 1'100'000) lines << line;
    Write(QStringLiteral("Default"), lines);
    EXPECT_EQ(RunStartup(), StartupOutcome::PassLoopStopped);
    ASSERT_FALSE(feedback_.notices.isEmpty());
    EXPECT_EQ(feedback_.notices.last().text, kPassLoopTooLongMessage);
}

TEST_F(StartupTest, WorksFromAnotherCurrentFolder) {
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    // Runs with the current folder elsewhere; it is restored before the checks, so a failing check
    // can't leave the process in the wrong folder.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    Write(QStringLiteral("Default"), {QStringLiteral("Set.MainString = \"here\"")});
    RunStartup();
    QDir::setCurrent(previous);
    EXPECT_EQ(program_.Settings().text, QStringLiteral("here"));
    EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("Buf.df"))));
    EXPECT_FALSE(QFile::exists(QDir(elsewhere.path()).filePath(QStringLiteral("Buf.df"))));
}

// --- Applying a macro as the picker does ---

TEST_F(StartupTest, TemporaryFilesOfAKilledRunAreRemovedAndNothingElse) {
    // Buf.df, Define.df and .bundled with .tmp and hex digits are removed; Notes is no working
    // file, and a dash or seventeen digits after .tmp don't match, so those three stay.
    for (const char* name : {"Buf.df.tmp3f9a0c", "Define.df.tmp1", ".bundled.tmpabcdef",
                             "Notes.tmp12", "Buf.df.tmp-mine", "Buf.df.tmp12345678901234567"}) {
        Write(QString::fromLatin1(name), {QStringLiteral("x")});
    }
    RunStartup();
    // QDir::Hidden makes a leftover .bundled temporary file show up.
    const QStringList left =
        QDir(dir_.path()).entryList({QStringLiteral("*.tmp*")}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, (QStringList{QStringLiteral("Buf.df.tmp-mine"),
                                 QStringLiteral("Buf.df.tmp12345678901234567"),
                                 QStringLiteral("Notes.tmp12")}));
}

TEST_F(StartupTest, TemporaryFilesOfAKilledSaveOfTheUsersFilesAreRemovedAndNothingElse) {
    Write(QStringLiteral("Default"), {});
    // Temporary files of Default and of files under Include and Macro go when .tmp is followed by
    // hex digits, up to the sixteen of the second Macro one; Include/Colors.tmp12 and the
    // dash-suffixed ones stay, as does the real Macro file.
    for (const char* name :
         {"Default.tmp3f9a0c", "Include/UserMacros.tmpabc", "Macro/私の見出し.tmp1",
          "Macro/私の見出し-2.tmpffffffffffffffff", "Include/Colors.tmp12", "Default.tmp-mine",
          "Macro/Notes.tmp-mine", "Macro/私の見出し"}) {
        // fromUtf8 because the names carry Japanese characters.
        Write(QString::fromUtf8(name), {QStringLiteral("x")});
    }
    RunStartup();
    auto left = [this](const QString& folder) {
        return QDir(PathOf(folder)).entryList({QStringLiteral("*.tmp*")}, QDir::Files);
    };
    EXPECT_EQ(left(QStringLiteral(".")), QStringList{QStringLiteral("Default.tmp-mine")});
    EXPECT_EQ(left(QStringLiteral("Include")), QStringList{QStringLiteral("Colors.tmp12")});
    EXPECT_EQ(left(QStringLiteral("Macro")), QStringList{QStringLiteral("Notes.tmp-mine")});
    EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("Macro/私の見出し"))));
}

TEST_F(StartupTest, AStormOfNoticesShowsFiveAndThenHowManyWereLeftOut) {
    QStringList storm{QStringLiteral("Set.MainString = \"x\""),
                      QStringLiteral("Set.StringShape = \"レンズ\"")};
    // Each Object.CreateData after the shape set here gives a notice, 2,000 in all; five are shown
    // and a sixth says 2,000 − 5 = 1,995 were left out.
    for (int k = 0; k < 2000; ++k) storm << QStringLiteral("Object.CreateData");
    Write(QStringLiteral("Default"), storm);
    RunStartup();
    ASSERT_EQ(feedback_.notices.size(), 6);
    EXPECT_EQ(feedback_.notices[4].text, QStringLiteral("ソースの作成ができません"));
    EXPECT_EQ(feedback_.notices[5].text, QStringLiteral("ほかに 1995 件のお知らせがありました"));
    EXPECT_EQ(feedback_.leftOut.size(), 1995);

    // The next run has a budget of its own.
    Write(QStringLiteral("Macro/Two"),
          {QStringLiteral("Object.CreateData"), QStringLiteral("Object.CreateData")});
    EXPECT_TRUE(ApplyMacro(program_.Engine(), PathOf(QStringLiteral("Macro/Two"))));
    // Two more notices, 6 + 2 = 8, so the cut of the first run did not carry over.
    EXPECT_EQ(feedback_.notices.size(), 8);
}

TEST_F(StartupTest, ApplyMacroRunsTheFileWithAFreshDefineTable) {
    Write(QStringLiteral("Default"), {QStringLiteral("#DEFINE _OLD __1")});
    RunStartup();
    Write(QStringLiteral("Macro/Title"),
          {QStringLiteral("#DEFINE _T __見出し"), QStringLiteral("Set.MainString = \"_T\"")});
    EXPECT_TRUE(ApplyMacro(program_.Engine(), PathOf(QStringLiteral("Macro/Title"))));
    EXPECT_EQ(program_.Settings().text, QStringLiteral("見出し"));
    // Only _T is left in Define.df, so _OLD from the startup did not carry over.
    EXPECT_EQ(Lines(QStringLiteral("Define.df")), QStringList{QStringLiteral("_T 見出し")});
}

TEST_F(StartupTest, ApplyMacroKeepsTheMacroList) {
    Write(QStringLiteral("Macro/Other"), {QStringLiteral("#HEAD \"Other\",\"About\"")});
    // Default registers Other through #ADDITEM; its entry is the name followed by the two values
    // of Other's #HEAD.
    Write(QStringLiteral("Default"), {QStringLiteral("#ADDITEM \"Other\"")});
    RunStartup();
    Write(QStringLiteral("Macro/Empty"), {});
    // Applying a macro that registers nothing leaves the startup's list as it was.
    EXPECT_TRUE(ApplyMacro(program_.Engine(), PathOf(QStringLiteral("Macro/Empty"))));
    EXPECT_EQ(Lines(QStringLiteral("MacroList.df")),
              QStringList{QStringLiteral("\"Other\",\"Other\",\"About\"")});
}

TEST_F(StartupTest, ApplyMacroOfAMissingFileGivesANoticeAndFalse) {
    Write(QStringLiteral("Buf.df"), {QStringLiteral("Set.MainString = \"stale\"")});
    // The stale Buf.df is not run in place of the missing macro, so the text stays empty.
    EXPECT_FALSE(ApplyMacro(program_.Engine(), PathOf(QStringLiteral("Macro/None"))));
    ASSERT_EQ(feedback_.notices.size(), 1);
    EXPECT_TRUE(feedback_.notices[0].text.startsWith(kMacroUnreadableMessage));
    EXPECT_TRUE(program_.Settings().text.isEmpty());
}

// --- The start-up macro that ships with the program ---

TEST_F(StartupTest, BundledDefaultAddsFontsRegistersItsSampleAndGeneratesNothing) {
    // Default and the Macro folder are copied from the data folder given at build time.
    const QDir data(QStringLiteral(GLIMTEX_DATA_DIR));
    ASSERT_TRUE(
        QFile::copy(data.filePath(QStringLiteral("Default")), PathOf(QStringLiteral("Default"))));
    // Default registers every bundled macro, so they all come along.
    ASSERT_TRUE(testing::CopyFolder(data.filePath(QStringLiteral("Macro")),
                                    PathOf(QStringLiteral("Macro"))));
    EXPECT_EQ(RunStartup(), StartupOutcome::Done);
    EXPECT_EQ(feedback_.beeps, 0);
    EXPECT_TRUE(feedback_.notices.isEmpty());
    EXPECT_TRUE(program_.Engine().Collected().Text().isEmpty());
    // No confirmation board is opened by the startup.
    EXPECT_EQ(program_.Find<ConfirmationBoardState>(), nullptr);
    const QStringList faces = program_.MainWindow().Controls().FontSelectCombo.items;
    EXPECT_TRUE(faces.contains(QStringLiteral("ＭＳ Ｐゴシック")));
    EXPECT_TRUE(faces.contains(QStringLiteral("Times New Roman")));
    const QStringList list = Lines(QStringLiteral("MacroList.df"));
    // One list entry for each file in the bundled Macro folder.
    ASSERT_EQ(list.size(),
              QDir(data.filePath(QStringLiteral("Macro"))).entryList(QDir::Files).size());
    EXPECT_TRUE(list[0].startsWith(QStringLiteral("\"Rainbow\",\"虹色の見出し\",\"")));

    // Applying Rainbow makes a fragment without beeps or notices and brings up the output window
    // state.
    EXPECT_TRUE(ApplyMacro(program_.Engine(), PathOf(QStringLiteral("Macro/Rainbow"))));
    EXPECT_EQ(feedback_.beeps, 0);
    EXPECT_TRUE(feedback_.notices.isEmpty());
    EXPECT_TRUE(
        program_.Engine().Collected().Text().startsWith(QStringLiteral("<B><span role=\"img\"")));
    EXPECT_NE(program_.Find<OutputWindowState>(), nullptr);
}

}  // namespace
}  // namespace glimtex
