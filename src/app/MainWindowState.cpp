/*
 * Keeps the main window's own state: which of six panels show, keep-on-top, and a one-step undo of
 * a start-over. All of this sits over a DecorationForm owned by the engine, which holds the inputs
 * themselves. Changes in the form and in the engine's output format are forwarded as this object's
 * changed(), so the view listens to one signal. Format and BBCode choices pass straight to the
 * engine and are read back from its settings. Swatch clicks, gradient details and save-as-macro
 * become request signals for other windows. The start-decoration commands work through
 * StartDecoration on the engine's folder and report through the engine's feedback.
 */
#include "app/MainWindowState.h"

#include "app/SaveMacroState.h"
#include "engine/DecorationMacro.h"
#include "engine/Engine.h"
#include "engine/ProgramFolderChoice.h"
#include "engine/StartDecoration.h"

namespace glimtex {

// form_ is a reference into the engine, so the engine must outlive this object.
MainWindowState::MainWindowState(Engine& engine) : engine_(engine), form_(engine.Form()) {
    connect(&form_, &DecorationForm::changed, this, &MainWindowState::changed);
    connect(&engine, &Engine::outputFormatChanged, this, &MainWindowState::changed);
}

// A second visible panel returns -1 at once. For example, only panel 1 shown gives 1, while every
// panel shown (the state before Load) or none shown gives -1.
int MainWindowState::VisiblePanel() const {
    int visible = -1;
    for (size_t i = 0; i < panels_.size(); ++i) {
        if (!panels_[i]) continue;
        if (visible >= 0) return -1;
        visible = static_cast<int>(i);
    }
    return visible;
}

// Also turns keep-on-top off, whatever it was before.
void MainWindowState::Load() {
    keepOnTop_ = false;
    panels_.fill(false);
    panels_[0] = true;
    emit changed();
}

void MainWindowState::HidePanels() {
    panels_.fill(false);
    emit changed();
}

void MainWindowState::ShowPanel(int index) {
    if (index < 0 || index >= kPanelCount) return;
    panels_.fill(false);
    panels_[static_cast<size_t>(index)] = true;
    emit changed();
}

void MainWindowState::ToggleKeepOnTop() {
    keepOnTop_ = !keepOnTop_;
    emit changed();
}

void MainWindowState::ChooseOutputFormat(FragmentFormat format) {
    engine_.ChooseOutputFormat(format);
}

FragmentFormat MainWindowState::OutputFormat() const { return engine_.Settings().format; }

void MainWindowState::ChooseBbcodeSizes(BbcodeSizes sizes) { engine_.ChooseBbcodeSizes(sizes); }

BbcodeSizes MainWindowState::BbcodeSizesChosen() const { return engine_.Settings().bbcodeSizes; }

// Index 1 with a non-empty stop strip goes to the details, which still require the second swatch
// to be visible. Index 1 without stops opens the mixer only while that swatch is visible; any
// other index does nothing.
void MainWindowState::EditColor(int index) {
    // Past two colours the second swatch shows the last stop, which the details edit.
    if (index == 1 && !Controls().ColorStopsStrip.isEmpty()) return EditGradientDetails();
    if (index == 0 || (index == 1 && Controls().ColorBox[1].visible)) OpenColorMixer(index);
}

void MainWindowState::EditBackgroundColor() { OpenColorMixer(kBackColorSlot); }

void MainWindowState::EditGradientDetails() {
    if (CanEditGradientDetails()) emit gradientDetailsRequested();
}

void MainWindowState::OpenColorMixer(int slot) {
    // The mixer is given the slot's current colour from the form.
    emit colorEditRequested(slot, form_.SlotColor(slot));
}

void MainWindowState::Unload() { emit closing(); }

void MainWindowState::CreateSource() { engine_.PrepareRun(RunKind::Create); }

void MainWindowState::Dock() { engine_.PrepareRun(RunKind::Dock); }

const QString kStartOverQuestion =
    QStringLiteral("入力中の文字列と装飾を消して、新しく作り直しますか？");

// The question is asked only when the form differs from its reset state; a form already at its
// start is reset without asking. A No returns false and keeps any earlier snapshot, so its undo
// stays available.
bool MainWindowState::StartOver() {
    if (form_.DiffersFromReset() &&
        !engine_.UserFeedback().AskYesNo(kNoticeTitle, kStartOverQuestion)) {
        return false;
    }
    // Each start-over replaces the earlier snapshot, so only the latest reset can be undone.
    beforeStartOver_ = form_.Inputs();
    form_.Reset();
    emit changed();
    return true;
}

void MainWindowState::UndoStartOver() {
    if (!beforeStartOver_) return;
    // The snapshot is cleared before it is put back, so CanUndoStartOver is already false when
    // changed() goes out.
    const FormInputs before = std::move(*beforeStartOver_);
    beforeStartOver_.reset();
    form_.PutBack(before);
    emit changed();
}

void MainWindowState::SaveAsMacro() { emit saveMacroRequested(); }

void MainWindowState::MakeStartDecoration() {
    const std::optional<QStringList> statements =
        FormStatements(engine_, true, kStartDecorationTitle);
    // When no statements come back, nothing is written and no notice is shown here.
    if (!statements) return;
    StartDecoration start(engine_.Folder(), InstalledDefaultPath());
    const StartDecoration::Outcome outcome = start.Make(*statements);
    engine_.UserFeedback().ShowNotice(kNoticeTitle, outcome == StartDecoration::Outcome::Done
                                                        ? kStartDecorationMadeMessage
                                                        : start.Notice(outcome));
}

void MainWindowState::UndoStartDecoration() {
    StartDecoration start(engine_.Folder(), InstalledDefaultPath());
    Feedback& feedback = engine_.UserFeedback();
    // With nothing made, the NothingToUndo notice is shown without asking.
    if (!start.Made()) {
        feedback.ShowNotice(kNoticeTitle, start.Notice(StartDecoration::Outcome::NothingToUndo));
        return;
    }
    if (!feedback.AskYesNo(kStartDecorationTitle, kStartDecorationUndoQuestion)) return;
    const StartDecoration::Outcome outcome = start.Undo();
    feedback.ShowNotice(kNoticeTitle, outcome == StartDecoration::Outcome::Done
                                          ? kStartDecorationUndoneMessage
                                          : start.Notice(outcome));
}

}  // namespace glimtex
