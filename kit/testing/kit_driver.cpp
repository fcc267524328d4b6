/*
 * Drives windows from test code and captures what they do. Mouse helpers send their messages and
 * return once the window has handled them, while keyboard helpers post theirs and then pump the
 * queue. HostWindow builds its layout inside WM_CREATE, offers later messages to its manager first
 * and records notifications as they come in. PaintToPixels paints a manager's tree into memory, so
 * pixels can be checked without reading the display.
 */
#include "kit_driver.h"

#include "win/scoped_win.h"

namespace kit_test {

namespace {

LPARAM ClientPoint(int x, int y) {
    // The casts keep the low 16 bits, so a negative coordinate survives as a signed word: -5
    // becomes 0xFFFB.
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

LPARAM ScreenPoint(HWND hwnd, int x, int y) {
    POINT pt{x, y};
    ClientToScreen(hwnd, &pt);
    return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

}  // namespace

void Pump() {
    CPaintManagerUI::PumpMessages();
}

void MoveMouse(HWND hwnd, int x, int y) {
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, ClientPoint(x, y));
}

void PressLeft(HWND hwnd, int x, int y) {
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(x, y));
}

void ReleaseLeft(HWND hwnd, int x, int y) {
    SendMessageW(hwnd, WM_LBUTTONUP, 0, ClientPoint(x, y));
}

void Click(HWND hwnd, int x, int y) {
    MoveMouse(hwnd, x, y);
    PressLeft(hwnd, x, y);
    ReleaseLeft(hwnd, x, y);
}

void RightClick(HWND hwnd, int x, int y) {
    MoveMouse(hwnd, x, y);
    SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, ClientPoint(x, y));
    SendMessageW(hwnd, WM_RBUTTONUP, 0, ClientPoint(x, y));
}

void Wheel(HWND hwnd, int x, int y, int notches) {
    // One notch is 120, so -1 puts -120, or 0xFF88, in the high word. This message takes screen
    // coordinates, unlike the other mouse messages here.
    SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(notches * WHEEL_DELTA)),
                 ScreenPoint(hwnd, x, y));
}

void PressKey(HWND target, UINT virtualKey) {
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // The low word is the repeat count, the scan code starts at bit 16, and bits 30 and 31 mark a
    // release. Scan code 0x1C gives 0x001C0001 down and 0xC01C0001 up.
    PostMessageW(target, WM_KEYDOWN, virtualKey, static_cast<LPARAM>(1 | (scan << 16)));
    PostMessageW(target, WM_KEYUP, virtualKey, static_cast<LPARAM>(1 | (scan << 16) | (3u << 30)));
    Pump();
}

void TypeText(HWND target, std::wstring_view text) {
    for (wchar_t c : text) PostMessageW(target, WM_CHAR, c, 1);
    Pump();
}

POINT CenterOf(const CControlUI* control) {
    const RECT& rc = control->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

Pixels PaintToPixels(CPaintManagerUI& manager, int width, int height, uint32_t background) {
    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    BITMAPINFO info{};
    // The negative height makes row 0 the top one, and 32-bit rows need no padding, so pixel x, y
    // lies at y * width + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const win::Bitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return pixels;
    const win::MemoryDc dc = win::CompatibleDc(nullptr);
    const win::SelectedObject selected(dc.get(), bitmap.get());
    auto* data = static_cast<uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) data[i] = background;
    manager.PaintTo(dc.get());
    // GDI may still hold batched calls; the bits can be read reliably only after the flush.
    GdiFlush();
    pixels.rgb.assign(data, data + static_cast<size_t>(width) * height);
    for (uint32_t& value : pixels.rgb) value &= 0x00FFFFFF;
    return pixels;
}

bool HostWindow::Open(std::wstring_view layout, int width, int height, IDialogBuilderCallback* callback) {
    // Stored first, because WM_CREATE reads both while Create is still running.
    m_layout.assign(layout);
    m_callback = callback;
    if (!Create(nullptr, L"kit test", WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW, 0, 0, width, height))
        return false;
    if (!m_built) return false;
    ShowWindow(true, true);
    UpdateWindow(m_hWnd);
    return true;
}

void HostWindow::Destroy() {
    if (m_hWnd) DestroyWindow(m_hWnd);
}

HostWindow::~HostWindow() {
    // The window has to go while m_manager and this class's HandleMessage still exist.
    Destroy();
}

std::vector<std::wstring> HostWindow::Log() const {
    std::vector<std::wstring> log;
    for (const Record& record : m_records) log.push_back(record.type + L":" + record.sender);
    return log;
}

void HostWindow::Notify(TNotifyUI& msg) {
    // Recorded before the handler runs, so the handler finds its own message in the records.
    m_records.push_back(
        Record{msg.sType, msg.pSender ? msg.pSender->GetName() : L"", msg.wParam, msg.lParam});
    if (m_handler) m_handler(msg);
}

LRESULT HostWindow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_CREATE) {
        m_manager.Init(m_hWnd);
        CDialogBuilder builder;
        CControlUI* root = builder.CreateFromString(m_layout, m_callback, &m_manager);
        m_error = builder.GetError();
        m_warnings = builder.GetWarnings();
        // Error and warnings are copied by now, so they can be read after a failed Open. Returning
        // -1 makes CreateWindowExW destroy the window and return null.
        if (!root) return -1;
        m_manager.AttachDialog(root);
        m_manager.AddNotifier(this);
        m_built = true;
        return 0;
    }
    LRESULT result = 0;
    if (m_manager.MessageHandler(uMsg, wParam, lParam, result)) return result;
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

}  // namespace kit_test
