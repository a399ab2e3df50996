#pragma once

#include <QByteArray>
#include <QString>

#include "cli/RenderOptions.h"

namespace glimtex::cli {

// The macro named on the command line, read before the run starts: its bytes in
// code page 932, which the run puts into its work file. Reading is bounded before it
// starts (standard input stops at the bound), so a device, a FIFO or a huge file
// cannot hold the run up, and nothing is copied from a macro that is refused.
class MacroSource {
  public:
    // False, with Error(), when the macro cannot be read or must not be used.
    bool Prepare(const RenderOptions& options, const QString& programDir);
    const QByteArray& Bytes() const { return bytes_; }
    const QString& Error() const { return error_; }
    // How many characters of a UTF-8 macro code page 932 could not hold ("?" now).
    qsizetype Replaced() const { return replaced_; }
    // Whether a macro read as code page 932 holds characters beyond ASCII and is valid
    // UTF-8 throughout: most likely saved as UTF-8, and read wrongly.
    bool LooksUtf8() const { return looksUtf8_; }

  private:
    bool Fail(const QString& error);
    bool Take(QByteArray bytes, TextEncoding encoding);

    QByteArray bytes_;
    QString error_;
    qsizetype replaced_ = 0;
    bool looksUtf8_ = false;
};

}  // namespace glimtex::cli
