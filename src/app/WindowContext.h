#pragma once

#include <QObject>
#include <functional>

namespace glimtex {

class Clipboard;
class Engine;
class PageColorChoice;
class UserSettingsFile;

// What a window's state is given when the window opens: the engine every run goes
// through, the page the fragments are drawn on, the clipboard, the user's settings
// file, and a way to close itself. A state keeps only the pieces it uses; what it asks of other
// windows it asks with a signal, which Program answers.
struct WindowContext {
    Engine& engine;
    PageColorChoice& page;
    Clipboard& clipboard;
    UserSettingsFile& settingsFile;
    // Closes the window if the state is the open one (a state already closed, only
    // finishing its handler, closes nothing).
    std::function<void(const QObject* state)> close;
};

}  // namespace glimtex
