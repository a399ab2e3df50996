/*
 * Holds the boxes of the macro-saving window and turns Confirm into either a save of the main
 * window's form or a rename of a saved macro file. Which one depends on whether StartRenaming set
 * a file. Each setter emits changed only when the value differs. Both paths trim the title, pass
 * the description through SavedDescription, work on a UserMacros over the program folder and the
 * installed default path, and report the outcome as a notice. On success they emit macrosChanged
 * so an open picker reloads, then close the window through the context.
 */
#include "app/SaveMacroState.h"

#include "engine/DecorationMacro.h"
#include "engine/Engine.h"
#include "engine/ProgramFolderChoice.h"
#include "engine/UserMacros.h"

namespace glimtex {

SaveMacroState::SaveMacroState(const WindowContext& context) : context_(context) {}

void SaveMacroState::StartRenaming(const QString& file, const QString& title,
                                   const QString& description) {
    // A non-empty file is what switches Confirm from saving to renaming.
    file_ = file;
    title_ = title;
    description_ = description;
    emit changed();
}

void SaveMacroState::SetTitle(const QString& title) {
    if (title_ == title) return;
    title_ = title;
    emit changed();
}

void SaveMacroState::SetDescription(const QString& description) {
    if (description_ == description) return;
    description_ = description;
    emit changed();
}

void SaveMacroState::SetSavesLine(bool saves) {
    if (savesLine_ == saves) return;
    savesLine_ = saves;
    emit changed();
}

void SaveMacroState::Confirm() {
    if (Renaming()) {
        Rename();
    } else {
        Save();
    }
}

void SaveMacroState::Save() {
    const std::optional<QStringList> statements =
        FormStatements(context_.engine, savesLine_, SaveMacroText::kCaption);
    // With no statements nothing is saved and the window stays open.
    if (!statements) return;
    const QString title = title_.trimmed();
    const QString description = SavedDescription(description_);
    UserMacros macros(context_.engine.Folder(), InstalledDefaultPath());
    const UserMacros::Outcome outcome =
        macros.Save(title, description, SavedMacroText(title, description, *statements));
    Feedback& feedback = context_.engine.UserFeedback();
    // A failed save shows the reason from UserMacros and keeps the boxes as typed for another try.
    if (outcome != UserMacros::Outcome::Done) {
        feedback.ShowNotice(kNoticeTitle, macros.Notice(outcome));
        return;
    }
    feedback.ShowNotice(kNoticeTitle, SaveMacroText::kSavedMessage.arg(title));
    // An open picker lists the new macro at once.
    emit macrosChanged(title);
    Cancel();
}

void SaveMacroState::Rename() {
    const QString title = title_.trimmed();
    const QString description = SavedDescription(description_);
    UserMacros macros(context_.engine.Folder(), InstalledDefaultPath());
    // Renaming passes no statements, so the macro's decoration stays as it was saved; only its
    // title and description change.
    const UserMacros::Outcome outcome = macros.Rename(file_, title, description);
    Feedback& feedback = context_.engine.UserFeedback();
    if (outcome != UserMacros::Outcome::Done) {
        feedback.ShowNotice(kNoticeTitle, macros.Notice(outcome));
        return;
    }
    feedback.ShowNotice(kNoticeTitle, SaveMacroText::kRenamedMessage.arg(title));
    emit macrosChanged(title);
    Cancel();
}

void SaveMacroState::Cancel() { context_.close(this); }

}  // namespace glimtex
