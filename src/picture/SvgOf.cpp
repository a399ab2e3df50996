// The SVG of a picture. It is written from the same laid-out document the PNG is
// drawn from, so both wrap at the same places and put each run where the other does:
// every run of characters in one look is a tspan at its own position.
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include "html/StyleMarkup.h"
#include "picture/PictureDocument.h"

namespace glimtex {

namespace {

// Text and attribute values as the fragments' writers escape them.
QString Escaped(QStringView text) {
    QString out;
    AppendEscaped(out, text);
    return out;
}

// A length with at most two decimals and no trailing zeros.
QString Number(qreal value) {
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

QString Hex(const QColor& color) { return color.name(QColor::HexRgb); }

// The face list of a run, for font-family: each face quoted, then the generic family.
QString Families(const QTextCharFormat& format) {
    QStringList faces;
    for (const QString& face : format.fontFamilies().toStringList()) {
        QString quoted = face;
        quoted.remove(u'\'');
        faces << u'\'' + quoted + u'\'';
    }
    faces << QStringLiteral("serif");
    return faces.join(QStringLiteral(", "));
}

// What changes from character to character: the colour and the size.
QString OwnAttributes(const QTextCharFormat& format) {
    return QStringLiteral(" fill=\"%1\" font-size=\"%2\"")
        .arg(Hex(format.foreground().color()), Number(format.fontPointSize() / 0.75));
}

// What a line's runs share: the face, the weight, the slant, the lines and the position.
QString SharedAttributes(const QTextCharFormat& format) {
    QString attributes = QStringLiteral(" font-family=\"%1\"").arg(Escaped(Families(format)));
    if (format.fontWeight() >= QFont::Bold) attributes += QStringLiteral(" font-weight=\"bold\"");
    if (format.fontItalic()) attributes += QStringLiteral(" font-style=\"italic\"");
    QStringList lines;
    if (format.fontUnderline() || format.isAnchor()) lines << QStringLiteral("underline");
    if (format.fontStrikeOut()) lines << QStringLiteral("line-through");
    if (!lines.isEmpty()) {
        attributes += QStringLiteral(" text-decoration=\"%1\"").arg(lines.join(u' '));
    }
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) {
        attributes += QStringLiteral(" baseline-shift=\"super\"");
    } else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) {
        attributes += QStringLiteral(" baseline-shift=\"sub\"");
    }
    return attributes;
}

// The backgrounds: each fragment's box, as the document draws its table.
void AppendBackgrounds(QString& svg, const QTextDocument& document) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        const QBrush brush = frame->frameFormat().background();
        if (brush.style() == Qt::NoBrush) continue;
        const QRectF box = layout->frameBoundingRect(frame);
        // A background picture lives beside the page: its place is hatched in grey.
        const QString fill = brush.style() == Qt::SolidPattern
                                 ? QStringLiteral("fill=\"%1\"").arg(Hex(brush.color()))
                                 : QStringLiteral("fill=\"#b0b0b0\" fill-opacity=\"0.35\"");
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" %5/>\n")
                   .arg(Number(box.x()), Number(box.y()), Number(box.width()), Number(box.height()),
                        fill);
    }
}

void AppendLines(QString& svg, const QTextDocument& document) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (lines == nullptr || block.text().isEmpty()) continue;
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        const QList<QTextLayout::FormatRange> formats = block.textFormats();
        for (int n = 0; n < lines->lineCount(); ++n) {
            const QTextLine line = lines->lineAt(n);
            const int lineStart = line.textStart();
            const int lineEnd = lineStart + line.textLength();
            const qreal baseline = origin.y() + line.y() + line.ascent();
            QString shared;
            QString runs;
            for (const QTextLayout::FormatRange& range : formats) {
                const int start = std::max(range.start, lineStart);
                const int end = std::min(range.start + range.length, lineEnd);
                if (start >= end) continue;
                QString text = block.text().mid(start, end - start);
                // A line break the wrap made leaves its blank at the end of the line.
                if (end == lineEnd && n + 1 < lines->lineCount()) {
                    while (text.endsWith(u' ')) text.chop(1);
                }
                if (text.isEmpty()) continue;
                // The first run's shared look goes on the line; a run that differs says so.
                const QString look = SharedAttributes(range.format);
                if (runs.isEmpty()) shared = look;
                runs += QStringLiteral("<tspan x=\"%1\" y=\"%2\"%3%4>%5</tspan>")
                            .arg(Number(origin.x() + line.cursorToX(start)), Number(baseline),
                                 OwnAttributes(range.format), look == shared ? QString() : look,
                                 Escaped(text));
            }
            if (runs.isEmpty()) continue;
            svg += QStringLiteral("<text xml:space=\"preserve\"%1>%2</text>\n").arg(shared, runs);
        }
    }
}

}  // namespace

QByteArray SvgOf(const PictureDocument& picture, const PictureOptions& options,
                 const QString& title) {
    const QSize size = picture.Size();
    QString svg = QStringLiteral(
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1\" "
                      "height=\"%2\" viewBox=\"0 0 %1 %2\">\n<title>%3</title>\n")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(Escaped(title));
    if (options.page == PicturePage::Page) {
        svg += QStringLiteral("<rect width=\"100%\" height=\"100%\" fill=\"%1\"/>\n")
                   .arg(Hex(QColor(options.colors.background[0], options.colors.background[1],
                                   options.colors.background[2])));
    }
    AppendBackgrounds(svg, picture.Document());
    AppendLines(svg, picture.Document());
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

}  // namespace glimtex
