#include "app/Program.h"

#include "app/MainWindowState.h"
#include "app/PageColorChoice.h"

namespace glimtex {

Program::Program(const QString& programFolder, Feedback& feedback, Clipboard& clipboard)
    : engine_(programFolder, feedback),
      clipboard_(clipboard),
      settingsFile_(UserSettingsFile::DefaultPath(), feedback),
      pageColor_(std::make_unique<PageColorChoice>()) {
    // A run waits for its confirmation on the board; a finished run closes the board
    // and shows the collection. A refused run leaves the board open.
    connect(&engine_, &Engine::runPrepared, this, [this] { Show<ConfirmationBoardState>(); });
    connect(&engine_, &glimtex::Engine::generated, this, &Program::FinishRun);
    // "色を選ぶ…" of the page colour opens the mixer on it, as a swatch does.
    connect(pageColor_.get(), &PageColorChoice::mixerRequested, this,
            [this](const ColorTriple& color) {
                Load<ColorMixerState>().RetargetPage(color);
                Show<ColorMixerState>();
            });
}

Program::~Program() = default;

MainWindowState& Program::MainWindow() {
    if (!mainWindow_) {
        mainWindow_ = std::make_unique<MainWindowState>(engine_);
        Connect(*mainWindow_);
        mainWindow_->Load();
    }
    return *mainWindow_;
}

void Program::FinishRun(RunOutcome outcome) {
    if (outcome != RunOutcome::Done) return;
    Close<ConfirmationBoardState>();
    Show<OutputWindowState>().ShowCollection();
}

// What the windows ask of each other.

void Program::OpenPictureWindow(const QList<FragmentModel>& fragments) {
    Show<SavePictureState>().Open(fragments);
}

void Program::Connect(OutputWindowState& output) {
    connect(&output, &OutputWindowState::pictureRequested, this, &Program::OpenPictureWindow);
}

void Program::Connect(PreviewState& preview) {
    connect(&preview, &PreviewState::pictureRequested, this, &Program::OpenPictureWindow);
}

void Program::Connect(MacroPickerState& picker) {
    connect(&picker, &MacroPickerState::saveRequested, this, [this] { Show<SaveMacroState>(); });
    connect(&picker, &MacroPickerState::renameRequested, this,
            [this](const QString& file, const QString& title, const QString& description) {
                Show<SaveMacroState>().StartRenaming(file, title, description);
            });
}

void Program::Connect(SaveMacroState& save) {
    connect(&save, &SaveMacroState::macrosChanged, this, [this](const QString& title) {
        if (MacroPickerState* picker = Find<MacroPickerState>()) picker->Reload(title);
    });
}

void Program::Connect(ColorPaletteState& palette) {
    connect(&palette, &ColorPaletteState::picked, this, [this](const ColorTriple& rgb) {
        if (ColorMixerState* mixer = Find<ColorMixerState>()) mixer->SetBars(rgb);  // R, G, B
    });
}

void Program::Connect(ColorMixerState& mixer) {
    connect(&mixer, &ColorMixerState::opened, this, [this] { Show<ColorPaletteState>(); });
    connect(&mixer, &ColorMixerState::closing, this, [this] { Close<ColorPaletteState>(); });
    connect(&mixer, &ColorMixerState::stopColorChosen, this,
            [this](int stopKey, const ColorTriple& rgb) {
                if (GradientDetailsState* details = Find<GradientDetailsState>()) {
                    details->StoreStopColor(stopKey, rgb);
                }
            });
}

void Program::Connect(GradientDetailsState& details) {
    connect(&details, &GradientDetailsState::stopsGone, this, [this](std::optional<int> stopKey) {
        const ColorMixerState* mixer = Find<ColorMixerState>();
        if (mixer && mixer->TargetStop() && (!stopKey || mixer->TargetStop() == stopKey)) {
            Close<ColorMixerState>();
        }
    });
    // Setting the bars loads the mixer first when it is closed (its load opens the
    // palette); an open mixer only takes the new values and target.
    connect(&details, &GradientDetailsState::stopColorWanted, this,
            [this](int stopKey, const ColorTriple& rgb) {
                Load<ColorMixerState>().RetargetStop(stopKey, rgb);
                Show<ColorMixerState>();
            });
}

void Program::Connect(MainWindowState& main) {
    // Setting the bars loads the mixer first when it is closed; its load opens the
    // palette. An open mixer only takes the new values and target.
    connect(&main, &MainWindowState::colorEditRequested, this,
            [this](int slot, const ColorTriple& color) {
                Load<ColorMixerState>().Retarget(slot, color);
                Show<ColorMixerState>();
            });
    connect(&main, &MainWindowState::gradientDetailsRequested, this,
            [this] { Show<GradientDetailsState>(); });
    connect(&main, &MainWindowState::saveMacroRequested, this, [this] { Show<SaveMacroState>(); });
    connect(&main, &MainWindowState::closing, this, [this] {
        Close<ColorPaletteState>();
        Close<ColorMixerState>();
        Close<GradientDetailsState>();
    });
}

void Program::Retire(QObject* window) {
    window->setParent(this);
    window->deleteLater();
}

}  // namespace glimtex
