// Texts that tell why a program the user asked for was not started, in the
// seven languages (index 0 English, 1 Traditional Chinese, 2 Simplified
// Chinese, 3 German, 4 Japanese, 5 Korean, 6 Russian).
#pragma once

#include <cstdint>

namespace corvane {

enum class StartRightsText : uint8_t {
    // The program is elevated and the desktop shell did not take the start.
    kNoUnelevatedStart,
    // The program's files can be changed by users without administrator
    // rights: keys that launch programs start nothing.
    kFilesOthersCanChange,
};
inline constexpr int kStartRightsTextCount = 2;

// The caption of the program's own notices.
inline constexpr const wchar_t* kStartRightsCaption = L"Notice by APP";

// A language index outside 0..6 gives English.
const wchar_t* StartRightsTextOf(StartRightsText text, uint8_t language);

}  // namespace corvane
