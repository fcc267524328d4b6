#include "app/corvane_wnd.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "app/page_containers.h"
#include "corvane_kit/builder.h"
#include "corvane_kit/button.h"
#include "corvane_kit/container.h"
#include "corvane_kit/control.h"
#include "model/device_library.h"
#include "platform/host_services_win32.h"
#include "storage/program_folder.h"
#include "storage/program_state.h"
#include "storage/settings_store.h"
#include "ui/macros/macro_play_option_wnd.h"
#include "ui/popups/popup_message_wnd.h"
#include "ui/popups/skinned_window.h"
#include "ui/shape/window_region.h"
#include "ui/texts/accessible_names.h"
#include "win/start_marks.h"

namespace corvane {
namespace {

// Controls whose rectangle a press may reach while the window is blocked,
// with the rectangles the main layout gives them, for when a control is missing.
constexpr RECT kStopButtonDefault = {318, 576, 403, 599};
constexpr RECT kCloseButtonDefault = {996, 11, 1014, 29};
constexpr RECT kQuitButtonDefault = {801, 645, 955, 686};

// Only the first four profile items of the tray menu name a profile the keyboard has.
constexpr int kTrayMenuProfileItems = 4;

// Controls on which a press in the title strip drags the window: pictures,
// labels and the containers around them. Every other control takes clicks.
constexpr std::wstring_view kDraggableClasses[] = {L"ControlUI", L"LabelUI", L"ContainerUI",
                                                   L"VerticalLayoutUI", L"HorizontalLayoutUI"};

bool TakesClicks(const CControlUI& control) {
    for (std::wstring_view draggable : kDraggableClasses) {
        if (control.GetClass() == draggable) return false;
    }
    return true;
}

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

constexpr const wchar_t* kMaskFile = L"TalvernSkin\\Background_mask.bmp";

}  // namespace

CCorvaneSEWnd::CCorvaneSEWnd(NotifyAreaShell& shell)
    : state_(Configuration()),
      host_(&TheHostServices()),
      tray_(shell),
      supportPage_(*this, platformRunner_),
      keyPage_(*this),
      macroPage_(*this),
      recorder_(*this, macroPage_),
      playback_(*this, macroPage_),
      writes_(*this),
      link_(*this, keyPage_, platformShell_),
      setupHistory_(*this),
      parts_(*this),
      autoProfiles_(*this, keyPage_) {
    // The key-function panel's call-macro option opens the play-option popup.
    supportPage_.SetLayoutChangedHandler([this] { keyPage_.OnLayoutChanged(); });
    keyPage_.SetPlayOptionOpener([this](CControlUI* anchor, POINT screenPoint) {
        return OpenPlayOptionPopup(CMacroPlayOptionWnd::kKeyMode, anchor, screenPoint, Host());
    });
    // A write or a switch that did not reach the keyboard: the link opens again or tells it is gone.
    writes_.SetLinkFailureHandler([this] { link_.OnCallFailed(); });
    setupHistory_.SetReadBackHandler([this] { link_.ReadBackOffThread(); });
    supportPage_.SetSetupActionHandler([this](SetupAction action) {
        switch (action) {
            case SetupAction::kUndoLastSave:
                setupHistory_.UndoLastSave();
                break;
            case SetupAction::kExportSetup:
                setupHistory_.ExportSetup();
                break;
            case SetupAction::kImportSetup:
                setupHistory_.ImportSetup();
                break;
        }
    });
    keyPage_.SetLinkFailureHandler([this] { link_.OnCallFailed(); });
    writes_.SetIdleHandler([this] { keyPage_.OnKeyboardIdle(); });
    AddRoutes();
}

CCorvaneSEWnd::~CCorvaneSEWnd() {
    Shutdown();
}

void CCorvaneSEWnd::SetCommandLineRunner(CommandLineRunner* runner) {
    supportPage_.SetRunner(runner != nullptr ? *runner : platformRunner_);
}

void CCorvaneSEWnd::SetHostShell(HostShell* shell) {
    link_.SetHostShell(shell != nullptr ? *shell : platformShell_);
}

void CCorvaneSEWnd::SetLogonTasks(LogonTasks* tasks) {
    tray_.StartsWithWindows().SetTasks(tasks != nullptr ? *tasks : SystemLogonTasks());
}

void CCorvaneSEWnd::SetHostServices(HostServices* host) {
    host_ = host != nullptr ? host : &TheHostServices();
    keyPage_.SetHostServices(host);
}

void CCorvaneSEWnd::SetFileDialogs(FileDialogs* dialogs) {
    dialogs_ = dialogs != nullptr ? dialogs : &platformDialogs_;
}

void CCorvaneSEWnd::SetRawInputReader(RawInputReader* reader) {
    recorder_.SetRawInputReader(reader != nullptr ? *reader : platformRawInput_);
}

void CCorvaneSEWnd::Shutdown() {
    // The replay's thread posts to the window.
    playback_.End();
    autoProfiles_.Stop();
    // A write that still runs ends before the keyboard is told goodbye.
    writes_.Stop();
    tray_.RemoveIcon();
    // The keyboard learns that no recording runs any more.
    state_.SetGuiStateFlag(0);
    if (library_ != nullptr) {
        const GuiStateBlock& block = state_.GuiState();
        library_->SetCurrGuiState(block.data(), static_cast<uint32_t>(block.size()));
    }
    // The listener closes the special-key channel once it has left its loop.
    link_.Stop();
}

void CCorvaneSEWnd::Compose() {
    win::MarkStart("window create message");
    MakeFrameless(m_hWnd);
    win::MarkStart("frame removed");
    paintManager_.Init(m_hWnd);
    win::MarkStart("paint manager initialised");
    ShapeToMask();
    win::MarkStart("window shaped");
    CDialogBuilder builder;
    CDialogBuilderCallbackEx callback;
    CControlUI* root = builder.Create(kMainLayout, &callback, &paintManager_);
    if (root == nullptr) return;
    win::MarkStart("layout built");
    paintManager_.AttachDialog(root);
    win::MarkStart("layout attached");
    paintManager_.AddNotifier(this);
    // Screen readers hear a key's name and function, and the words the skin draws.
    paintManager_.SetAccessibleNamer([this](const CControlUI& control) {
        std::wstring name = keyPage_.AccessibleKeyName(control);
        return !name.empty() ? name : AccessibleNameOfControl(control.GetName(), LanguageIndex());
    });
    InitWindow();
    win::MarkStart("window initialised");
}

LRESULT CCorvaneSEWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    bool handled = true;
    LRESULT result = 0;
    switch (uMsg) {
        case WM_CREATE:
            Compose();
            break;
        case WM_DESTROY:
            playback_.End();
            PostQuitMessage(0);
            handled = false;
            break;
        case WM_SIZE:
            RoundWindowCorners(m_hWnd, paintManager_.ToClient(paintManager_.GetRoundCorner()));
            break;
        case WM_DPICHANGED: {
            // Another monitor: the kit scales the window, its shape follows.
            LRESULT ignored = 0;
            paintManager_.MessageHandler(uMsg, wParam, lParam, ignored);
            ShapeToMask();
            parts_.FollowMainWindow();
            break;
        }
        case WM_MOVE:
        case WM_WINDOWPOSCHANGED:
        case WM_MOVING:
            // The parts window stays docked beside the main window. The
            // messages go on: the system makes WM_MOVE and WM_SIZE from them.
            parts_.FollowMainWindow();
            handled = false;
            break;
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
            // A child window's notification (an edit's change) belongs to the
            // kit; menu items and the program's own commands come without one.
            if (lParam != 0) {
                handled = false;
            } else {
                OnCommand(LOWORD(wParam));
            }
            break;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                // Alt+F4 quits; a write in progress ends first (the window is inert meanwhile).
                if (!state_.KeyboardBusy()) LeaveProgram(false, L"quitbtn");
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
        case WM_DEVICECHANGE:
            link_.OnDeviceChange(wParam, lParam);
            handled = false;
            break;
        case kSpecialKeyReportMessage:
            link_.OnSpecialKeyReport(wParam);
            break;
        case WM_INPUT:
            recorder_.OnRawInput(reinterpret_cast<HRAWINPUT>(lParam));
            // Input that arrived while the window was in front is freed by
            // the default procedure only; the answer stays 0.
            if (GET_RAWINPUT_CODE_WPARAM(wParam) == RIM_INPUT) DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
            break;
        case kReplayRowMessage:
            playback_.OnRow(wParam, lParam);
            break;
        case kReplayEndedMessage:
            playback_.OnEnded(wParam);
            break;
        case kKeyboardWriteDoneMessage:
            writes_.OnWriteDone();
            break;
        case kKeyboardWaitMessage:
            writes_.OnWaitStarted(static_cast<uint32_t>(wParam));
            break;
        case kProfileFolderChangedMessage:
            autoProfiles_.OnProfileFolderChanged();
            break;
        case WM_MOUSEMOVE:
            keyPage_.OnMouseMove(paintManager_.ToLayout(PointOf(lParam)));
            handled = false;
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // The kit takes a double click as a press too. A press the window
            // keeps from its controls selects no key either.
            if (SwallowsPress(lParam)) return result;
            handled = keyPage_.OnLeftButtonDown(paintManager_.ToLayout(PointOf(lParam)));
            break;
        case WM_KEYDOWN:
            // Space and Enter act on the focused control as a press does, and
            // pass the same gate.
            if ((wParam == VK_SPACE || wParam == VK_RETURN) && SwallowsActivation()) return result;
            handled = false;
            break;
        case kShowWindowMessage:
            ShowAndActivate();
            break;
        default:
            if (uMsg == TaskbarCreatedMessage()) tray_.OnTaskbarCreated();
            handled = false;
            break;
    }

