/*
 * Shows the parts grid in a borderless popup shaped by a mask bitmap, and turns pointing, focus
 * and clicks into notifications of the anchor control. Open creates the window, whose WM_CREATE
 * runs OnCreate, so the paint manager is set up before the position is corrected and the focus
 * moved. Later messages pass through HandleMessage to the manager unless they are answered there,
 * and clicks come back through Notify. OnFinalMessage ends the chain by deleting the manager,
 * telling the owner and freeing the object.
 */
#include "ui/parts/ox_part_wnd.h"

#include <string_view>

#include "corvane_kit/control.h"
#include "corvane_kit/dpi.h"
#include "storage/program_state.h"
#include "ui/parts/parts_geometry.h"
#include "ui/popups/popup_kinds.h"
#include "ui/popups/skinned_window.h"
#include "ui/shape/window_region.h"
#include "ui/texts/accessible_names.h"

namespace corvane {
namespace {

constexpr UINT kPartsLayout = 157;
constexpr int kCorner = 3;
// The mask is the same for every language.
constexpr const wchar_t* kMaskFile = L"TalvernSkin1\\OX_Part_Mask.bmp";

// Checks the length, the prefix and the suffix: 6 characters of "parts_", 3 for row, separator and
// column, 7 of "_option", 16 in all. The row digit is therefore at index 6 and the column digit at
// index 8, where callers read them.
bool IsPartOption(std::wstring_view name) {
    return name.size() == 16 && name.substr(0, 6) == L"parts_" && name.substr(9) == L"_option";
}

PartsRect WorkAreaOf(HWND window) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return {monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom};
}

// A copy the window can own, so the built region is kept for the next time.
win::Region CopyOf(const win::Region& region) {
    if (!region) return {};
    // CombineRgn needs an existing region as its destination, so an empty one is made first and
    // then overwritten.
    win::Region copy(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(copy.get(), region.get(), nullptr, RGN_COPY);
    return copy;
}

}  // namespace

const wchar_t* COX_PartWnd::GetWindowClassName() const {
    return kPopupWindowClass;
}

bool COX_PartWnd::Open(CControlUI* anchor, int x, int y) {
    if (anchor == nullptr || anchor->GetManager() == nullptr) return false;
    anchor_ = anchor;
    // The loop below climbs from here to the topmost window, so the popup is owned by that one
    // even when the anchor's manager paints a child.
    mainWindow_ = anchor->GetManager()->GetPaintWindow();
    while (GetParent(mainWindow_) != nullptr) mainWindow_ = GetParent(mainWindow_);
    // Created 0 by 0, so the size used for the clamping below is read back from the window.
    if (Create(mainWindow_, L"", WS_POPUP, WS_EX_TOOLWINDOW, x, y, 0, 0) == nullptr) return false;
    ShowWindow(true, false);
    ::SendMessageW(mainWindow_, WM_NCACTIVATE, TRUE, 0);
    RECT rc = {};
    GetWindowRect(m_hWnd, &rc);
    const PartsPoint kept = KeptInside({x, y}, rc.right - rc.left, rc.bottom - rc.top, WorkAreaOf(m_hWnd));
    SetWindowPos(m_hWnd, nullptr, kept.x, kept.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Opened from the keyboard, the parts window takes the keys: its parts
    // are reached with Tab and the arrows, Esc hides it again.
    if (anchor->GetManager()->IsFocusMarkShown() && manager_ != nullptr) {
        SetForegroundWindow(m_hWnd);
        ::SetFocus(m_hWnd);
        manager_->MoveFocus(true);
    }
    return true;
}

void COX_PartWnd::OnCreate() {
    MakeFrameless(m_hWnd);
    // Moves and resizes nothing: SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE, which
    // HandleMessage answers with 0, so the client area covers the whole window.
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    manager_ = new CPaintManagerUI;
    AttachSkinnedLayout(*manager_, m_hWnd, kPartsLayout, *this, nullptr, kCorner);
    // A part is called by its number and the macro it plays.
    manager_->SetAccessibleNamer([this](const CControlUI& control) {
        std::wstring name = AccessibleNameOfControl(control.GetName(), LanguageIndex());
        if (IsPartOption(control.GetName())) {
            const std::wstring& option = control.GetName();
            // Parts count row by row from 0: "parts_2_3_option" gives (2 - 1) * 4 + (3 - 1) = 6.
            const int part = (option[6] - L'1') * 4 + (option[8] - L'1');
            const std::wstring assigned = tooltip_(part);
            if (!assigned.empty()) name += L", " + assigned;
        }
        return name;
    });
    ApplyShape();
}

void COX_PartWnd::ApplyShape() {
    // The mask at the window's scale, made again when the window moved to a monitor of another density.
    const int dpi = manager_ != nullptr ? manager_->GetDpi() : kit::kLayoutDpi;
    // An empty mask_, as on the first call or after a failed build, is also built again here.
    if (!mask_ || maskDpi_ != dpi) {
        mask_ = ScaleRegion(CreateRegionFromMask(ProgramFolder() + kMaskFile), dpi);
        maskDpi_ = dpi;
    }
    // The window gets a copy while mask_ stays here, so a resize at the same density does not load
    // the bitmap again.
    ShapeWindow(m_hWnd, CopyOf(mask_));
}

LRESULT COX_PartWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_SIZE:
            // The round corners of a resized popup, then the mask over them.
            if (manager_ != nullptr)
                RoundWindowCorners(m_hWnd, manager_->ToClient(manager_->GetRoundCorner()));
            ApplyShape();
            break;
        case WM_NCCALCSIZE:
        case WM_NCPAINT:
            return 0;
        case WM_NCHITTEST:
            return HTCLIENT;  // the window cannot be dragged
        case WM_MOUSEMOVE:
            // Runs before the manager sees the same message, so the part's tooltip text is already
            // set when the manager handles the move.
            OnMouseMove(lParam);
            break;
        default:
            break;
    }
    LRESULT result = 0;
    if (manager_ != nullptr && manager_->MessageHandler(uMsg, wParam, lParam, result)) return result;
    return DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
}

