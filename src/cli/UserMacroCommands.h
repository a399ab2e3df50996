#pragma once

#include <QString>

#include "cli/RenderOptions.h"

namespace glimtex {
class Engine;
}

namespace glimtex::cli {

// What a command on the user's own macros did: a line for standard output, or the
// one-line reason it was not done.
struct UserMacroResult {
    QString done;
    QString error;
};

// Whether the options ask for one of the commands below instead of the HTML.
bool AsksForUserMacroCommand(const RenderOptions& options);

// --save-macro, --rename-macro, --remove-macro, --start-decoration and
// --undo-start-decoration, on the engine's program folder after the run.
UserMacroResult RunUserMacroCommand(Engine& engine, const RenderOptions& options);

}  // namespace glimtex::cli
