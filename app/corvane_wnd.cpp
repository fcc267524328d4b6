#include "app/corvane_wnd.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "app/page_containers.h"
#include "corvane_kit/builder.h"
#include "corvane_kit/button.h"
#include "corvane_kit/container.h"
#include "corvane_kit/control.h"
#include "ui/frame/controls.h"
#include "model/device_library.h"
#include "platform/host_services_win32.h"
#include "storage/program_folder.h"
#include "storage/program_state.h"
#include "storage/settings_store.h"
#include "ui/popups/popup_message_wnd.h"
#include "ui/popups/skinned_window.h"
#include "ui/shape/window_region.h"
#include "ui/texts/accessible_names.h"
#include "win/start_marks.h"

namespace corvane {
namespace {

// Controls on which a press in the title strip drags the window: pictures,
// labels and the containers around them. Every other control takes clicks.
constexpr std::wstring_view kDraggableClasses[] = {L"ControlUI", L"LabelUI", L"ContainerUI",
                                                   L"VerticalLayoutUI", L"HorizontalLayoutUI"};

// The class name must match exactly: a control derived from a listed class takes clicks as soon as
// it reports a name of its own.
bool TakesClicks(const CControlUI& control) {
    for (std::wstring_view draggable : kDraggableClasses) {
        if (control.GetClass() == draggable) return false;
    }
    return true;
}

// The casts to short keep the sign. On a monitor left of the primary one a low word of 0xFFF6
// means x = -10, not 65526.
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
    WireScreens();
    AddRoutes();
}

CCorvaneSEWnd::~CCorvaneSEWnd() {
    Shutdown();
}

// Null selects the platform's runner again; the setters for the shell, the dialogs and the raw
// input reader treat null the same way.
void CCorvaneSEWnd::SetCommandLineRunner(CommandLineRunner* runner) {
    supportPage_.SetRunner(runner != nullptr ? *runner : platformRunner_);
}

void CCorvaneSEWnd::SetHostShell(HostShell* shell) {
    link_.SetHostShell(shell != nullptr ? *shell : platformShell_);
}

void CCorvaneSEWnd::SetLogonTasks(LogonTasks* tasks) {
    tray_.StartsWithWindows().SetTasks(tasks != nullptr ? *tasks : SystemLogonTasks());
}

// host_ never becomes null, so Host() can return a reference without a test. The key page gets the
// pointer as given, null included.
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
    // The listener ends its pending read and closes the special-key channel.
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
                // A menu item without a command (the profiles the keyboard lacks) does nothing.
                commands_.Run(LOWORD(wParam));
            }
            break;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                // Alt+F4 quits; a write in progress ends first (the window is inert meanwhile).
                if (!state_.KeyboardBusy()) LeaveProgram(false, names::QuitButton);
            } else {
                result = DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
            }
            break;
        case WM_TIMER:
            // The kit's own timers are none of the table's; every tick goes on to the kit too.
            timers_.Run(wParam);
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
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // The kit takes a double click as a press too. A press the window
            // keeps from its controls reaches no screen either.
            if (SwallowsPress(lParam)) return result;
            handled = false;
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
    if (state_.CurrentTab() != Tab::kKeys) return DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
    return kitResult;
}

void CCorvaneSEWnd::ShapeToMask() {
    ShapeWindow(m_hWnd,
                ScaleRegion(CreateRegionFromMask(ProgramFolder() + kMaskFile), paintManager_.GetDpi()));
}

bool CCorvaneSEWnd::SwallowsPress(LPARAM lParam) {
    const POINT pt = paintManager_.ToLayout(PointOf(lParam));
    // The controls a press may reach while the window is blocked, where the
    // layout puts them; a layout without one lets no press through to it.
    auto inside = [&](const wchar_t* name) {
        const CControlUI* control = paintManager_.FindControl(name);
        return control != nullptr && PtInRect(&control->GetPos(), pt) != FALSE;
    };
    if (state_.Recording()) return !inside(names::RecordStopButton);
    // While a write runs only hiding the window acts.
    if (state_.KeyboardBusy()) return !inside(names::CloseButton);
    if (PopupOpenFlag() != 0 || !state_.KeyboardPresent()) {
        if (inside(names::CloseButton) || inside(names::QuitButton)) return false;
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

void CCorvaneSEWnd::AddTrayIcon() {
    KillTimer(m_hWnd, kAddTrayIconTimer);
    if (SettingsStore(ProgramFolder()).ReadHideIcon() == 0) tray_.AddIcon();
    // The first picture is on the screen: the whole-window pictures it read
    // need not stay in memory for the small repaints that follow.
    CPaintManagerUI::LetGoOfPicturePages();
    link_.StartListening();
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

// Worked out on each call because the window can move; OpenConfirmation places its popup with it.
POINT CCorvaneSEWnd::ClientOriginOnScreen() const {
    POINT origin = {0, 0};
    ClientToScreen(m_hWnd, &origin);
    return origin;
}

void CCorvaneSEWnd::ShowAndActivate() {
    // The flag is set before the window is shown, so handlers of the messages this causes already
    // see the new state. SW_SHOWNORMAL also restores a minimised window.
    state_.SetWindowShown(true);
    ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
    SetForegroundWindow(m_hWnd);
}

}  // namespace corvane
