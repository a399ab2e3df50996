#pragma once

#include <QTextDocument>
#include <span>

#include "html/FragmentModel.h"
#include "picture/Picture.h"

namespace glimtex {

// The fragments laid out for a picture: each on a line of its own, wrapped at the wrap
// width, with a small margin and nothing drawn behind the page; the size it takes.
class PictureDocument {
  public:
    PictureDocument(std::span<const FragmentModel> fragments, const PictureOptions& options);

    const QTextDocument& Document() const { return document_; }
    QTextDocument& Document() { return document_; }
    // The width the lines take (at most the wrap width) and the document's height, in
    // pixels at 1x, rounded up.
    QSize Size() const { return size_; }
    // The characters drawn with a glyph no installed font has: the missing glyph box.
    int MissingGlyphs() const;

  private:
    QTextDocument document_;
    QSize size_;
};

// The picture as an SVG file: the backgrounds as rectangles, each line as a text of
// runs in its own colour, size and style, and a title that names the picture.
QByteArray SvgOf(const PictureDocument& document, const PictureOptions& options,
                 const QString& title);

}  // namespace glimtex
