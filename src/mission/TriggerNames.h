// The animation triggers the mission fires by name. The animation controllers declare them; every
// component that fires one checks, as its scene loads, that the controller of the object it
// fires it on has it (staging::checkTriggers), so that a misspelt trigger refuses the scene with
// the object, the field and the name, rather than a fade that never comes.
#pragma once

#include <string_view>

namespace gh::triggers {

inline constexpr std::string_view FadeOut = "FadeOut";  // the screen fade
inline constexpr std::string_view FadeIn = "FadeIn";
inline constexpr std::string_view Walk = "Walk";  // level 5's dog
inline constexpr std::string_view Die = "Die";

}  // namespace gh::triggers
