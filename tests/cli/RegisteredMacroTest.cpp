// glimtex-render --list-macros and --apply on a program folder holding the bundled
// start-up macro and the bundled macros.

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "macro/TextFile.h"
#include "support/ProcessRun.h"
#include "support/ProgramFolderCopy.h"

namespace glimtex {
namespace {

using testing::ProcessRun;
using testing::RunProcess;

// Exit status and both output streams of one run, decoded from UTF-8 so the tests can compare them
// with Japanese titles; Render fills all three fields from the finished process, so -1 is only the
// starting value.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Title of the bundled sample macro, which --list-macros prints on its first line; tests apply it
// by this title, and applying the shorter "虹色" must suggest it.
const QString kSampleTitle = QStringLiteral("虹色の見出し");

// Each test starts from a fresh temporary program folder holding a copy of the bundled data
// folder, so the saves, renames, removals and rewrites of Default made by one test reach no other
// test.
class RegisteredMacroRender : public ::testing::Test {
  protected:
    void SetUp() override {
        // ASSERT inside SetUp ends the test before any run if the folder could not be made or
        // copied, since every run here needs the bundled Default and macros.
        ASSERT_TRUE(program_.isValid());
        ASSERT_TRUE(testing::CopyFolder(QStringLiteral(GLIMTEX_DATA_DIR), program_.path()));
    }

    // Replaces Default by these lines.
    void WriteDefault(const QStringList& lines) {
        // Once Default holds only these lines, only the macros they register are listed; in the
        // outside-folder test the whole listing is the single line "外\toutside".
        ASSERT_TRUE(TextFile::WriteLines(program_.filePath(QStringLiteral("Default")), lines));
    }

    Outcome Render(QStringList arguments) {
        // The two prepends put "--program-dir <folder>" in front of the caller's arguments in that
        // order, so every run uses this test's copy rather than the folder of the executable.
        arguments.prepend(program_.path());
        arguments.prepend(QStringLiteral("--program-dir"));
        const ProcessRun run = RunProcess(QStringLiteral(GLIMTEX_RENDER_EXE), arguments);
        return {run.exitCode, QString::fromUtf8(run.out), QString::fromUtf8(run.err)};
    }

