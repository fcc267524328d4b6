/*
 * Turns the page tags of the main layout into containers filled from their own layout resources.
 * The tag is matched without regard to case to find a layout id, and the builder then creates that
 * layout inside a new container.
 */
#include "page_containers.h"

#include <cwctype>
#include <string_view>

namespace skins_test {

namespace {

bool SameTag(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}

// 0 stands for a tag that is no page; CreateControl then returns null.
UINT PageLayoutOf(std::wstring_view tag) {
    if (SameTag(tag, L"CorvKeysManagement")) return 154;
    if (SameTag(tag, L"CorvaneMacro")) return 155;
    if (SameTag(tag, L"CorvaneSupport")) return 156;
    return 0;
}

}  // namespace

CControlUI* PageContainers::CreateControl(const wchar_t* tag) {
    const UINT layout = PageLayoutOf(tag);
    if (layout == 0) return nullptr;
    auto* page = new CContainerUI;
    CDialogBuilder builder;
    // If the layout cannot be built, the page is still returned, only empty.
    if (CControlUI* root = builder.Create(layout)) page->Add(root);
    return page;
}

}  // namespace skins_test
