/*
 * Builds the text that describes a picture and a file name made from it. The alt text is each
 * fragment's whitespace-simplified text, joined by single blanks. The file name keeps letters,
 * digits, "-" and "_", turns every other run into one "_", and stops at 40 code units.
 */
#include "html/PictureOptions.h"

#include <QStringList>

namespace glimtex {

namespace {

constexpr int kMaxFileNameCharacters = 40;

}  // namespace

QString PictureAltText(std::span<const FragmentModel> fragments) {
    QStringList lines;
    for (const FragmentModel& fragment : fragments) lines << fragment.text.simplified();
    return lines.join(u' ');
}

QString PictureFileName(const QString& altText, PictureKind kind) {
    QString name;
    for (const QChar c : altText) {
        // The size is checked before each append, so the name never exceeds 40 code units.
        if (name.size() >= kMaxFileNameCharacters) break;
        if (c.isLetterOrNumber() || c == u'-' || c == u'_') {
            name += c;
        } else if (!name.isEmpty() && !name.endsWith(u'_')) {
            name += u'_';
        }
    }
    while (name.endsWith(u'_')) name.chop(1);
    // A surrogate pair is never cut in two.
    if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
    // Text with no letter or digit, such as "!!", leaves nothing, so a fixed name stands in.
    if (name.isEmpty()) name = QStringLiteral("glimtex");
    return name + (kind == PictureKind::Png ? QStringLiteral(".png") : QStringLiteral(".svg"));
}

}  // namespace glimtex
