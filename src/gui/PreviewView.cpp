/*
 * Builds the live preview window and the page widget it shows. RenderedPage holds a text browser,
 * the page-colour list and three notes that start hidden. PreviewView reads PreviewState on each
 * redraw, builds a fresh QTextDocument and hands it to the page, which takes it over. A change
 * from the state only requests a redraw through OncePerTurn, so a burst of changes gives one
 * Redraw. The constructor forces the first redraw at once. The colour list is rebuilt from
 * PageColorChoice whenever that choice reports a change.
 */
#include "gui/PreviewView.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/PageColorChoice.h"
#include "app/PreviewState.h"
#include "gui/AccessibleNames.h"
#include "gui/Look.h"
#include "gui/Twips.h"
#include "html/ShownCharacters.h"
#include "picture/FragmentDocument.h"

namespace glimtex::gui {

const QString kLeakNote = QStringLiteral("旧形式のため、装飾がページのこの後の文章にも続きます");
const QString kEditedNote =
    QStringLiteral("「ソース」での編集は反映されていません。作成したHTMLを表示しています");
const QString kContrastRule = QStringLiteral(
    "AA: 文字と、その後ろの背景色またはページの色とのコントラスト比が 4.5:1 以上"
    "（24px 以上の文字と 18.66px 以上の太字は 3:1 以上）");

namespace {

// A small square of the colour, beside its entry in the list.
QIcon Swatch(const ColorTriple& rgb) {
    // A grey 12×12 square with the colour drawn at 10×10 inside it at (1,1) gives every swatch a
    // one-pixel grey border.
    QPixmap square(12, 12);
    square.fill(Qt::gray);
    QPixmap inside(10, 10);
    inside.fill(ColorOf(rgb));
    // The painter is a temporary that ends with this statement, so painting has finished before
    // the pixmap is wrapped in the icon.
    QPainter(&square).drawPixmap(1, 1, inside);
    return QIcon(square);
}

}  // namespace

RenderedPage::RenderedPage(PageColorChoice& pageColor, QWidget* parent)
    : QWidget(parent), pageColor_(&pageColor) {
    auto* pageColorLabel = new QLabel(QStringLiteral("ページの色"), this);
    pageColorLabel->setObjectName(QStringLiteral("PageColorLabel"));
    pageColorCombo_ = new QComboBox(this);
    pageColorCombo_->setObjectName(QStringLiteral("PageColorCombo"));
    LabelFor(*pageColorLabel, *pageColorCombo_,
             QStringLiteral("プレビューと「表示」のページの背景色"));
    ShowPageColorChoice();
    // activated is emitted only for a choice the user makes, not for the setCurrentIndex in
    // ShowPageColorChoice, so rebuilding the list does not call Pick again.
    connect(pageColorCombo_, &QComboBox::activated, this, [this](int index) {
        // pageColor_ is a QPointer, so if the choice object is destroyed, picks are dropped
        // instead of used.
        if (!pageColor_) return;
        pageColor_->Pick(pageColorCombo_->itemData(index).value<PageColorChoice::Entry>());
        // "色を選ぶ…" only opens the mixer: the list goes on showing the page's colour.
        ShowPageColorChoice();
    });
    // Changes made to the choice elsewhere, such as from the mixer, reach the list through this
    // signal.
    connect(&pageColor, &PageColorChoice::changed, this, &RenderedPage::ShowPageColorChoice);
    browser_ = new QTextBrowser(this);
    // With links not followed, clicking a link in the preview leaves the shown document in place.
    browser_->setOpenLinks(false);
    browser_->setFrameShape(QFrame::StyledPanel);
    leakNote_ = new QLabel(kLeakNote, this);
    leakNote_->setObjectName(QStringLiteral("LeakNote"));
    leakNote_->setWordWrap(true);
    // The three notes start hidden; Show, ShowEditedNote and ShowLeftOutNote are what reveal them.
    leakNote_->hide();
    editedNote_ = new QLabel(kEditedNote, this);
    editedNote_->setObjectName(QStringLiteral("EditedNote"));
    editedNote_->setWordWrap(true);
    editedNote_->hide();
    leftOutNote_ = new QLabel(this);
    leftOutNote_->setObjectName(QStringLiteral("LeftOutNote"));
    leftOutNote_->setWordWrap(true);
    leftOutNote_->hide();
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(pageColorLabel);
    choiceRow->addWidget(pageColorCombo_);
    choiceRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(choiceRow);
    layout->addWidget(browser_);
    layout->addWidget(leakNote_);
    layout->addWidget(editedNote_);
    layout->addWidget(leftOutNote_);
}

void RenderedPage::ShowEditedNote(bool shown) { editedNote_->setVisible(shown); }

void RenderedPage::ShowLeftOutNote(const QString& text) {
    leftOutNote_->setText(text);
    leftOutNote_->setVisible(!text.isEmpty());
}

void RenderedPage::ShowPageColorChoice() {
    if (!pageColor_) return;
    // The list is cleared and filled again each time because the entries and the colour of the
    // Chosen swatch can change between calls.
    pageColorCombo_->clear();
    for (const PageColorChoice::Entry entry : pageColor_->Entries()) {
        const QString text = pageColor_->EntryText(entry);
        const QVariant value = QVariant::fromValue(entry);
        switch (entry) {
            case PageColorChoice::Entry::White:
                pageColorCombo_->addItem(Swatch(PageColorChoice::kWhite), text, value);
                break;
            case PageColorChoice::Entry::Dark:
                pageColorCombo_->addItem(Swatch(PageColorChoice::kDark), text, value);
                break;
            case PageColorChoice::Entry::Chosen:
                // The Chosen entry's swatch takes the colour currently picked, so a new pick
                // repaints that square on the next rebuild.
                pageColorCombo_->addItem(Swatch(pageColor_->Color()), text, value);
                break;
            // The mixer entry gets no swatch, since it stands for no colour of its own.
            case PageColorChoice::Entry::Mixer:
                pageColorCombo_->addItem(text, value);
                break;
        }
    }
    // The current entry is looked up by its stored value. If that entry is not in the list,
    // findData returns -1 and the list shows no current item.
    pageColorCombo_->setCurrentIndex(
        pageColorCombo_->findData(QVariant::fromValue(pageColor_->Current())));
}

void RenderedPage::Show(QTextDocument* document, bool leaks, const PageColors& page) {
    // The page's own colours, never the desktop's: a dark desktop theme leaves a
    // white page white.
    QPalette palette = browser_->palette();
    // Base is the browser's background and Text its default text colour, both taken from the page.
    palette.setColor(QPalette::Base, ColorOf(page.background));
    palette.setColor(QPalette::Text, ColorOf(page.text));
    browser_->setPalette(palette);
    // The browser owns the documents it is the parent of and deletes the last one
    // when it is given the next.
    document->setParent(browser_);
    browser_->setDocument(document);
    // The warning is shown or hidden anew with each document, so it never outlasts the page it was
    // shown for.
    leakNote_->setVisible(leaks);
}

QTextDocument* RenderedPage::Document() const { return browser_->document(); }

PreviewView::PreviewView(PreviewState& state, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(&state) {
    SetUpWindow(*this, QStringLiteral("PreviewForm"), QStringLiteral("プレビュー"));
    // Esc closes it, as it closes every other window of the program.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // The page shares the state's PageColorChoice, so the list edits the same choice that Redraw
    // reads its colours from.
    page_ = new RenderedPage(state.Page(), this);
    page_->setObjectName(QStringLiteral("PreviewPage"));
    page_->Browser()->setObjectName(QStringLiteral("PreviewBox"));
    Describe(*page_->Browser(), QStringLiteral("プレビュー"), QStringLiteral("ブラウザでの見え方"));
    contrastNote_ = new QLabel(this);
    contrastNote_->setObjectName(QStringLiteral("ContrastNote"));
    contrastNote_->setWordWrap(true);
    contrastNote_->setToolTip(kContrastRule);
    // A style typed outside its list is captured as typed; the note says what a run
    // writes for it.
    unlistedNote_ = new QLabel(this);
    unlistedNote_->setObjectName(QStringLiteral("UnlistedNote"));
    unlistedNote_->setWordWrap(true);
    unlistedNote_->hide();
    auto* layout = new QVBoxLayout(this);
    // Each margin is 120 twips, turned into pixels.
    layout->setContentsMargins(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(120),
                               TwipsToPixels(120));
    layout->addWidget(page_);
    layout->addWidget(unlistedNote_);
    layout->addWidget(contrastNote_);
    auto* savePicture = new QPushButton(QStringLiteral("画像として保存…"), this);
    savePicture->setObjectName(QStringLiteral("SavePicture_Button"));
    savePicture->setToolTip(QStringLiteral("この見え方を PNG か SVG の画像にします"));
    connect(savePicture, &QPushButton::clicked, this, [this] {
        // The click is ignored once the state has gone.
        if (state_) state_->SavePicture();
    });
    layout->addWidget(savePicture, 0, Qt::AlignRight);
    // The starting size is 6750×3300 twips; the window is not fixed, so the user can resize it.
    resize(TwipSize(6750, 3300));
    // Typing, a macro or a colour change may send many changes in one turn.
    connect(&state, &PreviewState::changed, this, [this] { refresh_.Request(); });
    // The request comes first, so RunNow finds a change waiting and draws straight away, before
    // the window is first shown.
    refresh_.Request();
    RefreshNow();
}

void PreviewView::RefreshNow() { refresh_.RunNow(); }

void PreviewView::Redraw() {
    if (!state_) return;
    const PreviewContent& content = state_->Content();
    // The colours come from the same page choice that the window's list edits.
    const PageColors page = state_->Page().Page();
    // The document is made without a parent; Show gives it to the browser, which then owns it.
    auto* document = new QTextDocument;
    // A refusal gets a blank page in the page's colours with the reason and hint added at the
    // cursor. Otherwise the one model is laid out as a span of one element.
    if (content.refused) {
        StartDocument(*document, page);
        QTextCursor cursor(document);
        AppendRefusal(cursor, content.reason, content.hint, page);
    } else {
        FillDocument(*document, std::span(&content.model, 1), page);
    }
    // The leak warning can show only for a built model; a refusal never shows it.
    page_->Show(document, !content.refused && DecorationLeaks(content.model), page);
    page_->ShowLeftOutNote(content.leftOut);
    unlistedNote_->setText(content.unlisted);
    // An empty note is hidden, so it takes no space under the page.
    unlistedNote_->setVisible(!content.unlisted.isEmpty());
    contrastNote_->setText(content.contrast);
    contrastNote_->setVisible(!content.contrast.isEmpty());
}

void PreviewView::closeEvent(QCloseEvent* event) {
    // Esc reaches here too, since its shortcut calls close. The window always closes, and the
    // state is told so through Cancel.
    event->accept();
    if (state_) state_->Cancel();
}

}  // namespace glimtex::gui
