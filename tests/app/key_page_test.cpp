// The key page end to end: the main window of this process driven by
// synthesized mouse and key input, the real device library and a private
// keyboard emulator whose memory shows what the page wrote.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <future>
#include <initializer_list>
#include <optional>
#include <set>
#include <vector>
#include <string>

#include "app/corvane_wnd.h"
#include "corvane_kit/button.h"
#include "corvane_kit/combo.h"
#include "device/device_library_binding.h"
#include "tests/app/emulated_keyboard.h"
#include "tests/app/window_program_folder.h"
#include "emulator_process.h"
#include "link_name.h"
#include "model/text_field.h"
#include "model_fixture.h"
#include "platform/file_dialogs.h"
#include "storage/program_state.h"
#include "storage/settings_store.h"
#include "tests/support/recording_host_services.h"
#include "tests/support/temp_folder.h"
#include "tests/support/thread_windows.h"
#include "tests/support/wine_paths.h"
#include "tests/support/x_input.h"
#include "tests/ui/notify_test_support.h"
#include "ui/popups/popup_message_wnd.h"
#include "ui/popups/popup_result.h"
#include "ui/texts/combo_items.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

using test::FirstWindowOfClass;
using test::PumpMessagesUntil;
using test::TempFolder;
using test::WindowsPath;

// Limit given to the waits on PumpMessagesUntil, except the one for a captured key in
// CaptureInPopup. Where the wait sits in an ASSERT, running out of time fails the test at that
// spot.
constexpr DWORD kWait = 10000;
// Slots index both the key table (rectangle, button, name) and the key records of a profile. They
// are neither virtual keys nor keyboard usages: the A key is slot 58, virtual key 0x41 and usage
// 0x04, and the tests below use all three numberings.
constexpr uint8_t kSlotF5 = 5, kSlotPageUp = 32, kSlotA = 58, kSlotS = 59, kSlotD = 60, kSlotF = 61,
                  kSlotG = 62, kSlotH = 63, kSlotJ = 64, kSlotRightAlt = 94;

// Answers the launch-program dialog without showing one. An empty answer stands for a cancelled
// dialog, and the count lets a test tell a cancelled dialog from one that was not asked for.
class ScriptedFileDialog final : public FileDialogs {
  public:
    std::optional<std::wstring> ChooseFileToOpen(const FileDialogRequest&) override {
        ++asked;
        return answer;
    }
    std::optional<std::wstring> ChooseFileToSave(const FileDialogRequest&) override { return std::nullopt; }
    // Empty until a test assigns it, so the first request in a test is a cancel unless a path was
    // set before.
    std::optional<std::wstring> answer;
    int asked = 0;
};

// The client pixels of a window in a rectangle, as the window shows them.
std::vector<uint32_t> PixelsOf(HWND hwnd, const RECT& rc) {
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    // One 32-bit value per pixel. Rows of 32-bit pixels need no padding, so the bitmap's memory is
    // exactly width times height values and can be copied in one piece below.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    BITMAPINFO info{};
    // The negative height asks for a top-down bitmap: the first value is then the top left pixel
    // and the rows follow in reading order.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const win::Bitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const win::WindowDc window(hwnd);
    const win::MemoryDc memory = win::CompatibleDc(window.get());
    // An empty vector reports that no picture could be taken.
    if (!bitmap || !bits || !memory) return {};
    {
        // The inner block limits how long the bitmap stays selected in the memory DC; the pixels
        // are read after it ends.
        const win::SelectedObject selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, width, height, window.get(), rc.left, rc.top, SRCCOPY);
        // GDI may hold drawing calls back in a batch. Without the flush the direct read of the
        // bitmap's memory could come before the copy has been carried out.
        GdiFlush();
    }
    pixels.assign(static_cast<const uint32_t*>(bits), static_cast<const uint32_t*>(bits) + pixels.size());
    return pixels;
}

// The text with the private-use character U+E000 for every character outside ASCII: what a
// font without the glyphs draws, boxes.
std::wstring Boxed(std::wstring text) {
    // The text is a copy and is changed in place. Pure ASCII comes back unchanged, which the
    // callers use to ask whether a name has other characters at all.
    for (wchar_t& c : text) {
        if (c >= 0x80) c = L'\uE000';
    }
    return text;
}

// Replaces the whole key state table of this thread: the listed virtual keys get the high bit,
// which means down, and the others are up. An empty list therefore releases everything.
void HoldKeys(std::initializer_list<uint8_t> codes) {
    std::array<uint8_t, 256> state{};
    for (uint8_t code : codes) state[code] = 0x80;
    SetKeyboardState(state.data());
}

