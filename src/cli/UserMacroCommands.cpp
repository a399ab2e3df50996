/*
 * Carries out the commands on the user's own macros that a run asks for in place of the HTML, once
 * the start-up and any macro have shaped the engine's decoration. AsksForUserMacroCommand tells
 * the caller whether to come here, and RunUserMacroCommand takes one branch in a fixed order:
 * saving comes before renaming or removing, and those before making or undoing the start
 * decoration. An existing macro is found through its title in the registered list. In each branch,
 * an outcome other than Done becomes the notice that is returned as the error line.
 */
#include "cli/UserMacroCommands.h"

#include "engine/DecorationMacro.h"
#include "engine/Engine.h"
#include "engine/ProgramFolderChoice.h"
#include "engine/RegisteredMacros.h"
#include "engine/StartDecoration.h"
#include "engine/UserMacros.h"

namespace glimtex::cli {

namespace {

// The file of the registered macro with this title, or empty.
QString FileTitled(const ProgramFolder& folder, const QString& title) {
    // A title that matches no registered macro gives an empty file name, which the caller reads as
    // no such macro.
    const auto found = FindRegisteredMacro(ReadRegisteredMacros(folder), title);
    return found ? found->file : QString();
}

}  // namespace

bool AsksForUserMacroCommand(const RenderOptions& options) {
    return options.saveTitle || options.renameTitle || options.removeTitle ||
           options.makeStartDecoration || options.undoStartDecoration;
}

UserMacroResult RunUserMacroCommand(Engine& engine, const RenderOptions& options) {
    const ProgramFolder& folder = engine.Folder();
    UserMacros macros(folder, InstalledDefaultPath());
    // Done gives the done line and any other outcome gives the notice UserMacros writes for it, so
    // a result never carries both.
    auto outcomeOf = [&macros](UserMacros::Outcome outcome, const QString& done) {
        return outcome == UserMacros::Outcome::Done ? UserMacroResult{done, {}}
                                                    : UserMacroResult{{}, macros.Notice(outcome)};
    };
    if (options.saveTitle) {
        // What a macro cannot carry is named in the question, which the console answers
        // Yes, and left out.
        const std::optional<QStringList> statements =
            FormStatements(engine, options.saveText, QStringLiteral("マクロとして保存"));
        // When FormStatements gives nothing, the command ends with kSizeTextMessage before
        // anything is saved.
        if (!statements) return {{}, kSizeTextMessage};
        // The title is trimmed before it is saved and before it goes into the macro's own text, so
        // blanks typed around it are never kept.
        const QString title = options.saveTitle->trimmed();
        const QString description = SavedDescription(options.description.value_or(QString()));
        const UserMacros::Outcome outcome =
            macros.Save(title, description, SavedMacroText(title, description, *statements));
        // SavedFile is read after Save, so the done line names the file that the save chose.
        return outcomeOf(outcome, QStringLiteral("saved: Macro/") + macros.SavedFile());
    }
    if (options.renameTitle || options.removeTitle) {
        // Rename and remove share this lookup and use whichever title was given, taking rename's
        // if both were.
        const QString title = options.renameTitle.value_or(options.removeTitle.value_or(QString()));
        const QString file = FileTitled(folder, title);
        if (file.isEmpty()) return {{}, QStringLiteral("no registered macro is titled ") + title};
        if (options.removeTitle) {
            return outcomeOf(macros.Remove(file), QStringLiteral("removed: Macro/") + file);
        }
        // Without --description, a rename keeps the macro's registered description, looked up
        // under the title already found above.
        const QString description = options.description.value_or(
            FindRegisteredMacro(ReadRegisteredMacros(folder), title)->description);
        return outcomeOf(macros.Rename(file, options.newTitle->trimmed(), description),
                         QStringLiteral("renamed: Macro/") + file);
    }
    // Only the start-decoration commands are left here: make is taken when asked, and undo in any
    // other case.
    StartDecoration start(folder, InstalledDefaultPath());
    StartDecoration::Outcome outcome = StartDecoration::Outcome::NothingToUndo;
    if (options.makeStartDecoration) {
        const std::optional<QStringList> statements =
            FormStatements(engine, true, QStringLiteral("起動時の装飾"));
        if (!statements) return {{}, kSizeTextMessage};
        outcome = start.Make(*statements);
    } else {
        outcome = start.Undo();
    }
    if (outcome == StartDecoration::Outcome::Done) {
        return {options.makeStartDecoration
                    ? QStringLiteral("start decoration written to Default")
                    : QStringLiteral("start decoration taken out of Default"),
                {}};
    }
    return {{}, start.Notice(outcome)};
}

}  // namespace glimtex::cli
