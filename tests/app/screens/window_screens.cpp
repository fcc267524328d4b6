// Pictures of the program's screens from its own windows: the main window of
// this process shows a keyboard's profile with a few assigned keys and a
// macro of several steps; each scene named on the command line opens what it
// shows the way the user opens it (key clicks, buttons, the pointer over a
// part) and captures the windows it shows (window_capture.h).
//   window_screens.exe PROGRAM_FOLDER OUTPUT_FOLDER LANGUAGE SUFFIX SCENE...
// Each scene writes OUTPUT_FOLDER\SCENE-SUFFIX.png.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/corvane_wnd.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/list.h"
#include "model/key_assignment.h"
#include "model/macro_editing.h"
#include "model/multimedia_functions.h"
#include "model/text_field.h"
#include "platform/host_services_win32.h"
#include "storage/program_state.h"
#include "tests/app/screens/window_capture.h"
#include "tests/support/thread_windows.h"
#include "tests/ui/notify_test_support.h"
#include "ui/macros/macro_play_option_wnd.h"
#include "ui/macros/menu_wnd.h"
#include "ui/popups/popup_message_wnd.h"
#include "ui/popups/unsaved_question_wnd.h"
#include "ui/popups/write_progress_wnd.h"
#include "ui/texts/keyboard_write_texts.h"

namespace corvane {
namespace {

void Settle() {
    for (int i = 0; i < 10; ++i) {
        CPaintManagerUI::PumpMessages();
        Sleep(10);
    }
}

void ClickIn(HWND window, POINT pt, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP) {
    const LPARAM at = MAKELPARAM(pt.x, pt.y);
    SendMessageW(window, WM_MOUSEMOVE, 0, at);
    SendMessageW(window, down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, at);
    SendMessageW(window, up, 0, at);
    Settle();
}

POINT CentreOf(const RECT& rc) {
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

HWND OnlyWindowOfClass(const wchar_t* className) {
    const std::vector<HWND> found = test::WindowsOfClass(className);
    return found.size() == 1 ? found.front() : nullptr;
}

// The keyboard as the key popup reads it when a key-down arrives.
void HoldKeys(std::initializer_list<uint8_t> codes) {
    std::array<uint8_t, 256> state{};
    for (uint8_t code : codes) state[code] = 0x80;
    SetKeyboardState(state.data());
}

// Copy, a pause, then paste: what a user records to duplicate a line.
MacroRecord CopyAndPaste() {
    MacroRecord macro{};
    SetText(macro.name, u"Copy and paste");
    const uint8_t ctrl = 90, c = 77, v = 78;
    for (const MacroStep& step :
         {KeyMacroStep(ctrl, kKeyDown), KeyMacroStep(c, kKeyDown), KeyMacroStep(c, kKeyUp),
          KeyMacroStep(ctrl, kKeyUp), DelayMacroStep(250), KeyMacroStep(ctrl, kKeyDown),
          KeyMacroStep(v, kKeyDown), KeyMacroStep(v, kKeyUp), KeyMacroStep(ctrl, kKeyUp)})
        InsertMacroStep(macro, std::nullopt, step);
    return macro;
}

// The profile a user has made: every key its own, G plays the macro three
// times, A sends Ctrl+C, F9 starts the mail, F10 a program, Caps Lock is
// off; lit for 20 s after a key, rippling, reported at 1000 Hz.
void GiveSampleProfile(ProfileRecord& profile, const KeyTable& table) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        profile.keys[slot] = MakeKeyRecord(slot, DefaultKeyFor(table, slot));
    auto slotOf = [&](uint8_t virtualKey) { return SlotOfVirtualKeyCode(table, virtualKey); };
    Assign(profile.keys[slotOf('G')], MacroCall{0, kPlayTimes, 3, u"Copy and paste"});
    Assign(profile.keys[slotOf('A')], CombinationWith(table, slotOf('C'), kModLeftCtrl));
    constexpr int kMail = 10;
    Assign(profile.keys[slotOf(VK_F9)], MultimediaFunctionKey{kMultimediaFunctions[kMail].virtualKey, kMail,
                                                              EnglishMultimediaKeyTexts()[kMail]});
    Assign(profile.keys[slotOf(VK_F10)], ProgramLaunchFor(table, slotOf(VK_F10), u"C:\\Games\\Launcher.exe"));
    Assign(profile.keys[slotOf(VK_CAPITAL)], DisabledKeyFor(table, slotOf(VK_CAPITAL)));
    profile.settings.ambientLightTimeout = 20;
    profile.settings.lightingMode = kLightingRipple;
    profile.settings.reportInterval = kReportInterval1000Hz;
}

class Scenes {
  public:
    explicit Scenes(std::wstring output, std::wstring suffix)
        : output_(std::move(output)), suffix_(std::move(suffix)) {}

