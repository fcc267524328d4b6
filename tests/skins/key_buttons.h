#pragma once
// The key page's buttons placed for a language's keyboard the way the program places them:
// size and position from the layout's rectangle table, pictures cut from the key-state
// pictures at the key's window rectangle, layout-specific keys shown or hidden.
#include <cstdint>
#include <functional>

#include "corvane_kit/kit.h"

namespace skins_test {

// `pictureOf(slot)` names the normal picture of each key ("KMBox.bmp", "KMBoxClick.bmp", ...).
void PlaceKeyButtons(CPaintManagerUI& manager, uint8_t language,
                     const std::function<const wchar_t*(int)>& pictureOf);

}  // namespace skins_test
