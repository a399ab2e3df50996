#include "app/Program.h"

#include "app/MainWindowState.h"
#include "app/PageColorChoice.h"

namespace glimtex {

Program::Program(const QString& programFolder, Feedback& feedback, Clipboard& clipboard)
    : engine_(programFolder, feedback),
      clipboard_(clipboard),
      pageColor_(std::make_unique<PageColorChoice>(*this)) {
    // A run waits for its confirmation on the board; a finished run closes the board
    // and shows the collection. A refused run leaves the board open.
    connect(&engine_, &Engine::runPrepared, this, [this] { Show<ConfirmationBoardState>(); });
    connect(&engine_, &Engine::generated, this, &Program::FinishRun);
}

Program::~Program() = default;

MainWindowState& Program::MainWindow() {
    if (!mainWindow_) {
        mainWindow_ = std::make_unique<MainWindowState>(*this);
        mainWindow_->Load();
    }
    return *mainWindow_;
}

void Program::FinishRun(RunOutcome outcome) {
    if (outcome != RunOutcome::Done) return;
    Close<ConfirmationBoardState>();
    Show<OutputWindowState>().ShowCollection();
}

void Program::Retire(QObject* window) {
    window->setParent(this);
    window->deleteLater();
}

}  // namespace glimtex
