/*
 * Builds one Japanese sentence for each colour, shape or background style marked Unknown, quoting
 * its typed text. The sentences are joined by the Japanese full stop and end with one.
 */
#include "html/UnlistedStyles.h"

#include <QStringList>

namespace glimtex {

QString UnlistedStylesNote(const DecorationSettings& s) {
    QStringList parts;
    if (s.colorStyle == ColorStyle::Unknown) {
        parts << QStringLiteral("色スタイル「%1」は一覧にないため、色を付けずに書きます")
                     .arg(s.unknownColorStyle);
    }
    if (s.shape == SizeShape::Unknown) {
        parts << QStringLiteral("文字の形状「%1」は一覧にないため、文字サイズを付けずに書きます")
                     .arg(s.unknownShape);
    }
    if (s.background == Background::Unknown) {
        parts << QStringLiteral("背景スタイル「%1」は一覧にないため、背景を付けずに書きます")
                     .arg(s.unknownBackground);
    }
    // Two unknown styles give two sentences, each followed by a stop; none gives an empty string
    // rather than a lone stop.
    return parts.isEmpty() ? QString() : parts.join(QStringLiteral("。")) + QStringLiteral("。");
}

}  // namespace glimtex
