#include "picture/PictureDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <cmath>

#include "picture/FragmentDocument.h"

namespace glimtex {

namespace {

constexpr int kPictureMargin = 4;

}  // namespace

PictureDocument::PictureDocument(std::span<const FragmentModel> fragments,
                                 const PictureOptions& options) {
    FillDocument(document_, fragments, options.colors, FragmentBreaks::Line);
    document_.setDocumentMargin(kPictureMargin);
    // The page is drawn (or not) by the picture itself, edge to edge.
    QTextFrameFormat frame = document_.rootFrame()->frameFormat();
    frame.setBackground(Qt::NoBrush);
    document_.rootFrame()->setFrameFormat(frame);
    document_.setTextWidth(options.wrapWidth);
    const qreal width = std::min<qreal>(document_.idealWidth(), options.wrapWidth);
    size_ = QSize(static_cast<int>(std::ceil(width)),
                  static_cast<int>(std::ceil(document_.size().height())));
}

int PictureDocument::MissingGlyphs() const {
    int missing = 0;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (layout == nullptr) continue;
        // Line by line: the document lets go of a block's glyphs once it is laid out,
        // and a line shapes its own again.
        for (int n = 0; n < layout->lineCount(); ++n) {
            for (const QGlyphRun& run : layout->lineAt(n).glyphRuns()) {
                for (const quint32 glyph : run.glyphIndexes()) {
                    if (glyph == 0) ++missing;
                }
            }
        }
    }
    return missing;
}

}  // namespace glimtex