    if (handled) return result;
    LRESULT kitResult = 0;
    if (!paintManager_.MessageHandler(uMsg, wParam, lParam, kitResult)) {
        return DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
    }
    if (state_.CurrentTab() != 0) return DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_PAINT) keyPage_.AfterPaint();
    return kitResult;
}

void CCorvaneSEWnd::ShapeToMask() {
    ShapeWindow(m_hWnd,
                ScaleRegion(CreateRegionFromMask(ProgramFolder() + kMaskFile), paintManager_.GetDpi()));
}

bool CCorvaneSEWnd::SwallowsPress(LPARAM lParam) {
    const POINT pt = paintManager_.ToLayout(PointOf(lParam));
    auto inside = [&](const wchar_t* name, const RECT& fallback) {
        CControlUI* control = paintManager_.FindControl(name);
        const RECT rc = control != nullptr ? control->GetPos() : fallback;
        return PtInRect(&rc, pt) != FALSE;
    };
    if (state_.Recording()) return !inside(L"mr_stop_btn", kStopButtonDefault);
    // While a write runs only hiding the window acts.
    if (state_.KeyboardBusy()) return !inside(L"closebtn", kCloseButtonDefault);
    if (PopupOpenFlag() != 0 || !state_.KeyboardPresent()) {
        if (inside(L"closebtn", kCloseButtonDefault) || inside(L"quitbtn", kQuitButtonDefault)) return false;
        // The notice tells why the press did nothing; the window's own
        // buttons still act and need none.
        if (!state_.KeyboardPresent()) OpenKeyboardNotDetected();
        return true;
    }
    return false;
}

