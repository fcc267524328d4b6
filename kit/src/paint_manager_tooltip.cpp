// The tooltip of a window: one tracking tooltip shown by the hovered control.
#include "corvane_kit/paint_manager.h"

#include <commctrl.h>

#include "corvane_kit/control.h"

namespace {

// The common controls library is loaded for the first tooltip and stays
// loaded. Loading it registers all of its window classes and loads their
// pictures (about 0.8 MB and 10 ms under Wine), which a window nobody has
// pointed at yet does without.
bool LoadTooltipClass() {
    static const bool loaded = [] {
        const HMODULE library = LoadLibraryW(L"comctl32.dll");
        if (!library) return false;
        using InitControls = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
        const auto init = reinterpret_cast<InitControls>(
            reinterpret_cast<void*>(GetProcAddress(library, "InitCommonControlsEx")));
        const INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
        return init != nullptr && init(&classes) != FALSE;
    }();
    return loaded;
}

}  // namespace

void CPaintManagerUI::ShowToolTip(CControlUI* control) {
    if (!control || control->GetToolTip().empty() || !m_hwnd) return;
    if (!m_tooltip) {
        if (!LoadTooltipClass()) return;
        m_tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, m_hwnd, nullptr, GetInstance(), nullptr);
        if (!m_tooltip) return;
        TOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        tool.hwnd = m_hwnd;
        tool.lpszText = const_cast<wchar_t*>(L"");
        ::SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        ::SendMessageW(m_tooltip, TTM_SETMAXTIPWIDTH, 0, 400);
    }
    m_tooltipOwner = control;
    m_tooltipText = control->GetToolTip();
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = m_hwnd;
    tool.lpszText = m_tooltipText.data();
    ::SendMessageW(m_tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    POINT at = ToClient(m_mouse);
    ClientToScreen(m_hwnd, &at);
    ::SendMessageW(m_tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x + 12, at.y + 18));
    ::SendMessageW(m_tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void CPaintManagerUI::HideToolTip() {
    if (m_tooltip && m_tooltipOwner) {
        TOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = m_hwnd;
        ::SendMessageW(m_tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    }
    m_tooltipOwner = nullptr;
}
