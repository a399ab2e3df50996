#pragma once

#include <QObject>
#include <array>
#include <optional>

#include "core/FragmentFormat.h"
#include "engine/DecorationForm.h"
#include "engine/FormControls.h"

namespace glimtex {

class Engine;

// The question "新規作成" asks before it throws away what was typed and chosen.
extern const QString kStartOverQuestion;

// The texts of "起動時の装飾にする" and "起動時の装飾を元に戻す".
inline const QString kStartDecorationTitle = QStringLiteral("起動時の装飾");
inline const QString kStartDecorationMadeMessage =
    QStringLiteral("次の起動から、いまの文字列と装飾で始まります");
inline const QString kStartDecorationUndoQuestion =
    QStringLiteral("起動時の装飾を Default から外して、元の始まり方に戻してもいいですか？");
inline const QString kStartDecorationUndoneMessage =
    QStringLiteral("起動時の装飾を外しました。次の起動から元の始まり方に戻ります");

// The main window "Glimtex" over the decoration form: which panel shows, "常に手前に
// する", the swatches that open the colour mixer, the two run commands and the
// output format menu. The inputs themselves belong to the form.
class MainWindowState : public QObject {
    Q_OBJECT
  public:
    static constexpr int kPanelCount = 6;
    static constexpr std::array<bool, kPanelCount> AllPanels() {
        std::array<bool, kPanelCount> all{};
        all.fill(true);
        return all;
    }

    explicit MainWindowState(Engine& engine);

    DecorationForm& Form() { return form_; }
    const FormControls& Controls() const { return form_.Controls(); }
    const std::array<bool, kPanelCount>& PanelsVisible() const { return panels_; }
    // The index of the one visible panel, or -1 when not exactly one is visible.
    int VisiblePanel() const;
    // The check mark of "常に手前にする".
    bool KeepsOnTop() const { return keepOnTop_; }

    // Shows the first panel alone; run once, when the window is first touched.
    void Load();

    void HidePanels();
    // The buttons along the top: each shows its panel alone.
    void ShowPanel(int index);
    void ToggleKeepOnTop();
    // The radio group "出力形式" of "設定(&S)".
    void ChooseOutputFormat(FragmentFormat format);
    FragmentFormat OutputFormat() const;
    // The unit of BBCode's sizes, for the forum the line goes to.
    void ChooseBbcodeSizes(BbcodeSizes sizes);
    BbcodeSizes BbcodeSizesChosen() const;

    // The swatch clicks open the colour mixer on the swatch's colour: the first
    // colour, the second only while it is visible (colour style "グラデーション"), and
    // the background colour. An open mixer is retargeted without loading it again.
    void EditColor(int index);
    void EditBackgroundColor();
    // "…" beside the swatches opens "グラデーションの詳細"; like the second swatch, only
    // while the colour style is "グラデーション".
    bool CanEditGradientDetails() const { return Controls().ColorBox[1].visible; }
    void EditGradientDetails();

    // The window closes: the colour palette, the colour mixer and "グラデーションの詳細"
    // close. The board, the output window and the macro picker stay open.
    void Unload();

    // "ソースの作成" and "ドッキング": capture, then the board asks for confirmation.
    void CreateSource();
    void Dock();

    // "新規作成": every input and colour back to its start. When that would change
    // something, the user is asked first, and what the reset threw away is kept for
    // one "元に戻す". Returns whether the form was reset.
    bool StartOver();
    // "元に戻す": whether a reset from the menu can still be undone, and the undo,
    // which puts every input and colour back as they stood before that reset, once.
    bool CanUndoStartOver() const { return beforeStartOver_.has_value(); }
    void UndoStartOver();

    // "マクロとして保存…": opens the window that saves the decoration as a macro.
    void SaveAsMacro();
    // "起動時の装飾にする": the decoration and the line become the block the user's
    // Default runs at every start; a notice says whether it was written.
    void MakeStartDecoration();
    // "起動時の装飾を元に戻す": asks, then takes that block out of Default.
    void UndoStartDecoration();

  signals:
    // The form or the window changed.
    void changed();
    // What the main window asks of the other windows: the mixer on a colour slot,
    // "グラデーションの詳細", the window that saves the decoration as a macro, and the
    // colour tools closed with the main window.
    void colorEditRequested(int slot, const ColorTriple& color);
    void gradientDetailsRequested();
    void saveMacroRequested();
    void closing();

  private:
    void OpenColorMixer(int slot);

    Engine& engine_;
    DecorationForm& form_;
    std::array<bool, kPanelCount> panels_ = AllPanels();
    bool keepOnTop_ = false;
    // The inputs as they stood before the last reset from the menu, until undone.
    std::optional<FormInputs> beforeStartOver_;
};

}  // namespace glimtex
