#include "ui/frame/key_information_panel.h"

#include <string_view>

#include "corvane_kit/control.h"
#include "ui/frame/controls.h"

namespace corvane {
namespace {

// A picture set only when it changes, so that describing the same key again
// asks for no paint.
void SetBkImage(CControlUI* control, std::wstring_view image) {
    if (control != nullptr && control->GetBkImage() != image) control->SetBkImage(image);
}

}  // namespace

void KeyInformationPanel::OnWindowInit() {
    for (const wchar_t* name : {names::KeyInfoIcon, names::KeyInfoMacroIcon, names::KeyInfoArrow}) {
        if (CControlUI* icon = Find(name)) icon->SetAttribute(L"bkimage", kNoIcon);
    }
}

void KeyInformationPanel::Show(const KeyInformation& information) {
    CControlUI* text = Find(names::KeyInfoText);
    CControlUI* icon = Find(names::KeyInfoIcon);
    if (text == nullptr || icon == nullptr) return;
    text->SetText(information.text);
    if (information.mainIcon) SetBkImage(icon, *information.mainIcon);
    if (information.extraIcon) SetBkImage(Find(names::KeyInfoMacroIcon), *information.extraIcon);
    if (information.arrow) SetBkImage(Find(names::KeyInfoArrow), *information.arrow);
}

void KeyInformationPanel::Clear() {
    SetBkImage(Find(names::KeyInfoIcon), kNoMainIcon);
    SetBkImage(Find(names::KeyInfoMacroIcon), kNoIcon);
    SetBkImage(Find(names::KeyInfoArrow), kNoIcon);
    if (CControlUI* text = Find(names::KeyInfoText)) text->SetText(L"");
}

}  // namespace corvane
