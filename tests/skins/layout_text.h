#pragma once
// A layout resource of this program as text, for building it in a test window.
#include <windows.h>

#include <string>

namespace skins_test {

// The XML resource with this id, decoded from UTF-8; empty when there is none.
std::wstring LayoutText(UINT id);

}  // namespace skins_test
