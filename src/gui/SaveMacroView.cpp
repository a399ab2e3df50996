/*
 * A dialog that edits a SaveMacroState in both directions. Each widget passes the user's change to
 * the state through a setter. The state's changed signal runs Refresh, which copies the state back
 * into the widgets. Refresh also switches the caption, the button text and whether the check box
 * shows, between saving and renaming. Accepting the dialog goes to Confirm and rejecting it goes
 * to Cancel.
 */
#include "gui/SaveMacroView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/SaveMacroState.h"
#include "gui/AccessibleNames.h"
#include "gui/Look.h"
#include "gui/PlainTextBox.h"
#include "gui/Twips.h"
#include "gui/WidgetSync.h"

namespace glimtex::gui {

SaveMacroView::SaveMacroView(SaveMacroState& state, QWidget* parent)
    : StateDialog(state, kToolWindowFlags, parent), state_(&state) {
    OnAccept([this] { state_->Confirm(); });
    OnReject([this] { state_->Cancel(); });
    // The window has a fixed size of 5400×2760 twips.
    SetUpFixedWindow(*this, QStringLiteral("SaveMacroForm"), SaveMacroText::kCaption, 5400, 2760);

    auto* titleLabel = new QLabel(SaveMacroText::kTitleLabel, this);
    titleLabel->setObjectName(QStringLiteral("MacroTitle_Label"));
    titleLabel->setGeometry(TwipRect(120, 150, 900, 255));
    title_ = new QLineEdit(this);
    title_->setObjectName(QStringLiteral("MacroTitleEdit"));
    title_->setGeometry(TwipRect(1080, 120, 4200, 315));
    LabelFor(*titleLabel, *title_, QStringLiteral("「マクロ入力」の一覧に出る名前"));
    connect(title_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (state_) state_->SetTitle(text);
    });

    auto* descriptionLabel = new QLabel(SaveMacroText::kDescriptionLabel, this);
    descriptionLabel->setObjectName(QStringLiteral("MacroDescription_Label"));
    descriptionLabel->setGeometry(TwipRect(120, 570, 900, 255));
    description_ = new PlainTextBox(this);
    description_->setObjectName(QStringLiteral("MacroDescriptionEdit"));
    description_->setGeometry(TwipRect(1080, 540, 4200, 1095));
    // Tab moves the focus instead of typing a tab character, so the keyboard can reach the check
    // box and the buttons from the description.
    description_->setTabChangesFocus(true);
    LabelFor(*descriptionLabel, *description_, QStringLiteral("選んだときに出る説明"));
    connect(description_, &QPlainTextEdit::textChanged, this, [this] {
        // The description is always sent as plain text, taken whole on every change.
        if (state_) state_->SetDescription(description_->toPlainText());
    });

    savesLine_ = new QCheckBox(SaveMacroText::kSaveLineCheck, this);
    savesLine_->setObjectName(QStringLiteral("SaveLine_Check"));
    savesLine_->setGeometry(TwipRect(1080, 1740, 4200, 300));
    Describe(*savesLine_, SaveMacroText::kSaveLineCheck,
             QStringLiteral("いまの対象の文字列もマクロに書きます"));
    connect(savesLine_, &QCheckBox::toggled, this, [this](bool checked) {
        if (state_) state_->SetSavesLine(checked);
    });

    ok_ = new QPushButton(SaveMacroText::kSaveButton, this);
    ok_->setObjectName(QStringLiteral("OK_Button"));
    ok_->setGeometry(TwipRect(2985, 2220, 1095, 375));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &SaveMacroView::accept);
    auto* cancel = new QPushButton(SaveMacroText::kCancelButton, this);
    cancel->setObjectName(QStringLiteral("Cancel_Button"));
    cancel->setGeometry(TwipRect(4185, 2220, 1095, 375));
    // Without auto-default, Enter still presses the OK button while Cancel has the focus.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &SaveMacroView::reject);

    connect(&state, &SaveMacroState::changed, this, &SaveMacroView::Refresh);
    // The first Refresh fills the widgets from the state before the dialog is shown.
    Refresh();
    title_->setFocus();
}

void SaveMacroView::Refresh() {
    if (!state_) return;
    // The window opens for a save; the picker may then turn it to a rename.
    const bool renaming = state_->Renaming();
    setWindowTitle(renaming ? SaveMacroText::kRenameCaption : SaveMacroText::kCaption);
    ok_->setText(renaming ? SaveMacroText::kRenameButton : SaveMacroText::kSaveButton);
    SyncVisible(savesLine_, !renaming);
    Sync(title_, state_->Title());
    // Comparing first matters because each keystroke updates the state and runs Refresh. Calling
    // setPlainText each time would reset the cursor and the undo history and emit textChanged once
    // more.
    if (description_->toPlainText() != state_->Description()) {
        description_->setPlainText(state_->Description());
    }
    SyncChecked(savesLine_, state_->SavesLine());
    // The OK button is disabled while the title is blank after trimming. For example, a title of "
    // " disables it.
    ok_->setEnabled(!state_->Title().trimmed().isEmpty());
}

}  // namespace glimtex::gui