    bool Open() {
        hwnd_ =
            window_.Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_POPUP, 0, 0, 0, 1025, 701);
        if (hwnd_ == nullptr) return false;
        Settle();
        CloseOpenPopups();
        // The pictures show the program as it is with a keyboard and its parts module.
        WindowState& state = window_.State();
        state.SetKeyboardPresent(true);
        state.SetPartsModulePresent(true);
        window_.Keys().OnKeyboardDataRead();  // lays the keyboard out for the language
        ConfigurationData& data = state.Data();
        GiveSampleProfile(data.profiles[0], data.keyTable);
        data.workingMacroSet = {};
        data.workingMacroSet[0] = CopyAndPaste();
        SetText(data.workingMacroSet[1].name, u"Screenshot");
        data.storedMacroSets[0] = data.workingMacroSet;
        window_.Keys().ShowProfile(0);
        Settle();
        return true;
    }

    using Scene = void (Scenes::*)(const std::wstring& name);
    static Scene SceneNamed(std::wstring_view name) {
        for (const auto& [sceneName, scene] : kScenes)
            if (name == sceneName) return scene;
        return nullptr;
    }
    static void ListScenes() {
        for (const auto& entry : kScenes) std::fwprintf(stderr, L"  %ls\n", entry.first);
    }
    void Show(Scene scene, const std::wstring& name) { (this->*scene)(name); }
    bool AllWritten() const { return written_; }

  private:
    // ---- key page ----
    void KeyPage(const std::wstring& name) {
        ShowKeyPage();
        ClickKey('G');
        Shoot({hwnd_}, name);
    }

    // The single-key popup of A with Ctrl+C pressed.
    void KeyPopup(const std::wstring& name) {
        ShowKeyPage();
        ClickKey('A');
        Click(L"singlekeyoption");
        HWND popup = OnlyWindowOfClass(L"KeysPopupWnd");
        if (popup == nullptr) return;
        HoldKeys({VK_CONTROL, VK_LCONTROL, 'C'});
        // The key reaches the popup's message filter through the message loop.
        PostMessageW(popup, WM_KEYDOWN, 'C', 0);
        CPaintManagerUI::PumpMessages();
        HoldKeys({});
        Settle();
        Shoot({popup}, name);
        CControlUI* cancel = PopupOf(popup)->FindControl(L"keyspopup_cancel_btn");
        cancel->GetManager()->SendNotify(cancel, L"click");
        test::PumpUntilGone(popup);
        CloseOpenPopups();
    }

    // The parts window docked at the main window, the pointer on a part
    // that plays the macro while it is held.
    void PartsWindow(const std::wstring& name) {
        ShowKeyPage();
        ClickKey('G');
        constexpr int kPart = 5;
        window_.Parts().Assignments()[kPart] = PartAssignment{1, kPlayWhileHeld, 0, L"Copy and paste"};
        Click(L"ox_part_btn");
        HWND parts = window_.Parts().Window();
        if (parts == nullptr) return;
        ClickIn(parts, POINT{93, 77}, WM_MOUSEMOVE, WM_MOUSEMOVE);
        Settle();
        Shoot({hwnd_, parts}, name);
        DestroyWindow(parts);
        window_.CenterOnScreen();
        SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Settle();
    }

    // ---- confirmations ----
    void ExitConfirmation(const std::wstring& name) {
        window_.OpenConfirmation(PopupKind::ExitProgram, L"quitbtn");
        ShootOnlyPopup(kPopupWindowClass, name);
    }
    void KeyboardNotDetected(const std::wstring& name) {
        window_.OpenKeyboardNotDetected();
        ShootOnlyPopup(kPopupWindowClass, name);
    }
    // The question before closing, with changes of profiles 1 and 3.
    void UnsavedChanges(const std::wstring& name) {
        OpenPopup<CUnsavedQuestionWnd>(0b0101, Find(L"quitbtn"), POINT{0, 0});
        ShootOnlyPopup(kPopupWindowClass, name);
    }
    // A save 1.2 s into the keyboard's pause of 3 s.
    void WriteProgress(const std::wstring& name) {
        auto* progress = OpenPopup<CWriteProgressWnd>(static_cast<uint32_t>(WriteText::kWritingTitle),
                                                      Find(L"masterresetbtn"), POINT{0, 0});
        if (progress != nullptr) progress->ShowProgress(1200, 3000);
        ShootOnlyPopup(kPopupWindowClass, name);
    }

