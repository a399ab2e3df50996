/*
 * Prints the summary lines once at Load, from the engine's settings and from whether the prepared
 * run docks. Confirm hands over to the engine's Generate, and Cancel closes through the context's
 * close function.
 */
#include "app/ConfirmationBoardState.h"

#include "engine/Engine.h"

namespace glimtex {

ConfirmationBoardState::ConfirmationBoardState(const WindowContext& context)
    : engine_(context.engine), close_(context.close) {}

void ConfirmationBoardState::Load() {
    lines_ = BoardSummary(engine_.Settings(), engine_.PreparedKind() == RunKind::Dock);
    emit changed();
}

QString ConfirmationBoardState::ClosingWords() const {
    return BoardClosingWords(engine_.Settings().format);
}

void ConfirmationBoardState::Confirm() { engine_.Generate(); }

void ConfirmationBoardState::Cancel() { close_(this); }

}  // namespace glimtex
