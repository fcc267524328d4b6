#include "app/corvane_wnd.h"

#include <string>

#include "app/page_containers.h"
#include "app/popup_mask.h"
#include "corvane_kit/builder.h"
#include "corvane_kit/button.h"
#include "corvane_kit/container.h"
#include "corvane_kit/control.h"
#include "model/device_library.h"
#include "storage/program_state.h"
#include "ui/notify/popup_message_wnd.h"
#include "ui/screens/window_region.h"

namespace corvane {
namespace {

// Controls whose rectangle a press may reach while the window is blocked,
// with the rectangles the main layout gives them, for when a control is missing.
constexpr RECT kStopButtonDefault = {318, 576, 403, 599};
constexpr RECT kCloseButtonDefault = {996, 11, 1014, 29};
constexpr RECT kQuitButtonDefault = {801, 645, 955, 686};

// Commands 1226..1244 are the tray menu's profile items; the first four name profiles.
constexpr UINT kLastProfileCommand = 1244;

// Clears the restore-default option a second after it was chosen.
constexpr UINT_PTR kRestoreDefaultTimer = 17;

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

CCorvaneSEWnd::~CCorvaneSEWnd() {
    Shutdown();
}

void CCorvaneSEWnd::Shutdown() {
    tray_.RemoveIcon();
    for (size_t i = 0; i < 3; ++i) {
        if (events[i] != nullptr) CloseHandle(events[i]);
        events[i] = nullptr;
    }
    // The keyboard learns that no recording runs any more.
    guiState[0] = 0;
    if (library_ != nullptr) {
        library_->SetCurrGuiState(guiState.data(), static_cast<uint32_t>(guiState.size()));
        library_->CloseSpecialDevice();
    }
    if (events[3] != nullptr) CloseHandle(events[3]);
    events[3] = nullptr;
}

void CCorvaneSEWnd::Compose() {
    // Frameless: no caption; children and siblings are clipped.
    const LONG_PTR style = GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, (style & 0xFF3FFFFF) | 0x06000000);
    if (HRGN region = CreateRegionFromMask(ProgramFolder() + L"TalvernSkin\\Background_mask.bmp")) {
        SetWindowRgn(m_hWnd, region, TRUE);  // the window owns the region now
    }
    paintManager_.Init(m_hWnd);
    CDialogBuilder builder;
    CDialogBuilderCallbackEx callback;
    CControlUI* root = builder.Create(kMainLayout, &callback, &paintManager_);
    if (root == nullptr) return;
    paintManager_.AttachDialog(root);
    paintManager_.AddNotifier(this);
    InitWindow();
}

LRESULT CCorvaneSEWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    bool handled = true;
    LRESULT result = 0;
    switch (uMsg) {
        case WM_CREATE:
            Compose();
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            handled = false;
            break;
        case WM_SIZE: {
            const SIZE corner = paintManager_.GetRoundCorner();
            if (!IsIconic(m_hWnd) && (corner.cx != 0 || corner.cy != 0)) {
                RECT rc = {};
                GetWindowRect(m_hWnd, &rc);
                OffsetRect(&rc, -rc.left, -rc.top);
                SetWindowRgn(m_hWnd,
                             CreateRoundRectRgn(0, 0, rc.right + 1, rc.bottom + 1, corner.cx, corner.cy),
                             TRUE);
            }
            break;
        }
        case WM_CLOSE:
            handled = false;
            break;
        case WM_GETMINMAXINFO: {
            MONITORINFO monitor = {};
            monitor.cbSize = sizeof(monitor);
            GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMaxPosition = POINT{0, 0};
            info->ptMaxSize =
                POINT{monitor.rcWork.right - monitor.rcWork.left, monitor.rcWork.bottom - monitor.rcWork.top};
            handled = false;
            break;
        }
        case WM_NCCALCSIZE:
        case WM_NCPAINT:
            // The whole window is client area; no frame is drawn.
            break;
        case WM_NCHITTEST:
            result = CaptionHitTest(lParam);
            break;
        case WM_NCACTIVATE:
            if (IsIconic(m_hWnd)) handled = false;
            result = wParam == 0 ? 1 : 0;
            break;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam));
            break;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                PostQuitMessage(0);
            } else {
                result = DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
            }
            break;
        case WM_TIMER:
            OnTimer(wParam);
            handled = false;
            break;
        case kTrayMessageId:
            result = tray_.OnTrayMessage(wParam, lParam, handled);
            break;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_DEVICECHANGE:
            handled = false;
            break;
        case kShowWindowMessage:
            ShowAndActivate();
            break;
        default:
            handled = false;
            break;
    }

    if (uMsg == WM_LBUTTONDOWN && SwallowsPress(lParam)) return result;
    if (handled) return result;
    LRESULT kitResult = 0;
    if (!paintManager_.MessageHandler(uMsg, wParam, lParam, kitResult)) {
        return DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
    }
    if (currentTab != 0) return DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
    return kitResult;
}

