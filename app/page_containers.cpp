/*
 * Each page builds its content while it is being constructed, so creating a custom tag yields a
 * page with its layout already loaded.
 */
#include "app/page_containers.h"

#include "corvane_kit/builder.h"

namespace corvane {

CorvPageUI::CorvPageUI(UINT layoutId) {
    CDialogBuilder builder;
    if (CControlUI* root = builder.Create(layoutId)) {
        Add(root);
    } else {
        RemoveAll();
    }
}

// Keeps no pointer to the page it allocates; the caller holds the only one.
CControlUI* CDialogBuilderCallbackEx::CreateControl(const wchar_t* pstrClass) {
    if (_wcsicmp(pstrClass, L"CorvKeysManagement") == 0) return new CorvKeysManagementUI;
    if (_wcsicmp(pstrClass, L"CorvaneMacro") == 0) return new CorvMacroManageUI;
    if (_wcsicmp(pstrClass, L"CorvaneSupport") == 0) return new CorvSupportUI;
    return nullptr;
}

}  // namespace corvane
