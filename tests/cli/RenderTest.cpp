// End-to-end runs of the glimtex-render executable in temporary program folders.

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Version.h"
#include "html/ContrastCheck.h"
#include "macro/TextFile.h"
#include "support/GoldenCases.h"
#include "support/ProcessRun.h"
#include "support/ProgramFolderCopy.h"

namespace glimtex {
namespace {

using testing::ProcessPlace;
using testing::ProcessRun;
using testing::RunProcess;

// Keeps both streams as raw bytes, since several tests compare exact encodings and line endings;
// ErrText decodes standard error as UTF-8 only for messages and failure output.
struct Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QString ErrText() const { return QString::fromUtf8(err); }
};

// Two temporary folders per test: program_ is passed as --program-dir and starts with only an
// empty Default, and work_ is the working directory of every run and holds the macro files, so a
// macro sits inside the program folder only when a test puts it there.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(program_.isValid());
        ASSERT_TRUE(work_.isValid());
        // An empty Default lets the start-up run with nothing to do; tests that need a start-up
        // write their own, and one removes it to see the notice.
        WriteProgramFile(QStringLiteral("Default"), {});
    }

    void WriteProgramFile(const QString& name, const QStringList& lines) {
        ASSERT_TRUE(TextFile::WriteLines(program_.filePath(name), lines));
    }
    static QByteArray ReadBytes(const QString& path) {
        QFile file(path);
        // A file that cannot be opened reads as an empty array, so the comparison in the test
        // still runs and reports the difference.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A macro beside the tests, outside the program folder.
    QString WriteMacro(const QStringList& lines) {
        // Each call writes the same macro.txt, replacing the previous macro; EXPECT rather than
        // ASSERT because gtest's fatal assertions need a function returning void.
        QString path = work_.filePath(QStringLiteral("macro.txt"));
        EXPECT_TRUE(TextFile::WriteLines(path, lines));
        return path;
    }

    Result Render(const QStringList& arguments,
                  const QString& executable = QStringLiteral(GLIMTEX_RENDER_EXE),
                  const QByteArray& input = {}) {
        // Runs start in work_, so a relative macro path such as "macro.txt" is found there; input
        // is written to the run's standard input, which the "-" argument reads.
        ProcessPlace place;
        place.workingDirectory = work_.path();
        const ProcessRun run = RunProcess(executable, arguments, input, place);
        return {run.exitCode, run.out, run.err};
    }
    Result RenderMacro(const QStringList& lines, QStringList options = {}) {
        // The caller's options come first, then --program-dir with this test's folder, and the
        // macro path last.
        options << QStringLiteral("--program-dir") << program_.path() << WriteMacro(lines);
        return Render(options);
    }

    QTemporaryDir program_;
    QTemporaryDir work_;
};

// The macros of tests/data/render-cases.txt and what glimtex-render writes for them.
testing::GoldenCases& Cases() {
    // The function-local static reads render-cases.txt once per test process and shares it among
    // all tests.
    static testing::GoldenCases cases(QStringLiteral(GLIMTEX_TEST_DATA_DIR "/render-cases.txt"));
    return cases;
}
QStringList LinesOf(const char* name, const char* key = "macro") {
    return Cases().Lines(QString::fromUtf8(name), QString::fromLatin1(key));
}
// What the case expects the run to write (its collection and one line feed), given
// what the run wrote.
QString Expected(const char* name, const QByteArray& out, const char* key = "html") {
    // One trailing line feed is chopped before the case is asked for its expected collection,
    // given name, key and the written text, then exactly one is added back, so the comparison also
    // checks that the run ended its output with a single line feed.
    QString written = QString::fromUtf8(out);
    if (written.endsWith(u'\n')) written.chop(1);
    return Cases().ExpectCollection(QString::fromUtf8(name), QString::fromLatin1(key), written) +
           u'\n';
}

