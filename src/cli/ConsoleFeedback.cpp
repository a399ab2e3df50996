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
    console_.WriteLine(stream_, title + QStringLiteral(": ") + text + QStringLiteral(" → はい"));
    return true;
}

}  // namespace glimtex::cli
