#pragma once

#include <QObject>
#include <memory>
#include <tuple>

#include "app/UserSettingsFile.h"
#include "app/WindowContext.h"
#include "app/Windows.h"
#include "engine/Engine.h"

namespace glimtex {

class MainWindowState;
class PageColorChoice;

namespace window_list {
// A slot for the state of each window of a list.
template <typename List>
struct Slots;
template <typename... Windows>
struct Slots<WindowList<Windows...>> {
    using type = std::tuple<std::unique_ptr<Windows>...>;
};
}  // namespace window_list

// The running program: the engine and, over it, the window states. The main window
// is created the first time something touches it; every other window is created
// (its load step run) when it is first shown or loaded, and unloaded when closed.
// The views follow the windows through shown() and closed().
class Program : public QObject {
    Q_OBJECT
  public:
    Program(const QString& programFolder, Feedback& feedback, Clipboard& clipboard);
    ~Program() override;

    // The program without its windows, which every run goes through.
    glimtex::Engine& Engine() { return engine_; }
    DecorationSettings& Settings() { return engine_.Settings(); }
    const ProgramFolder& Folder() const { return engine_.Folder(); }
    NoticeBudget& UserFeedback() { return engine_.UserFeedback(); }
    // Only the output window copies: the engine itself never touches the clipboard.
    Clipboard& SystemClipboard() { return clipboard_; }
    DecorationForm& Form() { return engine_.Form(); }
    // The user's own settings, kept from one run to the next; read when the windows
    // start (Load), not by the program without windows.
    UserSettingsFile& SettingsFile() { return settingsFile_; }
    // The page the preview and the output window's "表示" draw on.
    PageColorChoice& PageColor() { return *pageColor_; }

    // The main window, loaded on first touch (hidden until the view shows it). It is
    // loaded once its form is: a macro statement that fills the form loads it.
    MainWindowState& MainWindow();
    bool MainWindowLoaded() const { return engine_.FormLoaded(); }

    // Shows a window: loads it when it is closed, otherwise brings it to the front.
    template <typename Window>
    Window& Show();
    // Loads a window without showing it.
    template <typename Window>
    Window& Load();
    // The window, or null when it is closed.
    template <typename Window>
    Window* Find();
    // Unloads a window; nothing when it is closed.
    template <typename Window>
    void Close();

  signals:
    void shown(WindowKind kind);
    void closed(WindowKind kind);

  private:
    template <typename Window>
    std::unique_ptr<Window>& Slot();
    // A closed window may still be running the handler that closed it, so it is
    // deleted later, and with the program at the latest.
    void Retire(QObject* window);
    void FinishRun(RunOutcome outcome);
    // The requests a window makes of the others, answered here: each state that makes
    // any has its overload.
    void Connect(QObject&) {}
    // The output window and the preview both open "画像として保存" on their fragments.
    void OpenPictureWindow(const QList<FragmentModel>& fragments);
    void Connect(OutputWindowState& output);
    void Connect(PreviewState& preview);
    void Connect(MacroPickerState& picker);
    void Connect(SaveMacroState& save);
    void Connect(ColorPaletteState& palette);
    void Connect(ColorMixerState& mixer);
    void Connect(GradientDetailsState& details);
    void Connect(MainWindowState& main);

    glimtex::Engine engine_;
    Clipboard& clipboard_;
    UserSettingsFile settingsFile_;
    std::unique_ptr<PageColorChoice> pageColor_;
    std::unique_ptr<MainWindowState> mainWindow_;
    window_list::Slots<AllWindows>::type windows_;
};

// The windows of the list, each created, found and closed by its state's type.

template <typename Window>
std::unique_ptr<Window>& Program::Slot() {
    return std::get<std::unique_ptr<Window>>(windows_);
}

template <typename Window>
Window& Program::Load() {
    std::unique_ptr<Window>& window = Slot<Window>();
    if (!window) {
        if constexpr (std::is_constructible_v<Window, const WindowContext&>) {
            window = std::make_unique<Window>(WindowContext{
                engine_, *pageColor_, clipboard_, settingsFile_, [this](const QObject* state) {
                    if (static_cast<const QObject*>(Find<Window>()) == state) Close<Window>();
                }});
            Connect(*window);
        }
        if constexpr (requires { window->Load(); }) window->Load();
    }
    return *window;
}

template <typename Window>
Window& Program::Show() {
    Window& window = Load<Window>();
    emit shown(KindOf<Window>);
    return window;
}

template <typename Window>
Window* Program::Find() {
    return Slot<Window>().get();
}

template <typename Window>
void Program::Close() {
    std::unique_ptr<Window>& window = Slot<Window>();
    if (!window) return;
    // The unload step runs now (the board lets go of its lines, the mixer closes the
    // palette): a macro may close thousands of boards before the event loop deletes
    // any of them.
    if constexpr (requires { window->Unload(); }) window->Unload();
    Retire(window.release());
    emit closed(KindOf<Window>);
}

}  // namespace glimtex