// Gives each test its own emulator, program folder and window. The configuration, the language and
// the popup flag live outside the window object, so tests that change them have to put them back
// or set what they rely on.
class KeyPageTest : public ::testing::Test {
  protected:
    // Runs once before the first test of a suite, also for the suite derived from this one, so the
    // kit knows its module before a window is created.
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }

    void SetUp() override {
        // The emulator has to be up before the window opens. If it fails to start, gtest skips the
        // test body but still runs TearDown, which is why CloseWindow accepts a null handle.
        ASSERT_TRUE(keyboard.Start());
        // Set before the window exists, so the settings and profile files it reads and writes are
        // those of this test's temporary folder.
        test::UseAsWindowProgramFolder(folder);
        OpenWindow();
    }

    void TearDown() override {
        CloseWindow();
        // The key state belongs to the thread and not to the window, so held keys would otherwise
        // reach into the next test.
        HoldKeys({});
    }

    // Also used by a test in its middle, after CloseWindow, to act as a new start of the program
    // on the same keyboard and folder. The device library, host services and file dialog are
    // handed over before Create, because the window's initialization already reads the keyboard.
    void OpenWindow() {
        window = std::make_unique<CCorvaneSEWnd>(area);
        window->SetDeviceLibrary(&keyboard.device);
        window->SetHostServices(&keyboard.host);
        window->SetFileDialogs(&dialog);
        hwnd = window->Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0,
                              1025, 701);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(PumpMessagesUntil([&] { return !Text(L"fwversionlabel").empty(); }, kWait))
            << "the first window-init reads the keyboard";
        // The profile read is then made the keyboard's own on the writer's thread; presses wait for it.
        ASSERT_TRUE(PumpMessagesUntil([&] { return !State().KeyboardBusy(); }, kWait));
        Paint();
    }

    // The order matters: the window goes first, then the popup flag is cleared and the queue
    // emptied, and the object is freed last. Messages left in the queue, a quit message included,
    // would otherwise be met by the next window's message loop.
    void CloseWindow() {
        if (hwnd != nullptr) DestroyWindow(hwnd);
        hwnd = nullptr;
        SetPopupOpenFlag(0);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        window.reset();
    }

    WindowState& State() { return window->State(); }
    CControlUI* Control(const wchar_t* name) { return window->PaintManager().FindControl(name); }
    std::wstring Text(const wchar_t* name) {
        CControlUI* control = Control(name);
        return control != nullptr ? control->GetText() : L"<missing>";
    }
    // A reference into the configuration for whichever profile is current at the call. Writing
    // through it changes what the page holds, while the keyboard's memory stays as it was until a
    // save.
    KeyRecord& Record(uint8_t slot) { return State().Data().profiles[State().CurrentProfile()].keys[slot]; }

    // Handles what is queued and lets the window paint (and the page's after-paint step run).
    void Paint() {
        // Several rounds, because painting can post new messages: what one round posts is handled
        // in the next. A single round could leave such a follow-up waiting while the test already
        // checks the result.
        for (int i = 0; i < 3; ++i) {
            CPaintManagerUI::PumpMessages();
            UpdateWindow(hwnd);
        }
    }
    // The rectangle is read at the call, so after a change of language or layout the same slot can
    // give a different point. The result is in client coordinates.
    POINT CentreOfKey(uint8_t slot) {
        const KeyRect& r = State().Data().keyTable[slot].rect;
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void MoveTo(POINT pt) {
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        Paint();
    }
    // Sent messages skip the system's click timing, so two quick calls do not become a double
    // click. A test that wants one passes WM_LBUTTONDBLCLK as the press. The move comes first,
    // which also makes the key information show the key under the mouse.
    void ClickAt(POINT pt, UINT press = WM_LBUTTONDOWN) {
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        SendMessageW(hwnd, press, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        Paint();
    }
    void ClickKey(uint8_t slot) { ClickAt(CentreOfKey(slot)); }
    // Clicks the centre of the control's present position. A failed assertion leaves just this
    // helper: the failure is recorded, but the calling test carries on with its next line.
    void ClickControl(const wchar_t* name) {
        CControlUI* control = Control(name);
        ASSERT_NE(control, nullptr) << name;
        const RECT& rc = control->GetPos();
        ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }
    // The image file tells the state of a key: KMBox.bmp is plain, KMBoxSelect.bmp has an
    // assignment, KMBoxClick.bmp is selected. A search for "KMBox.bmp" with its dot does not match
    // the other two.
    std::wstring NormalImageOfKey(uint8_t slot) {
        auto* button = static_cast<CButtonUI*>(State().Data().keyTable[slot].button);
        return button != nullptr ? button->GetNormalImage() : L"<no button>";
    }
    // False also covers a missing control and one that is no option, so the null checks make the
    // answer usable without an assertion first.
    bool IsChecked(const wchar_t* name) {
        CControlUI* control = Control(name);
        auto* option =
            control != nullptr ? static_cast<COptionUI*>(control->GetInterface(L"Option")) : nullptr;
        return option != nullptr && option->IsSelected();
    }

    talvern::testing::ControlAnswer Command(const std::string& line) { return keyboard.Command(line); }
    std::string Dump() { return Command("dump").text; }

    // Presses a key in the key popup with the keys held, then its OK button.
    void PressInPopupAndConfirm(HWND popup, UINT key, std::initializer_list<uint8_t> held) {
        // The held keys have to be in the state table while the posted key message is handled, so
        // they are released after the queue has been pumped and before the click on OK.
        HoldKeys(held);
        PostMessageW(popup, WM_KEYDOWN, key, 0);
        CPaintManagerUI::PumpMessages();
        HoldKeys({});
        // A point inside the popup's OK button, in the popup's client coordinates. CaptureInPopup
        // clicks the same point, so both change together if the popup's layout does.
        const LPARAM ok = MAKELPARAM(228, 255);
        SendMessageW(popup, WM_MOUSEMOVE, 0, ok);
        SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, ok);
        SendMessageW(popup, WM_LBUTTONUP, 0, ok);
        ASSERT_TRUE(PumpMessagesUntil([&] { return !State().Popups().AnyOpen(); }, kWait));
    }

    // Clicks the current profile's save button and confirms with Enter.
    void Save() {
        // Profiles count from 0 and the control names from 1: for current profile 0 this clicks
        // "kprofile1savebtn".
        ClickControl((L"kprofile" + std::to_wstring(State().CurrentProfile() + 1) + L"savebtn").c_str());
        HWND confirmation = FirstWindowOfClass(kPopupWindowClass);
        ASSERT_NE(confirmation, nullptr) << "the save confirmation opens";
        SendMessageW(confirmation, WM_KEYDOWN, VK_RETURN, 0);
        // The write runs on its own thread; the window takes its outcome when it ends.
        ASSERT_TRUE(
            PumpMessagesUntil([&] { return !State().Popups().AnyOpen() && !State().KeyboardBusy(); }, kWait));
        Paint();
    }

    // Members are destroyed in reverse order, so the window goes before the keyboard, notify area
    // and file dialog it was given. Keep the window declared after them.
    test::EmulatedKeyboard keyboard;
    TempFolder folder;
    test::RecordingNotifyArea area;
    ScriptedFileDialog dialog;
    std::unique_ptr<CCorvaneSEWnd> window;
    HWND hwnd = nullptr;
};

// Neither click may select anything. The plain image at the end also shows that F5 was not redrawn
// as selected.
TEST_F(KeyPageTest, ReservedKeysAndHiddenKeysAreNeverSelected) {
    ClickKey(kSlotF5);
    EXPECT_EQ(window->Keys().SelectedKey(), kNoSlot);
    ClickAt(POINT{103, 310});  // inside the hidden M1 only
    EXPECT_EQ(window->Keys().SelectedKey(), kNoSlot);
    EXPECT_TRUE(NormalImageOfKey(kSlotF5).find(L"KMBox.bmp") != std::wstring::npos);
}

TEST_F(KeyPageTest, EveryVisibleKeyCanBeClickedOnItsEdges) {
    // Esc's left part and the first row's top lie outside the old click area.
    const KeyRect esc = State().Data().keyTable[0].rect;
    // The exact top left pixel of the rectangle, so the hit test has to count the left and top
    // edges as part of the key.
    ClickAt(POINT{esc.left, esc.top});
    EXPECT_EQ(window->Keys().SelectedKey(), 0);
}

TEST_F(KeyPageTest, ClickingAThenBSelectsBAndDrawsAAsBefore) {
    // The record is written straight into the configuration, so the key already has an assignment
    // when it is clicked. That lets the test tell a return to the assigned image from a return to
    // the plain one.
    Record(kSlotA) = testing::SimpleKind(kSlotA, kKindDisabled, State().Data().keyTable);
    ClickKey(kSlotA);
    EXPECT_EQ(window->Keys().SelectedKey(), kSlotA);
    EXPECT_NE(NormalImageOfKey(kSlotA).find(L"KMBoxClick.bmp"), std::wstring::npos);
    EXPECT_TRUE(IsChecked(L"disablekeyoption")) << "the option of the stored kind";
    ClickKey(kSlotS);
    EXPECT_EQ(window->Keys().SelectedKey(), kSlotS);
    EXPECT_NE(NormalImageOfKey(kSlotS).find(L"KMBoxClick.bmp"), std::wstring::npos);
    EXPECT_NE(NormalImageOfKey(kSlotA).find(L"KMBoxSelect.bmp"), std::wstring::npos) << "assigned again";
    EXPECT_FALSE(IsChecked(L"disablekeyoption"));
    // The label shows S because the click first moved the mouse there. The spaces belong to the
    // key's name.
    EXPECT_EQ(Text(L"keyinfo_textlabel"), L" S ");
}

