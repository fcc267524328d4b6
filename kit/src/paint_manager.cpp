#include "corvane_kit/paint_manager.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <map>

#include "corvane_kit/control.h"
#include "corvane_kit/edit.h"
#include "render.h"

namespace {

HINSTANCE g_instance = nullptr;
std::wstring g_resourcePath;

// Every live paint manager, for skin reloads and for finding the window of a native child.
std::vector<CPaintManagerUI*>& Managers() {
    static std::vector<CPaintManagerUI*> managers;
    return managers;
}

// Posted notifications travel in this message; registered so no window's own numbers clash.
UINT PostedNotifyMessage() {
    static const UINT message = RegisterWindowMessageW(L"CorvaneKit.PostedNotify");
    return message;
}

CPaintManagerUI* ManagerOf(HWND hwnd) {
    for (CPaintManagerUI* manager : Managers()) {
        if (manager->GetPaintWindow() == hwnd) return manager;
    }
    return nullptr;
}

HFONT CreateKitFont(const TFontInfo& info) {
    LOGFONTW lf{};
    lf.lfHeight = -info.size;
    lf.lfWeight = info.bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = info.underline ? TRUE : FALSE;
    lf.lfItalic = info.italic ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(lf.lfFaceName, info.name.c_str(), LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

TFontInfo SystemFontInfo() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    TFontInfo info;
    info.name = L"Tahoma";
    info.size = 12;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        info.name = metrics.lfMessageFont.lfFaceName;
        info.size = std::max<int>(std::abs(metrics.lfMessageFont.lfHeight), 8);
    }
    return info;
}

}  // namespace

// A font of the window with the styled variants made from it on demand.
struct CPaintManagerUI::FontEntry {
    int id = -1;
    TFontInfo info;
    win::Font font;
    std::map<int, win::Font> styled;

    FontEntry(int fontId, TFontInfo fontInfo)
        : id(fontId), info(std::move(fontInfo)), font(CreateKitFont(info)) {}

    HFONT Styled(bool bold, bool underline, bool italic) {
        if (bold == info.bold && underline == info.underline && italic == info.italic) return font.get();
        const int key = (bold ? 1 : 0) | (underline ? 2 : 0) | (italic ? 4 : 0);
        auto found = styled.find(key);
        if (found == styled.end()) {
            TFontInfo variant = info;
            variant.bold = bold;
            variant.underline = underline;
            variant.italic = italic;
            found = styled.emplace(key, win::Font(CreateKitFont(variant))).first;
        }
        return found->second.get();
    }
};

CPaintManagerUI::CPaintManagerUI() : m_alive(std::make_shared<bool>(true)) {}

