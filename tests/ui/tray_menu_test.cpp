/*
 * Checks the tray menu at three levels: the item list TrayMenuItems builds, the Windows menu
 * CreateTrayMenu makes of it, and the showing of that menu. Native menus are read back through
 * ItemsOf into ShownItem copies, which can still be compared once the menu is destroyed. The
 * showing tests hand ShowTrayMenu a tracking function: one only records its arguments, the other
 * runs the system's menu loop, steered by posted keys.
 */
#include "ui/tray/tray_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "notify_test_support.h"

namespace corvane {
namespace {

struct ShownItem {
    UINT id;
    bool separator;
    bool checked;
    ULONG_PTR data;
    std::wstring text;
};

// Looks items up by position, because separators have no id of their own to be found by.
std::vector<ShownItem> ItemsOf(HMENU menu) {
    std::vector<ShownItem> items;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_DATA | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 128;
        GetMenuItemInfoW(menu, i, TRUE, &info);
        items.push_back({info.wID, (info.fType & MFT_SEPARATOR) != 0, (info.fState & MFS_CHECKED) != 0,
                         info.dwItemData, text});
    }
    return items;
}

TEST(TrayMenu, TraditionalChineseItemsWithTheCurrentProfileAndTheOptionsChecked) {
    struct Case {
        TrayMenuOptions options;
        // Ids expected to be checked. Profiles count from zero, so profile 2 is item 1226 + 2 =
        // 1228 in every case; the options add 1247 and 1248 independently of each other.
        std::vector<UINT> checked;
    } cases[] = {
        {{false, false}, {1228}},
        {{true, false}, {1228, 1247}},
        {{false, true}, {1228, 1248}},
        {{true, true}, {1228, 1247, 1248}},
    };
    for (const Case& c : cases) {
        const std::vector<TrayMenuItem> items = TrayMenuItems(1, 2, c.options);
        // Stops on a wrong count, since the loop below indexes the 16 expected entries by the
        // positions of items.
        ASSERT_EQ(items.size(), 16u);
        const std::vector<std::pair<UINT, std::wstring>> expected = {
            {1225, L"加載Talvern鍵盤配置工具"},
            {0, L""},
            {1226, L" Talvern 配置模式 01"},
            {1227, L" Talvern 配置模式 02"},
            {1228, L" Talvern 配置模式 03"},
            {1229, L" Talvern 配置模式 04"},
            {0, L""},
            {1246, L"自動切換配置模式…"},
            {1247, L"依前景程式自動切換配置模式"},
            {1248, L"隨 Windows 啟動"},
            {0, L""},
            {1249, L"復原上次儲存"},
            {1250, L"匯出設定..."},
            {1251, L"匯入設定..."},
            {0, L""},
            {1245, L"關閉Talvern應用程序"},
        };
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].id, expected[i].first) << i;
            EXPECT_EQ(items[i].text, expected[i].second) << i;
            // Separators have id 0, which is in no list, so they are expected unchecked too.
            const bool checked =
                std::find(c.checked.begin(), c.checked.end(), items[i].id) != c.checked.end();
            EXPECT_EQ(items[i].checked, checked) << i;
        }
    }
}

TEST(TrayMenu, EnglishTextsFollowTheLanguage) {
    const std::vector<TrayMenuItem> items = TrayMenuItems(0, 0, {});
    EXPECT_EQ(items[0].text, L"Load Talvern Keyboard Configuration");
    EXPECT_EQ(items[2].text, L" Talvern Profile 01");
    EXPECT_TRUE(items[2].checked);
    EXPECT_EQ(items[7].text, L"Automatic profiles…");
    EXPECT_EQ(items[8].text, L"Switch profiles by the program in front");
    EXPECT_EQ(items[9].text, L"Start with Windows");
    EXPECT_EQ(items[11].text, L"Undo last save");
    EXPECT_EQ(items[15].text, L"Close Talvern App ");
}