bool CCorvaneSEWnd::SwallowsActivation() {
    const CControlUI* focus = paintManager_.GetFocus();
    if (focus == nullptr) return false;
    const RECT& rc = focus->GetPos();
    return SwallowsPress(MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
}

LRESULT CCorvaneSEWnd::CaptionHitTest(LPARAM lParam) {
    POINT pt = PointOf(lParam);
    ScreenToClient(m_hWnd, &pt);
    pt = paintManager_.ToLayout(pt);
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    client.right = paintManager_.ToLayout(POINT{client.right, 0}).x;
    const RECT& caption = paintManager_.GetCaptionRect();
    const bool inStrip = pt.x >= client.left + caption.left && pt.x < client.right - caption.right &&
                         pt.y >= caption.top && pt.y < caption.bottom;
    if (!inStrip) return HTCLIENT;
    const CControlUI* control = paintManager_.FindControl(pt);
    return control != nullptr && !TakesClicks(*control) ? HTCAPTION : HTCLIENT;
}

void CCorvaneSEWnd::OnCommand(WORD id) {
    if (id == kShowWindowCommand) {
        ShowAndActivate();
        if (!state_.KeyboardPresent()) OpenKeyboardNotDetected();
    } else if (id == kAutoProfilesCommand) {
        autoProfiles_.OpenWindow();
    } else if (id == kAutoSwitchingCommand) {
        AutoProfileRules rules = autoProfiles_.Rules();
        rules.switching = !rules.switching;
        // A refusal to save is told by the automatic profiles; the rules stay.
        autoProfiles_.ChangeRules(rules);
    } else if (id == kStartWithWindowsCommand) {
        StartWithWindows& start = tray_.StartsWithWindows();
        // A refusal is told by the notice; the menu shows the task as it is.
        start.Set(!start.IsOn(), *host_);
    } else if (id == kUndoLastSaveCommand) {
        setupHistory_.UndoLastSave();
    } else if (id == kExportSetupCommand) {
        setupHistory_.ExportSetup();
    } else if (id == kImportSetupCommand) {
        setupHistory_.ImportSetup();
    } else if (id == kCloseProgramCommand) {
        if (!state_.KeyboardBusy()) LeaveProgram(true, L"masterresetbtn");
    } else if (id >= kFirstProfileCommand && id <= kLastProfileCommand) {
        const int profile = id - kFirstProfileCommand;
        if (profile < kTrayMenuProfileItems) keyPage_.ShowProfile(static_cast<uint8_t>(profile));
    }
}

void CCorvaneSEWnd::OnTimer(UINT_PTR id) {
    if (id == kTrayClickTimer) tray_.OnClickTimer();
    if (id == kRecordButtonTimer) recorder_.OnBlinkTimer();
    if (id == kRestoreDefaultTimer) keyPage_.OnRestoreDefaultTimer();
    if (id == kConfirmKeyboardTimer) link_.OnConfirmTimer();
    if (id == kAutoProfileSettleTimer) autoProfiles_.OnSettleTimer();
    if (id == kForegroundCheckTimer) autoProfiles_.OnCheckTimer();
    if (id == kAddTrayIconTimer) AddTrayIcon();
    if (id == kWriteProgressTimer) writes_.OnProgressTimer();
}

void CCorvaneSEWnd::AddTrayIcon() {
    KillTimer(m_hWnd, kAddTrayIconTimer);
    if (SettingsStore(ProgramFolder()).ReadHideIcon() == 0) tray_.AddIcon();
    win::MarkStart("tray icon added");
    win::FlushStartMarks();
}

void CCorvaneSEWnd::RegisterRawInput() {
    RAWINPUTDEVICE devices[2] = {};
    devices[0] = RAWINPUTDEVICE{1, 2, RIDEV_INPUTSINK, m_hWnd};  // mouse
    devices[1] = RAWINPUTDEVICE{1, 6, RIDEV_INPUTSINK, m_hWnd};  // keyboard
    // Without it a recording hears no keys; the window itself works on.
    if (!RegisterRawInputDevices(devices, 2, sizeof(RAWINPUTDEVICE)))
        std::fprintf(stderr, "raw input: not registered (error %lu)\n", GetLastError());
}

POINT CCorvaneSEWnd::ClientOriginOnScreen() const {
    POINT origin = {0, 0};
    ClientToScreen(m_hWnd, &origin);
    return origin;
}

void CCorvaneSEWnd::ShowAndActivate() {
    state_.SetWindowShown(true);
    ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
    SetForegroundWindow(m_hWnd);
}

}  // namespace corvane
