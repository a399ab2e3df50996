#pragma once

#include <cstddef>
#include <type_traits>

#include "app/ColorMixerState.h"
#include "app/ColorPaletteState.h"
#include "app/ConfirmationBoardState.h"
#include "app/GradientDetailsState.h"
#include "app/MacroPickerState.h"
#include "app/OutputWindowState.h"
#include "app/PreviewState.h"
#include "app/SaveMacroState.h"
#include "app/SavePictureState.h"

namespace glimtex {

template <typename... Windows>
struct WindowList {};

// Every window of the program besides the main window, each by its state, in one list
// (with its state's header above): Program keeps at most one state of each and Views
// at most one view of each. A new window is an entry here, its state and its view.
using AllWindows = WindowList<ConfirmationBoardState, OutputWindowState, ColorMixerState,
                              ColorPaletteState, MacroPickerState, PreviewState,
                              GradientDetailsState, SaveMacroState, SavePictureState>;

// Which window a signal of Program speaks of: the place of its state in the list.
using WindowKind = std::size_t;

namespace window_list {
template <typename Window, typename List>
struct IndexOf;
template <typename Window, typename... Windows>
struct IndexOf<Window, WindowList<Window, Windows...>> : std::integral_constant<std::size_t, 0> {};
template <typename Window, typename First, typename... Windows>
struct IndexOf<Window, WindowList<First, Windows...>>
    : std::integral_constant<std::size_t, 1 + IndexOf<Window, WindowList<Windows...>>::value> {};
}  // namespace window_list

// The kind of a window, for the signals: KindOf<OutputWindowState>.
template <typename Window>
inline constexpr WindowKind KindOf = window_list::IndexOf<Window, AllWindows>::value;

}  // namespace glimtex
