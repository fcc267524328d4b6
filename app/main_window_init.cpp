// The main window's one-time initialisation after its layouts are attached,
// and everything that changes with the language: default font, combo items,
// version and link labels, skin folder.
#include <cstdio>
#include <string>

#include "app/corvane_wnd.h"
#include "corvane_kit/button.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/container.h"
#include "corvane_kit/control.h"
#include "corvane_kit/list.h"
#include "device/device_notifications.h"
#include "model/host_services.h"
#include "platform/host_services_win32.h"
#include "storage/program_folder.h"
#include "storage/program_state.h"
#include "storage/settings_store.h"
#include "ui/texts/combo_items.h"
#include "ui/texts/language_skin.h"
#include "ui/shape/window_region.h"
#include "ui/texts/language_texts.h"
#include "ui/frame/controls.h"
#include "win/start_marks.h"

namespace corvane {
namespace {

constexpr const wchar_t* kProgramVersion = L"V2.00";

void SetDropHeight(CComboUI* combo) {
    combo->SetDropBoxSize(SIZE{0, kComboDropHeight});
}

// Each item is allocated here and handed to the combo by Add; no pointer to it is kept or freed
// afterwards.
void AddItems(CComboUI* combo, std::span<const wchar_t* const> items) {
    for (const wchar_t* text : items) {
        auto* item = new CListLabelElementUI;
        item->SetText(text);
        combo->Add(item);
    }
}

}  // namespace

void CCorvaneSEWnd::InitWindow() {
    tray_.Attach(m_hWnd, state_, CPaintManagerUI::GetInstance(), &profileDisplay_);
    SetTimer(m_hWnd, kAddTrayIconTimer, USER_TIMER_MINIMUM, nullptr);
    RegisterDeviceNotifications(m_hWnd, TheHostServices(), ExecutableBaseName());
    TheHostServices().SetOwnerWindow(m_hWnd);
    win::MarkStart("tray and device notifications");

    tabs_ = FindAs<CTabLayoutUI>(paintManager_, names::Tabs);

    ApplyDefaultFont();
    win::MarkStart("default font");
    FillCombos();
    win::MarkStart("combos filled");

    if (CComboUI* languages = FindAs<CComboUI>(paintManager_, names::LanguageCombo);
        languages != nullptr && languages->GetCount() == 0) {
        languages->SetItemFont(kLanguageComboItemFont);
        SetDropHeight(languages);
        AddItems(languages, LanguageComboItems());
        languages->SetAttribute(L"itemhottextcolor", kComboItemHotTextColor);
        // Raises "itemselect" at once, so the language change runs during init.
        languages->SelectItem(LanguageComboSelection(LanguageIndex()));
    }
    win::MarkStart("language combo");

    SetLanguageTexts();
    win::MarkStart("language texts");
    macroPage_.OnWindowInit();

    profileDisplay_.PrepareDisplay(CPaintManagerUI::GetInstance(), ProgramFolder() + L"TalvernSkin\\",
                                   &CreateRegionFromMask);
    win::MarkStart("macro page and profile display");
    keyPage_.OnWindowInit();
    win::MarkStart("key page");
    parts_.OnWindowInit();
    win::MarkStart("parts");
    autoProfiles_.Start();
    win::MarkStart("automatic profiles");
    RegisterRawInput();
    win::MarkStart("raw input registered");
}

void CCorvaneSEWnd::ApplyDefaultFont() {
    // A font the paint manager does not know leaves the default font unchanged.
    if (const TFontInfo* font = paintManager_.GetFontInfo(LanguageDefaultFont(LanguageIndex()))) {
        paintManager_.SetDefaultFont(font->name, font->size, font->bold, font->underline, font->italic);
    }
}

void CCorvaneSEWnd::FillCombos() {
    for (const ComboFill& fill : CombosFilledForLanguage(LanguageIndex())) {
        CComboUI* combo = FindAs<CComboUI>(paintManager_, fill.comboName);
        if (combo == nullptr) continue;
        if (combo->GetCount() > 0) combo->RemoveAll();
        SetDropHeight(combo);
        AddItems(combo, fill.items);
        if (fill.itemHotTextColor != nullptr) combo->SetAttribute(L"itemhottextcolor", fill.itemHotTextColor);
        if (fill.tooltip != nullptr) combo->SetToolTip(fill.tooltip);
    }
    SettingsStore(ProgramFolder()).WriteLanguage(LanguageIndex());
}

void CCorvaneSEWnd::SetLanguageTexts() {
    const uint8_t language = LanguageIndex();
    if (CControlUI* version = paintManager_.FindControl(L"apversionlabel")) {
        version->SetText(std::wstring(LanguageText(kProgramVersionPrefix, language)) + L" " +
                         kProgramVersion);
        version->SetAttribute(L"align", L"left");
        version->SetAttribute(L"textcolor", kDarkBackgroundTextColor);
    }
    supportPage_.ShowLinkTexts();
    supportPage_.ShowLayoutChoice();
}

void CCorvaneSEWnd::ChangeLanguage(int selected) {
    // An item the combo does not have (none chosen) stands for English.
    const uint8_t language = selected > languages::kEnglish && selected < static_cast<int>(kLanguageCount)
                                 ? static_cast<uint8_t>(selected)
                                 : languages::kEnglish;
    CPaintManagerUI::SetResourcePath(ProgramFolder() + LanguageSkinFolder(language));
    if (language == LanguageIndex()) return;
    SetLanguageIndex(language);
    ApplyDefaultFont();
    FillCombos();
    CPaintManagerUI::ReloadSkin();
    SetLanguageTexts();
    keyPage_.OnLanguageChanged();
    macroPage_.OnLanguageChanged();
    tray_.ShowCurrentProfile();
}

}  // namespace corvane
