#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/DecorationSettings.h"
#include "core/FragmentFormat.h"
#include "html/PictureOptions.h"

namespace glimtex::cli {

// The encoding of the console streams, and of a macro given on the command line.
enum class TextEncoding { Utf8, Cp932 };

// What glimtex-render was asked to do.
struct RenderOptions {
    QString programDir;  // empty: the folder of the executable
    TextEncoding encoding = TextEncoding::Utf8;
    QString macroPath;                                 // empty: start-up only; "-": standard input
    TextEncoding macroEncoding = TextEncoding::Cp932;  // what the macro's bytes are in
    bool listMacros = false;            // print the registered macros instead of the HTML
    std::optional<QString> applyTitle;  // apply the registered macro with this title
    // The output format for the whole run; nothing: the start-up's choice, else HTML.
    std::optional<FragmentFormat> format;
    // The unit of BBCode's sizes for the whole run; nothing: the macros' choice.
    std::optional<BbcodeSizes> bbcodeSizes;
    // The line to decorate, kept through the macro: nothing, the macro's own.
    std::optional<QString> text;
    // Print the contrast check of each fragment written on standard error, against
    // this page colour.
    bool checkContrast = false;
    // Name each macro line that is no statement.
    bool warnings = false;
    ColorTriple pageColor{255, 255, 255};
    // The user's own macros, instead of the HTML: save the decoration the run ends
    // with under this title (the line too with saveText), rename or remove a saved
    // macro, make the decoration the one the program starts with, or undo that.
    std::optional<QString> saveTitle;
    std::optional<QString> description;
    bool saveText = false;
    std::optional<QString> renameTitle;
    std::optional<QString> newTitle;
    std::optional<QString> removeTitle;
    bool makeStartDecoration = false;
    bool undoStartDecoration = false;
    // Write the collection as a picture to this file instead of the HTML: PNG or SVG by
    // the name's extension, at this scale, on this page, wrapping at this width.
    QString imagePath;
    PictureOptions picture;
    bool help = false;
    bool version = false;  // print the program's name and version instead
};

// The parsed command line, or the one-line reason it is not usable.
struct ParsedOptions {
    RenderOptions options;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Reads the arguments (without the program name).
ParsedOptions ParseRenderOptions(const QStringList& arguments);

// The text --help prints.
QString UsageText();

// The line --version prints.
QString VersionLine();

}  // namespace glimtex::cli
