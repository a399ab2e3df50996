/*
 * A dialog that mirrors a SavePictureState: the kind, scale, background, wrap width, path and
 * alternative text. Each control passes the user's change to the state through a setter. The
 * state's changed signal runs Refresh, which writes the state back into the controls. Browse fills
 * in the path from a file dialog and, from the file's extension, may set the kind. Accepting draws
 * the picture from the state's fragments and options, then hands it back to the state to save.
 */
#include "gui/SavePictureView.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "app/SavePictureState.h"
#include "gui/AccessibleNames.h"
#include "gui/Look.h"
#include "gui/Twips.h"
#include "gui/WidgetSync.h"
#include "picture/Picture.h"

namespace glimtex::gui {

namespace {

// The label sits at x=120, 30 twips below the row's top, and is 1215 twips wide. For example, the
// row at 540 puts its label at 570.
QLabel* RowLabel(QWidget* parent, const QString& name, const QString& text, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(TwipRect(120, top + 30, 1215, 255));
    return label;
}

}  // namespace

SavePictureView::SavePictureView(SavePictureState& state, QWidget* parent)
    : StateDialog(state, kToolWindowFlags, parent), state_(&state) {
    OnAccept([this] {
        if (!state_) return;
        // Drawing runs on the GUI thread, so a wait cursor is shown while MakePicture works. It is
        // reset before Save is called.
        setCursor(Qt::WaitCursor);
        const Picture picture = MakePicture(state_->Fragments(), state_->Options());
        unsetCursor();
        state_->Save(picture);
    });
    OnReject([this] { state_->Cancel(); });
    SetUpFixedWindow(*this, QStringLiteral("SavePictureForm"), SavePictureText::kCaption, 6135,
                     3135);

    RowLabel(this, QStringLiteral("Kind_Label"), QStringLiteral("形式"), 120);
    kinds_ = new QButtonGroup(this);
    // The button ids are the enum values cast to int, and idClicked and Refresh cast them back, so
    // the ids and the enum values must stay equal.
    AddOption(*kinds_, QStringLiteral("PngOption"), QStringLiteral("PNG"), 1440, 120,
              static_cast<int>(PictureKind::Png));
    AddOption(*kinds_, QStringLiteral("SvgOption"), QStringLiteral("SVG"), 2760, 120,
              static_cast<int>(PictureKind::Svg));
    // idClicked comes only from the user's clicks, not from the buttons Refresh checks, so writing
    // the state back does not loop.
    connect(kinds_, &QButtonGroup::idClicked, this, [this](int id) {
        if (state_) state_->SetKind(static_cast<PictureKind>(id));
    });

    RowLabel(this, QStringLiteral("Scale_Label"), QStringLiteral("倍率"), 540);
    scales_ = new QButtonGroup(this);
    // The scale ids are the scale factors themselves, 1 and 2, which SetScale receives and Refresh
    // looks up with the state's Scale.
    AddOption(*scales_, QStringLiteral("Scale1Option"), QStringLiteral("1倍"), 1440, 540, 1);
    AddOption(*scales_, QStringLiteral("Scale2Option"), QStringLiteral("2倍"), 2760, 540, 2);
    connect(scales_, &QButtonGroup::idClicked, this, [this](int id) {
        if (state_) state_->SetScale(id);
    });

    RowLabel(this, QStringLiteral("Background_Label"), QStringLiteral("背景"), 960);
    backgrounds_ = new QButtonGroup(this);
    AddOption(*backgrounds_, QStringLiteral("TransparentOption"), QStringLiteral("透明"), 1440, 960,
              static_cast<int>(PictureBackground::Transparent));
    AddOption(*backgrounds_, QStringLiteral("PageColorOption"), QStringLiteral("ページの色"), 2760,
              960, static_cast<int>(PictureBackground::PageColor));
    AddOption(*backgrounds_, QStringLiteral("WhiteOption"), QStringLiteral("白"), 4560, 960,
              static_cast<int>(PictureBackground::White));
    connect(backgrounds_, &QButtonGroup::idClicked, this, [this](int id) {
        if (state_) state_->SetBackground(static_cast<PictureBackground>(id));
    });

    auto* wrapLabel =
        RowLabel(this, QStringLiteral("WrapWidth_Label"), QStringLiteral("折り返す幅"), 1380);
    wrapWidth_ = new QSpinBox(this);
    wrapWidth_->setObjectName(QStringLiteral("WrapWidthBox"));
    wrapWidth_->setGeometry(TwipRect(1440, 1380, 1500, 315));
    // The spin box clamps any value it is given to this range.
    wrapWidth_->setRange(kMinWrapWidth, kMaxWrapWidth);
    // Each arrow step changes the width by 50 px.
    wrapWidth_->setSingleStep(50);
    wrapWidth_->setSuffix(QStringLiteral(" px"));
    LabelFor(*wrapLabel, *wrapWidth_,
             QStringLiteral("これより長い行は折り返します（1倍のピクセル）"));
    // valueChanged is emitted for each value the box takes while the user types, so the state
    // follows every one.
    connect(wrapWidth_, &QSpinBox::valueChanged, this, [this](int value) {
        if (state_) state_->SetWrapWidth(value);
    });

    auto* pathLabel =
        RowLabel(this, QStringLiteral("PictureFile_Label"), QStringLiteral("ファイル"), 1800);
    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("PictureFileEdit"));
    path_->setGeometry(TwipRect(1440, 1800, 3435, 315));
    LabelFor(*pathLabel, *path_, QStringLiteral("保存する画像ファイル"));
    // textEdited is emitted only for the user's typing, so writing the path back in Refresh is not
    // sent to the state again.
    connect(path_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (state_) state_->SetPath(text);
    });
    auto* browse = new QPushButton(QStringLiteral("参照…"), this);
    browse->setObjectName(QStringLiteral("Browse_Button"));
    browse->setGeometry(TwipRect(4935, 1770, 1080, 375));
    // Without auto-default, Enter in the path field still saves instead of opening the file
    // dialog.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &SavePictureView::Browse);

    auto* altLabel =
        RowLabel(this, QStringLiteral("AltText_Label"), QStringLiteral("代替テキスト"), 2220);
    altText_ = new QLineEdit(this);
    altText_->setObjectName(QStringLiteral("AltTextEdit"));
    altText_->setGeometry(TwipRect(1440, 2220, 4575, 315));
    // The alternative text comes from the state; the box is read-only, but the user can still
    // select and copy from it.
    altText_->setReadOnly(true);
    LabelFor(*altLabel, *altText_, QStringLiteral("投稿の代替テキスト欄にコピーできます"));

    auto* ok = new QPushButton(QStringLiteral("保存"), this);
    ok->setObjectName(QStringLiteral("OK_Button"));
    ok->setGeometry(TwipRect(3720, 2640, 1095, 375));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &SavePictureView::accept);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("Cancel_Button"));
    cancel->setGeometry(TwipRect(4920, 2640, 1095, 375));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &SavePictureView::reject);

    connect(&state, &SavePictureState::changed, this, &SavePictureView::Refresh);
    Refresh();
    path_->setFocus();
}

