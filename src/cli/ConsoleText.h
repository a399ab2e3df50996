#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>

#include "cli/RenderOptions.h"

namespace glimtex::cli {

// The console streams of one run: the encoding they are written in, and how many
// characters code page 932 could not hold and got as "?" (in what was written and in a
// macro converted from UTF-8), so that the run can tell the total once, at its end.
class Console {
  public:
    explicit Console(TextEncoding encoding) : encoding_(encoding) {}

    TextEncoding Encoding() const { return encoding_; }

    // The bytes of a text in the console's encoding.
    QByteArray Encode(QStringView text);

    // Writes the text and flushes; false when the stream refused it. A long text is
    // encoded and written a piece at a time, so its bytes never exist all at once.
    bool WriteText(std::FILE* stream, QStringView text);

    // One report line: line breaks inside the text become spaces, one line feed ends it.
    bool WriteLine(std::FILE* stream, const QString& text);

    // Characters that became "?" elsewhere in the run.
    void CountReplaced(qsizetype count) { replaced_ += count; }
    // The line that tells the total, or an empty text when nothing was replaced.
    QString ReplacementReport() const;

  private:
    TextEncoding encoding_;
    qsizetype replaced_ = 0;
};

}  // namespace glimtex::cli
