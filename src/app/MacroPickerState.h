#pragma once

#include "app/WindowContext.h"

#include <QObject>
#include <QString>

#include "engine/FormControls.h"

namespace glimtex {

// The macro picker "マクロ入力": the titles of MacroList.df in an editable combo box,
// the description of the picked one, and "確定" to apply it after a question.
class MacroPickerState : public QObject {
    Q_OBJECT
  public:
    explicit MacroPickerState(const WindowContext& context);

    // Load (run by Program each time the picker opens after being closed): lists the
    // titles of MacroList.df afresh and forgets any earlier pick.
    void Load();
    // Lists the titles afresh after a save, a rename or a removal: the combo box then
    // shows `title` picked, or, with an empty title, the start text and nothing picked.
    void Reload(const QString& title = QString());

    // MacroListCombo: start text "NULL", the titles in file order (duplicates and empty
    // titles too).
    const ComboBoxState& Combo() const { return combo_; }
    // TextPrint: the description of the picked macro, or the start text.
    const QString& Description() const { return textPrint_; }
    // The file of the entry picked last, or empty.
    const QString& PickedFile() const { return macroFileName_; }

    // The user types into the combo box: only its text changes.
    void SetComboText(const QString& text);
    // A pick from the list: the combo box already shows the picked title. The first
    // entry with that title gives the description and the file.
    void PickShownTitle();
    // Picks list entry `index`: its title becomes the combo's text, then the pick runs.
    void PickListEntry(int index);

    // "確定": "何も設定されておりません" while the text is "NULL"; "マクロファイルが見つかりません"
    // when nothing was picked; a notice naming the file when it is missing from the
    // Macro folder. Otherwise asks, and on Yes closes the picker and applies the macro.
    void Confirm();
    // "対象の文字列はそのまま": on, the macro decorates the line in the main window and
    // its own Set.MainString is passed over. On for every opening.
    void SetKeepLine(bool keep);
    bool KeepsLine() const { return keepLine_; }

    // Whether the picked macro is one the user saved: only those can be renamed or
    // removed.
    bool PickedIsOwn() const { return pickedIsOwn_; }
    // "名前の変更…": opens "マクロの名前の変更" on the picked macro.
    void RenamePicked();
    // "削除": asks, then takes the picked macro out of the list and deletes its file.
    void RemovePicked();
    // "保存…": opens "マクロとして保存" for the main window's decoration.
    void SaveDecoration();

    // "キャンセル", and the close box: closes the picker; nothing else changes.
    void Cancel();

  signals:
    void changed();
    // "保存…" asks for the window that saves the main window's decoration.
    void saveRequested();
    // "名前の変更…" asks for that window on the picked macro of the user's own.
    void renameRequested(const QString& file, const QString& title, const QString& description);

  private:
    WindowContext context_;
    ComboBoxState combo_;
    QString textPrint_;
    QString macroFileName_;
    bool pickedIsOwn_ = false;
    bool keepLine_ = true;
};

// The texts of the picker and of its messages.
namespace MacroPickerText {
inline const QString kCaption = QStringLiteral("マクロ入力");
inline const QString kOkButton = QStringLiteral("確定");
inline const QString kCancelButton = QStringLiteral("キャンセル");
inline const QString kComboStart = QStringLiteral("NULL");
inline const QString kTextPrintStart = QStringLiteral("何も設定されていません\r\n");
inline const QString kNothingPickedMessage = QStringLiteral("何も設定されておりません");
inline const QString kNoMacroFileMessage = QStringLiteral("マクロファイルが見つかりません");
inline const QString kApplyTitle = QStringLiteral("マクロ適用");
inline const QString kApplyQuestion = QStringLiteral("本当にこのマクロを適用してもいいですか？");
// The second line of the question: what becomes of the line in the main window.
inline const QString kKeepsLineNote =
    QStringLiteral("「対象の文字列」はそのままで、装飾だけが変わります。");
inline const QString kReplacesLineNote =
    QStringLiteral("「対象の文字列」もマクロの文字列に変わります。");
inline const QString kKeepLineCheck = QStringLiteral("対象の文字列はそのまま");
inline const QString kSaveButton = QStringLiteral("保存…");
inline const QString kRenameButton = QStringLiteral("名前の変更…");
inline const QString kRemoveButton = QStringLiteral("削除");
inline const QString kRemoveTitle = QStringLiteral("マクロの削除");
inline const QString kRemoveQuestion =
    QStringLiteral("「%1」を一覧から外し、そのファイルを削除します。本当にいいですか？");
// What screen readers are told of the list of macros and of the description box.
inline const QString kListName = QStringLiteral("マクロ");
inline const QString kListPurpose = QStringLiteral("登録されたマクロから選びます");
inline const QString kDescriptionName = QStringLiteral("マクロの説明");
}  // namespace MacroPickerText

}  // namespace glimtex
