// Saved decorations in the user's folder: registered at once and after a restart,
// renamed and removed, and the user's Default keeps every byte through it all.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "engine/InterpreterFixture.h"
#include "engine/RegisteredMacros.h"
#include "engine/StartDecoration.h"
#include "engine/Startup.h"
#include "engine/UserMacros.h"
#include "macro/TextFile.h"

namespace glimtex::testing {
namespace {

// Default as a user may have left it: a comment in code page 932, a byte that is no
// character, LF and lone CR line ends, and no line end after the last line.
const QByteArray kOddDefault = QByteArrayLiteral(
    "// \x8e\xa9\x95\xaa\r\nAdd.FontData = \"Arial\"\n"
    "\xff\xfe\rSet.MainString = \"x\"");

// Each test starts from a temporary folder with an empty Macro/ and the odd Default. dir_ is
// declared before folder_ and macros_, so its path exists by the time they are built over it.
class UserMacrosTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("Macro"))));
        WriteDefault(kOddDefault);
    }
    QString PathOf(const QString& name) const { return dir_.filePath(name); }
    // Truncates first, so a shorter Default never keeps the tail of an earlier one. The ASSERT
    // returns only from this helper.
    void WriteDefault(const QByteArray& bytes) {
        QFile file(PathOf(QStringLiteral("Default")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray DefaultBytes() const {
        QFile file(PathOf(QStringLiteral("Default")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // Reads the registered list from disk on every call, so it shows what was written and not what
    // a UserMacros object holds.
    QStringList Titles() const {
        QStringList titles;
        for (const RegisteredMacro& m : ReadRegisteredMacros(folder_)) titles << m.title;
        return titles;
    }
    // A start of a new program over the same folder: MacroList.df is made afresh.
    QStringList TitlesAfterRestart() {
        Fresh restarted(dir_.path());
        Startup(restarted.program.Engine()).Run();
        return Titles();
    }
    // Every save uses a description that contains a comma, which must be accepted, and a body
    // whose #HEAD line repeats the title.
    UserMacros::Outcome Save(const QString& title) {
        return macros_.Save(
            title, QStringLiteral("説明, コンマも"),
            QStringLiteral("#HEAD \"%1\",\"説明\"\r\nSelect.SpGroup = 0\r\n").arg(title));
    }

    // program takes feedback and clipboard, and they are declared above it, so they are built
    // before it and destroyed after it.
    struct Fresh {
        explicit Fresh(const QString& path) : program(path, feedback, clipboard) {}
        RecordingFeedback feedback;
        NoClipboard clipboard;
        Program program;
    };

    QTemporaryDir dir_;
    ProgramFolder folder_{dir_.path()};
    // Built with an empty second argument. The last part of the linked-Default test shows that
    // giving the folder's own Default there makes every save refused.
    UserMacros macros_{folder_, QString()};
};

TEST_F(UserMacrosTest, ASavedMacroIsListedAtOnceAndAfterEveryStartAndDefaultKeepsItsBytes) {
    ASSERT_EQ(Save(QStringLiteral("私の見出し")), UserMacros::Outcome::Done);
    EXPECT_EQ(macros_.SavedFile(), QStringLiteral("私の見出し"));
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("私の見出し")});
    EXPECT_EQ(ReadRegisteredMacros(folder_).first().description, QStringLiteral("説明, コンマも"));
    // Default gains one line at its end; every byte before it stays.
    const QByteArray after = DefaultBytes();
    // The kept bytes end without a line end, so the save adds CR LF before its #INCLUDE line
    // rather than joining it to the last line.
    EXPECT_TRUE(after.startsWith(kOddDefault + "\r\n#INCLUDE \"UserMacros\""));
    ASSERT_EQ(Save(QStringLiteral("二つ目")), UserMacros::Outcome::Done);
    // A second save must find the #INCLUDE already there and leave Default byte for byte as it
    // was.
    EXPECT_EQ(DefaultBytes(), after);  // included once
    EXPECT_EQ(TitlesAfterRestart(),
              (QStringList{QStringLiteral("私の見出し"), QStringLiteral("二つ目")}));
}

TEST_F(UserMacrosTest, ATakenTitleOrOneWithACommaIsRefusedAndNothingIsWritten) {
    ASSERT_EQ(Save(QStringLiteral("見出し")), UserMacros::Outcome::Done);
    const QByteArray defaultBytes = DefaultBytes();
    // Each refusal is checked after one good save. Afterwards the registry, the Macro folder and
    // Default must look exactly as that save left them.
    EXPECT_EQ(Save(QStringLiteral("見出し")), UserMacros::Outcome::TitleTaken);
    EXPECT_EQ(Save(QStringLiteral("a,b")), UserMacros::Outcome::TitleUncarried);
    EXPECT_EQ(Save(QStringLiteral("  ")), UserMacros::Outcome::TitleEmpty);
    EXPECT_EQ(macros_.Notice(UserMacros::Outcome::TitleEmpty),
              QStringLiteral("題名を入れてください"));
    EXPECT_EQ(Titles().size(), 1);
    EXPECT_EQ(QDir(PathOf(QStringLiteral("Macro"))).count(), 3u);  // ".", ".." and one
    EXPECT_EQ(DefaultBytes(), defaultBytes);
}

TEST_F(UserMacrosTest, ASaveNeverWritesOverAFileOfTheSameName) {
    QFile other(PathOf(QStringLiteral("Macro/Rainbow")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("mine");
    other.close();
    ASSERT_EQ(Save(QStringLiteral("Rainbow")), UserMacros::Outcome::Done);
    // The file name on disk already exists, so the save moves on to the "-2" name and the other
    // file keeps its bytes.
    EXPECT_EQ(macros_.SavedFile(), QStringLiteral("Rainbow-2"));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("mine"));
    // The slash, the space and each dot become '_': "a/b ..c" gives "a_b___c".
    EXPECT_EQ(MacroFileNameFor(QStringLiteral("a/b ..c")), QStringLiteral("a_b___c"));
}

// A registry edited by hand: the name of a file deleted while still registered is not
// taken again, and an entry outside Macro/ is nobody's macro.
TEST_F(UserMacrosTest, ARegisteredNameIsNeverReusedAndNoEntryLeadsOutOfMacro) {
    ASSERT_TRUE(QDir().mkpath(PathOf(QStringLiteral("Include"))));
    ASSERT_TRUE(TextFile::WriteLines(
        folder_.IncludeFile(UserMacros::kRegistryName),
        {QStringLiteral("#ADDITEM \"見出し\""), QStringLiteral("#ADDITEM \"../Default\"")}));
    // Files lists only the entry that stays inside Macro/. Rename and Remove answer NotOwn for the
    // other, and Default is left as it was.
    EXPECT_EQ(macros_.Files(), QStringList{QStringLiteral("見出し")});
    EXPECT_EQ(macros_.Rename(QStringLiteral("../Default"), QStringLiteral("x"), QString()),
              UserMacros::Outcome::NotOwn);
    EXPECT_EQ(macros_.Remove(QStringLiteral("../Default")), UserMacros::Outcome::NotOwn);
    EXPECT_EQ(DefaultBytes(), kOddDefault);
    // The title is free, yet the file gets "-2", because a registered name stays reserved even
    // though its file is gone.
    ASSERT_EQ(Save(QStringLiteral("見出し")), UserMacros::Outcome::Done);
    EXPECT_EQ(macros_.Files(), (QStringList{QStringLiteral("見出し"), QStringLiteral("見出し-2")}));
}

TEST_F(UserMacrosTest, OwnMacrosAreRenamedAndRemovedButBundledOnesAreNot) {
    // A bundled entry in the list, whose title a user macro may not take and whose file the user
    // may not rename or remove.
    TextFile::WriteLines(PathOf(QStringLiteral("MacroList.df")),
                         {QStringLiteral("\"Rainbow\",\"虹色\",\"付属\"")});
    ASSERT_EQ(Save(QStringLiteral("古い名前")), UserMacros::Outcome::Done);
    const QString file = macros_.SavedFile();
    EXPECT_EQ(macros_.Rename(file, QStringLiteral("虹色"), QString()),
              UserMacros::Outcome::TitleTaken);
    ASSERT_EQ(macros_.Rename(file, QStringLiteral("新しい名前"), QStringLiteral("新しい説明")),
              UserMacros::Outcome::Done);
    EXPECT_EQ(Titles(), (QStringList{QStringLiteral("虹色"), QStringLiteral("新しい名前")}));
    const auto lines = TextFile::ReadLines(folder_.MacroFile(file));
    ASSERT_TRUE(lines.has_value());
    // Renaming rewrites only the #HEAD line and keeps the body lines that follow it.
    EXPECT_EQ(lines->first(), QStringLiteral("#HEAD \"新しい名前\",\"新しい説明\""));
    EXPECT_EQ(lines->at(1), QStringLiteral("Select.SpGroup = 0"));
    EXPECT_EQ(macros_.Rename(QStringLiteral("Rainbow"), QStringLiteral("x"), QString()),
              UserMacros::Outcome::NotOwn);
    EXPECT_EQ(macros_.Remove(QStringLiteral("Rainbow")), UserMacros::Outcome::NotOwn);

    ASSERT_EQ(macros_.Remove(file), UserMacros::Outcome::Done);
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("虹色")});
    EXPECT_FALSE(QFile::exists(folder_.MacroFile(file)));
    EXPECT_TRUE(macros_.Files().isEmpty());
    // A restart builds the list afresh, so both the removed macro and the hand-planted bundled
    // line are gone.
    EXPECT_TRUE(TitlesAfterRestart().isEmpty());
}

TEST_F(UserMacrosTest, ALinkedOrUnreadableDefaultIsRefusedAndLeftAlone) {
    const QString target = PathOf(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QFile::rename(PathOf(QStringLiteral("Default")), target));
    ASSERT_TRUE(QFile::link(target, PathOf(QStringLiteral("Default"))));
    // Default is now a link to a file elsewhere, and both a macro save and the start decoration
    // must refuse it.
    EXPECT_EQ(Save(QStringLiteral("t")), UserMacros::Outcome::DefaultRefused);
    EXPECT_TRUE(
        macros_.Notice(UserMacros::Outcome::DefaultRefused).contains(QStringLiteral("リンク")));
    StartDecoration start(folder_, QString());
    EXPECT_EQ(start.Make({QStringLiteral("Select.SpGroup = 0")}),
              StartDecoration::Outcome::DefaultRefused);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kOddDefault);
    EXPECT_TRUE(Titles().isEmpty());
    // Macro/ is still empty, so the refusal comes before any macro file is created.
    EXPECT_TRUE(QDir(PathOf(QStringLiteral("Macro"))).isEmpty());

    // The installed Default is never written, whatever the folder.
    QFile::remove(PathOf(QStringLiteral("Default")));
    WriteDefault(kOddDefault);
    // Naming the folder's own Default as the installed one makes a save refused even though it is
    // a plain file.
    UserMacros installed(folder_, PathOf(QStringLiteral("Default")));
    EXPECT_EQ(installed.Save(QStringLiteral("t"), QString(), QString()),
              UserMacros::Outcome::DefaultRefused);
    EXPECT_EQ(DefaultBytes(), kOddDefault);
}

// The start decoration's block, made twice and undone, over Defaults of every shape.
TEST_F(UserMacrosTest, TheStartBlockIsReplacedInPlaceAndUndoneToTheByte) {
    // The Defaults cover an empty file, CR LF, LF and lone CR line ends, no final line end, and
    // non-ASCII bytes. SCOPED_TRACE prints each one in hex so that a failure names its case.
    const QList<QByteArray> defaults{kOddDefault, "",       "Select.SpGroup = 1\r\n",
                                     "a\nb\n",    "a\rb\r", "\xe9\x9b\xbb"};
    for (const QByteArray& bytes : defaults) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        WriteDefault(bytes);
        StartDecoration start(folder_, QString());
        EXPECT_FALSE(start.Made());
        ASSERT_EQ(start.Make({QStringLiteral("Set.MainString = \"一\"")}),
                  StartDecoration::Outcome::Done);
        EXPECT_TRUE(DefaultBytes().startsWith(bytes));
        // A second Make must replace the block where it lies: one end marker, none of the first
        // content, and the bytes before the block unchanged.
        ASSERT_EQ(start.Make({QStringLiteral("Set.MainString = \"二\"")}),
                  StartDecoration::Outcome::Done);
        const QString text = TextFile::Decode(DefaultBytes());
        EXPECT_EQ(text.count(UserDefault::kBlockEnd), 1);
        EXPECT_FALSE(text.contains(QStringLiteral("\"一\"")));
        EXPECT_TRUE(start.Made());
        // Undo gives back the exact original bytes, and a second Undo finds nothing left to
        // remove.
        ASSERT_EQ(start.Undo(), StartDecoration::Outcome::Done);
        EXPECT_EQ(DefaultBytes(), bytes);
        EXPECT_EQ(start.Undo(), StartDecoration::Outcome::NothingToUndo);
    }
    // A missing Default is made with the block alone.
    QFile::remove(PathOf(QStringLiteral("Default")));
    // With no Default at all, Make creates one that begins with the block.
    StartDecoration start(folder_, QString());
    ASSERT_EQ(start.Make({QStringLiteral("Set.MainString = \"三\"")}),
              StartDecoration::Outcome::Done);
    EXPECT_TRUE(TextFile::Decode(DefaultBytes()).startsWith(UserDefault::kBlockBegin));
}