// The first click selects the key, and the double-click message then takes the selection back. The
// image has to return to the assigned one, not the plain one.
TEST_F(KeyPageTest, ADoubleClickDeselectsAndTheKeyShowsItsAssignment) {
    Record(kSlotA) = testing::SimpleKind(kSlotA, kKindDisabled, State().Data().keyTable);
    ClickKey(kSlotA);
    ClickAt(CentreOfKey(kSlotA), WM_LBUTTONDBLCLK);
    EXPECT_EQ(window->Keys().SelectedKey(), kNoSlot);
    EXPECT_NE(NormalImageOfKey(kSlotA).find(L"KMBoxSelect.bmp"), std::wstring::npos);
}

TEST_F(KeyPageTest, KeyInformationFollowsTheMouseInTheLanguage) {
    MoveTo(CentreOfKey(kSlotPageUp));
    EXPECT_EQ(Text(L"keyinfo_textlabel"), L"PageUp(6nKey)");
    EXPECT_EQ(Control(L"keyinfo_iconlabel")->GetBkImage(), L"file='DefaultKey.bmp' mask='0xffffffff' ");
    // Item 3 is German. The language is chosen through the combo, as a user would, so the page
    // relabels its keys.
    static_cast<CComboUI*>(Control(L"selectlanguagecmb")->GetInterface(L"Combo"))->SelectItem(3);
    Paint();
    // The mouse goes to A and back, so the label is written by entering Page Up in the new
    // language and cannot be left over from the check above.
    MoveTo(CentreOfKey(kSlotA));
    MoveTo(CentreOfKey(kSlotPageUp));
    EXPECT_EQ(Text(L"keyinfo_textlabel"), L"Bild\u2191");
    auto* button = static_cast<CControlUI*>(State().Data().keyTable[kSlotPageUp].button);
    EXPECT_EQ(button->GetToolTip(), L"") << "reserved keys have no tooltip";
    // Slot 67 is the semicolon key of the English map, and the same position carries the letter Ö
    // on a German keyboard.
    auto* semicolon = static_cast<CControlUI*>(State().Data().keyTable[67].button);
    EXPECT_EQ(semicolon->GetToolTip(), L"\u00d6  ") << "tooltips follow the relabelling";
    // The chosen language outlasts this window, so English is put back for the tests that follow.
    static_cast<CComboUI*>(Control(L"selectlanguagecmb")->GetInterface(L"Combo"))->SelectItem(0);
}

// Japanese key names in the key information panel and the language names in the language
// combo draw differently from their boxes. The combo is tried again with its item font replaced
// by a face that has no CJK glyphs and no font linked to it (as Verdana on Windows; this test
// run's Wine links the layouts' faces to a CJK font), which only the kit's fallback draws.
TEST_F(KeyPageTest, KeyNamesAndLanguageNamesDrawTheirOwnGlyphs) {
    // Keys that the Japanese map shows. Their usages are 0x89, 0x8A and 0x8B, as the capture table
    // of a later test lists them.
    constexpr uint8_t kSlotYen = 111, kSlotHenkan = 112, kSlotMuhenkan = 113;
    auto* languages = static_cast<CComboUI*>(Control(L"selectlanguagecmb")->GetInterface(L"Combo"));
    languages->SelectItem(4);
    Paint();
    CControlUI* info = Control(L"keyinfo_textlabel");
    for (uint8_t slot : {kSlotYen, kSlotHenkan, kSlotMuhenkan}) {
        MoveTo(CentreOfKey(slot));
        const std::wstring name = Text(L"keyinfo_textlabel");
        // A name of plain ASCII would equal its boxed form, and the comparison of the two pictures
        // would then say nothing about glyphs.
        ASSERT_NE(Boxed(name), name) << "a Japanese key name";
        const std::vector<uint32_t> drawn = PixelsOf(hwnd, info->GetPos());
        // The boxed text goes into the same label with the same font, place and number of
        // characters. If the real name had been drawn as boxes, the two pictures would match.
        info->SetText(Boxed(name));
        Paint();
        EXPECT_TRUE(drawn != PixelsOf(hwnd, info->GetPos())) << "boxes for slot " << int{slot};
    }
    // A row of the open drop-down: one per language, of the item height, inside a one-pixel border.
    const int rowHeight = languages->GetItemHeight();
    // Opens the list, copies one row and closes it again on each call, so a text changed between
    // two calls is drawn by a freshly opened list. The row stays empty if no list window appears,
    // and the caller asserts on that.
    auto dropRow = [&](int index) {
        languages->Activate();
        CPaintManagerUI::PumpMessages();
        std::vector<uint32_t> row;
        if (HWND drop = FirstWindowOfClass(L"CorvaneKitComboDrop")) {
            UpdateWindow(drop);
            RECT client{};
            GetClientRect(drop, &client);
            // With an item height of 20, row 2 spans y 41 up to but not including 61: one border
            // pixel, then two rows above it.
            row =
                PixelsOf(drop, RECT{1, 1 + index * rowHeight, client.right - 1, 1 + (index + 1) * rowHeight});
        }
        languages->CloseDropDown();
        CPaintManagerUI::PumpMessages();
        return row;
    };
    // The empty name leaves the layout's own item font in place for the first round; the second
    // round replaces that font.
    for (const wchar_t* face : {L"", L"DejaVu Sans"}) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(face)));
        if (*face != L'\0')
            window->PaintManager().AddFont(kLanguageComboItemFont, face, 11, false, false, false);
        for (int i = 0; i < languages->GetCount(); ++i) {
            CControlUI* item = languages->GetItemAt(i);
            const std::wstring name = item->GetText();
            // Names in ASCII have no boxed form that differs, so there is nothing to compare.
            if (Boxed(name) == name) continue;  // English, German
            const std::vector<uint32_t> drawn = dropRow(i);
            ASSERT_FALSE(drawn.empty()) << "the drop-down opens";
            item->SetText(Boxed(name));
            const std::vector<uint32_t> boxes = dropRow(i);
            // The real name is put back at once, because the second round reads the names from the
            // items again.
            item->SetText(name);
            EXPECT_TRUE(drawn != boxes) << "boxes for " << ::testing::PrintToString(name);
        }
    }
    languages->SelectItem(0);
}

TEST_F(KeyPageTest, TheJapaneseLayoutNeverSelectsRightAlt) {
    // Taken before the language changes, so the click lands where Right Alt sits on the English
    // map.
    const POINT rightAlt = CentreOfKey(kSlotRightAlt);
    static_cast<CComboUI*>(Control(L"selectlanguagecmb")->GetInterface(L"Combo"))->SelectItem(4);
    Paint();
    ClickAt(rightAlt);
    // Compares against Right Alt alone, since the Japanese map may have another key at this point
    // and selecting that one is allowed.
    EXPECT_NE(window->Keys().SelectedKey(), kSlotRightAlt);
    static_cast<CComboUI*>(Control(L"selectlanguagecmb")->GetInterface(L"Combo"))->SelectItem(0);
}

