// glimtex-render's command line from any bytes: the input is cut at line feeds into
// arguments (UTF-8); an argument that starts with a control byte names an option of
// the program by that byte, with what follows it as "=value". Reading it never
// crashes and gives either a usage error or options that hang together as the usage
// says: one thing to run, a picture only with its own options, and each option only
// with the one it belongs to.

#include <QStringList>

#include "FuzzSupport.h"
#include "cli/RenderOptions.h"

using namespace glimtex;
using namespace glimtex::cli;

namespace {

// The option an argument's leading control byte names: byte 1 picks the first name, and a name of
// one letter is written with a single dash.
const char* const kOptions[] = {
    "help",
    "h",
    "version",
    "program-dir",
    "encoding",
    "macro-encoding",
    "list-macros",
    "apply",
    "format",
    "bbcode-size",
    "check-contrast",
    "page-color",
    "text",
    "image",
    "scale",
    "page",
    "wrap-width",
    "save-macro",
    "description",
    "save-text",
    "rename-macro",
    "new-title",
    "remove-macro",
    "start-decoration",
    "undo-start-decoration",
};
// Control bytes 1..31 wrap round this count, so byte 26 names "help" again, as byte 1 does.
constexpr int kOptionCount = static_cast<int>(std::size(kOptions));

QStringList Arguments(const uint8_t* data, size_t size) {
    QStringList arguments;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // An empty input gives no arguments at all rather than one empty one.
    if (bytes.isEmpty()) return arguments;
    for (const QByteArray& part : bytes.split('\n')) {
        // An empty part counts as byte 0, so it passes as an empty argument, as does any part
        // starting at a space or above.
        const auto first = part.isEmpty() ? 0 : static_cast<unsigned char>(part[0]);
        if (first == 0 || first >= 0x20) {
            arguments << QString::fromUtf8(part);
            continue;
        }
        // Byte 0x02 gives index 1, "h"; byte 0x1F gives 30 % 25 = 5, "macro-encoding".
        const char* name = kOptions[(first - 1) % kOptionCount];
        // A second byte of zero marks a one-letter name, so "\x02ab" becomes "-h=ab".
        QString argument =
            (name[1] == 0 ? QStringLiteral("-") : QStringLiteral("--")) + QString::fromLatin1(name);
        // A control byte alone gives the bare option with no "=value".
        if (part.size() > 1) argument += u'=' + QString::fromUtf8(part.mid(1));
        arguments << argument;
    }
    return arguments;
}

// Two readings agree on the error and on these text, title, colour and picture fields; the flags
// are not compared.
bool SameOptions(const ParsedOptions& a, const ParsedOptions& b) {
    const RenderOptions& x = a.options;
    const RenderOptions& y = b.options;
    return a.error == b.error && x.programDir == y.programDir && x.macroPath == y.macroPath &&
           x.text == y.text && x.applyTitle == y.applyTitle && x.imagePath == y.imagePath &&
           x.saveTitle == y.saveTitle && x.renameTitle == y.renameTitle &&
           x.newTitle == y.newTitle && x.removeTitle == y.removeTitle &&
           x.description == y.description && x.pageColor == y.pageColor &&
           x.picture.scale == y.picture.scale && x.picture.wrapWidth == y.picture.wrapWidth;
}

// The rules the usage gives, checked only on options that parsed without error.
void CheckOptions(const RenderOptions& o) {
    // The things to run: the list, an applied macro and a macro file, at most one of them.
    const int runs =
        int{o.listMacros} + int{o.applyTitle.has_value()} + int{!o.macroPath.isEmpty()};
    if (runs > 1) fuzz::Fail("more than one of --list-macros, --apply and MACRO");
    // Text to decorate needs a macro to run, applied or from a file.
    if (o.text && !o.applyTitle && o.macroPath.isEmpty()) fuzz::Fail("--text without a macro");
    const int ownActions = int{o.saveTitle.has_value()} + int{o.renameTitle.has_value()} +
                           int{o.removeTitle.has_value()} + int{o.makeStartDecoration} +
                           int{o.undoStartDecoration};
    // Listing the macros also counts as a command here, so it may not come with a save, rename or
    // removal.
    if (ownActions > 1 || (ownActions == 1 && o.listMacros)) {
        fuzz::Fail("two commands on the user's own macros at once");
    }
    if ((o.renameTitle || o.removeTitle || o.undoStartDecoration) && runs > 0) {
        fuzz::Fail("a rename, a removal or an undo with a macro to run");
    }
    // A new title comes with a rename and only then, each way round.
    if (o.renameTitle.has_value() != o.newTitle.has_value()) fuzz::Fail("--new-title alone");
    if (o.description && !o.saveTitle && !o.renameTitle) fuzz::Fail("--description alone");
    if (o.saveText && !o.saveTitle) fuzz::Fail("--save-text without --save-macro");
    // A page colour other than white is taken as given, and is allowed only with the contrast
    // check.
    if (o.pageColor != ColorTriple{255, 255, 255} && !o.checkContrast) {
        fuzz::Fail("--page-color without --check-contrast");
    }
    for (const int16_t component : o.pageColor) {
        if (component < 0 || component > 255) fuzz::Fail("a page colour outside 0..255");
    }
    const PictureOptions& p = o.picture;
    // Without an image every picture option must keep the default a plain PictureOptions holds,
    // and the checks below are skipped.
    if (o.imagePath.isEmpty()) {
        const PictureOptions plain;
        if (p.kind != plain.kind || p.scale != plain.scale || p.page != plain.page ||
            p.colors != plain.colors || p.wrapWidth != plain.wrapWidth) {
            fuzz::Fail("picture options without --image");
        }
        return;
    }
    // The name's ending picks the kind whatever its case, so "A.SVG" must read as Svg.
    const bool png = o.imagePath.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
    const bool svg = o.imagePath.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    if (!(png && p.kind == PictureKind::Png) && !(svg && p.kind == PictureKind::Svg)) {
        fuzz::Fail("the picture's kind is not its name's");
    }
    if (p.scale != 1 && p.scale != 2) fuzz::Fail("a scale other than 1 or 2");
    if (p.wrapWidth < kMinWrapWidth || p.wrapWidth > kMaxWrapWidth) {
        fuzz::Fail("a wrap width out of range");
    }
    // A picture may be asked for only by a run that writes one.
    if (ownActions > 0 || o.listMacros || o.checkContrast) {
        fuzz::Fail("--image with a command that writes no picture");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(fuzz::Silence);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList arguments = Arguments(data, size);
    const ParsedOptions parsed = ParseRenderOptions(arguments);
    // The same arguments read twice must give the same answer, error included.
    if (!SameOptions(parsed, ParseRenderOptions(arguments))) {
        fuzz::Fail("the same command line read twice gave two answers");
    }
    if (parsed.ok()) CheckOptions(parsed.options);
    return 0;
}
