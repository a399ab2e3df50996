#include "gui/OutputView.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/OutputWindowState.h"
#include "app/PageColorChoice.h"
#include "gui/AccessibleNames.h"
#include "gui/Look.h"
#include "gui/PlainTextBox.h"
#include "gui/PreviewView.h"
#include "gui/Twips.h"
#include "html/ShownCharacters.h"
#include "picture/FragmentDocument.h"
#include "picture/Picture.h"

namespace glimtex::gui {

OutputView::OutputView(OutputWindowState& state, QWidget* parent)
    : StateDialog(state, kToolWindowFlags | Qt::WindowMaximizeButtonHint, parent), state_(&state) {
    // Esc, "キャンセル" and the close box all close the window.
    OnReject([this] { state_->Cancel(); });
    SetUpWindow(*this, QStringLiteral("HTMLStringForm"), state.Caption());

    // The source box and the rendered view share the box's place, one tab each.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("HTMLStringTabs"));
    tabs_->setDocumentMode(true);
    box_ = new PlainTextBox;
    box_->setObjectName(QStringLiteral("HTMLStringBox"));
    tabs_->addTab(box_, QStringLiteral("ソース"));
    rendered_ = new RenderedPage(state.Page());
    rendered_->setObjectName(QStringLiteral("HTMLStringView"));
    rendered_->Browser()->setObjectName(QStringLiteral("HTMLStringViewBox"));
    tabs_->addTab(rendered_, QStringLiteral("表示"));
    Describe(*tabs_, QStringLiteral("HTMLソース"));
    Describe(*tabs_->tabBar(), QStringLiteral("表示の切り替え"));
    // The tab bar's scroll buttons, shown only when the tabs do not fit, are named in
    // the program's language too.
    for (QToolButton* scroll : tabs_->tabBar()->findChildren<QToolButton*>()) {
        scroll->setAccessibleName(scroll->arrowType() == Qt::LeftArrow
                                      ? QStringLiteral("前のタブを見せる")
                                      : QStringLiteral("次のタブを見せる"));
    }
    Describe(*box_, QStringLiteral("ソース"),
             QStringLiteral("作成したHTML。編集したものがコピーされます"));
    Describe(*rendered_->Browser(), QStringLiteral("表示"), QStringLiteral("ブラウザでの見え方"));
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        // "折り返す" is about the source: "表示" wraps as a page does.
        wrap_->setVisible(tabs_->currentWidget() == box_);
        RefreshRendered();
    });
    // Tab goes on to the buttons, as everywhere else, rather than into the HTML, where a
    // tab character means nothing to a browser.
    box_->setTabChangesFocus(true);
    box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetButtonFaceBase(*box_);
    connect(box_, &QPlainTextEdit::textChanged, this, [this] { userEdited_ = true; });

    // A long source is read whole without scrolling sideways; turned off, each
    // fragment keeps to one line, as it is copied.
    wrap_ = new QCheckBox(QStringLiteral("折り返す"));
    wrap_->setObjectName(QStringLiteral("WrapCheck"));
    Describe(*wrap_, QStringLiteral("折り返す"),
             QStringLiteral("長い行をボックスの幅で折り返します"));
    tabs_->setCornerWidget(wrap_, Qt::TopRightCorner);
    const auto showWrap = [this](bool wraps) {
        box_->setLineWrapMode(wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    };
    wrap_->setChecked(state.Wraps());
    showWrap(state.Wraps());
    connect(wrap_, &QCheckBox::toggled, this, [this, showWrap](bool wraps) {
        showWrap(wraps);
        if (state_) state_->SetWraps(wraps);
    });

    // The line, as a picture of it says it: ready for a post's alt field.
    auto* altLabel = new QLabel(QStringLiteral("代替テキスト"), this);
    altLabel->setObjectName(QStringLiteral("AltText_Label"));
    altText_ = new QLineEdit(this);
    altText_->setObjectName(QStringLiteral("AltTextEdit"));
    altText_->setReadOnly(true);
    LabelFor(*altLabel, *altText_,
             QStringLiteral("画像の代替テキスト。投稿の代替テキスト欄にコピーできます"));

    auto* savePicture = new QPushButton(QStringLiteral("画像として保存…"), this);
    savePicture->setObjectName(QStringLiteral("SavePicture_Button"));
    savePicture->setAutoDefault(false);
    connect(savePicture, &QPushButton::clicked, this, [this] {
        if (state_) state_->SavePicture();
    });
    auto* copyPicture = new QPushButton(QStringLiteral("画像をコピー"), this);
    copyPicture->setObjectName(QStringLiteral("CopyPicture_Button"));
    copyPicture->setAutoDefault(false);
    connect(copyPicture, &QPushButton::clicked, this, [this] {
        if (!state_) return;
        PictureOptions options;
        options.colors = state_->Page().Page();
        state_->CopyPicture(MakePicture(state_->PageFragments(), options));
    });

    // The copy is confirmed where the user looks, without one more box to close.
    copiedNote_ = new QLabel(QStringLiteral("コピーしました"), this);
    copiedNote_->setObjectName(QStringLiteral("CopiedNote"));
    copiedNote_->hide();
    copiedNoteTime_ = new QTimer(this);
    copiedNoteTime_->setSingleShot(true);
    copiedNoteTime_->setInterval(kCopiedNoteMs);
    connect(copiedNoteTime_, &QTimer::timeout, copiedNote_, &QLabel::hide);
    connect(&state, &OutputWindowState::copied, this, [this] {
        copiedNote_->show();
        copiedNoteTime_->start();
    });

    auto* copy = new QPushButton(QStringLiteral("クリップボード"), this);
    copy->setObjectName(QStringLiteral("ClipboardButton"));
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, [this] {
        if (!state_) return;
        // The user's edits are what is copied.
        if (userEdited_) {
            state_->SetText(BoxText());
            userEdited_ = false;
        }
        state_->Copy();
    });
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &OutputView::reject);

    // The box takes whatever room the window is given; the rows under it keep theirs.
    auto* altRow = new QHBoxLayout;
    altRow->addWidget(altLabel);
    altRow->addWidget(altText_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(savePicture);
    buttons->addWidget(copyPicture);
    buttons->addStretch(1);
    buttons->addWidget(copiedNote_);
    buttons->addWidget(copy);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    const int margin = TwipsToPixels(120);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(tabs_, 1);
    layout->addLayout(altRow);
    layout->addLayout(buttons);

    // Tab goes through the controls as they stand: the tabs and "折り返す" on the top
    // row, the box, the alternative text, the buttons.
    QWidget::setTabOrder(tabs_->tabBar(), wrap_);
    QWidget::setTabOrder(wrap_, box_);
    QWidget::setTabOrder(box_, altText_);
    QWidget::setTabOrder(altText_, savePicture);
    QWidget::setTabOrder(savePicture, copyPicture);
    QWidget::setTabOrder(copyPicture, copy);
    QWidget::setTabOrder(copy, cancel);

    // The size of the old fixed window, or the size the user left it at, as far as the
    // screen holds it.
    QSize size = state.SavedSize().value_or(TwipSize(6855, 3390));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size());
    }
    resize(size.expandedTo(minimumSizeHint()));

    connect(&state, &OutputWindowState::textChanged, this, &OutputView::Refresh);
    // The page's colour is chosen here or in the preview: "表示" is drawn again.
    connect(&state.Page(), &PageColorChoice::changed, this, [this] {
        renderedStale_ = true;
        RefreshRendered();
    });
    Refresh();
}

