/*
 * Gives the buttons in the keyboardarea container their size, position, pictures and visibility
 * from the model's layout tables. An item's index is used as its key slot, so the items must stand
 * in slot order. Without that container nothing is changed.
 */
#include "key_buttons.h"

#include <string>

#include "model/keyboard_layout.h"

namespace skins_test {

namespace {

std::wstring Rect(int left, int top, int right, int bottom) {
    return std::to_wstring(left) + L"," + std::to_wstring(top) + L"," + std::to_wstring(right) + L"," +
           std::to_wstring(bottom);
}

}  // namespace

void PlaceKeyButtons(CPaintManagerUI& manager, uint8_t language,
                     const std::function<const wchar_t*(int)>& pictureOf) {
    const auto group = corvane::LayoutGroupOfLanguage(language);
    CControlUI* area = manager.FindControl(L"keyboardarea");
    auto* keys = area ? static_cast<CContainerUI*>(area->GetInterface(L"Container")) : nullptr;
    if (!keys) return;
    for (int slot = 0; slot < keys->GetCount(); ++slot) {
        CControlUI* key = keys->GetItemAt(slot);
        const corvane::KeyRect r = corvane::LayoutRectangle(group, slot);
        // Shifts the key's rectangle to picture coordinates: a left and top of 10, 20 cut from 28,
        // 124. The leading quote closes the file name opened in both image attributes below.
        const std::wstring source =
            L"' source='" + Rect(r.left + 18, r.top + 104, r.right + 18, r.bottom + 104) + L"' ";
        key->SetAttribute(L"width", std::to_wstring(r.right - r.left));
        key->SetAttribute(L"height", std::to_wstring(r.bottom - r.top));
        key->SetAttribute(L"pos", Rect(r.left, r.top, 0, 0));
        key->SetAttribute(L"hotimage", L"file='KMBoxMouseOver.bmp" + source);
        key->SetAttribute(L"normalimage", std::wstring(L"file='") + pictureOf(slot) + source);
        key->SetVisible(corvane::KeyButtonShown(group, slot));
    }
}

}  // namespace skins_test