void COX_PartWnd::OnMouseMove(LPARAM lParam) {
    // The casts keep the sign: a low word of 0xFFFB is -5, not 65531.
    const POINT client = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const POINT layout = manager_ != nullptr ? manager_->ToLayout(client) : client;
    const PartsPoint point = {static_cast<int>(layout.x), static_cast<int>(layout.y)};
    const std::optional<int> part = PartAt(point);
    if (!part) return;
    const std::wstring row = std::to_wstring(*part / 4 + 1);
    const std::wstring column = std::to_wstring(*part % 4 + 1);
    if (manager_ != nullptr) {
        // Part 6 looks up "parts_2_3_option". A part in a row the layout has no option for finds
        // nothing here, but its notification below still goes out.
        if (CControlUI* option = manager_->FindControl(L"parts_" + row + L"_" + column + L"_option")) {
            option->SetToolTip(tooltip_(*part));
        }
    }
    SendToMainWindow(L"parts_move_msg", *part);
    RepaintMainWindow();
}

void COX_PartWnd::Notify(TNotifyUI& msg) {
    if (msg.pSender == nullptr) return;
    const std::wstring& name = msg.pSender->GetName();
    if (msg.sType == L"setfocus" && IsPartOption(name)) {
        // The focused part is described as the pointed one is.
        const int part = (name[6] - L'1') * 4 + (name[8] - L'1');
        msg.pSender->SetToolTip(tooltip_(part));
        SendToMainWindow(L"parts_move_msg", part);
        RepaintMainWindow();
        return;
    }
    if (msg.sType != L"click") return;
    if (name == L"hide_part_btn") {
        // Notified before closing, and nothing touches this object after Close, since closing
        // leads to OnFinalMessage and its delete.
        SendToMainWindow(L"hide_part_btn");
        Close();
    } else if (IsPartOption(name)) {
        SendToMainWindow(name.c_str());
        RepaintMainWindow();
    }
}

void COX_PartWnd::SendToMainWindow(const wchar_t* type, LPARAM lParam) {
    if (anchor_ != nullptr && anchor_->GetManager() != nullptr) {
        // The sender is the anchor, not the part's own control, so a receiver tells parts apart by
        // the type or by lParam.
        anchor_->GetManager()->SendNotify(anchor_, type, 0, lParam, true);
    }
}

void COX_PartWnd::RepaintMainWindow() {
    if (mainWindow_ != nullptr) InvalidateRect(mainWindow_, nullptr, FALSE);
}

void COX_PartWnd::OnFinalMessage(HWND) {
    if (manager_ != nullptr) {
        delete manager_;
        manager_ = nullptr;
    }
    // The owner drops its pointer here while the object still exists. The delete has to stay last,
    // because gone_ is itself a member.
    if (gone_) gone_();
    delete this;
}

}  // namespace corvane
