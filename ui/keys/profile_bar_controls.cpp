#include "ui/keys/profile_bar_controls.h"

#include <string>

#include "corvane_kit/paint_manager.h"
#include "model/profile_record.h"
#include "storage/wide_text.h"
#include "ui/keys/kit_controls.h"
#include "ui/texts/language_skin.h"
#include "ui/texts/language_texts.h"

namespace corvane {
namespace {

constexpr const wchar_t* kFirmwareLabel = L"fwversionlabel";

// Shown on the button of a profile with changes that are not on the keyboard.
constexpr const wchar_t* kUnsavedMark = L"\u25CF";

std::wstring Numbered(const wchar_t* prefix, int n, const wchar_t* suffix) {
    return prefix + std::to_wstring(n) + suffix;
}

std::wstring Picture(const wchar_t* file) {
    return std::wstring(L"file='") + file + L"' mask='0xffffffff' ";
}

}  // namespace

std::wstring ProfileBarControls::OptionName(int button) {
    return Numbered(L"kprofile", button, L"option");
}

std::wstring ProfileBarControls::SaveName(int button) {
    return Numbered(L"kprofile", button, L"savebtn");
}

std::wstring ProfileBarControls::DefaultName(int button) {
    return Numbered(L"kprofile", button, L"defaultbtn");
}

CControlUI* ProfileBarControls::Find(std::wstring_view name) const {
    return frame_.Kit().FindControl(name);
}

CControlUI* ProfileBarControls::ProfileButton(uint8_t profile) const {
    return Find(OptionName(profile + 1));
}

bool ProfileBarControls::Owns(std::wstring_view name) {
    if (name == kFirmwareLabel) return true;
    for (int n = 1; n <= kKeyboardProfileCount; ++n) {
        if (name == OptionName(n) || name == SaveName(n) || name == DefaultName(n)) return true;
    }
    return false;
}

void ProfileBarControls::OnWindowInit() {
    if (COptionUI* first = kit::ControlAs<COptionUI>(ProfileButton(0))) first->Selected(true);
    if (CControlUI* firmware = Find(kFirmwareLabel)) {
        firmware->SetAttribute(L"align", L"left");
        firmware->SetAttribute(L"textcolor", kDarkBackgroundTextColor);
    }
}

void ProfileBarControls::ShowCurrent(uint8_t profile) {
    for (int n = 1; n <= kKeyboardProfileCount; ++n) {
        if (COptionUI* button = kit::ControlAs<COptionUI>(Find(OptionName(n)))) {
            SetNormalImage(button, Picture(Numbered(L"ProfileButton", n, L"-1.png").c_str()));
            SetHotImage(button, Picture(Numbered(L"ProfileButton", n, L"-2.png").c_str()));
            SetSelectedImage(button, Picture(Numbered(L"ProfileButton", n, L"-3.png").c_str()));
        }
        const bool lit = n == profile + 1;
        if (CButtonUI* save = kit::ControlAs<CButtonUI>(Find(SaveName(n)))) {
            SetNormalImage(save, Picture(L"ProfileSavebutton1.png"));
            SetHotImage(save, Picture(lit ? L"ProfileSavebutton2.png" : L"ProfileSavebutton1.png"));
        }
        if (CButtonUI* reset = kit::ControlAs<CButtonUI>(Find(DefaultName(n)))) {
            SetNormalImage(reset, Picture(L"ProfileDefaultbutton1.png"));
            SetHotImage(reset, Picture(lit ? L"ProfileDefaultbutton2.png" : L"ProfileDefaultbutton1.png"));
        }
    }
    ChooseQuietly(profile);
}

void ProfileBarControls::ChooseQuietly(uint8_t profile) {
    SelectQuietly(ProfileButton(profile), true);
}

void ProfileBarControls::ShowUnsavedMarks(uint8_t mask) {
    for (int n = 1; n <= kKeyboardProfileCount; ++n) {
        CControlUI* button = Find(OptionName(n));
        if (button == nullptr) continue;
        const bool marked = (mask & (1u << (n - 1))) != 0;
        if ((button->GetText() == kUnsavedMark) == marked) continue;
        button->SetAttribute(L"textcolor", L"#FFFFD24A");
        button->SetAttribute(L"align", L"right");
        button->SetAttribute(L"valign", L"top");
        button->SetAttribute(L"textpadding", L"0,4,8,0");
        button->SetText(marked ? kUnsavedMark : L"");
    }
}

void ProfileBarControls::ShowFirmwareVersion(FirmwareVersion version, uint8_t language) {
    CControlUI* label = Find(kFirmwareLabel);
    if (label == nullptr) return;
    const std::u16string prefix = Utf16Of(LanguageText(kFirmwareVersionPrefix, language));
    label->SetText(WideOf(FirmwareLabelText(prefix, version)));
}

void ProfileBarControls::PlaceForLanguage(std::span<const LanguagePosition> places) {
    for (const LanguagePosition& place : places) {
        if (!Owns(place.control)) continue;
        if (CControlUI* control = Find(place.control)) control->SetAttribute(L"pos", place.pos);
    }
}

}  // namespace corvane
