#include "cli/UserMacroCommands.h"

#include "engine/DecorationMacro.h"
#include "engine/Engine.h"
#include "engine/ProgramFolderChoice.h"
#include "engine/RegisteredMacros.h"
#include "engine/StartDecoration.h"
#include "engine/UserMacros.h"
#include "macro/QuotedValue.h"

namespace glimtex::cli {

namespace {

// The run's decoration as statements. What a macro cannot carry is said and left out,
// as the windows do when the person answers Yes.
std::optional<QStringList> Statements(Engine& engine, bool withLine) {
    const DecorationSettings& s = engine.Settings();
    DecorationMacro macro(engine.Form().Inputs(), s.format, s.bbcodeSizes);
    macro.IncludeLine(withLine);
    if (const QString uncarried = macro.Uncarried(); !uncarried.isEmpty()) {
        engine.UserFeedback().Detail(QStringLiteral("left out, as a macro cannot carry them: ") +
                                     QuotedValue::Listed(uncarried));
        macro.DropUncarried();
    }
    return macro.Statements();
}

// The file of the registered macro with this title, or empty.
QString FileTitled(const ProgramFolder& folder, const QString& title) {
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
    auto outcomeOf = [&macros](UserMacros::Outcome outcome, const QString& done) {
        return outcome == UserMacros::Outcome::Done ? UserMacroResult{done, {}}
                                                    : UserMacroResult{{}, macros.Notice(outcome)};
    };
    if (options.saveTitle) {
        const std::optional<QStringList> statements = Statements(engine, options.saveText);
        if (!statements) return {{}, kSizeTextMessage};
        const QString title = options.saveTitle->trimmed();
        const QString description = options.description.value_or(QString()).trimmed().isEmpty()
                                        ? QStringLiteral("自分で保存した装飾です。")
                                        : options.description->trimmed();
        const UserMacros::Outcome outcome =
            macros.Save(title, description, SavedMacroText(title, description, *statements));
        return outcomeOf(outcome, QStringLiteral("saved: Macro/") + macros.SavedFile());
    }
    if (options.renameTitle || options.removeTitle) {
        const QString title = options.renameTitle.value_or(options.removeTitle.value_or(QString()));
        const QString file = FileTitled(folder, title);
        if (file.isEmpty()) return {{}, QStringLiteral("no registered macro is titled ") + title};
        if (options.removeTitle) {
            return outcomeOf(macros.Remove(file), QStringLiteral("removed: Macro/") + file);
        }
        const QString description = options.description.value_or(
            FindRegisteredMacro(ReadRegisteredMacros(folder), title)->description);
        return outcomeOf(macros.Rename(file, options.newTitle->trimmed(), description),
                         QStringLiteral("renamed: Macro/") + file);
    }
    StartDecoration start(folder, InstalledDefaultPath());
    StartDecoration::Outcome outcome = StartDecoration::Outcome::NothingToUndo;
    if (options.makeStartDecoration) {
        const std::optional<QStringList> statements = Statements(engine, true);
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