TEST_F(KeyPageTest, ACombinationShowsItsModifiersThenTheKey) {
    KeyRecord& record = Record(kSlotS);
    // Cleared first, because the profile can still hold values from an earlier test.
    record = {};
    record.kind = kKindSingleKey;
    record.slot = kSlotS;
    // The high byte is the slot and the low byte the virtual key: 58 * 256 + 0x41 is 0x3A41. The
    // modifiers are kept apart from it, as bits in the third field.
    record.first = kSlotA * 256 + 0x41;
    record.third = kModLeftCtrl | kModLeftAlt;
    MoveTo(CentreOfKey(kSlotS));
    EXPECT_EQ(Text(L"keyinfo_textlabel"), L"Alt+Ctrl+ A ");
    EXPECT_EQ(Control(L"keyinfo_iconlabel")->GetBkImage(), L"file='SingleKey.bmp' mask='0xffffffff' ");
}

TEST_F(KeyPageTest, WithoutMacrosTheCallMacroOptionIsGreyed) {
    ClickKey(kSlotA);
    auto* option = static_cast<CButtonUI*>(Control(L"callmacrooption")->GetInterface(L"Button"));
    // The grey look is a matter of the image, so the whole string is compared, including the 21 by
    // 21 pixel part of the bitmap it is drawn from.
    EXPECT_EQ(option->GetNormalImage(), L"file='KMBoxSelect.bmp' source='689,303,710,324' ");
}

// Nine macro keys are written straight into the records and the tenth goes through the page, since
// the notice comes from the page's handling of the popup's answer.
TEST_F(KeyPageTest, TheTenthMacroKeyOfAProfileIsToldAsTheLastItCanHold) {
    // Nine keys of F1..F9 call macro 0 already; the popup's answer gives key D the tenth.
    for (uint8_t slot = 1; slot <= 9; ++slot) {
        Record(slot).kind = kKindMacro;
        Record(slot).slot = slot;
        Record(slot).second = kPlayOnce;
    }
    // Notices from opening the window must not count, as the test expects exactly one.
    keyboard.host.notices.clear();
    ClickKey(kSlotD);
    ClearPopupResult();
    // The popup hands its answer over in numbered result slots. Here they are filled by hand and
    // its notification is sent directly, so no popup opens; slot 2 carries the repeat choice.
    SetResultSlot(2, kPlayOnce);
    SetResultSlot(4, 1);
    window->PaintManager().SendNotify(Control(L"callmacrooption"), L"km_macrokey", 0, 0, true);
    Paint();
    // Checked before the notices: without a tenth macro record the expected message would have no
    // cause.
    ASSERT_EQ(Record(kSlotD).kind, kKindMacro);
    ASSERT_EQ(keyboard.host.notices.size(), 1u);
    EXPECT_EQ(keyboard.host.notices[0].text, L"This is the tenth macro key of profile " +
                                                 std::to_wstring(State().CurrentProfile() + 1) +
                                                 L": a profile holds at most ten macro keys.");
    EXPECT_TRUE(keyboard.host.notices[0].information);
    // The configuration outlives the window: the next test starts from defaults.
    for (uint8_t slot : {uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{4}, uint8_t{5}, uint8_t{6}, uint8_t{7},
                         uint8_t{8}, uint8_t{9}, kSlotD})
        Record(slot) = KeyRecord{};
}

TEST_F(KeyPageTest, OnlyTheCurrentProfilesSaveButtonAsks) {
    // A number as used in the control names, counted from 1. When profile 0 is current this picks
    // button 2, otherwise button 1, so it is never the current profile's own button.
    const int other = State().CurrentProfile() == 0 ? 2 : 1;
    ClickControl((L"kprofile" + std::to_wstring(other) + L"savebtn").c_str());
    EXPECT_EQ(FirstWindowOfClass(kPopupWindowClass), nullptr);
    EXPECT_FALSE(State().Popups().AnyOpen());
}

TEST_F(KeyPageTest, TheAmbientLightTimeSelectsRippleModeWhenNoLightingModeIsOn) {
    // The ripple mode is selected when no mode is on, so both options have to be off at the start
    // for the test to mean anything.
    ASSERT_FALSE(IsChecked(L"led_ripple_mode_option"));
    ASSERT_FALSE(IsChecked(L"led_save_mode_option"));
    ClickControl(L"ambient_light_20s_option");
    const ProfileSettings& settings = State().Data().profiles[State().CurrentProfile()].settings;
    EXPECT_EQ(settings.ambientLightTimeout, 20);
    EXPECT_TRUE(IsChecked(L"led_ripple_mode_option"));
    EXPECT_EQ(settings.lightingMode, kLightingRipple);
    EXPECT_TRUE(Control(L"led_save_mode_option")->IsEnabled());
}

TEST_F(KeyPageTest, TheSingleKeyPopupOpensOnceAndItsAnswerWritesTheRecord) {
    ClickKey(kSlotA);
    ClickControl(L"singlekeyoption");
    ClickControl(L"key_singlekey_btn_title");  // a second way in opens no second popup
    HWND popup = FirstWindowOfClass(L"KeysPopupWnd");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(State().Popups().IsOpen(PopupKind::SingleKey));
    int popups = 0;
    // FirstWindowOfClass finds one window and cannot show a second, so the thread's windows are
    // counted. The callback must not capture to serve as a plain function pointer, and the counter
    // travels through the LPARAM.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM count) -> BOOL {
            wchar_t name[32] = {};
            GetClassNameW(h, name, 31);
            if (wcscmp(name, L"KeysPopupWnd") == 0) ++*reinterpret_cast<int*>(count);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&popups));
    EXPECT_EQ(popups, 1);
    PressInPopupAndConfirm(popup, 'C', {'C', VK_CONTROL, VK_LCONTROL});
    EXPECT_EQ(Record(kSlotA).kind, kKindSingleKey);
    // Slot 77 is the C key: 77 * 256 + 0x43. The captured key is stored without the modifier,
    // which the next line checks.
    EXPECT_EQ(Record(kSlotA).first, 77 * 256 + 0x43);
    // Both the general and the left Ctrl key were held, and they have to end up as the left
    // modifier bit alone.
    EXPECT_EQ(Record(kSlotA).third, kModLeftCtrl);
    EXPECT_EQ(window->Keys().SelectedKey(), kNoSlot);
}