bool CCorvaneSEWnd::SwallowsPress(LPARAM lParam) {
    const POINT pt = PointOf(lParam);
    auto inside = [&](const wchar_t* name, const RECT& fallback) {
        CControlUI* control = paintManager_.FindControl(name);
        const RECT rc = control != nullptr ? control->GetPos() : fallback;
        return PtInRect(&rc, pt) != FALSE;
    };
    if (recordingState != 0) return !inside(L"mr_stop_btn", kStopButtonDefault);
    if (PopupOpenFlag() != 0 || noDevice != 0) {
        if (noDevice == 1 && (popupMask & popup_bits::kKeyboardNotDetected) == 0) OpenKeyboardNotDetected();
        return !inside(L"closebtn", kCloseButtonDefault) && !inside(L"quitbtn", kQuitButtonDefault);
    }
    return false;
}

LRESULT CCorvaneSEWnd::CaptionHitTest(LPARAM lParam) {
    POINT pt = PointOf(lParam);
    ScreenToClient(m_hWnd, &pt);
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    const RECT& caption = paintManager_.GetCaptionRect();
    const bool inStrip = pt.x >= client.left + caption.left && pt.x < client.right - caption.right &&
                         pt.y >= caption.top && pt.y < caption.bottom;
    if (!inStrip) return HTCLIENT;
    CControlUI* control = paintManager_.FindControl(pt);
    if (control == nullptr) return HTCLIENT;
    const std::wstring_view kind = control->GetClass();
    if (kind == L"ButtonUI" || kind == L"OptionUI" || kind == L"TextUI") return HTCLIENT;
    return HTCAPTION;
}

void CCorvaneSEWnd::OnCommand(WORD id) {
    if (id == kShowWindowCommand) {
        ShowAndActivate();
        if (noDevice == 1 && (popupMask & popup_bits::kKeyboardNotDetected) == 0) OpenKeyboardNotDetected();
    } else if (id == kCloseProgramCommand) {
        if ((popupMask & popup_bits::kBlocksConfirmation) == 0) {
            OpenConfirmation(CPopupMessageWnd::kExitProgram, L"masterresetbtn", ClientOriginOnScreen(),
                             popup_bits::kExitProgram);
        }
    } else if (id >= kFirstProfileCommand && id <= kLastProfileCommand) {
        // Only the first four items name a profile the keyboard has.
        const int profile = id - kFirstProfileCommand;
        if (profile < kTrayMenuProfiles) currentProfile = static_cast<uint8_t>(profile);
    }
}

void CCorvaneSEWnd::OnTimer(UINT_PTR id) {
    if (id == kTrayClickTimer) tray_.OnClickTimer();
    if (id == kRestoreDefaultTimer) {
        KillTimer(m_hWnd, kRestoreDefaultTimer);
        if (CControlUI* control = paintManager_.FindControl(L"restoredefaultoption")) {
            if (auto* option = static_cast<COptionUI*>(control->GetInterface(L"Option")))
                option->Selected(false);
        }
    }
}

void CCorvaneSEWnd::RegisterRawInput() {
    RAWINPUTDEVICE devices[2] = {};
    devices[0] = RAWINPUTDEVICE{1, 2, RIDEV_INPUTSINK, m_hWnd};  // mouse
    devices[1] = RAWINPUTDEVICE{1, 6, RIDEV_INPUTSINK, m_hWnd};  // keyboard
    RegisterRawInputDevices(devices, 2, sizeof(RAWINPUTDEVICE));
}

void CCorvaneSEWnd::CreateEvents() {
    events[0] = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    for (size_t i = 1; i < events.size(); ++i) events[i] = CreateEventW(nullptr, TRUE, TRUE, nullptr);
}

POINT CCorvaneSEWnd::ClientOriginOnScreen() const {
    POINT origin = {0, 0};
    ClientToScreen(m_hWnd, &origin);
    return origin;
}

void CCorvaneSEWnd::ShowAndActivate() {
    windowShown = 1;
    ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
    SetForegroundWindow(m_hWnd);
}

}  // namespace corvane