    // ---- macro page ----
    void MacroPage(const std::wstring& name) {
        ShowMacroPage();
        Shoot({hwnd_}, name);
    }

    // A macro popup opened by its button; the name typed for the new one.
    void MacroPopup(const wchar_t* button, const std::wstring& name, const wchar_t* typed) {
        ShowMacroPage();
        Click(button);
        HWND popup = OnlyWindowOfClass(kPopupWindowClass);
        if (popup == nullptr) return;
        if (typed != nullptr) ShowTyped(popup, L"macropopup_newname_edit", typed);
        Shoot({popup}, name);
        CloseOpenPopups();
    }
    void NewMacro(const std::wstring& name) { MacroPopup(L"macronewbtn", name, L"Open the mail"); }
    void RenameMacro(const std::wstring& name) { MacroPopup(L"macrorenamebtn", name, L"Duplicate a line"); }
    void DeleteMacro(const std::wstring& name) { MacroPopup(L"macrodeletebtn", name, nullptr); }

    HWND OpenPlayOption(const wchar_t* repeatCount) {
        ShowMacroPage();
        HWND popup = OpenPlayOptionPopup(CMacroPlayOptionWnd::kKeyMode, Find(L"callmacrooption"), POINT{0, 0},
                                         TheHostServices());
        if (popup == nullptr) return nullptr;
        CPopupWndBase* options = PopupOf(popup);
        static_cast<CComboUI*>(options->FindControl(L"keyspopup_macro_combo"))->SelectItem(0);
        static_cast<CComboUI*>(options->FindControl(L"macro_playback_combo"))->SelectItem(1);
        ShowTyped(popup, L"macro_repeattimes_edit", repeatCount);
        return popup;
    }
    void PlayOption(const std::wstring& name) {
        if (HWND popup = OpenPlayOption(L"3")) Shoot({popup}, name);
        CloseOpenPopups();
    }
    // The notice a repeat count outside 1..99 gets.
    void RepeatCountNotice(const std::wstring& name) {
        HWND popup = OpenPlayOption(L"0");
        if (popup == nullptr) return;
        CControlUI* ok = PopupOf(popup)->FindControl(L"macroplay_ok_btn");
        ok->GetManager()->SendNotify(ok, L"click");
        ShootOnlyPopup(kPopupWindowClass, name);
    }

    void StepMenu(const std::wstring& name) {
        ShowMacroPage();
        const POINT at = CentreOf(Find(L"macroitemlist")->GetPos());
        ClickIn(hwnd_, at, WM_RBUTTONDOWN, WM_RBUTTONUP);
        POINT screen = at;
        ClientToScreen(hwnd_, &screen);
        SendMessageW(hwnd_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd_), MAKELPARAM(screen.x, screen.y));
        Settle();
        if (HWND menu = OnlyWindowOfClass(kMenuWindowClass)) {
            // The pointer rests on the first item.
            ClickIn(menu, POINT{100, 19}, WM_MOUSEMOVE, WM_MOUSEMOVE);
            Shoot({menu}, name);
            DestroyWindow(menu);
        }
    }

    // ---- support page ----
    // The links, the keyboard layout choice, undo of the last save and the
    // setup's export and import.
    void SupportPage(const std::wstring& name) {
        Click(L"techsupportbtn");
        Settle();
        Shoot({hwnd_}, name);
    }

    static constexpr std::pair<const wchar_t*, Scene> kScenes[] = {
        {L"key-page", &Scenes::KeyPage},
        {L"key-popup", &Scenes::KeyPopup},
        {L"parts-window", &Scenes::PartsWindow},
        {L"exit-confirmation", &Scenes::ExitConfirmation},
        {L"keyboard-not-detected", &Scenes::KeyboardNotDetected},
        {L"unsaved-changes", &Scenes::UnsavedChanges},
        {L"write-progress", &Scenes::WriteProgress},
        {L"macro-page", &Scenes::MacroPage},
        {L"new-macro", &Scenes::NewMacro},
        {L"rename-macro", &Scenes::RenameMacro},
        {L"delete-macro", &Scenes::DeleteMacro},
        {L"play-option", &Scenes::PlayOption},
        {L"repeat-count-notice", &Scenes::RepeatCountNotice},
        {L"step-menu", &Scenes::StepMenu},
        {L"support-page", &Scenes::SupportPage},
    };

