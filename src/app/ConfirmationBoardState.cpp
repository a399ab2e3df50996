#include "app/ConfirmationBoardState.h"

#include "app/Program.h"

namespace glimtex {

ConfirmationBoardState::ConfirmationBoardState(Program& program) : program_(program) {}

void ConfirmationBoardState::Load() {
    lines_ = BoardSummary(program_.Settings());
    emit changed();
}

void ConfirmationBoardState::Confirm() { program_.Engine().Generate(); }

void ConfirmationBoardState::Cancel() { program_.CloseIfOpen(this); }

}  // namespace glimtex
