#include "gui/BoardView.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextLayout>
#include <algorithm>

#include "app/ConfirmationBoardState.h"
#include "gui/AccessibleNames.h"
#include "gui/Look.h"
#include "gui/Twips.h"

namespace glimtex::gui {

namespace {

// Where the text of a line starts that wraps: after its arrow or its ">", so that
// its further rows stand under its own text.
qsizetype HangingIndent(const QString& text) {
    for (const QChar mark : {QChar(u'>'), QChar(u'→')}) {
        const qsizetype at = text.indexOf(mark);
        if (at >= 0 && at < 6) return at + 1;
    }
    return 0;
}

// Lays the text out in rows of the given width, one pitch apart from the top.
int LayOut(QTextLayout& layout, int width, int pitch) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int rows = 0;
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(std::max(width, 1));
        row.setPosition(QPointF(0, rows * pitch + (pitch - row.height()) / 2));
        ++rows;
    }
    layout.endLayout();
    return std::max(rows, 1);
}

}  // namespace

SummaryPicture::SummaryPicture(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SummaryPicture::SetLines(const QList<SummaryLine>& lines) {
    lines_ = lines;
    updateGeometry();
    update();
    // A screen reader reads the printed lines as the picture's description.
    QStringList texts;
    for (const SummaryLine& line : lines) texts.append(line.text);
    setAccessibleDescription(texts.join(QLatin1Char('\n')));
}

int SummaryPicture::PrintedPixelSize() const { return QFontInfo(font()).pixelSize(); }

// Lines follow each other at the font's own size, without the extra leading of the
// CJK fonts, as a plain line printer would.
int SummaryPicture::LinePitch() const { return PrintedPixelSize() + 1; }

int SummaryPicture::Rows(int i, int width) const {
    const QString& text = lines_[i].text;
    const qsizetype indent = HangingIndent(text);
    QFont printing = font();
    printing.setPixelSize(PrintedPixelSize());
    const int indentWidth = QFontMetrics(printing).horizontalAdvance(text.left(indent));
    QTextLayout layout(text.mid(indent), printing);
    return LayOut(layout, width - 2 - indentWidth, LinePitch());
}

int SummaryPicture::heightForWidth(int width) const {
    int rows = 0;
    for (int i = 0; i < lines_.size(); ++i) rows += Rows(i, width);
    return rows * LinePitch();
}

QSize SummaryPicture::sizeHint() const { return {width(), heightForWidth(width())}; }

QRect SummaryPicture::LineRect(int i) const {
    int top = 0;
    for (int k = 0; k < i; ++k) top += Rows(k, width()) * LinePitch();
    return {2, top, width() - 2, Rows(i, width()) * LinePitch()};
}

void SummaryPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont printing = font();
    printing.setPixelSize(PrintedPixelSize());
    painter.setFont(printing);
    const QFontMetrics metrics(printing);
    const int pitch = LinePitch();
    const QColor text = palette().color(QPalette::WindowText);
    int top = 0;
    for (const SummaryLine& line : lines_) {
        painter.setPen(line.red ? QColor(255, 0, 0) : text);
        const qsizetype indent = HangingIndent(line.text);
        const QString head = line.text.left(indent);
        const int indentWidth = metrics.horizontalAdvance(head);
        if (!head.isEmpty()) {
            painter.drawText(QRect(2, top, indentWidth + 1, pitch),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, head);
        }
        QTextLayout layout(line.text.mid(indent), printing);
        const int rows = LayOut(layout, width() - 2 - indentWidth, pitch);
        layout.draw(&painter, QPointF(2 + indentWidth, top));
        top += rows * pitch;
    }
}

BoardView::BoardView(ConfirmationBoardState& state, QWidget* parent)
    : StateDialog(state, kToolWindowFlags, parent), state_(&state) {
    // Esc, "キャンセル" and the close box all close the window.
    OnReject([this] { state_->Cancel(); });
    SetUpFixedWindow(*this, QStringLiteral("DataBoardForm"), QStringLiteral("情報結果"), 4710,
                     6735);

    // A long summary (sixteen colours, a long line or address) scrolls rather than
    // shrinking out of reach of the eye.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("DataBoardScroll"));
    scroll->setGeometry(TwipRect(0, 0, 4695, 6135));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // It takes the focus, so that the arrow keys scroll it.
    Describe(*scroll, QStringLiteral("作成する内容"), QStringLiteral("矢印キーでスクロールします"));
    picture_ = new SummaryPicture;
    picture_->setObjectName(QStringLiteral("DataBoard"));
    Describe(*picture_, QStringLiteral("作成する内容"));
    picture_->SetLines(state.PrintedLines());
    scroll->setWidget(picture_);
    scroll->viewport()->setBackgroundRole(picture_->backgroundRole());

    const QColor navy(0, 0, 128);
    auto* first = new QLabel(QStringLiteral("　Glimtexはこの情報を元"), this);
    first->setObjectName(QStringLiteral("StaticLabel_0"));
    first->setGeometry(TwipRect(0, 6240, 1935, 255));
    SetTextColor(*first, navy);
    FitFontToWidth(*first, first->text());
    closingWords_ = new QLabel(state.ClosingWords(), this);
    closingWords_->setObjectName(QStringLiteral("StaticLabel_1"));
    closingWords_->setGeometry(TwipRect(0, 6480, 1935, 255));
    SetTextColor(*closingWords_, navy);
    // The two read as one sentence, in one size that fits both.
    const auto fitSentence = [first, this] {
        closingWords_->setFont(first->font());
        FitFontToWidth(*closingWords_, closingWords_->text());
        first->setFont(closingWords_->font());
    };
    fitSentence();
    connect(&state, &ConfirmationBoardState::changed, this, [this, fitSentence] {
        if (!state_) return;
        picture_->SetLines(state_->PrintedLines());
        closingWords_->setText(state_->ClosingWords());
        fitSentence();
    });

    auto* ok = new QPushButton(QStringLiteral("完了"), this);
    ok->setObjectName(QStringLiteral("OK_Button"));
    ok->setGeometry(TwipRect(2040, 6240, 1335, 375));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (state_) state_->Confirm();
    });
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("Cancel_Button"));
    cancel->setGeometry(TwipRect(3360, 6240, 1335, 375));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &BoardView::reject);
    ok->setFocus();
}

}  // namespace glimtex::gui