CPaintManagerUI::~CPaintManagerUI() {
    *m_alive = false;
    CControlUI* root = m_root;
    m_root = nullptr;
    delete root;
    for (const TimerEntry& timer : m_timers) {
        if (IsWindow(m_hwnd)) ::KillTimer(m_hwnd, timer.windowId);
    }
    if (m_tooltip) DestroyWindow(m_tooltip);
    auto& managers = Managers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

// ---- process-wide ----

void CPaintManagerUI::SetInstance(HINSTANCE instance) {
    g_instance = instance;
}

HINSTANCE CPaintManagerUI::GetInstance() {
    return g_instance ? g_instance : GetModuleHandleW(nullptr);
}

std::wstring CPaintManagerUI::GetInstancePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(GetInstance(), path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return L"";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
}

void CPaintManagerUI::SetResourcePath(std::wstring_view path) {
    g_resourcePath.assign(path);
    if (!g_resourcePath.empty() && g_resourcePath.back() != L'\\' && g_resourcePath.back() != L'/')
        g_resourcePath.push_back(L'\\');
    kit::ImageCache::Instance().SetFolder(g_resourcePath);
}

const std::wstring& CPaintManagerUI::GetResourcePath() {
    return g_resourcePath;
}

void CPaintManagerUI::ReloadSkin() {
    kit::ImageCache::Instance().Clear();
    for (CPaintManagerUI* manager : Managers()) manager->Invalidate();
}

bool CPaintManagerUI::TranslateMessage(const MSG* msg) {
    if (!msg || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return false;
    if (ManagerOf(msg->hwnd)) return false;  // the window's own handler runs its filters
    for (HWND hwnd = GetParent(msg->hwnd); hwnd; hwnd = GetParent(hwnd)) {
        if (CPaintManagerUI* manager = ManagerOf(hwnd)) {
            LRESULT result = 0;
            return manager->RunFilters(msg->message, msg->wParam, msg->lParam, result);
        }
    }
    return false;
}

int CPaintManagerUI::MessageLoop() {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (TranslateMessage(&msg)) continue;
        ::TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

void CPaintManagerUI::PumpMessages() {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (TranslateMessage(&msg)) continue;
        ::TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// ---- the window ----

void CPaintManagerUI::Init(HWND hwnd) {
    m_hwnd = hwnd;
    auto& managers = Managers();
    if (std::find(managers.begin(), managers.end(), this) == managers.end()) managers.push_back(this);
    if (m_initSize.cx > 0 && m_initSize.cy > 0) SetInitSize(m_initSize.cx, m_initSize.cy);
}

bool CPaintManagerUI::AttachDialog(CControlUI* root) {
    if (!root) return false;
    if (m_root && m_root != root) {
        CControlUI* old = m_root;
        m_root = nullptr;
        delete old;
    }
    m_hover = m_click = m_focus = nullptr;
    m_root = root;
    m_root->SetManager(this, nullptr);
    NeedUpdate();
    return true;
}

void CPaintManagerUI::SetInitSize(int cx, int cy) {
    m_initSize = {cx, cy};
    if (!m_hwnd || cx <= 0 || cy <= 0) return;
    RECT client{};
    GetClientRect(m_hwnd, &client);
    RECT window{};
    GetWindowRect(m_hwnd, &window);
    const int frameX = (window.right - window.left) - (client.right - client.left);
    const int frameY = (window.bottom - window.top) - (client.bottom - client.top);
    SetWindowPos(m_hwnd, nullptr, 0, 0, cx + frameX, cy + frameY, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

void CPaintManagerUI::SetOpacity(int opacity) {
    m_opacity = opacity;
    if (!m_hwnd) return;
    const LONG_PTR exStyle = GetWindowLongPtrW(m_hwnd, GWL_EXSTYLE);
    if (opacity >= 256) {
        if (exStyle & WS_EX_LAYERED) SetWindowLongPtrW(m_hwnd, GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
        return;
    }
    if (!(exStyle & WS_EX_LAYERED)) SetWindowLongPtrW(m_hwnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    SetLayeredWindowAttributes(m_hwnd, 0, static_cast<BYTE>(std::clamp(opacity, 0, 255)), LWA_ALPHA);
}

// ---- fonts ----

int CPaintManagerUI::AddFont(int id, std::wstring_view name, int size, bool bold, bool underline,
                             bool italic) {
    TFontInfo info{std::wstring(name), size, bold, underline, italic};
    auto entry = std::make_unique<FontEntry>(id, std::move(info));
    for (auto& existing : m_fonts) {
        if (existing->id == id) {
            existing = std::move(entry);
            Invalidate();
            return id;
        }
    }
    m_fonts.push_back(std::move(entry));
    return id;
}

HFONT CPaintManagerUI::DefaultFont() {
    if (!m_defaultFont) m_defaultFont = std::make_unique<FontEntry>(-1, SystemFontInfo());
    return m_defaultFont->font.get();
}

HFONT CPaintManagerUI::GetFont(int id) {
    return GetStyledFont(id, false, false, false);
}

HFONT CPaintManagerUI::GetStyledFont(int id, bool bold, bool underline, bool italic) {
    for (auto& entry : m_fonts) {
        if (entry->id == id) {
            if (!bold && !underline && !italic) return entry->font.get();
            return entry->Styled(bold || entry->info.bold, underline || entry->info.underline,
                                 italic || entry->info.italic);
        }
    }
    DefaultFont();
    if (!bold && !underline && !italic) return m_defaultFont->font.get();
    return m_defaultFont->Styled(bold || m_defaultFont->info.bold, underline || m_defaultFont->info.underline,
                                 italic || m_defaultFont->info.italic);
}

const TFontInfo* CPaintManagerUI::GetFontInfo(int id) const {
    for (const auto& entry : m_fonts) {
        if (entry->id == id) return &entry->info;
    }
    return nullptr;
}

void CPaintManagerUI::SetDefaultFont(std::wstring_view name, int size, bool bold, bool underline,
                                     bool italic) {
    m_defaultFont =
        std::make_unique<FontEntry>(-1, TFontInfo{std::wstring(name), size, bold, underline, italic});
    NeedUpdate();
}

const TFontInfo& CPaintManagerUI::GetDefaultFontInfo() const {
    if (!m_defaultFont) const_cast<CPaintManagerUI*>(this)->DefaultFont();
    return m_defaultFont->info;
}

void CPaintManagerUI::CopyFontsFrom(const CPaintManagerUI& other) {
    for (const auto& entry : other.m_fonts) {
        const TFontInfo& info = entry->info;
        AddFont(entry->id, info.name, info.size, info.bold, info.underline, info.italic);
    }
    if (other.m_defaultFont) {
        const TFontInfo& info = other.m_defaultFont->info;
        SetDefaultFont(info.name, info.size, info.bold, info.underline, info.italic);
    }
}

// ---- defaults ----

void CPaintManagerUI::AddDefaultAttributeList(std::wstring_view controlName, std::wstring_view attributes) {
    for (auto& entry : m_defaults) {
        if (kit::EqualsNoCase(entry.first, controlName)) {
            entry.second.assign(attributes);
            return;
        }
    }
    m_defaults.emplace_back(std::wstring(controlName), std::wstring(attributes));
}

const wchar_t* CPaintManagerUI::GetDefaultAttributeList(std::wstring_view controlName) const {
    for (const auto& entry : m_defaults) {
        if (kit::EqualsNoCase(entry.first, controlName)) return entry.second.c_str();
    }
    return nullptr;
}

// ---- notifications and filters ----

bool CPaintManagerUI::AddNotifier(INotifyUI* notifier) {
    if (!notifier || std::find(m_notifiers.begin(), m_notifiers.end(), notifier) != m_notifiers.end())
        return false;
    m_notifiers.push_back(notifier);
    return true;
}

bool CPaintManagerUI::RemoveNotifier(INotifyUI* notifier) {
    const auto found = std::find(m_notifiers.begin(), m_notifiers.end(), notifier);
    if (found == m_notifiers.end()) return false;
    m_notifiers.erase(found);
    return true;
}

bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* filter) {
    if (!filter || std::find(m_filters.begin(), m_filters.end(), filter) != m_filters.end()) return false;
    m_filters.push_back(filter);
    return true;
}

bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* filter) {
    const auto found = std::find(m_filters.begin(), m_filters.end(), filter);
    if (found == m_filters.end()) return false;
    m_filters.erase(found);
    return true;
}

void CPaintManagerUI::SendNotify(CControlUI* control, std::wstring_view type, WPARAM wParam, LPARAM lParam,
                                 bool bAsync) {
    TNotifyUI msg;
    msg.sType.assign(type);
    msg.pSender = control;
    msg.wParam = wParam;
    msg.lParam = lParam;
    SendNotify(msg, bAsync);
}

void CPaintManagerUI::SendNotify(TNotifyUI& msg, bool bAsync) {
    msg.ptMouse = m_mouse;
    msg.dwTimestamp = GetTickCount();
    if (bAsync) {
        if (!m_hwnd) return;
        m_posted.push_back(PendingNotify{msg, false});
        ::PostMessageW(m_hwnd, PostedNotifyMessage(), 0, 0);
        return;
    }
    // A copy: notifiers may register or remove others, or destroy this window, while they run.
    const std::vector<INotifyUI*> notifiers = m_notifiers;
    const std::shared_ptr<bool> alive = m_alive;
    for (INotifyUI* notifier : notifiers) {
        if (!*alive) return;
        if (std::find(m_notifiers.begin(), m_notifiers.end(), notifier) == m_notifiers.end()) continue;
        notifier->Notify(msg);
    }
}

void CPaintManagerUI::DeliverPosted() {
    if (m_posted.empty()) return;
    PendingNotify pending = std::move(m_posted.front());
    m_posted.pop_front();
    if (!pending.dropped) SendNotify(pending.msg, false);
}

bool CPaintManagerUI::RunFilters(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
    const std::vector<IMessageFilterUI*> filters = m_filters;
    const std::shared_ptr<bool> alive = m_alive;
    for (IMessageFilterUI* filter : filters) {
        if (!*alive) return true;
        if (std::find(m_filters.begin(), m_filters.end(), filter) == m_filters.end()) continue;
        bool handled = false;
        const LRESULT result = filter->MessageHandler(uMsg, wParam, lParam, handled);
        if (handled) {
            lRes = result;
            return true;
        }
    }
    return false;
}

// ---- controls ----

CControlUI* CPaintManagerUI::FindControl(std::wstring_view name) const {
    return m_root && !name.empty() ? m_root->FindByName(name) : nullptr;
}

CControlUI* CPaintManagerUI::FindControl(POINT pt) const {
    return m_root ? m_root->FindAt(pt) : nullptr;
}

CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* parent, std::wstring_view name) const {
    return parent && !name.empty() ? parent->FindByName(name) : nullptr;
}

void CPaintManagerUI::SetFocus(CControlUI* control) {
    if (control == m_focus) return;
    if (m_hwnd && ::GetFocus() != m_hwnd && control && !IsChild(m_hwnd, ::GetFocus())) ::SetFocus(m_hwnd);
    const std::shared_ptr<bool> alive = m_alive;
    if (CControlUI* old = m_focus) {
        m_focus = nullptr;
        SendEvent(old, UIEventType::KillFocus, m_mouse);
        if (!*alive) return;
        SendNotify(old, L"killfocus");
        if (!*alive) return;
    }
    if (control && control->GetManager() == this && control->IsVisible() && control->IsEnabled()) {
        m_focus = control;
        SendEvent(control, UIEventType::SetFocus, m_mouse);
        if (!*alive) return;
        if (m_focus == control) SendNotify(control, L"setfocus");
    }
}

bool CPaintManagerUI::SetTimer(CControlUI* control, UINT id, UINT elapse) {
    if (!m_hwnd || !control) return false;
    for (const TimerEntry& timer : m_timers) {
        if (timer.control == control && timer.localId == id)
            return ::SetTimer(m_hwnd, timer.windowId, elapse, nullptr) != 0;
    }
    const UINT_PTR windowId = m_nextTimerId++;
    if (!::SetTimer(m_hwnd, windowId, elapse, nullptr)) return false;
    m_timers.push_back(TimerEntry{control, id, windowId});
    return true;
}

bool CPaintManagerUI::KillTimer(CControlUI* control, UINT id) {
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->control == control && it->localId == id) {
            if (m_hwnd) ::KillTimer(m_hwnd, it->windowId);
            m_timers.erase(it);
            return true;
        }
    }
    return false;
}

void CPaintManagerUI::ReapObjects(CControlUI* control) {
    if (m_hover == control) m_hover = nullptr;
    if (m_click == control) m_click = nullptr;
    if (m_focus == control) m_focus = nullptr;
    if (m_tooltipOwner == control) HideToolTip();
    for (PendingNotify& pending : m_posted) {
        if (pending.msg.pSender == control) pending.dropped = true;
    }
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->control == control) {
            if (m_hwnd) ::KillTimer(m_hwnd, it->windowId);
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- painting ----

void CPaintManagerUI::Invalidate() {
    if (m_hwnd) InvalidateRect(m_hwnd, nullptr, FALSE);
}

void CPaintManagerUI::Invalidate(const RECT& rc) {
    if (m_hwnd) InvalidateRect(m_hwnd, &rc, FALSE);
}

void CPaintManagerUI::NeedUpdate() {
    m_layoutPending = true;
    Invalidate();
}

void CPaintManagerUI::UpdateLayout() {
    LayoutIfNeeded();
}

void CPaintManagerUI::LayoutIfNeeded() {
    if (!m_root) return;
    // The first layout announces the window; the program's answer may change the tree again.
    for (int round = 0; round < 4 && m_layoutPending; ++round) {
        m_layoutPending = false;
        RECT client{0, 0, m_initSize.cx, m_initSize.cy};
        if (m_hwnd) GetClientRect(m_hwnd, &client);
        m_root->SetPos(client);
    }
}

void CPaintManagerUI::EnsureBackBuffer(int cx, int cy) {
    if (m_backDC && m_backSize.cx == cx && m_backSize.cy == cy) return;
    m_backSelection.reset();
    m_backDC.Reset();
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    m_backBitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    m_backDC = win::CompatibleDc(nullptr);
    m_backSelection = std::make_unique<win::SelectedObject>(m_backDC.get(), m_backBitmap.get());
    m_backSize = {cx, cy};
}

void CPaintManagerUI::OnPaint() {
    const std::shared_ptr<bool> alive = m_alive;
    LayoutIfNeeded();
    if (!m_initSent && m_root) {
        m_initSent = true;
        SendNotify(m_root, L"windowinit");
        if (!*alive) return;
        LayoutIfNeeded();
    }
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT client{};
    GetClientRect(m_hwnd, &client);
    const RECT& area = ps.rcPaint;
    if (m_root && !IsRectEmpty(&area) && client.right > 0 && client.bottom > 0) {
        EnsureBackBuffer(client.right, client.bottom);
        HDC back = m_backDC.get();
        const int saved = SaveDC(back);
        IntersectClipRect(back, area.left, area.top, area.right, area.bottom);
        m_root->DoPaint(back, area);
        RestoreDC(back, saved);
        BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, back, area.left,
               area.top, SRCCOPY);
    }
    EndPaint(m_hwnd, &ps);
}

void CPaintManagerUI::PaintTo(HDC hdc) {
    LayoutIfNeeded();
    if (!m_root) return;
    RECT all = m_root->GetPos();
    m_root->DoPaint(hdc, all);
}

// ---- input ----

void CPaintManagerUI::SendEvent(CControlUI* control, UIEventType type, POINT pt, WPARAM wParam,
                                LPARAM lParam) {
    if (!control) return;
    UIEvent event;
    event.type = type;
    event.sender = control;
    event.ptMouse = pt;
    event.wParam = wParam;
    event.lParam = lParam;
    control->DoEvent(event);
}

void CPaintManagerUI::OnMouseMove(POINT pt) {
    m_mouse = pt;
    const std::shared_ptr<bool> alive = m_alive;
    CControlUI* under = FindControl(pt);
    // Leave and hover tracking is asked for again only when it ended or the control changed
    // (the hover time then counts for the new control's tooltip).
    if (!m_trackingMouse || under != m_hover) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_HOVER, m_hwnd, HOVER_DEFAULT};
        TrackMouseEvent(&track);
        m_trackingMouse = true;
    }
    if (under != m_tooltipOwner) HideToolTip();
    if (under != m_hover) {
        CControlUI* old = m_hover;
        m_hover = under;
        SendEvent(old, UIEventType::MouseLeave, pt);
        if (!*alive) return;
        if (m_hover == under) SendEvent(under, UIEventType::MouseEnter, pt);
        if (!*alive) return;
    }
    SendEvent(m_click ? m_click : m_hover, UIEventType::MouseMove, pt);
}

void CPaintManagerUI::OnMouseLeave() {
    m_trackingMouse = false;
    HideToolTip();
    if (CControlUI* old = m_hover) {
        m_hover = nullptr;
        SendEvent(old, UIEventType::MouseLeave, m_mouse);
    }
}

void CPaintManagerUI::OnButtonDown(POINT pt, UIEventType type, WPARAM keys) {
    m_mouse = pt;
    HideToolTip();
    CControlUI* control = FindControl(pt);
    if (!control) return;
    const std::shared_ptr<bool> alive = m_alive;
    m_click = control;
    ::SetCapture(m_hwnd);
    SetFocus(control);
    if (!*alive || m_click != control) return;
    SendEvent(control, type, pt, keys);
}

void CPaintManagerUI::OnButtonUp(POINT pt, WPARAM keys) {
    m_mouse = pt;
    // Taken before the capture goes, so the capture change below finds no pressed control.
    CControlUI* control = m_click;
    m_click = nullptr;
    if (GetCapture() == m_hwnd) ReleaseCapture();
    SendEvent(control, UIEventType::ButtonUp, pt, keys);
}

void CPaintManagerUI::OnCaptureLost() {
    // Another window took the mouse while a control was pressed: release it without a click.
    CControlUI* control = m_click;
    m_click = nullptr;
    SendEvent(control, UIEventType::ButtonUp, POINT{-1, -1});
}

bool CPaintManagerUI::OnContextMenu(LPARAM lParam, WPARAM wParam) {
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    CControlUI* control = nullptr;
    if (pt.x == -1 && pt.y == -1) {
        control = m_focus;
        pt = m_mouse;
    } else {
        ScreenToClient(m_hwnd, &pt);
        control = FindControl(pt);
    }
    m_mouse = pt;
    while (control && !control->IsContextMenuUsed()) control = control->GetParent();
    if (!control || !control->IsEnabled()) return false;
    SendNotify(control, L"menu", wParam, lParam);
    return true;
}

void CPaintManagerUI::OnWheel(WPARAM wParam, LPARAM lParam) {
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(m_hwnd, &pt);
    SendEvent(FindControl(pt), UIEventType::ScrollWheel, pt, wParam, lParam);
}

void CPaintManagerUI::OnKey(UIEventType type, WPARAM wParam, LPARAM lParam) {
    SendEvent(m_focus, type, m_mouse, wParam, lParam);
}

bool CPaintManagerUI::OnTimer(UINT_PTR id) {
    for (const TimerEntry& timer : m_timers) {
        if (timer.windowId == id) {
            SendEvent(timer.control, UIEventType::Timer, m_mouse, timer.localId);
            return true;
        }
    }
    return false;
}

void CPaintManagerUI::ShowToolTip(CControlUI* control) {
    if (!control || control->GetToolTip().empty() || !m_hwnd) return;
    if (!m_tooltip) {
        INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&init);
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
    POINT at = m_mouse;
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

bool CPaintManagerUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
    if (!m_hwnd) return false;
    lRes = 0;
    if (RunFilters(uMsg, wParam, lParam, lRes)) return true;
    if (uMsg == PostedNotifyMessage()) {
        DeliverPosted();
        return true;
    }
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (uMsg) {
        case WM_ERASEBKGND:
            lRes = 1;
            return true;
        case WM_PAINT:
            OnPaint();
            return true;
        case WM_PRINTCLIENT:
            PaintTo(reinterpret_cast<HDC>(wParam));
            return true;
        case WM_SIZE:
            NeedUpdate();
            return false;
        case WM_TIMER:
            return OnTimer(wParam);
        case WM_MOUSEMOVE:
            OnMouseMove(pt);
            return false;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            return false;
        case WM_MOUSEHOVER:
            m_trackingMouse = false;  // hover tracking ends with this message
            ShowToolTip(FindControl(pt));
            return false;
        case WM_LBUTTONDOWN:
            OnButtonDown(pt, UIEventType::ButtonDown, wParam);
            return false;
        case WM_LBUTTONDBLCLK:
            OnButtonDown(pt, UIEventType::DoubleClick, wParam);
            return false;
        case WM_LBUTTONUP:
            OnButtonUp(pt, wParam);
            return false;
        case WM_RBUTTONDOWN:
            m_mouse = pt;
            SendEvent(FindControl(pt), UIEventType::RightButtonDown, pt, wParam);
            return false;
        case WM_CONTEXTMENU:
            return OnContextMenu(lParam, wParam);
        case WM_MOUSEWHEEL:
            OnWheel(wParam, lParam);
            return false;
        case WM_KEYDOWN:
            OnKey(UIEventType::KeyDown, wParam, lParam);
            return false;
        case WM_KEYUP:
            OnKey(UIEventType::KeyUp, wParam, lParam);
            return false;
        case WM_CHAR:
            OnKey(UIEventType::Char, wParam, lParam);
            return false;
        case WM_CANCELMODE:
            if (GetCapture() == m_hwnd) ReleaseCapture();
            return false;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != m_hwnd) OnCaptureLost();
            return false;
        case WM_SETCURSOR: {
            if (LOWORD(lParam) != HTCLIENT) return false;
            POINT cursor{};
            GetCursorPos(&cursor);
            ScreenToClient(m_hwnd, &cursor);
            CControlUI* control = FindControl(cursor);
            if (control && control->GetInterface(L"Edit") && control->IsEnabled()) {
                ::SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
                lRes = TRUE;
                return true;
            }
            return false;
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            if (CEditUI* edit = CEditUI::FromNative(reinterpret_cast<HWND>(lParam))) {
                lRes = edit->OnNativeColor(reinterpret_cast<HDC>(wParam));
                return true;
            }
            return false;
        case WM_COMMAND:
            if (HIWORD(wParam) == EN_CHANGE) {
                if (CEditUI* edit = CEditUI::FromNative(reinterpret_cast<HWND>(lParam))) {
                    edit->OnNativeChange();
                    return true;
                }
            }
            return false;
        default:
            return false;
    }
}