TEST_F(KeyPageTest, PluggingTheKeyboardBackClosesAnOpenKeyPopup) {
    ClickKey(kSlotA);
    ClickControl(L"singlekeyoption");
    ASSERT_NE(FirstWindowOfClass(L"KeysPopupWnd"), nullptr);
    ASSERT_TRUE(Command("unplug").ok);
    // The window must have noticed the missing keyboard before it is plugged in again. Without
    // this wait both changes could fall together and the reconnection would not be exercised.
    ASSERT_TRUE(PumpMessagesUntil([&] { return !State().KeyboardPresent(); }, kWait));
    ASSERT_TRUE(Command("plug").ok);
    ASSERT_TRUE(PumpMessagesUntil(
        [&] { return State().KeyboardPresent() && !State().KeyboardBusy() && !State().Popups().AnyOpen(); },
        kWait));
    EXPECT_EQ(FirstWindowOfClass(L"KeysPopupWnd"), nullptr);
    // The flag is kept apart from the window's own list of popups, so both have to be clear.
    EXPECT_EQ(PopupOpenFlag(), 0);
}

TEST_F(KeyPageTest, WithoutAKeyboardKeysSaveAndDefaultDoNothing) {
    const uint8_t profile = State().CurrentProfile();
    const std::wstring number = std::to_wstring(profile + 1);
    // Changes just the window's idea of the keyboard. The emulator stays connected, so the dump
    // further down can show whether something was written after all.
    State().SetKeyboardPresent(false);
    ClickKey(kSlotA);
    EXPECT_EQ(window->Keys().SelectedKey(), kNoSlot) << "a press the window keeps from its controls";
    // Sent straight to the page, since a mouse press would already be stopped before it reached
    // the buttons.
    window->PaintManager().SendNotify(Control((L"kprofile" + number + L"savebtn").c_str()), L"click");
    window->PaintManager().SendNotify(Control((L"kprofile" + number + L"defaultbtn").c_str()), L"click");
    EXPECT_FALSE(State().Popups().IsOpen(PopupKind::SaveProfile));
    EXPECT_FALSE(State().Popups().IsOpen(PopupKind::ResetProfile));
    // One record serves two checks: a save would bring "disabled" into the dump, and a reset would
    // turn the record back to its default.
    Record(kSlotA) = testing::SimpleKind(kSlotA, kKindDisabled, State().Data().keyTable);
    // Save and reset are also requested directly, with no button or popup before them, so a check
    // made by the buttons alone would not be enough.
    window->PaintManager().SendNotify(Control(L"quitbtn"), L"save_profile_setting");
    window->PaintManager().SendNotify(Control(L"quitbtn"), L"reset_profile_default");
    EXPECT_EQ(Dump().find("disabled"), std::string::npos);
    EXPECT_FALSE(folder.Exists(L"profile\\profile" + number + L".oxp"));
    EXPECT_EQ(Record(kSlotA).kind, kKindDisabled) << "no reset either";
}

