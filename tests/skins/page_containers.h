#pragma once
// The main layout's three page tags, built the way the program builds them: a container
// holding the page's own layout (154, 155 or 156). Used by the layout checks and previews.
#include "corvane_kit/kit.h"

namespace skins_test {

class PageContainers : public IDialogBuilderCallback {
  public:
    CControlUI* CreateControl(const wchar_t* tag) override;
};

}  // namespace skins_test
