#pragma once

#include "app/WindowContext.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace glimtex {

class Engine;

// "マクロとして保存": a title, a description and "対象の文字列も保存する" for the
// decoration in the main window, saved as a macro of the user's own; the same window
// gives a saved macro a new title and description ("名前の変更") from the picker.
class SaveMacroState : public QObject {
    Q_OBJECT
  public:
    explicit SaveMacroState(const WindowContext& context);

    // Saving the main window's decoration (the window's start) or renaming the
    // saved macro in `file`, whose title and description the boxes then show.
    void StartRenaming(const QString& file, const QString& title, const QString& description);
    bool Renaming() const { return !file_.isEmpty(); }

    const QString& Title() const { return title_; }
    const QString& Description() const { return description_; }
    bool SavesLine() const { return savesLine_; }
    void SetTitle(const QString& title);
    void SetDescription(const QString& description);
    void SetSavesLine(bool saves);

    // "保存" or "変更": on success a notice says so and the window closes; otherwise a
    // notice says why and the window stays open for another try.
    void Confirm();
    void Cancel();

  signals:
    void changed();
    // A macro was saved or renamed: an open picker lists the titles again, this one
    // picked.
    void macrosChanged(const QString& title);

  private:
    void Save();
    void Rename();

    WindowContext context_;
    QString file_;
    QString title_;
    QString description_;
    bool savesLine_ = false;
};

namespace SaveMacroText {
inline const QString kCaption = QStringLiteral("マクロとして保存");
inline const QString kRenameCaption = QStringLiteral("マクロの名前の変更");
inline const QString kTitleLabel = QStringLiteral("題名");
inline const QString kDescriptionLabel = QStringLiteral("説明");
inline const QString kSaveLineCheck = QStringLiteral("対象の文字列も保存する");
inline const QString kSaveButton = QStringLiteral("保存");
inline const QString kRenameButton = QStringLiteral("変更");
inline const QString kCancelButton = QStringLiteral("キャンセル");
inline const QString kSavedMessage =
    QStringLiteral("「%1」を保存しました。「マクロ入力」から選べます");
inline const QString kRenamedMessage = QStringLiteral("「%1」に変更しました");
}  // namespace SaveMacroText

}  // namespace glimtex
