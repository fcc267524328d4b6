#include "ui/tray/tray_menu.h"

#include <cwchar>

#include "ui/texts/auto_profile_texts.h"
#include "ui/texts/history_texts.h"
#include "ui/texts/language_texts.h"
#include "ui/texts/start_with_windows_texts.h"

namespace corvane {

namespace {

void AppendItem(HMENU menu, const TrayMenuItem& item) {
    if (item.id == 0) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        return;
    }
    AppendMenuW(menu, MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED), item.id, item.text.c_str());
    // AppendMenuW cannot set item data on a text item, so a second call does, finding the item by
    // id (FALSE) and not by position.
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    info.dwItemData = item.id;
    SetMenuItemInfoW(menu, item.id, FALSE, &info);
}

}  // namespace

std::wstring TrayProfileText(uint8_t language, int profile) {
    wchar_t number[8] = {};
    std::swprintf(number, 8, L"%2.2d", profile + 1);
    return std::wstring(LanguageText(kTrayProfilePrefix, language)) + number;
}

std::vector<TrayMenuItem> TrayMenuItems(uint8_t language, uint8_t currentProfile,
                                        const TrayMenuOptions& options) {
    std::vector<TrayMenuItem> items;
    items.push_back({kShowWindowCommand, LanguageText(kTrayShowItem, language), false});
    items.push_back({});
    for (int profile = 0; profile < kTrayMenuProfiles; ++profile) {
        items.push_back(
            {kFirstProfileCommand + profile, TrayProfileText(language, profile), profile == currentProfile});
    }
    items.push_back({});
    items.push_back({kAutoProfilesCommand, AutoProfileTextOf(AutoProfileText::kMenuItem, language), false});
    items.push_back({kAutoSwitchingCommand, AutoProfileTextOf(AutoProfileText::kSwitchOption, language),
                     options.automaticProfiles});
    items.push_back({kStartWithWindowsCommand,
                     StartWithWindowsTextOf(StartWithWindowsText::kMenuItem, language),
                     options.startWithWindows});
    items.push_back({});
    items.push_back({kUndoLastSaveCommand, HistoryTextOf(HistoryText::kUndoItem, language), false});
    items.push_back({kExportSetupCommand, HistoryTextOf(HistoryText::kExportItem, language), false});
    items.push_back({kImportSetupCommand, HistoryTextOf(HistoryText::kImportItem, language), false});
    items.push_back({});
    items.push_back({kCloseProgramCommand, LanguageText(kTrayCloseItem, language), false});
    return items;
}

win::Menu CreateTrayMenu(const std::vector<TrayMenuItem>& items) {
    win::Menu menu(CreatePopupMenu());
    if (!menu) return menu;
    for (const TrayMenuItem& item : items) AppendItem(menu.get(), item);
    return menu;
}

void TrackTrayMenuWithRightButton(HMENU menu, POINT at, HWND owner) {
    // The menu opens with its first item marked, so the arrows and Enter
    // work at once: the menu's own loop takes this Down before any other key.
    // Should the post fail, the menu opens unmarked and the arrows still mark
    // an item: nothing to tell the user.
    PostMessageW(owner, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(owner, WM_KEYUP, VK_DOWN, 0xC0000001);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
}

void ShowTrayMenu(HWND owner, uint8_t language, uint8_t currentProfile, const TrayMenuOptions& options,
                  const TrayMenuTracker& track) {
    win::Menu menu = CreateTrayMenu(TrayMenuItems(language, currentProfile, options));
    if (!menu) return;
    POINT cursor = {};
    GetCursorPos(&cursor);
    // Without the foreground the menu would not close when the user clicks
    // elsewhere.
    SetForegroundWindow(owner);
    track(menu.get(), cursor, owner);
}

}  // namespace corvane