TEST_F(UserMacrosTest, ABlockThatLostItsEndMarkerIsNotTouched) {
    const QByteArray broken =
        TextFile::Encode(UserDefault::kBlockBegin + QStringLiteral("\r\nX\r\n"));
    WriteDefault(broken);
    StartDecoration start(folder_, QString());
    // A begin marker without its end cannot be bounded, so both Make and Undo refuse, and the
    // notice names the missing marker.
    EXPECT_EQ(start.Make({}), StartDecoration::Outcome::DefaultRefused);
    EXPECT_EQ(start.Undo(), StartDecoration::Outcome::DefaultRefused);
    EXPECT_TRUE(
        start.Notice(StartDecoration::Outcome::DefaultRefused).contains(UserDefault::kBlockEnd));
    EXPECT_EQ(DefaultBytes(), broken);
}

TEST_F(UserMacrosTest, TheProgramStartsWithTheStartDecoration) {
    WriteDefault("Add.FontData = \"Arial\"\r\n");
    StartDecoration start(folder_, QString());
    ASSERT_EQ(start.Make({QStringLiteral("Object.NewDataCreate = 1"),
                          QStringLiteral("Set.MainString = \"お気に入り\""),
                          QStringLiteral("Select.SpGroup = 1")}),
              StartDecoration::Outcome::Done);
    // A new program over the same folder runs the block at startup. The edit box and group check
    // must show its three lines took effect, and the run must record no beeps.
    Fresh restarted(dir_.path());
    Startup(restarted.program.Engine()).Run();
    EXPECT_EQ(restarted.program.Form().Controls().EditBox, QStringLiteral("お気に入り"));
    EXPECT_TRUE(restarted.program.Form().Controls().SpGroup_Check[1]);
    EXPECT_EQ(restarted.feedback.beeps, 0);
}

}  // namespace
}  // namespace glimtex::testing