TEST_F(RenderTest, DecoratedFragmentIsWrittenInUtf8WithOneLineFeed) {
    const char* name = "日本語、太字、色、リンク";
    const Result r = RenderMacro(LinesOf(name));
    EXPECT_EQ(r.exitCode, 0) << r.ErrText().toStdString();
    // The default output is UTF-8, and a successful run leaves standard error empty.
    EXPECT_EQ(QString::fromUtf8(r.out), Expected(name, r.out));
    EXPECT_TRUE(r.err.isEmpty()) << r.ErrText().toStdString();
}

TEST_F(RenderTest, DockingMacroCollectsTwoFragmentsSeparatedByCrLf) {
    const char* name = "作成とドッキング";
    const Result r = RenderMacro(LinesOf(name));
    EXPECT_EQ(r.exitCode, 0);
    // Compared as bytes, so the CRLF between the two fragments must be exactly those two bytes.
    EXPECT_EQ(r.out, Expected(name, r.out).toUtf8());
}

TEST_F(RenderTest, RefusedGenerationExitsWithOneAndReportsTheNotice) {
    // A refused generation writes an empty collection, which is only the line feed, exits 1 and
    // prints the notice as the single standard error line.
    const Result r = RenderMacro({QStringLiteral("Set.MainString = \"A\""),
                                  QStringLiteral("Set.StringShape = \"右下がり\""),
                                  QStringLiteral("Object.CreateData")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QByteArray("\n"));
    EXPECT_EQ(r.ErrText(), QStringLiteral("お知らせ: ソースの作成ができません\n"));
}

TEST_F(RenderTest, RefusalIsRememberedAfterALaterSuccessfulRun) {
    const char* name = "断られた作成のあとのドッキング";
    // The earlier refusal still sets exit status 1 even though a later docking in the same macro
    // writes fragments.
    const Result r = RenderMacro(LinesOf(name));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, Expected(name, r.out).toUtf8());
}

