/*
 * Holds the macro picker's state: the titles in the combo box, the shown text, the picked macro's
 * description and file, whether that macro is the user's own, and the keep-line flag. Every lookup
 * reads the registered list afresh from the engine's folder. Load and Reload fill the list, and
 * PickShownTitle or PickListEntry turn the shown title into a file and a description. Confirm and
 * RemovePicked then act on that stored file, while RenamePicked looks the shown title up again.
 * Each visible change is announced by changed(), while rename and save go out as signals for other
 * windows to handle. Notices and questions go through the engine's feedback.
 */
#include "app/MacroPickerState.h"

#include "engine/Engine.h"
#include "engine/ProgramFolderChoice.h"
#include "engine/RegisteredMacros.h"
#include "engine/UserMacros.h"

namespace glimtex {

// The combo box starts on its start text with an empty list, and the description starts on its own
// start text; nothing is picked and keep-line is on.
MacroPickerState::MacroPickerState(const WindowContext& context)
    : context_(context),
      combo_{MacroPickerText::kComboStart, {}},
      textPrint_(MacroPickerText::kTextPrintStart) {}

// Forgets the file and ownership of any earlier pick before telling the view; the combo text and
// the description are left as they are.
void MacroPickerState::Load() {
    // An oversized list is not read: say so, rather than offer an empty list.
    if (MacroListTooLarge(context_.engine.Folder())) {
        context_.engine.UserFeedback().ShowNotice(kNoticeTitle, kMacroListTooLargeMessage);
    }
    // Titles are appended in file order and duplicates are kept, so one title can appear more than
    // once in the list.
    for (const RegisteredMacro& macro : ReadRegisteredMacros(context_.engine.Folder())) {
        combo_.items.append(macro.title);
    }
    macroFileName_.clear();
    pickedIsOwn_ = false;
    emit changed();
}

void MacroPickerState::Reload(const QString& title) {
    // The list is emptied first, so entries removed or renamed since the last read do not remain.
    combo_.items.clear();
    for (const RegisteredMacro& macro : ReadRegisteredMacros(context_.engine.Folder())) {
        combo_.items.append(macro.title);
    }
    macroFileName_.clear();
    pickedIsOwn_ = false;
    if (title.isEmpty()) {
        combo_.text = MacroPickerText::kComboStart;
        textPrint_ = MacroPickerText::kTextPrintStart;
        emit changed();
        return;
    }
    // A title is shown and resolved as if it had been picked; PickShownTitle emits changed(), so
    // this branch needs no emit of its own.
    combo_.text = title;
    PickShownTitle();
}

void MacroPickerState::RenamePicked() {
    // Built before the ownership check because its Notice supplies the not-own message.
    UserMacros macros(context_.engine.Folder(), InstalledDefaultPath());
    if (!PickedIsOwn()) {
        context_.engine.UserFeedback().ShowNotice(kNoticeTitle,
                                                  macros.Notice(UserMacros::Outcome::NotOwn));
        return;
    }
    // The shown title is looked up again rather than the stored file, so the first entry with that
    // title supplies the file, the title and the description; when no entry matches, nothing is
    // sent.
    const auto picked =
        FindRegisteredMacro(ReadRegisteredMacros(context_.engine.Folder()), combo_.text);
    if (!picked) return;
    emit renameRequested(picked->file, picked->title, picked->description);
}

void MacroPickerState::RemovePicked() {
    UserMacros macros(context_.engine.Folder(), InstalledDefaultPath());
    Feedback& feedback = context_.engine.UserFeedback();
    if (!PickedIsOwn()) {
        feedback.ShowNotice(kNoticeTitle, macros.Notice(UserMacros::Outcome::NotOwn));
        return;
    }
    if (!feedback.AskYesNo(MacroPickerText::kRemoveTitle,
                           MacroPickerText::kRemoveQuestion.arg(combo_.text))) {
        return;
    }
    // Removes by the file resolved at pick time. Whatever the outcome, the list is then reloaded
    // with an empty title, so the combo returns to its start text with nothing picked.
    const UserMacros::Outcome outcome = macros.Remove(macroFileName_);
    if (outcome != UserMacros::Outcome::Done) {
        feedback.ShowNotice(kNoticeTitle, macros.Notice(outcome));
    }
    Reload();
}

void MacroPickerState::SaveDecoration() { emit saveRequested(); }

void MacroPickerState::SetComboText(const QString& text) {
    combo_.text = text;
    emit changed();
}

// Both are cleared first, so a title that matches no entry leaves nothing picked, even after an
// earlier pick.
void MacroPickerState::PickShownTitle() {
    macroFileName_.clear();
    pickedIsOwn_ = false;
    // The list is read again: the first entry with the title wins, and without one
    // the description stays as it was.
    const auto picked =
        FindRegisteredMacro(ReadRegisteredMacros(context_.engine.Folder()), combo_.text);
    if (picked) {
        textPrint_ = picked->description;
        macroFileName_ = picked->file;
    }
    // Whether it is one of the user's own is read once, at the pick, not at every redraw.
    pickedIsOwn_ =
        picked &&
        UserMacros(context_.engine.Folder(), InstalledDefaultPath()).IsOwn(macroFileName_);
    emit changed();
}

void MacroPickerState::PickListEntry(int index) {
    // Indexes outside the list are ignored, with no signal.
    if (index < 0 || index >= combo_.items.size()) return;
    combo_.text = combo_.items[index];
    PickShownTitle();
}

void MacroPickerState::Confirm() {
    Engine& engine = context_.engine;
    Feedback& feedback = engine.UserFeedback();
    // The checks run in order: start text, then no file resolved, then the file missing from the
    // folder, and only then the question. For example, a typed title that matches nothing gets the
    // second notice.
    if (combo_.text == MacroPickerText::kComboStart) {
        feedback.ShowNotice(kNoticeTitle, MacroPickerText::kNothingPickedMessage);
        return;
    }
    if (macroFileName_.isEmpty()) {
        feedback.ShowNotice(kNoticeTitle, MacroPickerText::kNoMacroFileMessage);
        return;
    }
    // A file that is not there is told before the question, and the picker stays open
    // for another pick.
    if (!RegisteredMacroPath(engine.Folder(), macroFileName_)) {
        feedback.ShowNotice(kNoticeTitle, MissingMacroFileMessage(macroFileName_));
        return;
    }
    const QString question =
        MacroPickerText::kApplyQuestion + u'\n' +
        (keepLine_ ? MacroPickerText::kKeepsLineNote : MacroPickerText::kReplacesLineNote);
    if (!feedback.AskYesNo(MacroPickerText::kApplyTitle, question)) return;
    // Closing retires this object; the macro runs after it, through the engine alone.
    const QString file = macroFileName_;
    const bool keep = keepLine_;
    context_.close(this);
    // kept lives until the end of the function, so it spans the whole ApplyRegisteredMacro call;
    // it is built only after the picker is closed.
    const KeptLine kept(engine, keep);
    ApplyRegisteredMacro(engine, file);
}

void MacroPickerState::SetKeepLine(bool keep) {
    // Setting the same value sends no signal.
    if (keepLine_ == keep) return;
    keepLine_ = keep;
    emit changed();
}

void MacroPickerState::Cancel() { context_.close(this); }

}  // namespace glimtex
