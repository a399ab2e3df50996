// glimtex-render: the start-up and the macros without any window; prints the HTML.

#include <QCoreApplication>
#include <QFileInfo>

#include "cli/ConsoleFeedback.h"
#include "cli/ConsoleText.h"
#include "cli/ContrastReport.h"
#include "cli/EncodedCollection.h"
#include "cli/MacroSource.h"
#include "cli/PictureOutput.h"
#include "cli/RegisteredMacroCommands.h"
#include "cli/RenderOptions.h"
#include "cli/UserMacroCommands.h"
#include "engine/Engine.h"
#include "engine/FolderRefusal.h"
#include "engine/MacroRunLock.h"
#include "engine/ProgramFolderChoice.h"
#include "engine/RegisteredMacros.h"
#include "engine/Startup.h"
#include "macro/TextFile.h"
#include "macro/WorkingFiles.h"
#include "picture/PictureApplication.h"

using namespace glimtex;
using namespace glimtex::cli;

namespace {

// Exit statuses: 0 for a finished run, 1 when the run ended but the engine counted work it did not
// do, and 2 for a usage error, a folder refusal or a failed read or write.
constexpr int kExitDone = 0;
constexpr int kExitRefused = 1;
constexpr int kExitUsageOrFile = 2;

// Every failure goes through here as one prefixed line on standard error, and every cause gives
// the status 2.
int Fail(Console& console, const QString& message) {
    console.WriteLine(stderr, QStringLiteral("glimtex-render: ") + message);
    return kExitUsageOrFile;
}

// Why the run leaves the program folder alone, as one line ending before the folder.
QString RefusalLine(FolderRefusal::Reason reason, const QString& file) {
    // Busy states the lock's wait as its count divided by 1000 with integer division, so a count
    // of 2500 reads as 2. Both unsafe reasons name the file, and Unwritable falls through to the
    // shared line below. Every line ends ready for the folder path that the caller appends.
    switch (reason) {
        case FolderRefusal::Reason::Busy:
            return QStringLiteral(
                       "the program folder is in use by another run, which did not "
                       "end within %1 s: ")
                .arg(MacroRunLock::kDefaultWait.count() / 1000);
        case FolderRefusal::Reason::LockUnsafe:
        case FolderRefusal::Reason::WorkingFileUnsafe:
            return QStringLiteral("the working file ") + file +
                   QStringLiteral(
                       " is a link or not a plain file; the program folder is left alone: ");
        case FolderRefusal::Reason::Unwritable:
            break;
    }
    return QStringLiteral("cannot write the working files in ");
}

int Render(const RenderOptions& options, Console& console) {
    // The folder is chosen and prepared before anything else, and an empty --program-dir leaves
    // the choice to the places for this process.
    ProgramFolderChoice choice(ProgramFolderPlaces::ForThisProcess(options.programDir));
    if (!choice.Prepare()) return Fail(console, choice.Error());
    const QString programDir = choice.Path();
    // A path that is missing or is not a directory stops the run with status 2.
    if (!QFileInfo(programDir).isDir()) {
        return Fail(console, QStringLiteral("program folder not found: ") + programDir);
    }
    MacroSource macro;
    // The macro is read only when a path was given; otherwise it stays empty, the warnings see no
    // lines and nothing is applied.
    if (!options.macroPath.isEmpty() && !macro.Prepare(options, programDir)) {
        return Fail(console, macro.Error());
    }
    // Replacement characters met while decoding the macro join the console's count, which main
    // reports after the run.
    console.CountReplaced(macro.Replaced());
    if (macro.LooksUtf8()) {
        console.WriteLine(stderr, QStringLiteral("glimtex-render: warning: the macro is read as "
                                                 "code page 932 but looks like UTF-8; if it is, "
                                                 "give --macro-encoding utf-8"));
    }

    // The whole run, start-up and macro, owns the folder: another run on it waits.
    const ProgramFolder folder(programDir);
    // The lock is taken before the engine exists and is held until Render returns, so the
    // start-up, the macro and any save all happen under one hold.
    const MacroRunLock lock(folder);
    if (const std::optional<FolderRefusal> refusal = RefusalToUse(lock, folder)) {
        return Fail(console, RefusalLine(refusal->reason, refusal->file) + programDir);
    }

    ConsoleFeedback feedback(console);
    // Unknown statements are named from the macro's decoded lines before the engine is built, so
    // these warnings come ahead of anything the run prints.
    if (options.warnings) {
        feedback.WarnOfUnknownStatements(
            TextFile::Decode(macro.Bytes()).split(QStringLiteral("\n")));
    }
    Engine engine(programDir, feedback);
    // The format and sizes given for the whole run are pinned before the start-up and the macros
    // run.
    if (options.format) engine.PinOutputFormat(*options.format);
    if (options.bbcodeSizes) engine.PinBbcodeSizes(*options.bbcodeSizes);
    // Nothing here reads the fragments back: each is kept only as the bytes written
    // at the end.
    EncodedCollection collected(console);
    ContrastReport contrast(collected, PageColors::On(options.pageColor));
    // A picture is drawn from the fragments' models, which the engine's own collection
    // keeps.
    const bool picture = !options.imagePath.isEmpty();
    // There is one sink or none. A picture run sends the fragments nowhere because it draws from
    // the engine's own collection. A contrast check wraps collected, which still gathers the
    // bytes. Otherwise the bytes go straight to collected.
    engine.SendFragmentsTo(picture                 ? nullptr
                           : options.checkContrast ? static_cast<FragmentSink*>(&contrast)
                                                   : &collected);
    Startup startup(engine);
    startup.Run();
    // Start-up outcomes that leave the folder unused end the run with the same lines as a lock
    // refusal, and every other outcome goes on.
    switch (startup.Outcome()) {
        case StartupOutcome::WorkFilesUnwritable:
            return Fail(console, RefusalLine(FolderRefusal::Reason::Unwritable, {}) + programDir);
        case StartupOutcome::FolderBusy:
            return Fail(console, RefusalLine(FolderRefusal::Reason::Busy, {}) + programDir);
        case StartupOutcome::WorkingFileUnsafe:
            return Fail(console, RefusalLine(FolderRefusal::Reason::WorkingFileUnsafe,
                                             WorkingFiles::FirstUnsafe(folder)) +
                                     programDir);
        default:
            break;
    }
    // The size limit is checked only for the two options that read MacroList.df, and before either
    // of them reads it.
    if ((options.listMacros || options.applyTitle) && MacroListTooLarge(engine.Folder())) {
        return Fail(console, QStringLiteral("MacroList.df is larger than 2 MiB and is not read: ") +
                                 engine.Folder().File(WorkingFiles::kMacroList));
    }
    // Listing ends the run, so no line, macro or command below is applied.
    if (options.listMacros) {
        if (!PrintRegisteredMacros(engine.Folder(), console)) {
            return Fail(console, QStringLiteral("cannot write standard output"));
        }
        return kExitDone;
    }
    // A line given on the command line is the one decorated: the macro keeps it.
    if (options.text) engine.Form().SetText(*options.text);
    // KeptLine is told whether a line was given, and it is built after SetText but before either
    // macro is applied.
    const KeptLine kept(engine, options.text.has_value());
    // The macro file is applied first and the registered macro named by title after it.
    if (!options.macroPath.isEmpty() && !ApplyMacroBytes(engine, macro.Bytes())) {
        return Fail(console, QStringLiteral("cannot apply macro file: ") + options.macroPath);
    }
    if (options.applyTitle) {
        const MacroChoice picked = ChooseRegisteredMacro(engine.Folder(), *options.applyTitle);
        if (!picked.error.isEmpty()) return Fail(console, picked.error);
        if (!ApplyRegisteredMacro(engine, picked.file)) {
            return Fail(console, QStringLiteral("cannot apply macro file: Macro/") + picked.file);
        }
    }
    // The user-macro commands act on the decoration the macros left and print one line instead of
    // the HTML; a failed write to standard output gives status 2.
    if (AsksForUserMacroCommand(options)) {
        const UserMacroResult result = RunUserMacroCommand(engine, options);
        if (!result.error.isEmpty()) return Fail(console, result.error);
        return console.WriteLine(stdout, result.done) ? kExitDone : kExitUsageOrFile;
    }
    // A picture run writes the file from the engine's models and prints neither the HTML nor the
    // contrast lines.
    if (picture) {
        const QString error = WritePicture(engine.Collected().Models(), options, console);
        if (!error.isEmpty()) return Fail(console, error);
        return engine.WorkNotDone() > 0 ? kExitRefused : kExitDone;
    }
    const OutputBytes& bytes = collected.Bytes();
    // The fragments' bytes go out as encoded, followed by one newline, and a short write, a failed
    // newline or a failed flush counts as a failure.
    if (std::fwrite(bytes.Data(), 1, bytes.Size(), stdout) != bytes.Size() ||
        std::fputc('\n', stdout) == EOF || std::fflush(stdout) != 0) {
        return Fail(console, QStringLiteral("cannot write standard output"));
    }
    // The check only tells: it never changes the exit status.
    for (const QString& line : contrast.Lines()) console.WriteLine(stderr, line);
    // Work that the engine counted as not done gives status 1, even though the HTML was written.
    return engine.WorkNotDone() > 0 ? kExitRefused : kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    // Starting at 1 skips the program name, and each argument is decoded from the local 8-bit
    // encoding.
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const ParsedOptions parsed = ParseRenderOptions(arguments);
    // The flag is true only for a command line that parsed and gives an image path.
    const auto app =
        MakeApplication(argc, argv, parsed.ok() && !parsed.options.imagePath.isEmpty());
    // Usage, help and the version are written in UTF-8; the run in the encoding asked for.
    Console utf8(TextEncoding::Utf8);
    // A parse error is written in UTF-8 whatever --encoding asked for, points to --help and gives
    // status 2.
    if (!parsed.ok()) return Fail(utf8, parsed.error + QStringLiteral(" (see --help)"));
    if (parsed.options.help) {
        // Help also describes the program folder this run would use, without preparing it.
        const ProgramFolderChoice folder(
            ProgramFolderPlaces::ForThisProcess(parsed.options.programDir));
        const QString usage = UsageText() + QStringLiteral("\nProgram folder of this run: ") +
                              folder.Description() + u'\n';
        return utf8.WriteText(stdout, usage) ? kExitDone : kExitUsageOrFile;
    }
    if (parsed.options.version) {
        return utf8.WriteText(stdout, VersionLine()) ? kExitDone : kExitUsageOrFile;
    }
    Console console(parsed.options.encoding);
    const int status = Render(parsed.options, console);
    // The replacement report follows Render whatever its status, so replacements are reported even
    // on a failed run, and the report never changes the status.
    if (const QString replaced = console.ReplacementReport(); !replaced.isEmpty()) {
        console.WriteLine(stderr, QStringLiteral("glimtex-render: ") + replaced);
    }
    return status;
}
