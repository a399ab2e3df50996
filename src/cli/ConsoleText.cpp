/*
 * Turns text into the console's bytes, UTF-8 or code page 932, and writes them to a C stream.
 * WriteLine folds the text into one line for WriteText, which encodes and writes it in pieces
 * through Encode. Every code page 932 conversion adds to a running count that ReplacementReport
 * puts into words.
 */
#include "cli/ConsoleText.h"

#include <QRegularExpression>
#include <algorithm>

#include "macro/Cp932.h"

namespace glimtex::cli {

QByteArray Console::Encode(QStringView text) {
    if (encoding_ == TextEncoding::Utf8) return text.toUtf8();
    qsizetype replaced = 0;
    QByteArray bytes = Cp932::Encode(text, &replaced);
    replaced_ += replaced;
    return bytes;
}

bool Console::WriteText(std::FILE* stream, QStringView text) {
    // Small enough for the encoded piece to come from memory already in use.
    constexpr qsizetype kPiece = qsizetype{1} << 13;
    bool written = true;
    while (!text.isEmpty()) {
        // kPiece is 8192 UTF-16 units, so a 20000-unit text goes out as 8192, 8192 and 3616. A
        // piece whose last unit is a high surrogate is one unit shorter.
        qsizetype units = std::min(kPiece, text.size());
        // A surrogate pair is one character and stays in one piece.
        if (units < text.size() && text[units - 1].isHighSurrogate()) --units;
        const QByteArray bytes = Encode(text.first(units));
        const auto size = static_cast<std::size_t>(bytes.size());
        // A failed piece does not stop the rest, but the result stays false.
        written = std::fwrite(bytes.constData(), 1, size, stream) == size && written;
        text = text.sliced(units);
    }
    return std::fflush(stream) == 0 && written;
}

bool Console::WriteLine(std::FILE* stream, const QString& text) {
    // Compiled once; \r\n is tried before \r, so a CRLF becomes a single space, not two.
    static const QRegularExpression lineBreaks(QStringLiteral("\\r\\n|\\r|\\n"));
    QString line = text;
    line.replace(lineBreaks, QStringLiteral(" "));
    return WriteText(stream, line + u'\n');
}

QString Console::ReplacementReport() const {
    if (replaced_ == 0) return {};
    return replaced_ == 1
               ? QStringLiteral("1 character that code page 932 cannot hold was written as '?'")
               : QStringLiteral("%1 characters that code page 932 cannot hold were written as '?'")
                     .arg(replaced_);
}

}  // namespace glimtex::cli
