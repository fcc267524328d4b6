/*
 * Docks the parts window beside the main window and keeps what each part plays. A part click
 * remembers the part and opens the play-option popup; the answer arrives later as
 * "parts_macrokey", is read from the result slots into that part's assignment and saved to the
 * file. Opening, following and tab changes share window_, which is null while no parts window
 * exists because the window clears it through the callback given to it in Open.
 */
#include "ui/parts/parts_screen.h"

#include <string>

#include "corvane_kit/combo.h"
#include "corvane_kit/control.h"
#include "corvane_kit/dpi.h"
#include "storage/part_assignment_file.h"
#include "storage/program_folder.h"
#include "storage/program_state.h"
#include "storage/wide_text.h"
#include "ui/macros/macro_play_option_wnd.h"
#include "ui/popups/popup_result.h"
#include "ui/parts/ox_part_wnd.h"
#include "ui/parts/parts_geometry.h"
#include "ui/texts/kept_work_texts.h"
#include "ui/frame/controls.h"

namespace corvane {
namespace {

// "parts_R_C_option" of a part.
std::wstring PartOptionName(int part) {
    // The inverse of the parsing in COX_PartWnd: part 6 gives row 6 / 4 + 1 = 2 and column 6 % 4 +
    // 1 = 3, so "parts_2_3_option". The two must change together, or clicks no longer find their
    // route.
    return L"parts_" + std::to_wstring(part / 4 + 1) + L"_" + std::to_wstring(part % 4 + 1) + L"_option";
}

PartsRect RectOf(HWND window) {
    RECT rc = {};
    GetWindowRect(window, &rc);
    return {rc.left, rc.top, rc.right, rc.bottom};
}

// The key information panel's icon for a part's play mode; null for none.
const wchar_t* PlayModeIcon(uint8_t playMode) {
    // Mode 0, which a part without an assignment starts with, falls to the default and gets no
    // icon.
    switch (playMode) {
        case 1:
            return L"file='Play1KeyClick.bmp' mask='0xffffffff' ";
        case 2:
            return L"file='PlayNKeyClick.bmp' mask='0xffffffff' ";
        case 3:
            return L"file='PlayUntilReleasedKeyClick.bmp' mask='0xffffffff' ";
        case 4:
            return L"file='PlayUntilPressDownClick.bmp' mask='0xffffffff' ";
        default:
            return nullptr;
    }
}

}  // namespace

void PartsScreen::AddRoutes(NotificationRoutes& routes) {
    routes.Add(L"click", L"ox_part_btn", [this](TNotifyUI& msg) { Open(msg.pSender); });
    // The parts window sends its notifications in the name of the anchor, so these routes go by
    // type and accept any sender.
    routes.AddForAnySender(L"hide_part_btn", [this](TNotifyUI&) { OnHidden(); });
    for (int part = 0; part < kPartCount; ++part) {
        // part is captured by value, so each route keeps its own number after the loop has moved
        // on.
        routes.AddForAnySender(PartOptionName(part),
                               [this, part](TNotifyUI& msg) { OnPartClicked(part, msg.pSender); });
    }
    routes.AddForAnySender(L"parts_move_msg", [this](TNotifyUI& msg) { ShowPartInformation(msg.lParam); });
    routes.AddForAnySender(L"parts_macrokey", [this](TNotifyUI&) { AssignPendingPart(); });
}

void PartsScreen::OnWindowInit() {
    const KeptPartAssignments kept = ReadPartAssignmentFile(PartAssignmentFilePath(ProgramFolder()));
    for (int part = 0; part < kPartCount; ++part) {
        const KeptPartAssignment& from = kept[static_cast<size_t>(part)];
        assignments_[static_cast<size_t>(part)] =
            PartAssignment{from.macro, from.playMode, from.repeatCount, WideOf(from.name)};
    }
}

void PartsScreen::SaveAssignments() {
    KeptPartAssignments kept;
    for (int part = 0; part < kPartCount; ++part) {
        const PartAssignment& from = assignments_[static_cast<size_t>(part)];
        kept[static_cast<size_t>(part)] =
            KeptPartAssignment{from.macro, from.playMode, from.repeatCount, Utf16Of(from.name)};
    }
    // A failed folder skips the write, and either failure shows the same notice. The assignments
    // in memory keep their new values.
    if (!CreateFolderPath(ProgramFolder() + L"profile") ||
        !WritePartAssignmentFile(PartAssignmentFilePath(ProgramFolder()), kept))
        frame_.Host().ShowNotice(KeptWorkTextOf(KeptWorkText::kPartsNotSaved, LanguageIndex()),
                                 L"Notice by APP");
}

HWND PartsScreen::Window() const {
    return window_ != nullptr ? window_->GetHWND() : nullptr;
}

void PartsScreen::Open(CControlUI* anchor) {
    // A window hidden by a tab change still counts as open, so no second one is made.
    if (window_ != nullptr) return;
    const PartsPoint origin = PartsWindowOrigin(RectOf(frame_.Window()), GetSystemMetrics(SM_CXSCREEN));
    auto* window =
        new COX_PartWnd([this](int part) { return assignments_[part].name; }, [this] { window_ = nullptr; });
    // An object whose Open failed does not free itself, so it is deleted here. window_ is set only
    // after success and so never points to it.
    if (!window->Open(anchor, origin.x, origin.y)) {
        delete window;
        return;
    }
    window_ = window;
    // The main window moves beside it, at its old top; the parts window
    // follows that move, so where it docks is known first.
    const PartsRect parts = RectOf(window_->GetHWND());
    const PartsRect main = RectOf(frame_.Window());
    const int offset = kit::ToPhysical(kMainWindowOffsetFromParts, kit::WindowDpi(frame_.Window()));
    // With parts.left at 100 and an offset of 135, the main window goes to x = 235, and
    // FollowMainWindow then computes 235 - 135 = 100, which leaves the parts window in place.
    dockOffset_ = POINT{-offset, parts.top - main.top};
    SetWindowPos(frame_.Window(), nullptr, parts.left + offset, main.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PartsScreen::FollowMainWindow() {
    if (window_ == nullptr) return;
    const PartsRect main = RectOf(frame_.Window());
    SetWindowPos(window_->GetHWND(), nullptr, main.left + dockOffset_.x, main.top + dockOffset_.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PartsScreen::OnTabChanged(Tab tab) {
    if (window_ == nullptr) return;
    // Only hides the window on other tabs; it keeps existing and goes on following the main
    // window's moves.
    ShowWindow(window_->GetHWND(), tab == Tab::kKeys ? SW_SHOWNORMAL : SW_HIDE);
}

void PartsScreen::OnHidden() {
    // The window itself tells when it is gone; here the main window only goes back to the middle.
    frame_.CenterOnScreen();
}

void PartsScreen::OnPartClicked(int part, CControlUI* anchor) {
    WindowState& state = frame_.State();
    if (!state.PartsModulePresent()) return;
    // Set before the popup check, so a click made while the popup blocks a new one still redirects
    // the coming answer to the part clicked last.
    pendingPart_ = part;
    if (state.Popups().Blocks(PopupKind::PartPlayOption)) return;
    POINT cursor = {};
    GetCursorPos(&cursor);
    if (HWND popup = OpenPlayOptionPopup(CMacroPlayOptionWnd::kPartsMode, anchor, cursor, frame_.Host())) {
        // Marked only when a popup was really made; a failed one must not block the next click.
        state.Popups().MarkOpen(PopupKind::PartPlayOption, popup);
    }
}

void PartsScreen::AssignPendingPart() {
    if (!pendingPart_) return;
    const int macro = ResultSlot(0) & 0xFF;
    PartAssignment& assignment = assignments_[static_cast<size_t>(*pendingPart_)];
    // Stored as index + 1 because 0 means no macro: index 3 is kept as 4.
    assignment.macro = static_cast<uint8_t>(macro + 1);
    assignment.playMode = static_cast<uint8_t>(ResultSlot(2) & 0xFF);
    // Slot 5 holds the high byte and slot 4 the low one: 1 and 44 give 1 * 256 + 44 = 300.
    assignment.repeatCount = static_cast<uint16_t>(ResultSlot(5) * 256 + ResultSlot(4));
    // Cleared first, so the previous macro's name does not stay when the combo is missing or has
    // no such item.
    assignment.name.clear();
    CComboUI* combo = FindAs<CComboUI>(frame_.Kit(), names::MacroName);
    if (combo != nullptr && macro < combo->GetCount()) assignment.name = combo->GetItemAt(macro)->GetText();
    SaveAssignments();
}

void PartsScreen::ShowPartInformation(LPARAM lParam) {
    // The value comes from a message and becomes an array index, so anything outside 0 to 23 is
    // dropped.
    if (lParam < 0 || lParam >= kPartCount) return;
    const PartAssignment& assignment = assignments_[static_cast<size_t>(lParam)];
    KeyInformation information;
    // Only mode 2 shows its count: a macro named "Jump" with 5 repeats reads "Jump + 5".
    information.text = assignment.playMode == 2
                           ? assignment.name + L" + " + std::to_wstring(assignment.repeatCount)
                           : assignment.name;
    information.arrow = L"file='KeyLeftArrow.bmp' mask='0xff000000' ";
    // A part that plays a macro shows how it plays with the macro's icon beside it.
    if (const wchar_t* playIcon = PlayModeIcon(assignment.playMode)) {
        information.mainIcon = playIcon;
        information.extraIcon = L"file='MacroKey.bmp' mask='0xffffffff' ";
    } else {
        information.extraIcon = kNoMainIcon;
    }
    PartPointedAt.Raise(information);
}

}  // namespace corvane
