#pragma once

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

  private:
    Console& console_;
    std::FILE* stream_;
};

}  // namespace glimtex::cli
