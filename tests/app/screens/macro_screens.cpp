// Pictures of the macro page and its popups from the program's own windows:
// the main window of this process shows a macro of several steps; the new,
// rename and delete popups, the play-option popup and the step list's menu
// are opened from it the way the user opens them. Each window is captured
// from its own drawing (PrintWindow), since popups over another window of
// the program show black in the X server's picture under Wine.
//   macro_screens.exe PROGRAM_FOLDER OUTPUT_FOLDER LANGUAGE SUFFIX
#include <windows.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/corvane_wnd.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/list.h"
#include "model/macro_editing.h"
#include "model/text_field.h"
#include "skin_files.h"
#include "storage/program_state.h"
#include "tests/support/thread_windows.h"
#include "tests/ui/notify_test_support.h"
#include "ui/macros/macro_play_option_wnd.h"
#include "ui/macros/menu_wnd.h"
#include "ui/popups/popup_message_wnd.h"

namespace corvane {
namespace {

void Settle() {
    for (int i = 0; i < 10; ++i) {
        CPaintManagerUI::PumpMessages();
        Sleep(10);
    }
}

// The window's client area as it draws itself, written as a PNG file.
bool Capture(HWND window, const std::wstring& path) {
    RECT client = {};
    GetClientRect(window, &client);
    const test::PixelSurface surface(client.right, client.bottom);
    PrintWindow(window, surface.dc(), PW_CLIENTONLY);
    const bool written = kit_test::WritePng(path, client.right, client.bottom, [&](int x, int y) {
        const COLORREF c = surface.At(x, y);
        return 0xFF000000u | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
    });
    std::fwprintf(stdout, L"screenshots: %ls\n", path.c_str());
    return written;
}

void ClickIn(HWND window, POINT pt, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP) {
    const LPARAM at = MAKELPARAM(pt.x, pt.y);
    SendMessageW(window, WM_MOUSEMOVE, 0, at);
    SendMessageW(window, down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, at);
    SendMessageW(window, up, 0, at);
    Settle();
}

POINT CentreOf(const CControlUI* control) {
    const RECT& rc = control->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

HWND OnlyWindowOfClass(const wchar_t* className) {
    const std::vector<HWND> found = test::WindowsOfClass(className);
    return found.size() == 1 ? found.front() : nullptr;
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

class Shots {
  public:
    Shots(std::wstring output, std::wstring suffix)
        : output_(std::move(output)), suffix_(std::move(suffix)) {}

    bool Open() {
        hwnd_ =
            window_.Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_POPUP, 0, 0, 0, 1025, 701);
        if (hwnd_ == nullptr) return false;
        Settle();
        CloseOpenPopups();
        // The pictures show the page as it is with a keyboard.
        window_.State().SetKeyboardPresent(true);
        ConfigurationData& data = window_.State().Data();
        data.workingMacroSet[0] = CopyAndPaste();
        SetText(data.workingMacroSet[1].name, u"Screenshot");
        data.storedMacroSets[0] = data.workingMacroSet;
        window_.Macros().LoadWorkingSet(0);
        Click(L"macromanagebtn");
        Combo(L"macronamecombo")->SelectItem(0);
        Settle();
        auto* list = static_cast<CListUI*>(Find(L"macroitemlist")->GetInterface(L"List"));
        list->SelectItem(4);
        Settle();
        return true;
    }

    void Page() { Shoot(hwnd_, L"macro-page"); }

    // A macro popup opened by its button; the name typed for the new one.
    void MacroPopup(const wchar_t* button, const wchar_t* name, const wchar_t* typed) {
        Click(button);
        HWND popup = OnlyWindowOfClass(kPopupWindowClass);
        if (popup == nullptr) return;
        if (typed != nullptr) ShowTyped(popup, L"macropopup_newname_edit", typed);
        Shoot(popup, name);
        CloseOpenPopups();
    }

    void PlayOption() {
        HWND popup =
            OpenPlayOptionPopup(CMacroPlayOptionWnd::kKeyMode, Find(L"callmacrooption"), POINT{0, 0});
        if (popup == nullptr) return;
        CPopupWndBase* options = PopupOf(popup);
        static_cast<CComboUI*>(options->FindControl(L"keyspopup_macro_combo"))->SelectItem(0);
        static_cast<CComboUI*>(options->FindControl(L"macro_playback_combo"))->SelectItem(1);
        ShowTyped(popup, L"macro_repeattimes_edit", L"3");
        Shoot(popup, L"play-option");
        CloseOpenPopups();
    }

    void Menu() {
        const POINT at = CentreOf(Find(L"macroitemlist"));
        ClickIn(hwnd_, at, WM_RBUTTONDOWN, WM_RBUTTONUP);
        POINT screen = at;
        ClientToScreen(hwnd_, &screen);
        SendMessageW(hwnd_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd_), MAKELPARAM(screen.x, screen.y));
        Settle();
        if (HWND menu = OnlyWindowOfClass(kMenuWindowClass)) {
            // The pointer rests on the first item.
            ClickIn(menu, POINT{100, 19}, WM_MOUSEMOVE, WM_MOUSEMOVE);
            Shoot(menu, L"step-menu");
            DestroyWindow(menu);
        }
    }

  private:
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
        if (CControlUI* control = Find(name)) ClickIn(hwnd_, CentreOf(control));
    }
    void CloseOpenPopups() {
        for (const wchar_t* name : {kPopupWindowClass, L"MacroPlayOptionWnd", kMenuWindowClass})
            for (HWND popup : test::WindowsOfClass(name)) DestroyWindow(popup);
        SetPopupOpenFlag(0);
        Settle();
    }
    void Shoot(HWND window, const wchar_t* name) {
        UpdateWindow(window);
        Capture(window, output_ + L"\\" + name + L"-" + suffix_ + L".png");
    }

    std::wstring output_;
    std::wstring suffix_;
    CCorvaneSEWnd window_;
    HWND hwnd_ = nullptr;
};

}  // namespace
}  // namespace corvane

int wmain(int argc, wchar_t** argv) {
    using namespace corvane;
    if (argc < 5) {
        std::fwprintf(stderr, L"usage: macro_screens PROGRAM_FOLDER OUTPUT_FOLDER LANGUAGE SUFFIX\n");
        return 2;
    }
    CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    std::wstring folder = argv[1];
    if (folder.back() != L'\\') folder += L'\\';
    SetProgramFolder(folder);
    SetLanguageIndex(static_cast<uint8_t>(_wtoi(argv[3])));
    auto shots = std::make_unique<Shots>(argv[2], argv[4]);
    if (!shots->Open()) return 1;
    shots->Page();
    shots->MacroPopup(L"macronewbtn", L"new-macro", L"Open the mail");
    shots->MacroPopup(L"macrorenamebtn", L"rename-macro", L"Duplicate a line");
    shots->MacroPopup(L"macrodeletebtn", L"delete-macro", nullptr);
    shots->PlayOption();
    shots->Menu();
    return 0;
}