    QTemporaryDir program_;
};

TEST_F(RegisteredMacroRender, ListMacrosPrintsTitleTabDescription) {
    const Outcome r = Render({QStringLiteral("--list-macros")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // SkipEmptyParts drops the empty piece after the final line feed, so the list holds only the
    // listed macros.
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 1);
    EXPECT_EQ(lines[0],
              kSampleTitle + QStringLiteral("\t赤・橙・黄・緑・青・藍・紫の七色が目に"
                                            "自然な混ぜ方（OKLab）でなめらかに移り、右"
                                            "へ向かって小さくなる太字の見出しを作ります。"));
    // Exactly one tab on each line keeps title and description separable, which is why the escape
    // test expects a tab inside a title to be written as "\t".
    for (const QString& line : lines) EXPECT_EQ(line.count(u'\t'), 1) << line.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

// Rendering Macro/Rainbow as a file and applying it by title must write the same text; the check
// for the red "G" fragment makes sure the two are equal because both rendered, not because both
// came out empty.
TEST_F(RegisteredMacroRender, ApplyRendersTheSampleAsTheMacroFileWould) {
    const Outcome direct = Render({program_.filePath(QStringLiteral("Macro/Rainbow"))});
    const Outcome applied = Render({QStringLiteral("--apply"), kSampleTitle});
    EXPECT_EQ(applied.exitCode, 0) << applied.err.toStdString();
    EXPECT_TRUE(applied.err.isEmpty()) << applied.err.toStdString();
    EXPECT_TRUE(applied.out.contains(QStringLiteral("<Font Color=#FF0000><Font Size=5>G</Font>")));
    EXPECT_EQ(applied.out, direct.out);
}

TEST_F(RegisteredMacroRender, ApplyOfAnUnknownTitleIsAFileErrorWithOneLine) {
    // "虹色" is only the beginning of the sample's title, so it matches no title exactly, and the
    // single error line ends with the sample's title as a suggestion.
    const Outcome r = Render({QStringLiteral("--apply"), QStringLiteral("虹色")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err.count(u'\n'), 1);
    EXPECT_TRUE(r.err.endsWith(
        QStringLiteral("no registered macro is titled '虹色'; did you mean '虹色の見出し'?\n")))
        << r.err.toStdString();
}

TEST_F(RegisteredMacroRender, ApplyOfAFileOutsideTheMacroFolderIsRefused) {
    // The start-up registers a file beside the program through "../"; it is not run.
    ASSERT_TRUE(TextFile::WriteLines(
        program_.filePath(QStringLiteral("Outside")),
        {QStringLiteral("#HEAD \"外\",\"outside\""), QStringLiteral("Set.MainString = \"x\""),
         QStringLiteral("Object.CreateData")}));
    // Default registers the file through "../", so it is listed with its #HEAD title and
    // description, but applying it exits 2 with one error line that names the relative path.
    WriteDefault({QStringLiteral("#ADDITEM \"../Outside\"")});
    EXPECT_EQ(Render({QStringLiteral("--list-macros")}).out, QStringLiteral("外\toutside\n"));
    const Outcome r = Render({QStringLiteral("--apply"), QStringLiteral("外")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err.count(u'\n'), 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("../Outside"))) << r.err.toStdString();
}

TEST_F(RegisteredMacroRender, ListingEscapesWhatWouldBreakItsLinesAndAnEmptyTitleNamesNothing) {
    // The first #HEAD holds a tab and a backslash in the title and a NUL in the description; the
    // second has an empty title. The listing writes tab as "\t", backslash as "\\" and NUL as
    // "\0", giving "a\tb\\c", a real tab, then "d\0e"; the untitled entry's line begins with its
    // tab.
    ASSERT_TRUE(TextFile::WriteLines(
        program_.filePath(QStringLiteral("Macro/Odd")),
        {QStringLiteral("#HEAD \"a\tb\\c\",\"d\u0000e\""),
         QStringLiteral("#HEAD \"\",\"untitled\""), QStringLiteral("Set.MainString = \"x\""),
         QStringLiteral("Object.CreateData")}));
    WriteDefault({QStringLiteral("#ADDITEM \"Odd\"")});
    const Outcome listed = Render({QStringLiteral("--list-macros")});
    EXPECT_EQ(listed.out, QStringLiteral("a\\tb\\\\c\td\\0e\n\tuntitled\n"));
    // An empty title is refused like an unknown one, with exit 2 and no output, but its message
    // carries no "did you mean" suggestion.
    const Outcome r = Render({QStringLiteral("--apply"), QString()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
    // The start-up's beep for the missing title, then the refusal.
    EXPECT_EQ(r.err, QStringLiteral("beep\nglimtex-render: no registered macro is titled ''\n"));
}

// --text decorates the given line with the macro's decoration, as the picker's
// "対象の文字列はそのまま" does; alone it has nothing to apply.
TEST_F(RegisteredMacroRender, TextIsDecoratedByTheAppliedMacroAndKept) {
    // With --text the sample's decoration is applied to "夏の見出し": it appears in the aria-label, and
    // the sample's own heading text, which holds "ようこそ", is gone.
    const Outcome r = Render({QStringLiteral("--apply"), kSampleTitle, QStringLiteral("--text"),
                              QStringLiteral("夏の見出し")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(
        r.out.startsWith(QStringLiteral("<B><span role=\"img\" aria-label=\"夏の見出し\">")))
        << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("ようこそ")));
    // --text alone exits 2, as there is no applied macro for it to decorate.
    EXPECT_EQ(Render({QStringLiteral("--text"), QStringLiteral("x")}).exitCode, 2);
}

TEST_F(RegisteredMacroRender, OwnMacrosAreSavedAppliedRenamedRemovedAndStartedWith) {
    const QString title = QStringLiteral("私の虹");
    // Saving after --apply and --text writes the macro under Macro/ with the new title and prints
    // its relative path on one line.
    Outcome r = Render({QStringLiteral("--apply"), kSampleTitle, QStringLiteral("--text"),
                        QStringLiteral("夏"), QStringLiteral("--save-macro"), title});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("saved: Macro/私の虹\n"));
    const QString bundled = Render({QStringLiteral("--apply"), kSampleTitle,
                                    QStringLiteral("--text"), QStringLiteral("秋")})
                                .out;
    // Applied to the same "秋", the saved macro writes exactly what the bundled sample writes, so
    // the save kept the decoration and --text still replaces the line.
    r = Render({QStringLiteral("--apply"), title, QStringLiteral("--text"), QStringLiteral("秋")});
    EXPECT_EQ(r.out, bundled);
    // Both saving under and removing the bundled sample's title exit 2.
    EXPECT_EQ(Render({QStringLiteral("--save-macro"), kSampleTitle}).exitCode, 2);
    EXPECT_EQ(Render({QStringLiteral("--remove-macro"), kSampleTitle}).exitCode, 2);

    r = Render({QStringLiteral("--rename-macro"), title, QStringLiteral("--new-title"),
                QStringLiteral("改名")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The leading line feed shows the renamed macro is listed on a line after the first, with its
    // new title whole before the tab.
    EXPECT_TRUE(Render({QStringLiteral("--list-macros")}).out.contains(QStringLiteral("\n改名\t")));

    // The start decoration: the start-up writes no HTML, so the line shows in a run of
    // a macro that only generates.
    const QString create = program_.filePath(QStringLiteral("create"));
    // A macro that only generates, used to see what the start-up leaves in place for the runs
    // after it.
    ASSERT_TRUE(TextFile::WriteLines(create, {QStringLiteral("Object.CreateData")}));
    const QByteArray before =
        TextFile::ReadBytes(program_.filePath(QStringLiteral("Default"))).value();
    // --start-decoration changes Default, so the generate-only macro run afterwards shows "冬"; the
    // undo must then bring Default back byte for byte, and a second undo in a row exits 2.
    r = Render({QStringLiteral("--apply"), QStringLiteral("改名"), QStringLiteral("--text"),
                QStringLiteral("冬"), QStringLiteral("--start-decoration")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(Render({create}).out.contains(QStringLiteral("冬")));
    EXPECT_EQ(Render({QStringLiteral("--undo-start-decoration")}).exitCode, 0);
    EXPECT_EQ(TextFile::ReadBytes(program_.filePath(QStringLiteral("Default"))).value(), before);
    EXPECT_EQ(Render({QStringLiteral("--undo-start-decoration")}).exitCode, 2);

    // Removal exits 0 and the title no longer appears anywhere in the listing.
    EXPECT_EQ(Render({QStringLiteral("--remove-macro"), QStringLiteral("改名")}).exitCode, 0);
    EXPECT_FALSE(Render({QStringLiteral("--list-macros")}).out.contains(QStringLiteral("改名")));
}

TEST_F(RegisteredMacroRender, ApplyTogetherWithAMacroIsAUsageError) {
    // A registered title and a macro file in one run are refused with exit 2 and a single line on
    // standard error.
    const Outcome r = Render({QStringLiteral("--apply"), kSampleTitle,
                              program_.filePath(QStringLiteral("Macro/Rainbow"))});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.count(u'\n'), 1);
}

}  // namespace
}  // namespace glimtex