TEST_F(RenderTest, BeepsAreReportedOneLineEach) {
    // Each of these two statements produces one "beep" line on standard error, and beeps alone
    // leave the exit status at 0.
    const Result r = RenderMacro(
        {QStringLiteral("Set.MainString = \"\""), QStringLiteral("Select.MojiSize = big")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, QByteArray("beep\nbeep\n"));
}

TEST_F(RenderTest, MissingMacroIsAFileErrorWithOneLine) {
    // A macro path that does not exist exits 2 with no output and one error line naming the path.
    const Result r = Render(
        {QStringLiteral("--program-dir"), program_.path(), QStringLiteral("no-such-macro.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err.count('\n'), 1);
    EXPECT_TRUE(r.ErrText().contains(QStringLiteral("no-such-macro.txt")));
}

TEST_F(RenderTest, MacroThatIsAWorkingFileIsRefusedAndLeftAsItWas) {
    // The start-up rewrites these files, so such a macro would be lost before it ran.
    for (const char* name : {"Buf.df", "Define.df", "MacroList.df", "Include.df"}) {
        // Each of the four working files gets a valid macro written into it, is given as the
        // macro, must be refused with exit 2 and one error line, and must keep its bytes.
        const QString file = program_.filePath(QString::fromLatin1(name));
        WriteProgramFile(QString::fromLatin1(name), {QStringLiteral("Set.MainString = \"mine\""),
                                                     QStringLiteral("Object.CreateData")});
        const QByteArray before = ReadBytes(file);
        const Result r = Render({QStringLiteral("--program-dir"), program_.path(), file});
        EXPECT_EQ(r.exitCode, 2) << name;
        EXPECT_TRUE(r.out.isEmpty()) << name;
        EXPECT_EQ(r.err.count('\n'), 1) << r.ErrText().toStdString();
        EXPECT_EQ(ReadBytes(file), before) << name;
    }
}

TEST_F(RenderTest, MacroThatNeverSettlesExitsWithOne) {
    // Include/Self includes itself, so expansion never ends; the run gives up with exit 1, an
    // empty collection and the message about expansion.
    ASSERT_TRUE(QDir(program_.path()).mkdir(QStringLiteral("Include")));
    WriteProgramFile(QStringLiteral("Include/Self"), {QStringLiteral("#INCLUDE \"Self\"")});
    const Result r =
        RenderMacro({QStringLiteral("#INCLUDE \"Self\""), QStringLiteral("Set.MainString = \"x\""),
                     QStringLiteral("Object.CreateData")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QByteArray("\n"));
    EXPECT_TRUE(r.ErrText().contains(QStringLiteral("マクロの展開が終わりません")));
}

TEST_F(RenderTest, MacroPathIsTakenRelativeToTheCurrentFolder) {
    WriteMacro({QStringLiteral("Set.MainString = \"rel\""), QStringLiteral("Object.CreateData")});
    // The bare name is resolved in the working directory, work_, where WriteMacro put the file,
    // and not in the program folder.
    const Result r =
        Render({QStringLiteral("--program-dir"), program_.path(), QStringLiteral("macro.txt")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("<Font Color=#000000>rel</Font>\n"));
}

TEST_F(RenderTest, HelpPrintsTheUsageAndExitsWithZero) {
    // Help output begins with the usage line and the run exits 0.
    const Result r = Render({QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    const QString help = QString::fromUtf8(r.out);
    EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: glimtex-render")));
    EXPECT_TRUE(help.contains(QStringLiteral("answered Yes")));
    EXPECT_FALSE(QFile::exists(QDir(program_.path()).filePath(QStringLiteral("Buf.df"))));
}

TEST_F(RenderTest, VersionPrintsTheProgramsVersionAndExitsWithZero) {
    // Output is the program name, a space, kVersion and one line feed.
    const Result r = Render({QStringLiteral("--version")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("glimtex-render ") + kVersion + u'\n');
}

TEST_F(RenderTest, FormatOptionChoosesTheBytesAndOutranksTheMacros) {
    const char* name = "大きさ2のA";
    // plain is the default output, closed the case's "html" collection and old its "legacy" one;
    // --format html must give closed and --format legacy must give old.
    const QStringList sized = LinesOf(name);
    const QByteArray plain = RenderMacro(sized).out;
    const QByteArray closed = Expected(name, plain).toUtf8();
    const QByteArray legacy =
        RenderMacro(sized, {QStringLiteral("--format"), QStringLiteral("legacy")}).out;
    const QByteArray old = Expected(name, legacy, "legacy").toUtf8();
    EXPECT_EQ(plain, closed);
    EXPECT_EQ(RenderMacro(sized, {QStringLiteral("--format"), QStringLiteral("html")}).out, closed);
    EXPECT_EQ(legacy, old);
    // The start-up's standing choice holds unless the option is given.
    WriteProgramFile(QStringLiteral("Default"), {QStringLiteral("Set.OutputFormat = \"旧形式\"")});
    EXPECT_EQ(RenderMacro(sized).out, old);
    const Result pinned =
        RenderMacro(QStringList{QStringLiteral("Set.OutputFormat = \"旧形式\"")} + sized,
                    {QStringLiteral("--format"), QStringLiteral("html")});
    EXPECT_EQ(pinned.out, closed);
    EXPECT_TRUE(pinned.err.isEmpty());
}

TEST_F(RenderTest, CheckContrastTellsOfEachFragmentOnStandardErrorAndChangesNothingElse) {
    const char* docked = "作成とドッキング";  // a black "A" and a black "B"
    const QStringList check{QStringLiteral("--check-contrast")};
    // --check-contrast adds one line per fragment on standard error and leaves the output as it
    // would be; with no page colour both black letters pass, giving kContrastAllPass twice.
    const Result white = RenderMacro(LinesOf(docked), check);
    EXPECT_EQ(white.exitCode, 0);
    EXPECT_EQ(white.out, Expected(docked, white.out).toUtf8());
    EXPECT_EQ(white.ErrText(), kContrastAllPass + u'\n' + kContrastAllPass + u'\n');
    const Result dark =
        RenderMacro(LinesOf(docked),
                    check + QStringList{QStringLiteral("--page-color"), QStringLiteral("202124")});
    EXPECT_EQ(dark.out, white.out);
    EXPECT_EQ(dark.ErrText(),
              QStringLiteral("コントラスト不足（AA 未満）の 1 文字: 「A」1.30:1\n"
                             "コントラスト不足（AA 未満）の 1 文字: 「B」1.30:1\n"));
    // A refused run still says so in its exit status.
    const Result refused = RenderMacro(LinesOf("断られた作成のあとのドッキング"), check);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.ErrText().endsWith(kContrastAllPass + u'\n'))
        << refused.ErrText().toStdString();
}

TEST_F(RenderTest, UsageErrorsExitWithTwo) {
    // Each list is one bad command line: an unknown option, --page-color with "white" or
    // "#202124", an unknown output encoding or format, --program-dir with no value, two macro
    // files, and a program folder that does not exist.
    const QList<QStringList> bad{
        {QStringLiteral("--frobnicate")},
        {QStringLiteral("--check-contrast"), QStringLiteral("--page-color"),
         QStringLiteral("white")},
        {QStringLiteral("--page-color"), QStringLiteral("#202124")},
        {QStringLiteral("--encoding"), QStringLiteral("latin1")},
        {QStringLiteral("--format"), QStringLiteral("xhtml")},
        {QStringLiteral("--program-dir")},
        {QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("--program-dir"), work_.filePath(QStringLiteral("nowhere"))}};
    // Every one exits 2, with one line on standard error and nothing on standard output.
    for (const QStringList& arguments : bad) {
        const Result r = Render(arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.ErrText().toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(RenderTest, Cp932OutputEncodesTheHtml) {
    // --encoding cp932 writes the HTML in code page 932; the tags are ASCII and the bytes between
    // them are the two characters' code page 932 form.
    const Result r = RenderMacro(
        {QStringLiteral("Set.MainString = \"日本\""), QStringLiteral("Object.CreateData")},
        {QStringLiteral("--encoding"), QStringLiteral("cp932")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("<Font Color=#000000>\x93\xfa\x96\x7b</Font>\n"));
}

TEST_F(RenderTest, Cp932PutsAQuestionMarkForWhatItCannotHold) {
    // A byte that code page 932 does not define reads as U+FFFD, which it cannot write.
    const QString path = work_.filePath(QStringLiteral("raw.txt"));
    // QFile writes the raw bytes, CRLF line ends included, so the byte 0xFD reaches the reader
    // unchanged; this run also uses the "--encoding=cp932" form of the option, and the unwritable
    // character comes out as '?', giving "a?b".
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(
        "Set.MainString = \"a\xfd"
        "b\"\r\nObject.CreateData\r\n");
    raw.close();
    const Result r = Render({QStringLiteral("--program-dir"), program_.path(),
                             QStringLiteral("--encoding=cp932"), path});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("<Font Color=#000000>a?b</Font>\n"));
}

TEST_F(RenderTest, MissingDefaultIsReportedAndTheRunGoesOn) {
    // Without Default, the start-up notice goes to standard error, beginning "お知らせ: 起動マクロ
    // Default", and the macro still renders with exit 0.
    ASSERT_TRUE(QFile::remove(program_.filePath(QStringLiteral("Default"))));
    const Result r = RenderMacro(
        {QStringLiteral("Set.MainString = \"x\""), QStringLiteral("Object.CreateData")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("<Font Color=#000000>x</Font>\n"));
    EXPECT_TRUE(r.ErrText().startsWith(QStringLiteral("お知らせ: 起動マクロ Default")));
}

TEST_F(RenderTest, StartupMacroOfTheProgramFolderRunsBeforeTheMacro) {
    const char* name = "起動マクロのあとのマクロ";
    // Default takes the case's "default" lines, and the case's expected output depends on Default
    // having run before the macro.
    WriteProgramFile(QStringLiteral("Default"), LinesOf(name, "default"));
    const Result r = RenderMacro(LinesOf(name));
    EXPECT_EQ(r.out, Expected(name, r.out).toUtf8());
}

TEST_F(RenderTest, WithoutProgramDirTheFolderOfTheExecutableIsUsed) {
    // The executable is copied into program_ and run with no arguments; with no --program-dir its
    // own folder is the program folder, so the Default written next to it generates "own", and the
    // start-up's working file Buf.df appears there.
    const QString copy = program_.filePath(QStringLiteral("glimtex-render"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(GLIMTEX_RENDER_EXE), copy));
    WriteProgramFile(QStringLiteral("Default"), {QStringLiteral("Set.MainString = \"own\""),
                                                 QStringLiteral("Object.CreateData")});
    const Result r = Render({}, copy);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("<Font Color=#000000>own</Font>\n"));
    EXPECT_TRUE(QFile::exists(program_.filePath(QStringLiteral("Buf.df"))));
}

TEST_F(RenderTest, BundledSampleMacroRendersWithTheBundledDefault) {
    // Replaces the empty Default with the bundled one and copies the bundled Macro folder beside
    // it, then renders Rainbow as a file.
    const QDir data(QStringLiteral(GLIMTEX_DATA_DIR));
    ASSERT_TRUE(QFile::remove(program_.filePath(QStringLiteral("Default"))));
    ASSERT_TRUE(QFile::copy(data.filePath(QStringLiteral("Default")),
                            program_.filePath(QStringLiteral("Default"))));
    // Default registers every bundled macro, so they all come along.
    ASSERT_TRUE(testing::CopyFolder(data.filePath(QStringLiteral("Macro")),
                                    program_.filePath(QStringLiteral("Macro"))));
    const Result r = Render({QStringLiteral("--program-dir"), program_.path(),
                             program_.filePath(QStringLiteral("Macro/Rainbow"))});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.ErrText().toStdString();
    const QString html = QString::fromUtf8(r.out);
    EXPECT_TRUE(
        html.startsWith(QStringLiteral("<B><span role=\"img\" aria-label=\"Glimtexへようこそ\">"
                                       "<Font Color=#FF0000><Font Size=5>G</Font></Font>")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</Font></span></B>\n")));
    // The same number of closing as opening Font tags over the whole heading, not only at its two
    // ends.
    EXPECT_EQ(html.count(QStringLiteral("</Font>")), html.count(QStringLiteral("<Font ")));
}

// A UTF-8 macro starting with a byte-order mark; its last character has no code page 932 form, so
// the runs that read it write '?' for it.
const QByteArray kUtf8Macro =
    "\xEF\xBB\xBFSet.MainString = \"\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80\"\n"  // BOM, 日本😀
    "Object.CreateData\n";

TEST_F(RenderTest, Utf8MacroIsConvertedToCodePage932First) {
    const QString path = work_.filePath(QStringLiteral("utf8.mac"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kUtf8Macro);
    file.close();
    // --macro-encoding utf-8 reads the file as UTF-8 and converts it to code page 932 before the
    // run, so the mark does not show in the output and the emoji becomes '?'.
    const Result r = Render({QStringLiteral("--program-dir"), program_.path(),
                             QStringLiteral("--macro-encoding"), QStringLiteral("utf-8"), path});
    EXPECT_EQ(r.exitCode, 0) << r.ErrText().toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("<Font Color=#000000>日本?</Font>\n"));
    EXPECT_EQ(ReadBytes(path), kUtf8Macro);  // the user's file is left as it was
}

TEST_F(RenderTest, DashReadsTheMacroFromStandardInput) {
    // "-" reads the macro from the bytes given as standard input, with the same result as the
    // file.
    const Result r =
        Render({QStringLiteral("--program-dir"), program_.path(),
                QStringLiteral("--macro-encoding"), QStringLiteral("utf-8"), QStringLiteral("-")},
               QStringLiteral(GLIMTEX_RENDER_EXE), kUtf8Macro);
    EXPECT_EQ(r.exitCode, 0) << r.ErrText().toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("<Font Color=#000000>日本?</Font>\n"));

    // Without the option the bytes are read as code page 932, and the run says once
    // which option it may have needed.
    const Result unsaid =
        Render({QStringLiteral("--program-dir"), program_.path(), QStringLiteral("-")},
               QStringLiteral(GLIMTEX_RENDER_EXE), kUtf8Macro);
    EXPECT_EQ(unsaid.exitCode, 0);
    // The hint naming "--macro-encoding utf-8" appears exactly once, and the run still exits 0.
    EXPECT_EQ(unsaid.ErrText().count(QStringLiteral("--macro-encoding utf-8")), 1)
        << unsaid.ErrText().toStdString();
}

// Linux input methods type these with their JIS code points; code page 932 holds them
// as full-width forms, which the HTML then carries.
const QByteArray kJisFormsMacro =
    "Set.MainString = \"10\xE3\x80\x9C"
    "20\xE2\x80\x94\xE2\x80\x96\xE2\x88\x92\xC2\xA2\xC2\xA3\xC2\xAC\"\n"
    "Object.CreateData\n";

TEST_F(RenderTest, JisFormsTypedOnLinuxKeepTheirMeaningInTheHtml) {
    // Arguments shared by both runs; the second adds --encoding cp932.
    const QStringList utf8Macro{QStringLiteral("--program-dir"), program_.path(),
                                QStringLiteral("--macro-encoding"), QStringLiteral("utf-8"),
                                QStringLiteral("-")};
    const Result r = Render(utf8Macro, QStringLiteral(GLIMTEX_RENDER_EXE), kJisFormsMacro);
    EXPECT_EQ(r.exitCode, 0) << r.ErrText().toStdString();
    // In UTF-8 output these characters arrive as their full-width forms, and nothing is reported
    // since each has a code page 932 form.
    EXPECT_EQ(QString::fromUtf8(r.out),
              QStringLiteral("<Font Color=#000000>10～20―∥－￠￡￢</Font>\n"));
    EXPECT_TRUE(r.err.isEmpty()) << r.ErrText().toStdString();

    const Result cp932 =
        Render(utf8Macro + QStringList{QStringLiteral("--encoding"), QStringLiteral("cp932")},
               QStringLiteral(GLIMTEX_RENDER_EXE), kJisFormsMacro);
    // With --encoding cp932 each character is written as its two code page 932 bytes, still with
    // an empty standard error.
    EXPECT_EQ(cp932.out, QByteArray("<Font Color=#000000>10\x81\x60"
                                    "20\x81\x5c\x81\x61\x81\x7c\x81\x91\x81\x92\x81\xca"
                                    "</Font>\n"));
    EXPECT_TRUE(cp932.err.isEmpty());
}

TEST_F(RenderTest, UnmappableCharactersAreQuestionMarksToldOnceOnStandardError) {
    // Neither © nor the emoji has a code page 932 form, so both become '?', giving "a?b?", and one
    // standard error line gives the count "2 characters".
    const QByteArray macro =
        "Set.MainString = \"a\xC2\xA9"
        "b\xF0\x9F\x98\x80\"\nObject.CreateData\n";  // a©b😀
    const Result r =
        Render({QStringLiteral("--program-dir"), program_.path(),
                QStringLiteral("--macro-encoding"), QStringLiteral("utf-8"), QStringLiteral("-")},
               QStringLiteral(GLIMTEX_RENDER_EXE), macro);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("<Font Color=#000000>a?b?</Font>\n"));
    EXPECT_EQ(r.err.count('\n'), 1) << r.ErrText().toStdString();
    EXPECT_TRUE(r.ErrText().contains(QStringLiteral("2 characters"))) << r.ErrText().toStdString();
}

// A misspelt statement is skipped as always; --warnings names it with its line.
TEST_F(RenderTest, WarningsNameEachLineThatIsNoStatement) {
    const QByteArray macro =
        "// heading\r\nSet.MainStrin = \"x\"\r\nSet.MainString = \"A\"\r\nObject.CreateData\r\n";
    const QStringList run{QStringLiteral("--program-dir"), program_.path(), QStringLiteral("-")};
    const Result quiet = Render(run, QStringLiteral(GLIMTEX_RENDER_EXE), macro);
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_TRUE(quiet.err.isEmpty()) << quiet.ErrText().toStdString();
    const Result warned = Render(QStringList{QStringLiteral("--warnings")} + run,
                                 QStringLiteral(GLIMTEX_RENDER_EXE), macro);
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_EQ(warned.out, quiet.out);
    EXPECT_EQ(warned.ErrText(), QStringLiteral("glimtex-render: warning: line 2: not a statement, "
                                               "skipped: Set.MainStrin = \"x\"\n"));
}

TEST_F(RenderTest, StandardInputInCodePage932IsTakenAsItIs) {
    // Standard input without --macro-encoding is taken as code page 932; these bytes are already
    // valid there, so no hint about UTF-8 is printed.
    const QByteArray macro = "Set.MainString = \"\x93\xfa\"\r\nObject.CreateData\r\n";  // 日
    const Result r = Render({QStringLiteral("--program-dir"), program_.path(), QStringLiteral("-")},
                            QStringLiteral(GLIMTEX_RENDER_EXE), macro);
    EXPECT_EQ(r.exitCode, 0) << r.ErrText().toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("<Font Color=#000000>日</Font>\n"));
    EXPECT_FALSE(r.ErrText().contains(QStringLiteral("UTF-8")));
}

TEST_F(RenderTest, OptionValuesAreReadInAnyCase) {
    // Option values match in any case, and "UTF8" without the hyphen is accepted; --format CSS
    // gives output that starts with a span carrying a style attribute.
    const Result r = RenderMacro(
        {QStringLiteral("Object.CreateData")},
        {QStringLiteral("--macro-encoding"), QStringLiteral("UTF8"), QStringLiteral("--format"),
         QStringLiteral("CSS"), QStringLiteral("--encoding"), QStringLiteral("utf8")});
    EXPECT_EQ(r.exitCode, 0) << r.ErrText().toStdString();
    EXPECT_TRUE(r.out.startsWith("<span style=")) << r.out.toStdString();
}

TEST_F(RenderTest, UnknownMacroEncodingIsAUsageError) {
    // latin1 is not a macro encoding the program takes: exit 2 and no output.
    const Result r = RenderMacro({QStringLiteral("Object.CreateData")},
                                 {QStringLiteral("--macro-encoding"), QStringLiteral("latin1")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
}

TEST_F(RenderTest, LongCollectionIsWrittenWhole) {
    // Many times longer than the pieces the output is encoded in.
    QString line;
    // 4000 copies of the seven characters "日本語text" give 28000 characters per fragment body;
    // PlusCreate adds a second fragment, joined by CRLF, with one final line feed.
    for (int k = 0; k < 4000; ++k) line += QStringLiteral("日本語text");
    const QString fragment =
        QStringLiteral("<Font Color=#000000>") + line + QStringLiteral("</Font>");
    const QString expected = fragment + QStringLiteral("\r\n") + fragment + u'\n';
    const QStringList macro{QStringLiteral("Set.MainString = \"") + line + u'"',
                            QStringLiteral("Object.CreateData"),
                            QStringLiteral("Object.PlusCreate")};
    const Result utf8 = RenderMacro(macro);
    EXPECT_EQ(utf8.exitCode, 0);
    EXPECT_EQ(utf8.out, expected.toUtf8());
    const Result cp932 =
        RenderMacro(macro, {QStringLiteral("--encoding"), QStringLiteral("cp932")});
    EXPECT_EQ(cp932.exitCode, 0);
    // The code page 932 run must match TextFile::Encode of the whole expected text, so every piece
    // must arrive in order with nothing lost at the boundaries between pieces.
    EXPECT_EQ(cp932.out, TextFile::Encode(expected));
}

}  // namespace
}  // namespace glimtex