TEST_F(KeyPageTest, EveryKindOfFunctionReachesTheKeyboardWithTheSettings) {
    ConfigurationData& data = State().Data();
    const uint8_t profile = State().CurrentProfile();
    // The macro has to be in the set before the profile is shown, because showing it fills the
    // macro list. Selecting the current profile again triggers that.
    data.workingMacroSet[0] = testing::TypingMacro(u"tap d", kSlotD, 2);
    ClickControl((L"kprofile" + std::to_wstring(profile + 1) + L"option").c_str());
    ASSERT_TRUE(PumpMessagesUntil([&] { return !State().KeyboardBusy(); }, kWait)) << "the switch ends";

    // Showing the profile lists its macros.
    ASSERT_EQ(static_cast<CComboUI*>(Control(L"macronamecombo")->GetInterface(L"Combo"))->GetCount(), 1);
    // Single key: the popup's answer as it leaves it.
    ClickKey(kSlotA);
    ClickControl(L"singlekeyoption");
    HWND popup = FirstWindowOfClass(L"KeysPopupWnd");
    ASSERT_NE(popup, nullptr);
    PressInPopupAndConfirm(popup, 'B', {'B'});
    Paint();

    // Multimedia: item 5, media stop.
    ClickKey(kSlotS);
    ClickControl(L"multimediaoption");
    auto* media = static_cast<CComboUI*>(Control(L"multimediakeycombo")->GetInterface(L"Combo"));
    // The list is closed first, so the item is chosen with no drop-down window open.
    media->CloseDropDown();
    media->SelectItem(5);
    Paint();
    EXPECT_EQ(Record(kSlotS).kind, kKindMultimedia);
    // The record keeps the index of the chosen combo item, and the dump later names the same
    // number as the function.
    EXPECT_EQ(Record(kSlotS).second, 5);
    EXPECT_EQ(TextOf(Record(kSlotS).text), u" Media stop   Key");

    // Call macro: the play-option popup's answer.
    ClickKey(kSlotD);
    ClearPopupResult();
    SetResultSlot(2, kPlayOnce);
    SetResultSlot(4, 1);
    window->PaintManager().SendNotify(Control(L"callmacrooption"), L"km_macrokey", 0, 0, true);
    Paint();
    EXPECT_EQ(Record(kSlotD).kind, kKindMacro);
    EXPECT_EQ(TextOf(Record(kSlotD).text), u"tap d");

    // Launch program: cancelled first, then chosen.
    ClickKey(kSlotF);
    ClickControl(L"lauchprogramoption");
    EXPECT_EQ(Record(kSlotF).kind, kKindDefault) << "a cancelled dialog changes nothing";
    dialog.answer = L"C:\\Tools\\notes.exe";
    ClickControl(L"lauchprogramoption");
    EXPECT_EQ(Record(kSlotF).kind, kKindLaunchProgram);
    // Both clicks reached the dialog, so the first one really was a cancel and not a click that
    // did nothing.
    EXPECT_EQ(dialog.asked, 2);

    // Disable, and a key given a function and then its default back.
    ClickKey(kSlotG);
    ClickControl(L"disablekeyoption");
    ClickKey(kSlotH);
    ClickControl(L"disablekeyoption");
    // Selects H again, because the restore applies to the selected key.
    ClickKey(kSlotH);
    ClickControl(L"restoredefaultoption");
    EXPECT_EQ(Record(kSlotH).kind, kKindDefault);

    // Settings: 125 Hz, light for 60 s in save mode.
    ClickControl(L"usbrate125option");
    ClickControl(L"ambient_light_60s_option");
    ClickControl(L"led_save_mode_option");
    Save();

    const std::string dump = Dump();
    const std::string number = std::to_string(profile + 1);
    // The rate is stored as an interval in milliseconds: 1000 / 125 is 8. Lighting mode 1 is the
    // save mode chosen above.
    EXPECT_NE(dump.find("profile " + number + ": report interval 8, light timeout 60 s, lighting mode 1"),
              std::string::npos)
        << dump;
    // The dump lists keys by the usage of their position. A is 0x04 and now types B, usage 5; S is
    // 0x16, D 0x07, F 0x09, G 0x0A and H 0x0B. The slots in the other lines are the page's own
    // numbers, 59 for S and 61 for F.
    EXPECT_NE(dump.find("usage 0x04: combination of usages 5"), std::string::npos) << dump;
    EXPECT_NE(dump.find("usage 0x16: multimedia code 0xF1, slot 59, function 5"), std::string::npos) << dump;
    EXPECT_NE(dump.find("usage 0x07: macro slot 1, repeat style 1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("usage 0x09: launch program, slot 61"), std::string::npos) << dump;
    EXPECT_NE(dump.find("usage 0x0A: disabled"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("usage 0x0B:"), std::string::npos) << "restored to its default: " << dump;
    EXPECT_TRUE(folder.Exists(L"profile\\profile" + std::wstring(number.begin(), number.end()) + L".oxp"));

    // A new start reads it all back and shows it.
    CloseWindow();
    // Wipes the profile in memory while no window is open. What the new window shows must then
    // have been read back and cannot be left over from before.
    Configuration().profiles[profile] = ProfileRecord{};
    OpenWindow();
    // Record looks at the current profile, so the checks below depend on the restart coming back
    // to the same one.
    ASSERT_EQ(State().CurrentProfile(), profile);
    EXPECT_EQ(Record(kSlotG).kind, kKindDisabled);
    EXPECT_EQ(Record(kSlotD).kind, kKindMacro);
    EXPECT_NE(NormalImageOfKey(kSlotG).find(L"KMBoxSelect.bmp"), std::wstring::npos);
    EXPECT_NE(NormalImageOfKey(kSlotH).find(L"KMBox.bmp"), std::wstring::npos);
    EXPECT_TRUE(IsChecked(L"usbrate125option"));
    EXPECT_TRUE(IsChecked(L"ambient_light_60s_option"));
    EXPECT_TRUE(IsChecked(L"led_save_mode_option"));
    MoveTo(CentreOfKey(kSlotS));
    // The label has two spaces before "Key" where the stored text above has three, so it is not a
    // plain copy of the record's text.
    EXPECT_EQ(Text(L"keyinfo_textlabel"), L" Media stop  Key");
    MoveTo(CentreOfKey(kSlotJ));
    EXPECT_EQ(Text(L"keyinfo_textlabel"), L" J ");
}

// The key page driven as the user drives it: clicks through the X server,
// keys pressed by their position (scan codes through SendInput), the saved
// profile read from the emulated keyboard by pressing each position.
class KeyPositionsTest : public KeyPageTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(test::HasXInput()) << "needs DISPLAY and xdotool (scripts/test-windows)";
        // What earlier windows of this process left in the profiles is no
        // part of these keyboards.
        Configuration() = *std::make_unique<ConfigurationData>();
        KeyPageTest::SetUp();
    }
    void TearDown() override {
        // The window is closed first, then the process-wide layout choice and language go back to
        // their defaults for the next test.
        KeyPageTest::TearDown();
        SetKeyboardLayoutChoice(0);
        SetLanguageIndex(0);
    }

    // Unlike ClickAt, this sends real input: the point is turned into screen coordinates, and the
    // click arrives later through the message queue. Callers that depend on its effect wait for
    // it.
    void ClickOnScreen(HWND target, POINT client) {
        ClientToScreen(target, &client);
        ASSERT_TRUE(test::RunXdotool(L"mousemove " + std::to_wstring(client.x) + L" " +
                                     std::to_wstring(client.y) + L" click 1"));
        Paint();
    }
    void ClickKeyOnScreen(uint8_t slot) { ClickOnScreen(hwnd, CentreOfKey(slot)); }
    void ClickControlOnScreen(const wchar_t* name) {
        CControlUI* control = Control(name);
        ASSERT_NE(control, nullptr) << name;
        const RECT& rc = control->GetPos();
        ClickOnScreen(hwnd, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }
    // The page shows the current profile again in the new language, which
    // tells the keyboard the profile on the writer's thread; while that
    // write runs the window takes no choice, so each change waits for it.
    void ChooseLanguage(int language) {
        ASSERT_TRUE(PumpMessagesUntil([&] { return !State().KeyboardBusy(); }, kWait)) << "a write ends";
        static_cast<CComboUI*>(Control(L"selectlanguagecmb")->GetInterface(L"Combo"))->SelectItem(language);
        ASSERT_TRUE(PumpMessagesUntil([&] { return !State().KeyboardBusy(); }, kWait)) << "the switch ends";
        // Catches a choice that the window ignored; otherwise the test would go on in the old
        // language.
        ASSERT_EQ(LanguageIndex(), language) << "the language took";
        Paint();
    }
    // The current profile's save button, then Enter in the confirmation.
    void SaveOnScreen() {
        ClickControlOnScreen(
            (L"kprofile" + std::to_wstring(State().CurrentProfile() + 1) + L"savebtn").c_str());
        // The Enter key goes to whichever window has the focus, so the confirmation must be open
        // before it is pressed.
        ASSERT_TRUE(
            PumpMessagesUntil([&] { return FirstWindowOfClass(kPopupWindowClass) != nullptr; }, kWait));
        ASSERT_TRUE(test::RunXdotool(L"key Return"));
        // The write runs on the writer's thread; the window takes it in when it ends.
        ASSERT_TRUE(
            PumpMessagesUntil([&] { return !State().Popups().AnyOpen() && !State().KeyboardBusy(); }, kWait));
        Paint();
    }
    // The key at a position pressed and released as the host's keyboard
    // driver reports it: by its scan code alone.
    static void PressPosition(uint16_t scanCode, bool extended = false) {
        // Press and release go out in one call, so no other input can come between them. With the
        // scan code flag set the system works out the virtual key from the scan code, and the two
        // events differ only in the release flag.
        INPUT inputs[2] = {};
        for (INPUT& input : inputs) {
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = scanCode;
            input.ki.dwFlags = KEYEVENTF_SCANCODE | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
        }
        inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        ASSERT_EQ(SendInput(2, inputs, sizeof(INPUT)), 2u);
    }
    // What the keyboard does when the key at the usage's position is pressed.
    std::string PressOnKeyboard(uint8_t usage) {
        char code[8];
        std::snprintf(code, sizeof(code), "0x%02X", usage);
        const std::string pressed = Command(std::string("press --usage ") + code).text;
        // Released at once, so the key does not turn up as still held in the answer to the next
        // press.
        Command(std::string("release --usage ") + code);
        return pressed;
    }
    // The key popup of the selected key, a key pressed in it by position, OK.
    void CaptureInPopup(uint16_t scanCode) {
        ClickControlOnScreen(L"singlekeyoption");
        HWND popup = nullptr;
        ASSERT_TRUE(PumpMessagesUntil(
            [&] { return (popup = FirstWindowOfClass(L"KeysPopupWnd")) != nullptr; }, kWait));
        // Synthesized keys go to the foreground window, so the popup has to be in front before the
        // key is pressed.
        SetForegroundWindow(popup);
        // The popup shows a captured key by changing result slot 1, so its value before the press
        // is what the wait compares with.
        const uint8_t before = static_cast<uint8_t>(ResultSlot(1));
        PressPosition(scanCode);
        // Deliberately not asserted: a key that leaves the slot's value as it was would look like
        // no change. After the limit the helper goes on, and the caller's checks on the record
        // decide.
        PumpMessagesUntil([&] { return ResultSlot(1) != before; }, 2000);
        ClickOnScreen(popup, POINT{228, 255});
        ASSERT_TRUE(PumpMessagesUntil([&] { return !State().Popups().AnyOpen(); }, kWait));
        Paint();
    }
};

// Joins the page's numbering to the keyboard's. On the German map, for example, slot 43 is
// labelled Z and sits at usage 0x1C, which an English keyboard labels Y.
struct PositionCase {
    uint8_t slot;   // the key clicked on the map
    uint8_t usage;  // its position on the board
};

struct LayoutCases {
    uint8_t language;
    // 0 follows the window's language; 2 is a German board whatever the language.
    uint8_t layoutChoice;
    std::vector<PositionCase> keys;
};

std::string HexByte(uint8_t value) {
    char text[8];
    // Two upper-case digits, as the emulator's text has them: 4 becomes "04".
    std::snprintf(text, sizeof(text), "%02X", value);
    return text;
}

TEST_F(KeyPositionsTest, AKeyClickedOnTheMapIsDisabledOnItsOwnPositionInEveryLayout) {
    const LayoutCases layouts[] = {
        {0, 0, {{43, 0x1C}, {75, 0x1D}, {50, 0x31}, {94, 0xE6}}},
        // German: upper-row "Z" and bottom-row "Y", "#" beside Enter, "<", "Ö".
        {3, 0, {{43, 0x1C}, {75, 0x1D}, {114, 0x32}, {108, 0x64}, {67, 0x33}}},
        {4, 0, {{109, 0x87}, {111, 0x89}, {113, 0x8B}, {50, 0x31}}},
        // A German board with an English window.
        {0, 2, {{114, 0x32}, {43, 0x1C}, {108, 0x64}}},
    };
    // A new profile for each layout, so keys disabled in an earlier round cannot make a later one
    // pass.
    uint8_t profile = 0;
    for (const LayoutCases& layout : layouts) {
        SCOPED_TRACE(::testing::Message() << "language " << int(layout.language) << ", layout choice "
                                          << int(layout.layoutChoice));
        ChooseLanguage(layout.language);
        // The choice is set in code and not on the support page, so the key page has to be told
        // about it. This comes before the clicks, since the layout decides which keys are shown
        // and where.
        SetKeyboardLayoutChoice(layout.layoutChoice);
        window->Keys().OnLayoutChanged();
        Paint();
        ClickControlOnScreen((L"kprofile" + std::to_wstring(profile + 1) + L"option").c_str());
        ASSERT_TRUE(PumpMessagesUntil([&] { return !State().KeyboardBusy(); }, kWait)) << "the switch ends";
        // The records and the save button below belong to the current profile, so the switch must
        // have taken.
        ASSERT_EQ(State().CurrentProfile(), profile);
        for (const PositionCase& key : layout.keys) {
            ClickKeyOnScreen(key.slot);
            ASSERT_EQ(window->Keys().SelectedKey(), key.slot);
            ClickControlOnScreen(L"disablekeyoption");
            EXPECT_EQ(Record(key.slot).kind, kKindDisabled) << int(key.slot);
        }
        SaveOnScreen();
        EXPECT_TRUE(keyboard.host.notices.empty());
        const std::string dump = Dump();
        // Two separate views of the same memory: what pressing the position does, and what the
        // dump lists for its usage.
        for (const PositionCase& key : layout.keys) {
            EXPECT_NE(PressOnKeyboard(key.usage).find("key disabled"), std::string::npos) << int(key.slot);
            EXPECT_NE(dump.find("usage 0x" + HexByte(key.usage) + ": disabled"), std::string::npos) << dump;
        }
        EXPECT_EQ(PressOnKeyboard(0x04).find("key disabled"), std::string::npos) << "A still types";
        ++profile;
    }
}

TEST_F(KeyPositionsTest, TheKeyPopupCapturesEachRelabelledKeyByItsPosition) {
    // One step of the test. For {59, 0x15, 43, 0x1C}, S is selected and scan code 0x15 is pressed
    // in the popup. The record must then name slot 43 and usage 0x1C, and after the save the S
    // position must send 1C.
    struct Capture {
        uint8_t source;  // the key given the captured one
        uint16_t scanCode;
        uint8_t targetSlot;
        uint8_t targetUsage;
    };
    const struct {
        uint8_t language;
        std::vector<Capture> captures;
    } layouts[] = {
        // M, the upper-row "Z", the bottom-row "Y", ö, ä, ü, ß, ´, ^, # and <.
        {3,
         {{58, 0x32, 81, 0x10},
          {59, 0x15, 43, 0x1C},
          {60, 0x2C, 75, 0x1D},
          {61, 0x27, 67, 0x33},
          {62, 0x28, 68, 0x34},
          {63, 0x1A, 48, 0x2F},
          {64, 0x0C, 27, 0x2D},
          {65, 0x0D, 28, 0x2E},
          {66, 0x29, 16, 0x35},
          {38, 0x2B, 114, 0x32},
          {39, 0x56, 108, 0x64}}},
        {4,
         {{58, 0x73, 109, 0x87},
          {59, 0x70, 110, 0x88},
          {60, 0x7D, 111, 0x89},
          {61, 0x79, 112, 0x8A},
          {62, 0x7B, 113, 0x8B},
          {63, 0x2B, 50, 0x31}}},
    };
    uint8_t profile = 0;
    for (const auto& layout : layouts) {
        SCOPED_TRACE(::testing::Message() << "language " << int(layout.language));
        ChooseLanguage(layout.language);
        ClickControlOnScreen((L"kprofile" + std::to_wstring(profile + 1) + L"option").c_str());
        ASSERT_TRUE(PumpMessagesUntil([&] { return !State().KeyboardBusy(); }, kWait)) << "the switch ends";
        for (const Capture& c : layout.captures) {
            SCOPED_TRACE(::testing::Message() << "scan code 0x" << std::hex << c.scanCode);
            ClickKeyOnScreen(c.source);
            ASSERT_EQ(window->Keys().SelectedKey(), c.source);
            CaptureInPopup(c.scanCode);
            EXPECT_EQ(Record(c.source).kind, kKindSingleKey);
            // The high byte is the captured key's slot. The virtual key in the low byte depends on
            // the system's layout and is not checked.
            EXPECT_EQ(Record(c.source).first >> 8, c.targetSlot);
            EXPECT_EQ(Record(c.source).second, c.targetUsage);
        }
        SaveOnScreen();
        const KeyTable& table = State().Data().keyTable;
        // The captures are saved together and tried afterwards, so this also shows that later ones
        // left earlier ones alone.
        for (const Capture& c : layout.captures) {
            const std::string typed = PressOnKeyboard(static_cast<uint8_t>(table[c.source].usage));
            // A keyboard report begins with the modifier byte and a reserved byte, then the
            // pressed usages. The two zeros mean that the captured key came out without a
            // modifier.
            EXPECT_NE(typed.find("keyboard 00 00 " + HexByte(c.targetUsage)), std::string::npos)
                << int(c.source) << ": " << typed;
        }
        ++profile;
    }
}

TEST_F(KeyPositionsTest, ALanguageOrLayoutChangeAndASaveLeaveEveryDeviceEntryAsItWas) {
    ChooseLanguage(3);
    // The user's changes of the report: "Z" disabled, "Y" typing Z, "#" disabled.
    ClickKeyOnScreen(43);
    ClickControlOnScreen(L"disablekeyoption");
    ClickKeyOnScreen(114);
    ClickControlOnScreen(L"disablekeyoption");
    ClickKeyOnScreen(75);
    CaptureInPopup(0x15);
    SaveOnScreen();
    const uint8_t profile = State().CurrentProfile();
    // Runs the dump anew at each call, so later comparisons see the keyboard's memory as it is
    // then.
    const auto record = [&] { return Command("dump --json").text; };
    const std::string saved = record();
    // Makes sure there is something to preserve; two dumps without assignments would also be
    // equal.
    ASSERT_NE(saved.find("disabled"), std::string::npos) << saved;
    EXPECT_NE(PressOnKeyboard(0x1C).find("key disabled"), std::string::npos) << "the upper-row key";
    EXPECT_NE(PressOnKeyboard(0x1D).find("keyboard 00 00 1C"), std::string::npos) << "the bottom-row key";
    const std::wstring file = L"profile\\profile" + std::to_wstring(profile + 1) + L".oxp";
    const std::string savedFile = folder.ReadFile(file);

    // The window starts in German. The steps mix languages with layout choices, and the last one
    // returns to the start, so the way back is covered too.
    const struct {
        uint8_t language;
        uint8_t layoutChoice;
    } changes[] = {{0, 0}, {4, 0}, {0, 2}, {6, 3}, {3, 1}, {3, 0}};
    for (const auto& change : changes) {
        SCOPED_TRACE(::testing::Message() << "language " << int(change.language) << ", layout choice "
                                          << int(change.layoutChoice));
        ChooseLanguage(change.language);
        SetKeyboardLayoutChoice(change.layoutChoice);
        window->Keys().OnLayoutChanged();
        Paint();
        // Saves without touching a key. A record moved to a different position by the new map
        // would now be written out and show up in the comparison.
        SaveOnScreen();
        EXPECT_EQ(record(), saved);
        EXPECT_EQ(folder.ReadFile(file), savedFile) << "the profile file too";
    }
    EXPECT_NE(PressOnKeyboard(0x32).find("key disabled"), std::string::npos) << "the key beside Enter";
    // Usage 0x31 is the backslash position of the English map. The "#" key is 0x32, and its
    // assignment must not have slipped over to this neighbour.
    EXPECT_EQ(PressOnKeyboard(0x31).find("key disabled"), std::string::npos);
}

TEST_F(KeyPositionsTest, TheLayoutIsChosenOnTheSupportPageAndKeptWithTheSettings) {
    ClickControlOnScreen(L"techsupportbtn");
    auto* combo = static_cast<CComboUI*>(Control(L"keyboardlayoutcmb")->GetInterface(L"Combo"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 4);
    EXPECT_EQ(combo->GetCurSel(), 0) << "the language's layout";
    EXPECT_EQ(Text(L"keyboardlayoutlabel"), L"Keyboard layout");
    // Opened by a click, the third item (German) clicked in its list.
    ClickControlOnScreen(L"keyboardlayoutcmb");
    HWND drop = nullptr;
    ASSERT_TRUE(PumpMessagesUntil(
        [&] { return (drop = FirstWindowOfClass(L"CorvaneKitComboDrop")) != nullptr; }, kWait));
    const int rowHeight = combo->GetItemHeight();
    // The middle of the third row: with an item height of 20, y is 1 + 40 + 10 = 51.
    ClickOnScreen(drop, POINT{20, 1 + 2 * rowHeight + rowHeight / 2});
    ASSERT_TRUE(PumpMessagesUntil([&] { return KeyboardLayoutChoice() == 2; }, kWait)) << combo->GetCurSel();
    // The choice reaches the settings file without a save button, as two digits.
    EXPECT_NE(folder.ReadFile(L"config.ini").find("layout=02"), std::string::npos);
    EXPECT_EQ(SettingsStore(folder.Path()).ReadLanguage(), 0u) << "the language stays";
    ClickControlOnScreen(L"keysmanagebtn");
    auto* hash = static_cast<CControlUI*>(State().Data().keyTable[114].button);
    auto* backslash = static_cast<CControlUI*>(State().Data().keyTable[50].button);
    // The German board has the key in slot 114 and lacks the one in slot 50, so one appears as the
    // other is hidden.
    EXPECT_TRUE(hash->IsVisible());
    EXPECT_FALSE(backslash->IsVisible());
    // The window is still in English: the key names follow the chosen board and not the language.
    EXPECT_EQ(TextOf(State().Data().keyTable[43].name), u" Z ");
    EXPECT_NE(NormalImageOfKey(43).find(L"..\\TalvernSkin3\\KMBox.bmp"), std::wstring::npos)
        << "drawn from the skin of the German keyboard";
    // In German the items speak German, and the choice stays.
    ChooseLanguage(3);
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(Text(L"keyboardlayoutlabel"), L"Tastaturlayout");
    // With language and board both German the image comes from the current skin, so the path no
    // longer names another skin's folder.
    EXPECT_EQ(NormalImageOfKey(43).find(L"TalvernSkin3"), std::wstring::npos) << "the language's own skin";
    // Every language names the choice and its items, each fitting its control.
    const auto fits = [&](const wchar_t* name, const std::wstring& text, int font) {
        const RECT& rc = Control(name)->GetPos();
        const win::WindowDc dc(hwnd);
        const win::SelectedObject selected(dc.get(), window->PaintManager().GetFont(font));
        SIZE extent = {};
        GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
        return extent.cx <= rc.right - rc.left - 36;  // the combo's text padding and arrow
    };
    // Seven different labels at the end show that no language falls back to another one's text.
    std::set<std::wstring> labels;
    for (int language = 0; language < 7; ++language) {
        ChooseLanguage(language);
        labels.insert(Text(L"keyboardlayoutlabel"));
        EXPECT_TRUE(fits(L"keyboardlayoutlabel", Text(L"keyboardlayoutlabel"), 0)) << language;
        // Asserted, because the loop below relies on the items being there in the new language.
        ASSERT_EQ(combo->GetCount(), 4);
        for (int item = 0; item < combo->GetCount(); ++item) {
            EXPECT_TRUE(fits(L"keyboardlayoutcmb", combo->GetItemAt(item)->GetText(), 1))
                << language << " " << item;
        }
        EXPECT_EQ(combo->GetCurSel(), 2) << language;
    }
    EXPECT_EQ(labels.size(), 7u);
    ChooseLanguage(0);
}

}  // namespace
}  // namespace corvane
