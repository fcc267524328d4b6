// Painting a window: the layout of its tree over the client area and the
// double-buffered paint through a back buffer of the client size.
#include "corvane_kit/paint_manager.h"

#include "corvane_kit/control.h"
#include "win/scoped_win.h"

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

void CPaintManagerUI::PaintTo(HDC hdc) {
    LayoutIfNeeded();
    if (!m_root) return;
    RECT all = m_root->GetPos();
    m_root->DoPaint(hdc, all);
}

void CPaintManagerUI::UpdateLayout() {
    LayoutIfNeeded();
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
