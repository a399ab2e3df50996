#pragma once

namespace glimtex::gui {

// The view that draws a window's state: each view's header says which state it draws,
// as ViewOf<OutputWindowState>::type = OutputView.
template <typename State>
struct ViewOf;

template <typename State>
using ViewFor = typename ViewOf<State>::type;

}  // namespace glimtex::gui
