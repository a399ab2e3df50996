/*
 * Builds the picture of a list of fragments. MakePicture checks that some font family is installed
 * and that there are fragments, clamps the scale and the wrap width, lays the fragments out once
 * in a PictureDocument, and refuses when the scaled height passes kMaxPictureHeight. That one
 * laid-out document then gives the count of missing glyphs, the size, and either the PNG drawn by
 * PngOf or the SVG written by SvgOf, so both kinds wrap at the same places. Each refusal or failed
 * write sets error and leaves bytes empty.
 */
#include "picture/Picture.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include "picture/FragmentDocument.h"
#include "picture/PictureDocument.h"

namespace glimtex {

namespace {

// The image is Size() times scale in pixels, so a 300 by 100 document at scale 2 gives 600 by 200.
// With PicturePage::Page the page's background fills it first; otherwise it stays transparent.
QByteArray PngOf(PictureDocument& picture, const PictureOptions& options) {
    const QSize size = picture.Size() * options.scale;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(options.page == PicturePage::Page ? ColorOf(options.colors.background)
                                                 : QColor(Qt::transparent));
    {
        // The painter lives in its own scope so that it has finished with the image before the
        // image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(options.scale, options.scale);
        picture.Document().drawContents(&painter, QRectF(QPointF(0, 0), picture.Size()));
    }
    // 96 dots per inch is 96 / 0.0254, about 3780 dots per metre; at scale 2 this gives 7560.
    image.setDotsPerMeterX(static_cast<int>(3780 * options.scale));  // 96 dpi at 1x
    image.setDotsPerMeterY(static_cast<int>(3780 * options.scale));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save leaves bytes empty, which MakePicture turns into an error.
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

Picture MakePicture(std::span<const FragmentModel> fragments, const PictureOptions& options) {
    Picture picture;
    if (QFontDatabase::families().isEmpty()) {
        picture.error = QStringLiteral(
            "フォントがひとつも入っていないため、画像を作れません"
            "（fonts-noto-cjk などを入れてください）");
        return picture;
    }
    if (fragments.empty()) {
        picture.error = QStringLiteral("画像にするソースがありません");
        return picture;
    }
    PictureOptions used = options;
    // SVG is always written at 1x; a PNG's scale is kept between 1 and 2, so 3 becomes 2 and 0
    // becomes 1.
    used.scale = options.kind == PictureKind::Svg ? 1 : std::clamp(options.scale, 1, 2);
    used.wrapWidth = std::clamp(options.wrapWidth, kMinWrapWidth, kMaxWrapWidth);
    PictureDocument document(fragments, used);
    // The height is multiplied in 64 bits, so a very tall document cannot overflow int before the
    // check.
    const qint64 height = qint64{document.Size().height()} * used.scale;
    if (height > kMaxPictureHeight) {
        picture.error = QStringLiteral(
                            "画像の高さが %1 ピクセルになり、上限の %2 ピクセルを"
                            "超えるため作れません。折り返す幅を広げるか、"
                            "倍率を下げてください")
                            .arg(height)
                            .arg(kMaxPictureHeight);
        return picture;
    }
    picture.boxes = document.MissingGlyphs();
    picture.size = document.Size() * used.scale;
    picture.bytes = used.kind == PictureKind::Png
                        ? PngOf(document, used)
                        : SvgOf(document, used, PictureAltText(fragments));
    if (picture.bytes.isEmpty()) {
        picture.error = QStringLiteral("画像を書き出せませんでした");
    }
    return picture;
}

}  // namespace glimtex
