/*
 * Serves --list-macros and --apply from the list ReadRegisteredMacros yields for the program
 * folder. Listing escapes each title and description into a line of two fields. Choosing looks a
 * title up, suggests up to three near titles when it is absent, and returns the file only when
 * RegisteredMacroPath accepts it.
 */
#include "cli/RegisteredMacroCommands.h"

#include <cstdio>

#include "cli/ConsoleText.h"
#include "engine/RegisteredMacros.h"

namespace glimtex::cli {

QString EscapedField(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    // The backslash is doubled too, so the escapes read back unambiguously. A tab becomes
    // backslash and t, while the two typed characters backslash and t become backslash, backslash,
    // t.
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'\\':
                escaped += QStringLiteral("\\\\");
                break;
            case u'\t':
                escaped += QStringLiteral("\\t");
                break;
            case u'\n':
                escaped += QStringLiteral("\\n");
                break;
            case u'\r':
                escaped += QStringLiteral("\\r");
                break;
            case u'\0':
                escaped += QStringLiteral("\\0");
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

bool PrintRegisteredMacros(const ProgramFolder& folder, Console& console) {
    QString text;
    // All lines are gathered first and written in a single call, so an empty list writes empty
    // text.
    for (const RegisteredMacro& macro : ReadRegisteredMacros(folder)) {
        text += EscapedField(macro.title) + u'\t' + EscapedField(macro.description) + u'\n';
    }
    return console.WriteText(stdout, text);
}

namespace {

// Up to three registered titles a mistyped one may have meant: those that hold it, or
// else those that begin as it does.
QStringList CloseTitles(const QList<RegisteredMacro>& macros, const QString& title) {
    QStringList close;
    // The first pass takes titles that contain the typed one. Only if it finds none does a second
    // pass match by the first character alone. For 'bl', 'Blue wave' is found by the first pass;
    // for 'xq', no title contains it, so any title starting with 'x' is offered.
    for (const bool holding : {true, false}) {
        for (const RegisteredMacro& macro : macros) {
            const bool near = holding ? macro.title.contains(title, Qt::CaseInsensitive)
                                      : macro.title.startsWith(title.left(1), Qt::CaseInsensitive);
            // Titles already listed are skipped, so a title registered twice is suggested once.
            if (near && !macro.title.isEmpty() && !close.contains(macro.title)) {
                close << macro.title;
            }
            // Entries are added one at a time and the cap is checked after each, so no more than
            // three are returned.
            if (close.size() == 3) return close;
        }
        if (!close.isEmpty()) break;
    }
    return close;
}

}  // namespace

MacroChoice ChooseRegisteredMacro(const ProgramFolder& folder, const QString& title) {
    // An empty title names no macro, whatever entries without a title the list holds.
    const QList<RegisteredMacro> macros = ReadRegisteredMacros(folder);
    const auto macro = title.isEmpty() ? std::nullopt : FindRegisteredMacro(macros, title);
    if (!macro) {
        QString error = QStringLiteral("no registered macro is titled '%1'").arg(title);
        // An empty title gets no suggestions, since every title would contain it.
        const QStringList close = title.isEmpty() ? QStringList() : CloseTitles(macros, title);
        if (!close.isEmpty()) {
            error += QStringLiteral("; did you mean '%1'?").arg(close.join(QStringLiteral("', '")));
        }
        return {{}, error};
    }
    // A found entry is still refused when RegisteredMacroPath rejects its file, so the caller only
    // ever gets a file that check accepted.
    if (!RegisteredMacroPath(folder, macro->file)) {
        return {{},
                QStringLiteral("the file of the registered macro '%1' is not in Macro/: %2")
                    .arg(title, macro->file)};
    }
    return {macro->file, {}};
}

}  // namespace glimtex::cli
