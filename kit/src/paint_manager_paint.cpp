// Painting a window: the layout of its tree over the client area and the
// double-buffered paint of the area the system asks for.
#include "corvane_kit/paint_manager.h"

#include "back_buffer.h"
#include "corvane_kit/control.h"
#include "corvane_kit/dpi.h"
#include "paint_areas.h"
#include "win/scoped_win.h"
#include "win/start_marks.h"

// Each invalidation is a round trip to the window server; building a page
// changes hundreds of controls, each asking again for a window that is
// already waiting for its paint.
void CPaintManagerUI::Invalidate() {
    if (!m_hwnd || m_wholeWindowInvalid) return;
    InvalidateRect(m_hwnd, nullptr, FALSE);
    m_wholeWindowInvalid = true;
}

void CPaintManagerUI::Invalidate(const RECT& rc) {
    if (!m_hwnd || m_wholeWindowInvalid) return;
    const RECT physical = ToClient(rc);
    InvalidateRect(m_hwnd, &physical, FALSE);
}

void CPaintManagerUI::NeedUpdate() {
    m_layoutPending = true;
    Invalidate();
}

void CPaintManagerUI::PaintTo(HDC hdc) {
    LayoutIfNeeded();
    if (!m_root) return;
    RECT all = m_root->GetPos();
    const int saved = SaveDC(hdc);
    ScaleDc(hdc);
    m_root->DoPaint(hdc, all);
    PaintFocusMark(hdc);
    RestoreDC(hdc, saved);
}

bool CPaintManagerUI::ScaleDc(HDC dc) const {
    if (m_dpi == kit::kLayoutDpi) return false;
    const float scale = static_cast<float>(m_dpi) / kit::kLayoutDpi;
    const XFORM transform{scale, 0.0f, 0.0f, scale, 0.0f, 0.0f};
    SetGraphicsMode(dc, GM_ADVANCED);
    return SetWorldTransform(dc, &transform) != FALSE;
}

void CPaintManagerUI::UpdateLayout() {
    LayoutIfNeeded();
}

void CPaintManagerUI::OnPaint() {
    win::MarkStart("paint");
    const std::shared_ptr<bool> alive = m_alive;
    LayoutIfNeeded();
    if (!m_initSent && m_root) {
        m_initSent = true;
        win::MarkStart("window init told");
        SendNotify(m_root, L"windowinit");
        if (!*alive) return;
        win::MarkStart("window init answered");
        LayoutIfNeeded();
    }
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(m_hwnd, &ps);
    win::MarkStart("paint begun");
    // The paint takes the whole update region, whatever was invalidated before.
    m_wholeWindowInvalid = false;
    RECT client{};
    GetClientRect(m_hwnd, &client);
    const RECT& area = ps.rcPaint;
    if (m_root && !IsRectEmpty(&area) && client.right > 0 && client.bottom > 0) {
        const std::vector<RECT> parts = kit::PaintAreas(dc);
        if (parts.empty()) PaintThroughBackBuffer(dc, area);
        for (const RECT& part : parts) PaintThroughBackBuffer(dc, part);
    }
    win::MarkStart("paint drawn");
    EndPaint(m_hwnd, &ps);
    win::MarkStart("paint ended");
    win::FlushStartMarks();
}

void CPaintManagerUI::PaintThroughBackBuffer(HDC dc, const RECT& area) {
    HDC back = nullptr;
    {
        const win::StartSpan span("back buffer made");
        back = m_backBuffer->Begin(area);
    }
    if (!back) return;
    // The buffer's clip is the physical area; the tree paints what covers it.
    if (ScaleDc(back))
        m_root->DoPaint(back, kit::CoveringLayout(area, m_dpi));
    else
        m_root->DoPaint(back, area);
    PaintFocusMark(back);
    const win::StartSpan span("back buffer to window");
    m_backBuffer->End(dc);
}

void CPaintManagerUI::LayoutIfNeeded() {
    if (!m_root || !m_layoutPending) return;
    const win::StartSpan span("layout");
    // The first layout announces the window; the program's answer may change the tree again.
    for (int round = 0; round < 4 && m_layoutPending; ++round) {
        m_layoutPending = false;
        RECT client{0, 0, m_initSize.cx, m_initSize.cy};
        if (m_hwnd && GetClientRect(m_hwnd, &client) && m_dpi != kit::kLayoutDpi) {
            // Rounded, so a window made from a layout size has exactly that size again.
            client.right = MulDiv(client.right, kit::kLayoutDpi, m_dpi);
            client.bottom = MulDiv(client.bottom, kit::kLayoutDpi, m_dpi);
        }
        m_root->SetPos(client);
    }
}
