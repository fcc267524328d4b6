// Default attribute lists of a window's layouts, by control tag.
#include "corvane_kit/paint_manager.h"

#include "corvane_kit/markup.h"

// A name that matches without regard to case has its whole list replaced; the old and new
// attributes are not merged.
void CPaintManagerUI::AddDefaultAttributeList(std::wstring_view controlName, std::wstring_view attributes) {
    for (auto& entry : m_defaults) {
        if (kit::EqualsNoCase(entry.first, controlName)) {
            entry.second.assign(attributes);
            return;
        }
    }
    m_defaults.emplace_back(std::wstring(controlName), std::wstring(attributes));
}

// Null when the tag has no defaults. The pointer belongs to the stored entry, so don't keep it
// across AddDefaultAttributeList.
const wchar_t* CPaintManagerUI::GetDefaultAttributeList(std::wstring_view controlName) const {
    for (const auto& entry : m_defaults) {
        if (kit::EqualsNoCase(entry.first, controlName)) return entry.second.c_str();
    }
    return nullptr;
}
