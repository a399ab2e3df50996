#pragma once

#include <QStringList>
#include <cstdio>

#include "cli/ConsoleText.h"
#include "core/Feedback.h"

namespace glimtex::cli {

// Reports every beep and message box on a console stream, one line each, and answers
// every question with Yes.
class ConsoleFeedback : public Feedback {
  public:
    explicit ConsoleFeedback(Console& console, std::FILE* stream = stderr);

    void Beep() override;
    void ShowNotice(const QString& title, const QString& text) override;
    bool AskYesNo(const QString& title, const QString& text) override;
    void Detail(const QString& text) override;
    void NoticeLeftOut(const QString& title, const QString& text) override {
        ShowNotice(title, text);
    }
    // With --warnings: the lines of MACRO, to say where a line that is no statement
    // stands. A line found in none of them came from the start-up macro or an
    // included file.
    void WarnOfUnknownStatements(const QStringList& macroLines);
    void UnknownStatement(const QString& line) override;

  private:
    Console& console_;
    std::FILE* stream_;
    bool warnings_ = false;
    QStringList macroLines_;
    qsizetype searchFrom_ = 0;
};

}  // namespace glimtex::cli