void OutputView::hideEvent(QHideEvent* event) {
    // Kept when the window goes, not at every step of a drag.
    if (state_ && !isMaximized()) state_->SaveSize(size());
    StateDialog::hideEvent(event);
}

QString OutputView::BoxText() const {
    QString text = box_->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void OutputView::RefreshRendered() {
    // Built when it is looked at: a macro that docks many fragments builds it once.
    if (!state_ || tabs_->currentWidget() != rendered_) return;
    rendered_->ShowEditedNote(userEdited_ || state_->Edited());
    if (!renderedStale_) return;
    renderedStale_ = false;
    auto* document = new QTextDocument;
    const QList<FragmentModel> fragments = state_->PageFragments();
    const PageColors page = state_->Page().Page();
    FillDocument(*document, fragments, page);
    rendered_->Show(document,
                    std::any_of(fragments.begin(), fragments.end(),
                                [](const FragmentModel& f) { return DecorationLeaks(f); }),
                    page);
}

// Each run's collection is shown once, however many runs a macro made in one turn
// of the event loop; no copy of it is kept here, so the next docking appends in place.
void OutputView::Refresh() {
    if (!state_) return;
    setWindowTitle(state_->Caption());
    {
        const QSignalBlocker block(box_);
        box_->setPlainText(state_->Text());
    }
    userEdited_ = false;
    renderedStale_ = true;
    altText_->setText(state_->AltText());
    altText_->setCursorPosition(0);
    RefreshRendered();
}

}  // namespace glimtex::gui
