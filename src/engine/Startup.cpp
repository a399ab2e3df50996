/*
 * Runs the startup macro, and every later application of a macro, along one path. It takes the
 * folder's run lock and refuses when another run or an unsafe file is in the way. Then it clears
 * the temporary files a killed run left, loads the macro's bytes into the work file Buf.df,
 * empties the side tables, expands the work file to a fixed point and interprets the result.
 * Startup::Run does this for Default and records a StartupOutcome. ApplyMacro and ApplyMacroBytes
 * do it for a file or for bytes and return false on a refusal. Each failure is told to the user as
 * a notice.
 */
#include "engine/Startup.h"

#include <QDir>
#include <QFileInfo>

#include "engine/Engine.h"
#include "engine/FolderRefusal.h"
#include "engine/MacroInterpreter.h"
#include "engine/MacroRunLock.h"
#include "engine/UserMacros.h"
#include "macro/Preprocessor.h"
#include "macro/TextFile.h"
#include "macro/WorkingFiles.h"

namespace glimtex {

const QString kDefaultMissingMessage =
    QStringLiteral("起動マクロ Default が見つかりません。既定の設定で起動します。");
const QString kDefaultDanglingMessage = QStringLiteral(
    "起動マクロ Default はリンクですが、リンク先のファイルがありません。既定の設定で起動します。");
const QString kDefaultUnreadableMessage =
    QStringLiteral("起動マクロ Default を読み込めません。既定の設定で起動します。");
const QString kStartupFilesMessage =
    QStringLiteral("作業ファイルを書き込めません。既定の設定で起動します。");
const QString kPassLoopStoppedMessage =
    QStringLiteral("マクロの展開が終わりません。処理を中止しました。");
const QString kPassLoopTooLongMessage =
    QStringLiteral("マクロが長すぎるため展開できません（100 万文字まで）。処理を中止しました。");
const QString kPassLoopFileTooLargeMessage =
    QStringLiteral("マクロが読み込むファイルが大きすぎます。処理を中止しました。");
const QString kMacroUnreadableMessage = QStringLiteral("マクロファイルを読み込めません：");
const QString kApplyFilesMessage =
    QStringLiteral("作業ファイルを書き込めません。マクロを適用できませんでした。");
const QString kFolderBusyMessage = QStringLiteral(
    "ほかのマクロの実行が終わらないため、マクロを実行できませんでした。しばらくしてからやり直してく"
    "ださい。");
const QString kUnsafeWorkingFileMessage = QStringLiteral(
    "作業ファイルがリンクか通常のファイルではないため、マクロを実行できませんでした：");
const QString kDefaultTooLargeMessage =
    QStringLiteral("起動マクロ Default が大きすぎます。既定の設定で起動します。");
const QString kMacroTooLargeMessage = QStringLiteral("マクロファイルが大きすぎます：");

namespace {

const QString kStartupMacro = QStringLiteral("Default");

// A notice given while the NoticeBudget::Run in ExpandAndRun is alive counts against that run's
// budget; the others here are shown at once.
void Notify(Engine& engine, const QString& text) {
    engine.UserFeedback().ShowNotice(kNoticeTitle, text);
}

// Takes the program folder for a run, or tells why it cannot: another run keeps
// it, or a working file (or the lock file) is a link or not a plain file.
StartupOutcome OwnFolder(Engine& engine, const MacroRunLock& lock) {
    // The lock is only examined here; the caller keeps it alive until the whole run has finished.
    if (const std::optional<FolderRefusal> refusal = RefusalToUse(lock, engine.Folder())) {
        switch (refusal->reason) {
            case FolderRefusal::Reason::Busy:
                Notify(engine, kFolderBusyMessage);
                return StartupOutcome::FolderBusy;
            case FolderRefusal::Reason::LockUnsafe:
            case FolderRefusal::Reason::WorkingFileUnsafe:
                Notify(engine, kUnsafeWorkingFileMessage + refusal->file);
                return StartupOutcome::WorkingFileUnsafe;
            case FolderRefusal::Reason::Unwritable:
                Notify(engine, kStartupFilesMessage);
                return StartupOutcome::WorkFilesUnwritable;
        }
    }
    // A run that was killed while it replaced a file left its temporary file: a
    // working file, or one of the user's own (Default, the registry, a macro).
    WorkingFiles::RemoveLeftovers(engine.Folder());
    // This runs only after the folder has been taken, so no run that is still writing inside the
    // folder can own these files.
    RemoveUserFileLeftovers(engine.Folder());
    return StartupOutcome::Done;
}

// Expands Buf.df to a fixed point and runs its statements. False when the
// expansion had to be stopped; the statements are then not run.
bool ExpandAndRun(Engine& engine) {
    // The budget run covers both the expansion and the interpreter, including the pass-loop notice
    // below. Refusals from either share the kNoticesPerRun notices, and the count of notices left
    // out is told when this function returns.
    const NoticeBudget::Run run(engine.UserFeedback());
    Preprocessor preprocessor(engine.Folder(), engine.UserFeedback());
    if (!preprocessor.RunPassLoop(WorkingFiles::kWorkFile)) {
        switch (preprocessor.LastPassOutcome()) {
            case PassOutcome::FileTooLarge:
                Notify(engine, kPassLoopFileTooLargeMessage);
                break;
            case PassOutcome::TooLong:
                Notify(engine, kPassLoopTooLongMessage);
                break;
            // Any other way the expansion stopped gets the general message.
            default:
                Notify(engine, kPassLoopStoppedMessage);
                break;
        }
        engine.CountWorkNotDone();
        return false;
    }
    MacroInterpreter(engine).RunFile(WorkingFiles::kWorkFile);
    return true;
}

}  // namespace

Startup::Startup(Engine& engine) : engine_(engine) {}

void Startup::Run() {
    codeLabel_ = kBuildIdentifier;
    // The lock lives until Run returns, so copying Default into the work file and running it
    // happen in one turn of the folder.
    const MacroRunLock lock(engine_.Folder());
    outcome_ = OwnFolder(engine_, lock);
    // Each step ends Run at its first failure, and outcome_ tells which step failed.
    if (outcome_ != StartupOutcome::Done) return;
    outcome_ = Prepare();
    if (outcome_ != StartupOutcome::Done) return;
    if (!ExpandAndRun(engine_)) outcome_ = StartupOutcome::PassLoopStopped;
}

// Empties the side files and copies Default over the work file. Every failure is
// told to the user; the program then goes on with the main window's defaults.
StartupOutcome Startup::Prepare() {
    const ProgramFolder& folder = engine_.Folder();
    // The two calls are short-circuited, so the macro list is not emptied when the define table
    // cannot be.
    if (!WorkingFiles::EmptyDefineTable(folder) || !WorkingFiles::EmptyMacroList(folder)) {
        Notify(engine_, kStartupFilesMessage);
        return StartupOutcome::WorkFilesUnwritable;
    }
    const QFileInfo startupMacro(folder.File(kStartupMacro));
    // QFileInfo::exists follows links. A Default that is a link to a missing file therefore fails
    // exists() but passes isSymLink(), and gets the dangling-link message. A folder named Default
    // gets the missing message.
    if (!startupMacro.exists() || startupMacro.isDir()) {
        Notify(engine_, startupMacro.isSymLink() && !startupMacro.exists()
                            ? kDefaultDanglingMessage
                            : kDefaultMissingMessage);
        return StartupOutcome::DefaultMissing;
    }
    switch (
        WorkingFiles::LoadWork(folder, startupMacro.absoluteFilePath(), TextFile::kMaxFileBytes)) {
        case SafeFile::Status::Ok:
            return StartupOutcome::Done;
        case SafeFile::Status::Missing:
            Notify(engine_, kDefaultMissingMessage);
            return StartupOutcome::DefaultMissing;
        case SafeFile::Status::TooLarge:
            Notify(engine_, kDefaultTooLargeMessage);
            return StartupOutcome::DefaultUnreadable;
        case SafeFile::Status::NotRegular:
            Notify(engine_, kDefaultUnreadableMessage);
            return StartupOutcome::DefaultUnreadable;
        // These statuses fall through to the readability check below.
        case SafeFile::Status::Link:
        case SafeFile::Status::Failed:
        case SafeFile::Status::Exists:
            break;
    }
    // After one of those statuses, readability decides whether the fault lies with Default or with
    // writing the work files.
    if (!startupMacro.isReadable()) {
        Notify(engine_, kDefaultUnreadableMessage);
        return StartupOutcome::DefaultUnreadable;
    }
    Notify(engine_, kStartupFilesMessage);
    return StartupOutcome::WorkFilesUnwritable;
}

namespace {

// The rest of an application once the macro is in Buf.df.
bool EmptyDefinesAndRun(Engine& engine) {
    if (!WorkingFiles::EmptyDefineTable(engine.Folder())) {
        Notify(engine, kApplyFilesMessage);
        return false;
    }
    ExpandAndRun(engine);
    return true;
}

}  // namespace

// The same lock and refusals as Startup::Run, but for a macro file the user names. The path in
// every notice is the one given, shown with native separators.
bool ApplyMacro(Engine& engine, const QString& macroPath) {
    const MacroRunLock lock(engine.Folder());
    if (OwnFolder(engine, lock) != StartupOutcome::Done) return false;
    const QFileInfo macro(macroPath);
    switch (WorkingFiles::LoadWork(engine.Folder(), macro.absoluteFilePath(),
                                   TextFile::kMaxFileBytes)) {
        case SafeFile::Status::Ok:
            return EmptyDefinesAndRun(engine);
        case SafeFile::Status::TooLarge:
            Notify(engine, kMacroTooLargeMessage + QDir::toNativeSeparators(macroPath));
            return false;
        case SafeFile::Status::Missing:
        case SafeFile::Status::NotRegular:
            Notify(engine, kMacroUnreadableMessage + QDir::toNativeSeparators(macroPath));
            return false;
        case SafeFile::Status::Link:
        case SafeFile::Status::Failed:
        case SafeFile::Status::Exists:
            break;
    }
    // Unreadable, the named file is blamed; otherwise the working files are.
    if (!macro.isReadable()) {
        Notify(engine, kMacroUnreadableMessage + QDir::toNativeSeparators(macroPath));
    } else {
        Notify(engine, kApplyFilesMessage);
    }
    return false;
}

// The bytes are written straight to the work file, so there is no source file whose size or
// readability could be refused.
bool ApplyMacroBytes(Engine& engine, const QByteArray& macro) {
    const MacroRunLock lock(engine.Folder());
    if (OwnFolder(engine, lock) != StartupOutcome::Done) return false;
    if (!WorkingFiles::LoadWorkBytes(engine.Folder(), macro)) {
        Notify(engine, kApplyFilesMessage);
        return false;
    }
    return EmptyDefinesAndRun(engine);
}

}  // namespace glimtex
