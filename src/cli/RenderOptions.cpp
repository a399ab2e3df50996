/*
 * Turns the command-line arguments into RenderOptions, or into a one-line reason for refusing
 * them, and supplies the help and version text. QCommandLineParser splits the arguments. Small
 * lookup tables map typed names of encodings, formats and BBCode size units to their enums.
 * ReadPictureOptions handles --image and the options that shape the picture. ParseRenderOptions
 * checks everything in a fixed order: malformed values return at once, while clashes between the
 * chosen actions are judged once all the action fields are read.
 */
#include "cli/RenderOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <initializer_list>
#include <optional>
#include <utility>

#include "core/Version.h"
#include "html/ContrastCheck.h"

namespace glimtex::cli {

namespace {

// The value an option's text names, read in any case, as people type them ("CSS",
// "UTF8"); nothing for a text no entry names.
template <typename Value>
std::optional<Value> Named(const QString& typed,
                           std::initializer_list<std::pair<QStringView, Value>> names) {
    // Entries are tried in order and the first name matching case-insensitively wins. 'UTF8'
    // matches 'utf8' and gives Utf8, while 'utf_8' matches nothing and yields nullopt.
    for (const auto& [name, value] : names) {
        if (typed.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return std::nullopt;
}

// Two spellings lead to Utf8, so 'utf-8', 'UTF-8', 'utf8' and 'Utf8' are all accepted; 'shift_jis'
// is not.
std::optional<TextEncoding> EncodingNamed(const QString& typed) {
    return Named<TextEncoding>(typed, {{u"utf-8", TextEncoding::Utf8},
                                       {u"utf8", TextEncoding::Utf8},
                                       {u"cp932", TextEncoding::Cp932}});
}

// Nothing is returned for an unknown name, which the caller turns into its usage error. The four
// names are those the --format help line lists.
std::optional<FragmentFormat> FormatOption(const QString& typed) {
    return Named<FragmentFormat>(typed, {{u"html", FragmentFormat::Html},
                                         {u"legacy", FragmentFormat::Legacy},
                                         {u"css", FragmentFormat::Css},
                                         {u"bbcode", FragmentFormat::Bbcode}});
}

// The four units --bbcode-size accepts, each mapping to the BbcodeSizes value of the same name.
std::optional<BbcodeSizes> BbcodeSizesOption(const QString& typed) {
    return Named<BbcodeSizes>(typed, {{u"levels", BbcodeSizes::Levels},
                                      {u"percent", BbcodeSizes::Percent},
                                      {u"pixels", BbcodeSizes::Pixels},
                                      {u"points", BbcodeSizes::Points}});
}

// --image and the options that shape the picture; the reason they cannot be used, or
// nothing.
QString ReadPictureOptions(const QCommandLineParser& parser, const QCommandLineOption& image,
                           const QCommandLineOption& scale, const QCommandLineOption& page,
                           const QCommandLineOption& wrapWidth, RenderOptions& options) {
    // Fields are written straight into options as each is checked, so a refused value may leave
    // earlier ones already set. The caller returns on any error.
    PictureOptions& picture = options.picture;
    // The shaping options are refused without --image rather than ignored, so '--scale 2' alone
    // gives the error below.
    const bool shaped = parser.isSet(scale) || parser.isSet(page) || parser.isSet(wrapWidth);
    if (!parser.isSet(image)) {
        return shaped ? QStringLiteral("--scale, --page and --wrap-width are for --image")
                      : QString();
    }
    // The path is kept as typed, and its ending alone picks the kind, in any case. 'out.PNG' is a
    // PNG, while 'out.svgz' or a name with no ending is refused.
    options.imagePath = parser.value(image);
    if (options.imagePath.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        picture.kind = PictureKind::Png;
    } else if (options.imagePath.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        picture.kind = PictureKind::Svg;
    } else {
        return QStringLiteral("--image needs a file name ending in .png or .svg");
    }
    if (parser.isSet(scale)) {
        const QString typed = parser.value(scale);
        // Only the exact strings '1' and '2' pass, so '02' or '2.0' are refused. toInt below
        // therefore only ever sees one of those two.
        if (typed != u"1" && typed != u"2") {
            return QStringLiteral("unknown scale '%1' (use 1 or 2)").arg(typed);
        }
        picture.scale = typed.toInt();
    }
    if (parser.isSet(page)) {
        const QString typed = parser.value(page);
        // The two names are tried before the colour, case-insensitively. 'White' gives a page but
        // sets no colour here, so picture.colors keeps the value PictureOptions gave it.
        if (typed.compare(u"transparent", Qt::CaseInsensitive) == 0) {
            picture.page = PicturePage::Transparent;
        } else if (typed.compare(u"white", Qt::CaseInsensitive) == 0) {
            picture.page = PicturePage::Page;
        } else if (const std::optional<ColorTriple> rgb = ColorFromHex(typed)) {
            picture.page = PicturePage::Page;
            picture.colors = PageColors::On(*rgb);
        } else {
            return QStringLiteral("unknown page '%1' (use transparent, white or RRGGBB)")
                .arg(typed);
        }
    }
    if (parser.isSet(wrapWidth)) {
        // toInt reports through number whether the text was read as an integer. 'abc' leaves it
        // false and is refused like an out-of-range width; both bounds are inclusive.
        bool number = false;
        const int width = parser.value(wrapWidth).toInt(&number);
        if (!number || width < kMinWrapWidth || width > kMaxWrapWidth) {
            return QStringLiteral("the wrap width must be a number of pixels from %1 to %2")
                .arg(kMinWrapWidth)
                .arg(kMaxWrapWidth);
        }
        picture.wrapWidth = width;
    }
    // Empty means the picture options, if any were given, are usable.
    return QString();
}

}  // namespace

// Options are read in this order: help and version, program folder, encodings, format, BBCode
// unit, contrast and page colour, MACRO, the run's action, the picture group, then the commands on
// the user's own macros. Help and version are recorded but do not cut the checks short, so '--help
// --format foo' still returns the format error.
ParsedOptions ParseRenderOptions(const QStringList& arguments) {
    ParsedOptions parsed;
    RenderOptions& options = parsed.options;

    QCommandLineParser parser;
    // -h and --help are one option, so either sets help.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show the usage."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Show the version."));
    // A third argument names the option's value, which makes QCommandLineParser require one.
    // Options built without it are plain switches read with isSet.
    const QCommandLineOption programDir(QStringLiteral("program-dir"),
                                        QStringLiteral("The program folder."),
                                        QStringLiteral("DIR"));
    // --encoding governs standard output and standard error, --macro-encoding the MACRO file. Both
    // take the same names through EncodingNamed.
    const QCommandLineOption encoding(QStringLiteral("encoding"), QStringLiteral("utf-8 or cp932."),
                                      QStringLiteral("ENC"));
    const QCommandLineOption macroEncoding(
        QStringLiteral("macro-encoding"), QStringLiteral("cp932 or utf-8."), QStringLiteral("ENC"));
    const QCommandLineOption listMacros(QStringLiteral("list-macros"),
                                        QStringLiteral("List the registered macros."));
    const QCommandLineOption apply(QStringLiteral("apply"),
                                   QStringLiteral("Apply the registered macro with this title."),
                                   QStringLiteral("TITLE"));
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("html, legacy, css or bbcode."),
                                    QStringLiteral("FORMAT"));
    const QCommandLineOption bbcodeSize(QStringLiteral("bbcode-size"),
                                        QStringLiteral("levels, percent, pixels or points."),
                                        QStringLiteral("UNIT"));
    const QCommandLineOption checkContrast(
        QStringLiteral("check-contrast"),
        QStringLiteral("Print which characters fall short of WCAG AA contrast."));
    const QCommandLineOption pageColor(QStringLiteral("page-color"),
                                       QStringLiteral("The page colour for --check-contrast."),
                                       QStringLiteral("RRGGBB"));
    const QCommandLineOption warnings(
        QStringLiteral("warnings"),
        QStringLiteral("Name the macro's lines that are no statement."));
    const QCommandLineOption text(QStringLiteral("text"),
                                  QStringLiteral("Decorate this line, keeping it."),
                                  QStringLiteral("LINE"));
    const QCommandLineOption image(QStringLiteral("image"),
                                   QStringLiteral("Write a PNG or SVG picture instead."),
                                   QStringLiteral("FILE"));
    // --scale, --page and --wrap-width are only registered here; their values are checked in
    // ReadPictureOptions.
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("1 or 2."),
                                   QStringLiteral("N"));
    const QCommandLineOption page(QStringLiteral("page"),
                                  QStringLiteral("transparent, white or #RRGGBB."),
                                  QStringLiteral("PAGE"));
    const QCommandLineOption wrapWidth(QStringLiteral("wrap-width"),
                                       QStringLiteral("Wrap wider lines, in pixels."),
                                       QStringLiteral("PX"));
    const QCommandLineOption saveMacro(QStringLiteral("save-macro"),
                                       QStringLiteral("Save the decoration as a macro."),
                                       QStringLiteral("TITLE"));
    const QCommandLineOption description(QStringLiteral("description"),
                                         QStringLiteral("The saved macro's description."),
                                         QStringLiteral("TEXT"));
    const QCommandLineOption saveText(QStringLiteral("save-text"),
                                      QStringLiteral("Save the line with the decoration."));
    const QCommandLineOption renameMacro(QStringLiteral("rename-macro"),
                                         QStringLiteral("Rename a saved macro."),
                                         QStringLiteral("TITLE"));
    const QCommandLineOption newTitle(QStringLiteral("new-title"),
                                      QStringLiteral("The new title for --rename-macro."),
                                      QStringLiteral("NEW"));
    const QCommandLineOption removeMacro(QStringLiteral("remove-macro"),
                                         QStringLiteral("Remove a saved macro."),
                                         QStringLiteral("TITLE"));
    const QCommandLineOption startDecoration(
        QStringLiteral("start-decoration"),
        QStringLiteral("Start the program with the decoration."));
    const QCommandLineOption undoStartDecoration(
        QStringLiteral("undo-start-decoration"),
        QStringLiteral("Start the program as before --start-decoration."));
    // Every option defined above has to be listed here, or parse() would refuse it as unknown.
    parser.addOptions({help,        version,  programDir,  encoding,        macroEncoding,
                       listMacros,  apply,    format,      bbcodeSize,      checkContrast,
                       pageColor,   text,     saveMacro,   description,     saveText,
                       renameMacro, newTitle, removeMacro, startDecoration, undoStartDecoration,
                       image,       scale,    page,        wrapWidth,       warnings});
    // This name only feeds the parser's help. How many positional values were given is checked
    // below.
    parser.addPositionalArgument(QStringLiteral("MACRO"), QStringLiteral("A macro file."));
    // The parser expects the program name first.
    if (!parser.parse(QStringList{QStringLiteral("glimtex-render")} + arguments)) {
        // Unknown options and options missing their value end parsing here with
        // QCommandLineParser's own message, before any field of options is set.
        parsed.error = parser.errorText();
        return parsed;
    }
    options.help = parser.isSet(help);
    options.version = parser.isSet(version);
    if (parser.isSet(programDir)) {
        options.programDir = parser.value(programDir);
        // An empty value, as from --program-dir '', is refused rather than stored.
        if (options.programDir.isEmpty()) {
            parsed.error = QStringLiteral("--program-dir needs a folder");
            return parsed;
        }
    }
    // Both encoding options share one check through pointers to their option and target field, and
    // the first unknown name returns. '--encoding UTF8' sets encoding to Utf8, while
    // '--macro-encoding latin1' fails with "unknown encoding 'latin1'".
    for (const auto& [option, target] : {std::pair{&encoding, &options.encoding},
                                         std::pair{&macroEncoding, &options.macroEncoding}}) {
        // An option not given leaves its field as RenderOptions initialised it.
        if (!parser.isSet(*option)) continue;
        const std::optional<TextEncoding> named = EncodingNamed(parser.value(*option));
        if (!named) {
            parsed.error = QStringLiteral("unknown encoding '%1' (use utf-8 or cp932)")
                               .arg(parser.value(*option));
            return parsed;
        }
        *target = *named;
    }
    if (parser.isSet(format)) {
        // When given, the lookup result is stored as it is, and an empty result is taken to mean
        // an unknown name.
        options.format = FormatOption(parser.value(format));
        if (!options.format) {
            parsed.error = QStringLiteral("unknown format '%1' (use html, legacy, css or bbcode)")
                               .arg(parser.value(format));
            return parsed;
        }
    }
    if (parser.isSet(bbcodeSize)) {
        // Same pattern as the format: '--bbcode-size Percent' stores Percent, while '--bbcode-size
        // em' fails.
        options.bbcodeSizes = BbcodeSizesOption(parser.value(bbcodeSize));
        if (!options.bbcodeSizes) {
            parsed.error = QStringLiteral(
                               "unknown BBCode size unit '%1' (use levels, percent, pixels or "
                               "points)")
                               .arg(parser.value(bbcodeSize));
            return parsed;
        }
    }
    // checkContrast is set before the page colour is read, because that check depends on it.
    options.checkContrast = parser.isSet(checkContrast);
    options.warnings = parser.isSet(warnings);
    if (parser.isSet(pageColor)) {
        // The colour is parsed before the --check-contrast test. A malformed colour is reported as
        // unknown even without that option, and a valid one without it as misplaced.
        const std::optional<ColorTriple> rgb = ColorFromHex(parser.value(pageColor));
        if (!rgb) {
            parsed.error = QStringLiteral("unknown page colour '%1' (use RRGGBB or #RRGGBB)")
                               .arg(parser.value(pageColor));
            return parsed;
        }
        if (!options.checkContrast) {
            parsed.error = QStringLiteral("--page-color is only for --check-contrast");
            return parsed;
        }
        // Only a valid colour given together with --check-contrast reaches the options.
        options.pageColor = *rgb;
    }
    // '-' arrives here as an ordinary positional value and is stored as the macro path unchanged.
    const QStringList positional = parser.positionalArguments();
    // Two or more paths are refused at once; no later check runs.
    if (positional.size() > 1) {
        parsed.error = QStringLiteral("only one MACRO may be given");
        return parsed;
    }
    if (!positional.isEmpty()) {
        options.macroPath = positional.first();
        // An empty path sets the error without returning, so the remaining fields are still read.
        // The action checks that follow test parsed.ok() and add no second message.
        if (options.macroPath.isEmpty()) parsed.error = QStringLiteral("the MACRO path is empty");
    }
    options.listMacros = parser.isSet(listMacros);
    // --text and --apply values are stored as typed, empty ones included. An empty --apply title
    // is later turned away by ChooseRegisteredMacro, which finds no macro for it.
    if (parser.isSet(text)) options.text = parser.value(text);
    if (parser.isSet(apply)) options.applyTitle = parser.value(apply);
    // Counts how many of the three things a run can act on were chosen. '--list-macros --apply
    // Wave' gives 2 and is refused, while a count of 0 is allowed.
    const int actions = int{options.listMacros} + int{options.applyTitle.has_value()} +
                        int{!options.macroPath.isEmpty()};
    if (actions > 1 && parsed.ok()) {
        parsed.error = QStringLiteral("give only one of --list-macros, --apply and MACRO");
    }
    // --text needs something to decorate, so it is refused with no action or with --list-macros.
    // '--text hi' alone fails, while '--text hi --apply Wave' passes.
    if (options.text && (options.listMacros || actions == 0) && parsed.ok()) {
        parsed.error = QStringLiteral("--text is for --apply or MACRO");
    }
    // A problem with the picture options returns immediately with its own message.
    if (const QString error = ReadPictureOptions(parser, image, scale, page, wrapWidth, options);
        !error.isEmpty()) {
        parsed.error = error;
        return parsed;
    }
    // The commands on the user's own macros are stored without checks on their values. The clashes
    // between them are judged after the return below.
    if (parser.isSet(saveMacro)) options.saveTitle = parser.value(saveMacro);
    if (parser.isSet(description)) options.description = parser.value(description);
    options.saveText = parser.isSet(saveText);
    if (parser.isSet(renameMacro)) options.renameTitle = parser.value(renameMacro);
    if (parser.isSet(newTitle)) options.newTitle = parser.value(newTitle);
    if (parser.isSet(removeMacro)) options.removeTitle = parser.value(removeMacro);
    options.makeStartDecoration = parser.isSet(startDecoration);
    options.undoStartDecoration = parser.isSet(undoStartDecoration);
    // Counts the five commands that change the user's macros or Default; at most one may be given
    // in a run.
    const int ownMacroActions = int{options.saveTitle.has_value()} +
                                int{options.renameTitle.has_value()} +
                                int{options.removeTitle.has_value()} +
                                int{options.makeStartDecoration} + int{options.undoStartDecoration};
    // An error held back from MACRO or from the action checks is returned here, before the
    // own-macro clashes are judged.
    if (!parsed.ok()) return parsed;
    // The else-if chain reports only the first clash it meets. '--save-macro A --remove-macro B'
    // counts 2 and stops here, and so does '--save-macro A --list-macros'.
    if (ownMacroActions > 1 || (ownMacroActions == 1 && options.listMacros)) {
        parsed.error = QStringLiteral(
            "give only one of --save-macro, --rename-macro, --remove-macro, --start-decoration, "
            "--undo-start-decoration and --list-macros");
    } else if (!options.imagePath.isEmpty() &&
               (ownMacroActions > 0 || options.listMacros || options.checkContrast)) {
        // Reached when --image comes with an own-macro command, --list-macros or --check-contrast.
        // --image with --apply or MACRO passes this test.
        parsed.error = QStringLiteral(
            "--image writes a picture instead of the HTML: not with --list-macros, "
            "--check-contrast or the commands on your own macros");
    } else if (options.renameTitle.has_value() != options.newTitle.has_value()) {
        // The two must come as a pair, so '--new-title B' without --rename-macro is refused, and
        // so is the reverse.
        parsed.error = QStringLiteral("--rename-macro and --new-title go together");
    } else if (options.description && !options.saveTitle && !options.renameTitle) {
        // --description alone, or with --remove-macro, has no saved or renamed macro to describe.
        parsed.error = QStringLiteral("--description is for --save-macro or --rename-macro");
    } else if (options.saveText && !options.saveTitle) {
        // --save-text only qualifies a save, so it is refused without --save-macro.
        parsed.error = QStringLiteral("--save-text is for --save-macro");
    } else if ((options.renameTitle || options.removeTitle || options.undoStartDecoration) &&
               actions > 0) {
        // These three work only on stored macros or Default, so a MACRO or --apply alongside them
        // is refused. --save-macro and --start-decoration are not in this test and may take one.
        parsed.error = QStringLiteral(
            "--rename-macro, --remove-macro and --undo-start-decoration take no macro to run");
    }
    // Returned with the options filled and, when anything was refused, a single message in
    // parsed.error.
    return parsed;
}

// The full --help text: the accepted command forms, what each option does, and the exit statuses.
QString UsageText() {
    return QStringLiteral(
        "Usage: glimtex-render [--program-dir DIR] [--encoding utf-8|cp932]\n"
        "                      [--format html|legacy|css|bbcode] [--bbcode-size UNIT]\n"
        "                      [--check-contrast [--page-color RRGGBB]]\n"
        "                      [--macro-encoding cp932|utf-8] [--warnings] [MACRO | -]\n"
        "       glimtex-render [--program-dir DIR] [--encoding utf-8|cp932]\n"
        "                      [--format html|legacy|css|bbcode] [--bbcode-size UNIT]\n"
        "                      [--check-contrast [--page-color RRGGBB]] [--text LINE]\n"
        "                      --apply TITLE\n"
        "       glimtex-render [--program-dir DIR] [--encoding utf-8|cp932] --list-macros\n"
        "       glimtex-render [OPTIONS] [--text LINE] [--apply TITLE | MACRO]\n"
        "                      --save-macro TITLE [--description TEXT] [--save-text]\n"
        "       glimtex-render [OPTIONS] [--text LINE] [--apply TITLE | MACRO]\n"
        "                      --start-decoration\n"
        "       glimtex-render [--program-dir DIR] --rename-macro TITLE --new-title NEW\n"
        "                      [--description TEXT]\n"
        "       glimtex-render [--program-dir DIR] --remove-macro TITLE\n"
        "       glimtex-render [--program-dir DIR] --undo-start-decoration\n"
        "       glimtex-render [OPTIONS] [--text LINE] [--apply TITLE | MACRO]\n"
        "                      --image FILE.png|FILE.svg [--scale 1|2]\n"
        "                      [--page transparent|white|RRGGBB] [--wrap-width PX]\n"
        "\n"
        "Runs Glimtex's start-up macro (Default in the program folder) without any window,\n"
        "then applies MACRO or the registered macro TITLE if one is given, and writes the\n"
        "collected HTML to standard output followed by one line feed.\n"
        "\n"
        "Options (the names of formats, encodings and units may be in any case):\n"
        "  --program-dir DIR       the program folder holding Default, Include/ and\n"
        "                          Macro/; the working files (Buf.df, Define.df,\n"
        "                          MacroList.df, Include.df) are written there.\n"
        "                          Without it: the folder of this executable when it\n"
        "                          holds Default and can be written (a portable or\n"
        "                          build folder); else your own folder\n"
        "                          $XDG_DATA_HOME/glimtex (~/.local/share/glimtex),\n"
        "                          filled on first use with copies of the installed\n"
        "                          Default, Include/ and Macro/ (your changes to\n"
        "                          them are kept; new macros are added beside them).\n"
        "  --encoding ENC          utf-8 (default) or cp932, for standard output and\n"
        "                          standard error; characters cp932 cannot hold\n"
        "                          become '?'.\n"
        "  --format FORMAT         html, legacy, css or bbcode, for every fragment of the\n"
        "                          run, whatever the macros' Set.OutputFormat says.\n"
        "                          Without it: the start-up's or the macro's choice,\n"
        "                          else html.\n"
        "                          html: each fragment closes every tag it opens,\n"
        "                          innermost first, and a background table holds its\n"
        "                          text in one cell (<TR><TD>), so the fragment changes\n"
        "                          nothing after it on a page and its background shows.\n"
        "                          Characters of the same colour and size share their\n"
        "                          tags, a line split over several is named once for\n"
        "                          screen readers (<span role=\"img\" aria-label>), and\n"
        "                          the text and the addresses are escaped.\n"
        "                          legacy (\"旧形式\"): the old format, with one </Font>\n"
        "                          whatever number of font tags were opened and the text\n"
        "                          straight inside <TABLE>; browsers carry its colour,\n"
        "                          size and face on into the rest of the page and show\n"
        "                          no background.\n"
        "                          css: HTML5 with inline styles, one <span style> for\n"
        "                          the line and one for each run of characters with a\n"
        "                          colour or size of their own, <sup> and <sub>; a\n"
        "                          background is an inline box with padding; text and\n"
        "                          addresses are escaped; named as html is.\n"
        "                          bbcode: forum markup, [color=#rrggbb], [size=...],\n"
        "                          [b], [i], [u], [s] and [url=...]. Superscript,\n"
        "                          subscript, the face and the background have no\n"
        "                          common BBCode and are left out.\n"
        "  --bbcode-size UNIT      how bbcode writes sizes, for the forum the line goes\n"
        "                          to: levels ([size=1] to [size=7], the default;\n"
        "                          vBulletin, XenForo), percent ([size=150]; phpBB),\n"
        "                          pixels ([size=24px]) or points ([size=18pt]; Simple\n"
        "                          Machines Forum). Each gives a level the browsers'\n"
        "                          pixels. Overrides the macros' Set.BBCodeSize.\n"
        "  --check-contrast        after the HTML, print on standard error one line for\n"
        "                          each fragment written, as the preview shows it: the\n"
        "                          characters whose colour falls short of WCAG AA\n"
        "                          contrast (4.5:1, 3:1 for text of 24 px and up or\n"
        "                          bold of 18.66 px and up) against the background\n"
        "                          colour behind them, else the page, with their\n"
        "                          ratios; or that all pass; or that text over a\n"
        "                          background picture cannot be checked. The exit\n"
        "                          status stays as it would be without it.\n"
        "  --page-color RRGGBB     the page colour for --check-contrast, six hex digits\n"
        "                          with or without '#' (quote a leading '#' in a\n"
        "                          shell); default FFFFFF. Text without a colour of\n"
        "                          its own is black on it, or white on a dark page.\n"
        "  --macro-encoding ENC    cp932 (default, as the program's own macro files)\n"
        "                          or utf-8, for MACRO; a UTF-8 macro is converted\n"
        "                          to cp932 first, '?' for what cp932 cannot hold.\n"
        "                          A cp932 macro that looks like UTF-8 is warned of.\n"
        "  --warnings              print on standard error each line of the macros\n"
        "                          run that is no statement (a misspelt key, say),\n"
        "                          with its line number in MACRO; it is skipped, as\n"
        "                          always, and the exit status stays as it would be.\n"
        "  --list-macros           after the start-up, print the registered macros (the\n"
        "                          macro picker's list, MacroList.df) one per line as\n"
        "                          title, a tab and the description, instead of HTML.\n"
        "  --apply TITLE           apply the first registered macro titled TITLE as the\n"
        "                          macro picker's \"確定\" and Yes do: its file in Macro/\n"
        "                          is copied to Buf.df and run with a fresh Define.df.\n"
        "                          No such title, or its file missing, is a file error.\n"
        "  --text LINE             put LINE into the text box before --apply or MACRO and\n"
        "                          keep it: the macro's Set.MainString is passed over,\n"
        "                          so its decoration is applied to LINE, as the macro\n"
        "                          picker's \"対象の文字列はそのまま\" does.\n"
        "\n"
        "Pictures, for places that take no HTML:\n"
        "  --image FILE            write the collection as a picture to FILE instead of\n"
        "                          the HTML: PNG for a name ending in .png, SVG for .svg.\n"
        "                          Each fragment stands on a line of its own as the\n"
        "                          output window's \"表示\" shows it, in its format's look,\n"
        "                          with its background; the SVG's characters are text,\n"
        "                          one tspan for each run of one look, and its title is\n"
        "                          the line. The fragment's face is used when it is\n"
        "                          installed, else a Japanese serif font. Standard\n"
        "                          output gets the file's size and the line as its\n"
        "                          alternative text; characters no installed font has\n"
        "                          are drawn as boxes and counted on standard error.\n"
        "  --scale N               1 (default) or 2: pixels of the PNG per pixel.\n"
        "  --page PAGE             transparent (default), white, or six hex digits\n"
        "                          RRGGBB: what shows where the fragments set no\n"
        "                          background; text without a colour of its own is\n"
        "                          black, or white on a dark page.\n"
        "  --wrap-width PX         lines wider than PX pixels (100 to 2000, default\n"
        "                          800) wrap as a browser wraps them. A picture taller\n"
        "                          than 16384 pixels is refused (a file error).\n"
        "\n"
        "Your own decorations (instead of the HTML; one line on standard output says\n"
        "what was done):\n"
        "  --save-macro TITLE      save the decoration the run ends with as a macro of\n"
        "                          your own, as \"マクロとして保存\" does: a new file in\n"
        "                          Macro/ named after TITLE, registered in\n"
        "                          Include/UserMacros, which Default includes (the line\n"
        "                          #INCLUDE \"UserMacros\" is added to Default once).\n"
        "                          A title already registered is refused. Characters a\n"
        "                          macro cannot carry (outside cp932, '\"', tabs, a\n"
        "                          run of spaces) are named on standard error and left\n"
        "                          out.\n"
        "  --description TEXT      the description the picker shows for it.\n"
        "  --save-text             save the line in the text box too.\n"
        "  --rename-macro TITLE    give a macro you saved the title --new-title NEW\n"
        "                          (and --description TEXT); the bundled macros cannot\n"
        "                          be renamed.\n"
        "  --remove-macro TITLE    take a macro you saved out of the list and delete\n"
        "                          its file; the bundled macros cannot be removed.\n"
        "  --start-decoration      make the decoration and the line the run ends with\n"
        "                          the ones the program starts with: a marked block at\n"
        "                          the end of Default, written again in its place.\n"
        "  --undo-start-decoration take that block out of Default again.\n"
        "Default keeps every byte you wrote; a Default that is a link, not a plain file\n"
        "or unreadable is never written (a file error).\n"
        "\n"
        "  -h, --help              show this text and exit.\n"
        "  --version               show the version and exit.\n"
        "\n"
        "MACRO is a macro file path as typed, relative to the current directory\n"
        "(not looked up in Macro/). It is applied as the macro picker does. It may not\n"
        "be one of the working files above, which the run rewrites. '-' reads the\n"
        "macro from standard input.\n"
        "\n"
        "Every message box is reported on standard error as one line 'title: text',\n"
        "every beep as the line 'beep'. Yes/No questions are answered Yes.\n"
        "\n"
        "Exit status: 0 done; 1 a generation was refused, or a macro never finished\n"
        "expanding and its statements were not run; 2 a usage error, a file that\n"
        "cannot be read or written, no usable registered macro for --apply, a macro\n"
        "that is too large (over 2 MiB) or not a plain file, a working file that is a\n"
        "link, or a program folder that another run kept for 30 s.\n");
}

// The --version line, carrying its own trailing line feed so the caller can write it as it is.
QString VersionLine() { return QStringLiteral("glimtex-render ") + kVersion + u'\n'; }

}  // namespace glimtex::cli
