// Where a macro line's comment begins, on any lines (code page 932, cut at line
// feeds). A "//" after an even number of double quotes always cuts a statement, one
// after an odd number never does; a directive is cut at its first "//". The
// normalised line is what stands before the cut, with its blanks made single spaces,
// and normalising it again changes nothing.

#include <QRegularExpression>

#include "FuzzSupport.h"
#include "macro/Cp932.h"
#include "macro/NormalLine.h"

using namespace glimtex;

namespace {

bool IsDirective(const QString& line) {
    for (const QChar c : line) {
        if (c != u' ' && c != u'\t') return c == u'#';
    }
    return false;
}

// Where the first "//" stands after an even number of quotes, or -1.
qsizetype FirstOutsideQuotes(const QString& line) {
    qsizetype quotes = 0;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == u'"') ++quotes;
        if (quotes % 2 == 0 && line[i] == u'/' && line[i + 1] == u'/') return i;
    }
    return -1;
}

void Check(const QString& line) {
    const qsizetype cut = CommentStart(line);
    if (cut >= 0 && QStringView(line).mid(cut, 2) != u"//") fuzz::Fail("a cut not at a //");
    const qsizetype expected =
        IsDirective(line) ? line.indexOf(QStringLiteral("//")) : FirstOutsideQuotes(line);
    if (cut != expected) fuzz::Fail("the comment begins elsewhere than the quotes say");

    // What stands before the cut, its blanks folded, is the whole normalised line.
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    QString kept = cut < 0 ? line : line.left(cut);
    kept.replace(blanks, QStringLiteral(" "));
    if (kept.startsWith(u' ')) kept.remove(0, 1);
    const QString normal = NormaliseLine(line);
    if (normal != kept) fuzz::Fail("the normalised line is not what stood before the cut");
    if (NormaliseLine(normal) != normal) fuzz::Fail("normalising twice changed the line");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(fuzz::Silence);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = Cp932::Decode(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (const QString& line : text.split(u'\n')) Check(line);
    return 0;
}
