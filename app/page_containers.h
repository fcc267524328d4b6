// The three pages of the main window: containers that build their own
// layout (key page 154, macro page 155, support page 156) as their only
// child, and the builder callback that creates them for the main layout's
// custom tags.
#pragma once

#include "corvane_kit/container.h"
#include "corvane_kit/notify.h"

namespace corvane {

// Layout resource ids.
enum LayoutId : UINT {
    kMainLayout = 162,
    kKeyPageLayout = 154,
    kMacroPageLayout = 155,
    kSupportPageLayout = 156,
};

class CorvPageUI : public CContainerUI {
  protected:
    // Builds the layout and adds its root; stays empty when the build fails.
    explicit CorvPageUI(UINT layoutId);
};

class CorvKeysManagementUI final : public CorvPageUI {
  public:
    CorvKeysManagementUI() : CorvPageUI(kKeyPageLayout) {}
};

class CorvMacroManageUI final : public CorvPageUI {
  public:
    CorvMacroManageUI() : CorvPageUI(kMacroPageLayout) {}
};

class CorvSupportUI final : public CorvPageUI {
  public:
    CorvSupportUI() : CorvPageUI(kSupportPageLayout) {}
};

class CDialogBuilderCallbackEx final : public IDialogBuilderCallback {
  public:
    // "CorvKeysManagement", "CorvaneMacro", "CorvaneSupport" (any case); null otherwise.
    CControlUI* CreateControl(const wchar_t* pstrClass) override;
};

}  // namespace corvane
