#pragma once
// The interface's colours, one set for every screen the game draws over the field (the top bar,
// the dialogs, the map, the editor's bar) and for the app's icon: one navy ink under white text,
// one button face, green for going on, red for stopping, gold for a star earned.
#include "engine/math/Color.h"

namespace InterfacePalette {

inline constexpr engine::Rgba kInk{0.09f, 0.1f, 0.16f, 1};
inline constexpr engine::Rgba kBar{kInk.r, kInk.g, kInk.b,
                                   0.94f}; // bars and dialogs, the field faintly through
inline constexpr engine::Rgba kDialog = kBar;
inline constexpr engine::Rgba kCaption{kInk.r, kInk.g, kInk.b, 0.75f};
inline constexpr engine::Rgba kBarButton{0.3f, 0.33f, 0.46f, 1};
inline constexpr engine::Rgba kText{1, 1, 1, 1};
inline constexpr engine::Rgba kDim{0, 0, 0, 0.55f}; // over the field behind a window
inline constexpr engine::Rgba kGo{0.2f, 0.7f, 0.3f, 1};
inline constexpr engine::Rgba kStop{0.8f, 0.3f, 0.2f, 1};
inline constexpr engine::Rgba kChosen{0.95f, 0.65f, 0.2f, 1}; // the tool in use
inline constexpr engine::Rgba kFine{0.75f, 1.0f, 0.75f, 1};   // a verdict that all is well
inline constexpr engine::Rgba kWrong{1.0f, 0.45f, 0.4f, 1};   // a verdict that something is not
inline constexpr engine::Rgba kStarEarned{1.0f, 0.8f, 0.2f, 1};
inline constexpr engine::Rgba kStarMissing{0.32f, 0.34f, 0.42f, 1};

} // namespace InterfacePalette