    void ShowKeyPage() {
        Click(L"keysmanagebtn");
        window_.Keys().ShowProfile(0);
        Settle();
    }
    void ShowMacroPage() {
        Click(L"macromanagebtn");
        Combo(L"macronamecombo")->SelectItem(0);
        Settle();
        auto* list = static_cast<CListUI*>(Find(L"macroitemlist")->GetInterface(L"List"));
        list->SelectItem(4);
        Settle();
    }
    void ClickKey(uint8_t virtualKey) {
        const KeyTable& table = window_.State().Data().keyTable;
        const KeyRect& r = table[SlotOfVirtualKeyCode(table, virtualKey)].rect;
        ClickIn(hwnd_, CentreOf(RECT{r.left, r.top, r.right, r.bottom}));
    }

    static CPopupWndBase* PopupOf(HWND popup) {
        return dynamic_cast<CPopupWndBase*>(
            reinterpret_cast<CWindowWnd*>(GetWindowLongPtrW(popup, GWLP_USERDATA)));
    }
    // An edit of a popup showing text as it looks once typed (the native
    // edit of a focused field draws itself, which the capture leaves out).
    static void ShowTyped(HWND popup, const wchar_t* edit, const wchar_t* text) {
        CControlUI* field = PopupOf(popup)->FindControl(edit);
        field->GetManager()->SetFocus(nullptr);
        field->SetText(text);
        Settle();
    }
    CControlUI* Find(const wchar_t* name) { return window_.PaintManager().FindControl(name); }
    CComboUI* Combo(const wchar_t* name) {
        return static_cast<CComboUI*>(Find(name)->GetInterface(L"Combo"));
    }
    void Click(const wchar_t* name) {
        window_.PaintManager().UpdateLayout();
        if (CControlUI* control = Find(name)) ClickIn(hwnd_, CentreOf(control->GetPos()));
    }
    void CloseOpenPopups() {
        for (const wchar_t* name :
             {kPopupWindowClass, L"MacroPlayOptionWnd", L"KeysPopupWnd", kMenuWindowClass})
            for (HWND popup : test::WindowsOfClass(name)) DestroyWindow(popup);
        SetPopupOpenFlag(0);
        window_.State().Popups().ForgetClosed();
        Settle();
    }
    void ShootOnlyPopup(const wchar_t* className, const std::wstring& name) {
        Settle();
        if (HWND popup = OnlyWindowOfClass(className)) Shoot({popup}, name);
        CloseOpenPopups();
    }
    void Shoot(std::initializer_list<HWND> windows, const std::wstring& name) {
        written_ &= screens::WritePicture(screens::CaptureWindows(windows),
                                          output_ + L"\\" + name + L"-" + suffix_ + L".png");
    }

    std::wstring output_;
    std::wstring suffix_;
    CCorvaneSEWnd window_;
    HWND hwnd_ = nullptr;
    bool written_ = true;
};

}  // namespace
}  // namespace corvane

int wmain(int argc, wchar_t** argv) {
    using namespace corvane;
    if (argc < 6) {
        std::fwprintf(stderr,
                      L"usage: window_screens PROGRAM_FOLDER OUTPUT_FOLDER LANGUAGE SUFFIX SCENE...\n"
                      L"scenes:\n");
        Scenes::ListScenes();
        return 2;
    }
    for (int i = 5; i < argc; ++i) {
        if (Scenes::SceneNamed(argv[i]) == nullptr) {
            std::fwprintf(stderr, L"window_screens: no scene %ls; scenes:\n", argv[i]);
            Scenes::ListScenes();
            return 2;
        }
    }
    CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    std::wstring folder = argv[1];
    if (folder.back() != L'\\') folder += L'\\';
    SetProgramFolder(folder);
    SetLanguageIndex(static_cast<uint8_t>(_wtoi(argv[3])));
    auto scenes = std::make_unique<Scenes>(argv[2], argv[4]);
    if (!scenes->Open()) return 1;
    for (int i = 5; i < argc; ++i) scenes->Show(Scenes::SceneNamed(argv[i]), argv[i]);
    return scenes->AllWritten() ? 0 : 1;
}