QRadioButton* SavePictureView::AddOption(QButtonGroup& group, const QString& name,
                                         const QString& text, int left, int top, int id) {
    auto* option = new QRadioButton(text, this);
    option->setObjectName(name);
    // Each option is 1560×315 twips at the given left and top.
    option->setGeometry(TwipRect(left, top, 1560, 315));
    group.addButton(option, id);
    return option;
}

void SavePictureView::Browse() {
    if (!state_) return;
    const QString chosen = QFileDialog::getSaveFileName(
        this, SavePictureText::kCaption, state_->Path(), QStringLiteral("PNG (*.png);;SVG (*.svg)"),
        nullptr, QFileDialog::DontConfirmOverwrite);
    // An empty result means the dialog was cancelled. state_ is checked again because the modal
    // dialog runs the event loop, during which the state may have gone.
    if (chosen.isEmpty() || !state_) return;
    state_->SetPath(chosen);
    // The extension decides the kind. For example, "a.SVG" sets Svg, while "a.jpg" keeps the path
    // but leaves the kind as it was.
    if (chosen.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        state_->SetKind(PictureKind::Svg);
    } else if (chosen.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        state_->SetKind(PictureKind::Png);
    }
}

void SavePictureView::Refresh() {
    if (!state_) return;
    SyncChecked(kinds_->button(static_cast<int>(state_->Kind())), true);
    SyncChecked(scales_->button(state_->Scale()), true);
    // An SVG has no pixels to scale.
    for (QAbstractButton* scale : scales_->buttons()) {
        // The scale buttons are only disabled for SVG; the one that is checked stays checked.
        scale->setEnabled(state_->Kind() == PictureKind::Png);
    }
    SyncChecked(backgrounds_->button(static_cast<int>(state_->Background())), true);
    // The value is written only when it differs, with signals blocked, so setValue does not emit
    // valueChanged and call SetWrapWidth again.
    if (wrapWidth_->value() != state_->WrapWidth()) {
        const QSignalBlocker block(wrapWidth_);
        wrapWidth_->setValue(state_->WrapWidth());
    }
    Sync(path_, state_->Path());
    Sync(altText_, state_->AltText());
}

}  // namespace glimtex::gui
