// The text of the profile display: which profile is now selected.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// "  目前使用配置模式 %2.2d !" for the Chinese languages (1 and 2), else
// "Profile %2.2d is selected!", with the profile counted from 1.
std::wstring ProfileDisplayText(uint8_t language, uint32_t profileShown);

}  // namespace corvane