TEST(TrayMenu, MenuCarriesIdsAsItemDataSeparatorsAndTheCheck) {
    // Language 3 is German. Profile 1 must check index 2 + 1 = 3 and the second option index 9,
    // while index 8, the first option, stays clear.
    const win::Menu menu = CreateTrayMenu(TrayMenuItems(3, 1, {false, true}));
    ASSERT_TRUE(menu);
    const std::vector<ShownItem> shown = ItemsOf(menu.get());
    ASSERT_EQ(shown.size(), 16u);
    EXPECT_TRUE(shown[1].separator);
    EXPECT_TRUE(shown[6].separator);
    EXPECT_TRUE(shown[10].separator);
    EXPECT_TRUE(shown[14].separator);
    for (int i : {0, 2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 15}) EXPECT_EQ(shown[i].data, shown[i].id) << i;
    EXPECT_EQ(shown[7].text, L"Automatische Profile…");
    EXPECT_EQ(shown[9].text, L"Mit Windows starten");
    EXPECT_TRUE(shown[9].checked);
    EXPECT_FALSE(shown[8].checked);
    EXPECT_EQ(shown[0].text, L"Laden Talvern Keyboard Configuration");
    EXPECT_EQ(shown[3].text, L" Talvern Profil 02");
    EXPECT_TRUE(shown[3].checked);
    EXPECT_FALSE(shown[2].checked);
    EXPECT_FALSE(shown[4].checked);
}

TEST(TrayMenu, ShownAtTheCursorForTheOwnerAndDestroyedAfterwards) {
    test::TestWindow owner;
    HMENU tracked = nullptr;
    POINT trackedAt = {-1, -1};
    HWND trackedOwner = nullptr;
    std::vector<ShownItem> shown;
    ShowTrayMenu(owner.hwnd(), 0, 3, {}, [&](HMENU menu, POINT at, HWND window) {
        tracked = menu;
        trackedAt = at;
        trackedOwner = window;
        // Read while the menu exists: its handle is dead once ShowTrayMenu returns, as the last
        // check of this test shows.
        shown = ItemsOf(menu);
    });
    POINT cursor = {};
    GetCursorPos(&cursor);
    EXPECT_EQ(trackedOwner, owner.hwnd());
    EXPECT_EQ(trackedAt.x, cursor.x);
    EXPECT_EQ(trackedAt.y, cursor.y);
    ASSERT_EQ(shown.size(), 16u);
    EXPECT_TRUE(shown[5].checked);
    EXPECT_FALSE(IsMenu(tracked));
}

// The system's tracking delivers the chosen item to the owner as a command.
TEST(TrayMenu, ChosenItemArrivesAsCommandOfItsId) {
    constexpr UINT_PTR kGiveUpTimer = 77;
    UINT command = 0;
    bool keysSent = false;
    HWND ownerWindow = nullptr;
    test::TestWindow owner([&](UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        if (message == WM_COMMAND) command = LOWORD(wParam);
        // The menu loop dispatches timer messages while it runs, so the menu can be closed from
        // here.
        if (message == WM_TIMER && wParam == kGiveUpTimer) EndMenu();
        // Windows sends WM_ENTERIDLE to the owner when the menu loop has run out of messages. It
        // can come more than once, so keysSent lets the keys be posted a single time.
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !keysSent) {
            // The menu is up with its first item (show) marked: pick the
            // first profile item by keyboard (the press skips the separator).
            // The keys go to this thread's queue only.
            keysSent = true;
            for (WPARAM key : {VK_DOWN, VK_RETURN}) {
                PostMessageW(ownerWindow, WM_KEYDOWN, key, 1);
                // Bits 30 and 31 mark a key that was down and is now released; the low 1 is the
                // repeat count.
                PostMessageW(ownerWindow, WM_KEYUP, key, 0xC0000001);
            }
        }
        return false;
    });
    // The handler reaches the window through this variable, captured by reference, because owner
    // is still being constructed where the lambda is written. It must be set before the menu
    // opens.
    ownerWindow = owner.hwnd();
    ShowWindow(owner.hwnd(), SW_SHOW);
    // A menu that never sees its keys closes instead of holding the test.
    SetTimer(owner.hwnd(), kGiveUpTimer, 3000, nullptr);
    // The menu opens away from the pointer: the pointer entering the new
    // menu is a mouse move over it, which takes the mark off the first item
    // whenever it comes after the menu's first key.
    SetCursorPos(0, 0);
    ShowTrayMenu(owner.hwnd(), 0, 0, {}, [](HMENU menu, POINT, HWND window) {
        TrackTrayMenuWithRightButton(menu, POINT{200, 200}, window);
    });
    KillTimer(owner.hwnd(), kGiveUpTimer);
    // The choice may still wait in the message queue when ShowTrayMenu returns, so messages are
    // pumped until the handler has stored an id.
    test::PumpMessagesUntil([&] { return command != 0; }, 1000);
    EXPECT_EQ(command, kFirstProfileCommand);
}

}  // namespace
}  // namespace corvane
