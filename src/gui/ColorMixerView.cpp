#include "gui/ColorMixerView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "app/ColorMixerState.h"
#include "gui/AccessibleNames.h"
#include "gui/ColorSwatch.h"
#include "gui/Look.h"
#include "gui/Twips.h"

namespace glimtex::gui {

ColorMixerView::ColorMixerView(ColorMixerState& state, QWidget* parent)
    : StateDialog(state, kToolWindowFlags, parent), state_(&state) {
    OnAccept([this] { state_->Confirm(); });
    // Esc, "キャンセル" and the close box all close the window.
    OnReject([this] { state_->Cancel(); });
    SetUpFixedWindow(*this, QStringLiteral("ColorTool"), ColorMixerText::kCaption, 3990, 2625);

    static const char* const kNames[3] = {"R", "G", "B"};
    static const int kLetterTops[3] = {180, 560, 910};
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<size_t>(i);
        const QString name = QString::fromLatin1(kNames[i]);
        // The letter is the bar's access key: Alt+R, Alt+G, Alt+B.
        auto* letter = new QLabel(QLatin1Char('&') + ColorMixerText::kBarLetters[at], this);
        letter->setObjectName(name + QStringLiteral("_Label"));
        letter->setGeometry(TwipRect(240, kLetterTops[i], 255, 375));
        letter->setFont(UiFont(15.75));
        SetTextColor(*letter, FromPacked(ColorMixerText::kBarLetterColors[at]));

        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName(name + QStringLiteral("Scroll"));
        bar->setGeometry(TwipRect(600, 240 + 360 * i, 2550, 255));
        bar->setRange(ColorMixerState::kMinimum, ColorMixerState::kMaximum);
        bar->setSingleStep(1);
        // A click in the track moves by a sixteenth of the way, the arrows by one.
        bar->setPageStep(16);
        bar->setFocusPolicy(Qt::StrongFocus);
        // Only completed changes count: while the thumb is dragged the value, the
        // label and the preview stay as they were.
        bar->setTracking(false);
        connect(bar, &QScrollBar::valueChanged, this, [this, i](int value) {
            if (state_) state_->SetBar(i, value);
        });
        letter->setBuddy(bar);
        Describe(*bar, ColorMixerText::kBarNames[at], ColorMixerText::kBarPurpose);
        bars_[at] = bar;

        auto* value = new QLabel(this);
        value->setObjectName(name + QStringLiteral("Label"));
        value->setGeometry(TwipRect(3240, 240 + 360 * i, 495, 255));
        value->setAlignment(Qt::AlignCenter);
        labels_[at] = value;
    }
    // The colour as a code, to read or to type over: Enter or leaving the field reads
    // what was typed; Enter on the code of the colour shown is "設定".
    auto* codeLabel = new QLabel(ColorMixerText::kCodeLabel, this);
    codeLabel->setObjectName(QStringLiteral("ColorCodeLabel"));
    codeLabel->setGeometry(TwipRect(240, 1410, 1140, 255));
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("ColorCodeEdit"));
    code_->setGeometry(TwipRect(1440, 1380, 1710, 315));
    code_->setMaxLength(64);
    codeLabel->setBuddy(code_);
    Describe(*code_, ColorMixerText::kCodeName, ColorMixerText::kCodePurpose);
    code_->installEventFilter(this);
    connect(code_, &QLineEdit::editingFinished, this, [this] { ReadCode(); });
    codeNotice_ = new QLabel(this);
    codeNotice_->setObjectName(QStringLiteral("ColorCodeNotice"));
    codeNotice_->setGeometry(TwipRect(240, 1755, 3510, 255));
    SetTextColor(*codeNotice_, QColor(0xC0, 0, 0));

    preview_ = new ColorSwatch(this);
    preview_->setObjectName(QStringLiteral("RGB_ColorBox"));
    preview_->setGeometry(TwipRect(240, 2100, 375, 375));
    preview_->SetPressable(false);
    Describe(*preview_, ColorMixerText::kPreviewName);

    auto* ok = new QPushButton(ColorMixerText::kOkButton, this);
    ok->setObjectName(QStringLiteral("OK_Button"));
    ok->setGeometry(TwipRect(1080, 2100, 975, 375));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ColorMixerView::accept);
    auto* cancel = new QPushButton(ColorMixerText::kCancelButton, this);
    cancel->setObjectName(QStringLiteral("Cancel_Button"));
    cancel->setGeometry(TwipRect(2160, 2100, 975, 375));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &ColorMixerView::reject);

    setTabOrder(bars_[0], bars_[1]);
    setTabOrder(bars_[1], bars_[2]);
    setTabOrder(bars_[2], code_);
    setTabOrder(code_, ok);
    setTabOrder(ok, cancel);
    bars_[0]->setFocus();

    connect(&state, &ColorMixerState::changed, this, &ColorMixerView::Refresh);
    Refresh();
}

void ColorMixerView::Refresh() {
    if (!state_) return;
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<size_t>(i);
        if (bars_[at]->value() != state_->BarValue(i)) {
            const QSignalBlocker block(bars_[at]);
            bars_[at]->setValue(state_->BarValue(i));
        }
        labels_[at]->setText(state_->ValueLabel(i));
    }
    preview_->SetColor(state_->PreviewColor());
    // What was typed stays while the colour stays, so that a code that could not be
    // read can be mended.
    if (const QString code = state_->ColorCode(); code != shownCode_) {
        code_->setText(code);
        shownCode_ = code;
    }
    const QString& notice = state_->CodeNotice();
    codeNotice_->setText(notice);
    // A screen reader hears the notice with the field.
    code_->setAccessibleDescription(notice.isEmpty() ? ColorMixerText::kCodePurpose : notice);
}

bool ColorMixerView::ReadCode() {
    if (!state_ || code_->text().trimmed() == state_->ColorCode()) return false;
    if (state_->SetColorCode(code_->text())) {
        code_->setText(state_->ColorCode());
        shownCode_ = code_->text();
    }
    return true;
}

bool ColorMixerView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == code_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter reads a new code and stays; on the colour already shown it goes on
        // to the dialog, where it is "設定".
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ReadCode()) {
            code_->selectAll();
            return true;
        }
    }
    return StateDialog::eventFilter(watched, event);
}

}  // namespace glimtex::gui
