/*
 * Sends each feedback call to one console stream as a single line through Console, so it is
 * encoded and flushed like the run's other output. Questions are written with their answer and
 * always get Yes. Unknown statements are reported only after WarnOfUnknownStatements has given
 * MACRO's lines.
 */
#include "cli/ConsoleFeedback.h"

#include "cli/ConsoleText.h"

namespace glimtex::cli {

ConsoleFeedback::ConsoleFeedback(Console& console, std::FILE* stream)
    : console_(console), stream_(stream) {}

void ConsoleFeedback::Beep() { console_.WriteLine(stream_, QStringLiteral("beep")); }

void ConsoleFeedback::Detail(const QString& text) {
    console_.WriteLine(stream_, QStringLiteral("glimtex-render: ") + text);
}

void ConsoleFeedback::ShowNotice(const QString& title, const QString& text) {
    console_.WriteLine(stream_, title + QStringLiteral(": ") + text);
}

bool ConsoleFeedback::AskYesNo(const QString& title, const QString& text) {
    // The question is written with the answer already given, so the log shows what was chosen
    // without waiting for input.
    console_.WriteLine(stream_, title + QStringLiteral(": ") + text + QStringLiteral(" → はい"));
    return true;
}

void ConsoleFeedback::WarnOfUnknownStatements(const QStringList& macroLines) {
    warnings_ = true;
    macroLines_ = macroLines;
    // A new list starts the search again from its first line.
    searchFrom_ = 0;
}

void ConsoleFeedback::UnknownStatement(const QString& line) {
    if (!warnings_) return;
    // The run's lines come in the macro's order, with comments and directives gone:
    // the next line of MACRO that reads the same is where it stands.
    const QString wanted = line.trimmed();
    qsizetype found = -1;
    for (qsizetype k = searchFrom_; k < macroLines_.size() && found < 0; ++k) {
        if (macroLines_[k].trimmed() == wanted) found = k;
    }
    const QString where =
        found >= 0
            ? QStringLiteral("line %1").arg(found + 1)
            : QStringLiteral("outside MACRO (the start-up macro, an applied or an included one)");
    if (found >= 0) searchFrom_ = found + 1;
    console_.WriteLine(stream_, QStringLiteral("glimtex-render: warning: %1: not a statement, "
                                               "skipped: %2")
                                    .arg(where, wanted));
}

}  // namespace glimtex::cli
