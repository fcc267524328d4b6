#include "corvane_kit/edit.h"

#include "corvane_kit/paint_manager.h"
#include "render.h"

using kit::EqualsNoCase;

namespace {
const wchar_t kOwnerProperty[] = L"CorvaneKitEditOwner";
}

CEditUI::CEditUI() {
    m_textPadding = RECT{2, 0, 2, 0};
}

// Detaching comes first because DestroyWindow sends messages before it returns. With the property
// gone and the old procedure back, none of them reaches this half-destroyed object through
// NativeProc.
CEditUI::~CEditUI() {
    if (m_native) {
        RemovePropW(m_native, kOwnerProperty);
        SetWindowLongPtrW(m_native, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_nativeOldProc));
        DestroyWindow(m_native);
    }
}

std::wstring_view CEditUI::GetClass() const {
    return L"EditUI";
}

void* CEditUI::GetInterface(std::wstring_view name) {
    if (EqualsNoCase(name, L"Edit")) return this;
    return CLabelUI::GetInterface(name);
}

void CEditUI::SetText(std::wstring_view text) {
    // A limit of zero or less means no limit. With m_maxChar at 3, "abcd" is stored as "abc".
    std::wstring limited(text.substr(0, m_maxChar > 0 ? static_cast<size_t>(m_maxChar) : text.size()));
    CLabelUI::SetText(limited);
    if (m_native) {
        // The extra character is room for the terminator GetWindowTextW writes; the resize to the
        // returned count drops it again.
        std::wstring current(static_cast<size_t>(GetWindowTextLengthW(m_native)) + 1, L'\0');
        current.resize(
            static_cast<size_t>(GetWindowTextW(m_native, current.data(), static_cast<int>(current.size()))));
        // Writing only on a difference leaves the caret and selection alone when the window
        // already shows this text. m_text is set by now, so an OnNativeChange that follows finds
        // nothing new and sends no "textchanged".
        if (current != limited) SetWindowTextW(m_native, limited.c_str());
    }
}

void CEditUI::SelectAll() {
    if (m_native) SendMessageW(m_native, EM_SETSEL, 0, -1);
}

void CEditUI::SetMaxChar(int count) {
    m_maxChar = count;
    // Zero makes the edit window use its own largest limit. The message restricts typing only and
    // does not shorten text already in the window.
    if (m_native) SendMessageW(m_native, EM_LIMITTEXT, static_cast<WPARAM>(count > 0 ? count : 0), 0);
}

void CEditUI::SetReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    if (m_native) SendMessageW(m_native, EM_SETREADONLY, readOnly, 0);
}

void CEditUI::SetPasswordMode(bool password) {
    // A running edit window keeps its style; the flag is read at the next BeginEdit and in
    // PaintText.
    m_password = password;
}

void CEditUI::SetNativeEditBkColor(uint32_t argb) {
    m_nativeBkColor = argb;
    // Without a brush, OnNativeColor builds one in the new colour at its next call.
    m_nativeBrush.Reset();
    if (m_native) InvalidateRect(m_native, nullptr, TRUE);
}

void CEditUI::SetNormalImage(std::wstring_view image) {
    m_normalImage.Set(image);
    Invalidate();
}

bool CEditUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
    if (EqualsNoCase(name, L"maxchar"))
        SetMaxChar(kit::ParseInt(value, 255));
    else if (EqualsNoCase(name, L"readonly"))
        SetReadOnly(kit::ParseBool(value));
    else if (EqualsNoCase(name, L"password"))
        SetPasswordMode(kit::ParseBool(value));
    else if (EqualsNoCase(name, L"nativebkcolor"))
        SetNativeEditBkColor(kit::ParseColor(value).value_or(0xFFFFFFFF));
    else if (EqualsNoCase(name, L"normalimage"))
        SetNormalImage(value);
    else if (EqualsNoCase(name, L"hotimage"))
        m_hotImage.Set(value);
    else if (EqualsNoCase(name, L"focusedimage"))
        m_focusedImage.Set(value);
    else if (EqualsNoCase(name, L"disabledimage"))
        m_disabledImage.Set(value);
    else
        return CLabelUI::SetAttribute(name, value);
    return true;
}

RECT CEditUI::NativeRect() const {
    RECT rc{m_rcItem.left + m_textPadding.left, m_rcItem.top + m_textPadding.top,
            m_rcItem.right - m_textPadding.right, m_rcItem.bottom - m_textPadding.bottom};
    // Centre a single line vertically, as the painted text is.
    if (m_manager) {
        TEXTMETRICW metrics{};
        {
            // The inner block ends the font selection and then the DC, in reverse order of
            // declaration, as soon as the metrics are read.
            const win::WindowDc dc(m_manager->GetPaintWindow());
            const win::SelectedObject font(dc.get(), m_manager->GetFont(m_font));
            GetTextMetricsW(dc.get(), &metrics);
        }
        const int lineHeight = metrics.tmHeight + 2;
        // With tmHeight 16 the line needs 18 pixels, so in a box 30 high the top moves down by 6.
        // A box of 18 or less is used as it is.
        if (rc.bottom - rc.top > lineHeight) {
            rc.top += (rc.bottom - rc.top - lineHeight) / 2;
            rc.bottom = rc.top + lineHeight;
        }
    }
    return rc;
}

void CEditUI::SetPos(const RECT& rc) {
    CLabelUI::SetPos(rc);
    if (m_native) {
        const RECT native = m_manager ? m_manager->ToClient(NativeRect()) : NativeRect();
        MoveWindow(m_native, native.left, native.top, native.right - native.left, native.bottom - native.top,
                   TRUE);
    }
}

void CEditUI::SetVisible(bool visible) {
    if (!visible) EndEdit(true);
    CLabelUI::SetVisible(visible);
}

void CEditUI::SetEnabled(bool enabled) {
    if (!enabled) EndEdit(true);
    CLabelUI::SetEnabled(enabled);
}

void CEditUI::BeginEdit() {
    if (m_native || !m_manager || !m_manager->GetPaintWindow() || !IsEnabled() || !IsVisible()) return;
    m_manager->UpdateLayout();
    const RECT rc = m_manager->ToClient(NativeRect());
    DWORD style = WS_CHILD | ES_AUTOHSCROLL | ES_LEFT;
    if (m_password) style |= ES_PASSWORD;
    if (m_readOnly) style |= ES_READONLY;
    m_native = CreateWindowExW(0, L"EDIT", m_text.c_str(), style, rc.left, rc.top, rc.right - rc.left,
                               rc.bottom - rc.top, m_manager->GetPaintWindow(), nullptr,
                               CPaintManagerUI::GetInstance(), nullptr);
    if (!m_native) return;
    m_textBeforeEdit = m_text;
    SetPropW(m_native, kOwnerProperty, this);
    m_nativeOldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_native, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CEditUI::NativeProc)));
    SendMessageW(m_native, WM_SETFONT, reinterpret_cast<WPARAM>(m_manager->GetNativeFont(m_font)), FALSE);
    SendMessageW(m_native, EM_LIMITTEXT, static_cast<WPARAM>(m_maxChar > 0 ? m_maxChar : 0), 0);
    SendMessageW(m_native, EM_SETSEL, 0, -1);
    ShowWindow(m_native, SW_SHOW);
    ::SetFocus(m_native);
    Invalidate();
}

void CEditUI::EndEdit(bool keep) {
    if (!m_native) return;
    // What was typed is the text, also when the change notification never
    // reached the kit (a window that keeps its child notifications).
    if (keep) OnNativeChange();
    if (!m_native) return;
    HWND native = m_native;
    m_native = nullptr;
    RemovePropW(native, kOwnerProperty);
    SetWindowLongPtrW(native, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_nativeOldProc));
    const bool hadFocus = GetFocus() == native;
    ShowWindow(native, SW_HIDE);
    if (hadFocus && m_manager) ::SetFocus(m_manager->GetPaintWindow());
    // Not destroyed here: this may run inside the native window's own focus message.
    PostMessageW(native, WM_CLOSE, 0, 0);
    if (!keep) CLabelUI::SetText(m_textBeforeEdit);
    Invalidate();
}

CEditUI* CEditUI::FromNative(HWND hwnd) {
    return static_cast<CEditUI*>(GetPropW(hwnd, kOwnerProperty));
}

LRESULT CEditUI::OnNativeColor(HDC hdc) {
    ::SetTextColor(hdc, kit::ToColorRef(m_textColor));
    ::SetBkColor(hdc, kit::ToColorRef(m_nativeBkColor));
    // The brush is made on first use and stays owned by m_nativeBrush, so it outlives the call
    // that returns it.
    if (!m_nativeBrush) m_nativeBrush.Reset(CreateSolidBrush(kit::ToColorRef(m_nativeBkColor)));
    return reinterpret_cast<LRESULT>(m_nativeBrush.get());
}

void CEditUI::OnNativeChange() {
    if (!m_native) return;
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(m_native)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(m_native, text.data(), static_cast<int>(text.size()))));
    // Several calls for the same text, such as one on a change and another on focus loss, report
    // it once.
    if (text == m_text) return;
    m_text = text;
    Notify(L"textchanged");
}

LRESULT CALLBACK CEditUI::NativeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CEditUI* owner = FromNative(hwnd);
    if (!owner) return DefWindowProcW(hwnd, msg, wParam, lParam);
    const WNDPROC old = owner->m_nativeOldProc;
    if (msg == WM_KEYDOWN && wParam == VK_RETURN) {
        owner->OnNativeChange();
        owner->EndEdit(true);
        owner->Notify(L"return");
        return 0;
    }
    if (msg == WM_KEYDOWN && wParam == VK_ESCAPE) {
        owner->EndEdit(false);
        return 0;
    }
    if (msg == WM_KEYDOWN && wParam == VK_TAB && owner->m_manager) {
        // Tab leaves the field with what was typed, to the next control.
        owner->m_manager->MoveFocus(GetKeyState(VK_SHIFT) >= 0);
        return 0;
    }
    if (msg == WM_CHAR && (wParam == L'\r' || wParam == 27 || wParam == L'\t'))
        return 0;  // no beep for handled keys
    if (msg == WM_KILLFOCUS) {
        const LRESULT result = CallWindowProcW(old, hwnd, msg, wParam, lParam);
        owner->OnNativeChange();
        owner->EndEdit(true);
        return result;
    }
    return CallWindowProcW(old, hwnd, msg, wParam, lParam);
}

void CEditUI::DoEvent(UIEvent& event) {
    switch (event.type) {
        case UIEventType::SetFocus:
            CLabelUI::DoEvent(event);
            BeginEdit();
            return;
        case UIEventType::KillFocus:
            EndEdit(true);
            CLabelUI::DoEvent(event);
            return;
        case UIEventType::ButtonDown:
        case UIEventType::DoubleClick:
            if (IsEnabled()) {
                // Gaining the focus starts the edit through the SetFocus event. A control that
                // kept the focus after Return or Escape gets no such event, so a click starts the
                // edit directly.
                if (!IsFocused())
                    SetFocus();
                else
                    BeginEdit();
            }
            return;
        case UIEventType::MouseEnter:
            m_hot = true;
            Invalidate();
            return;
        case UIEventType::MouseLeave:
            m_hot = false;
            Invalidate();
            return;
        default:
            CLabelUI::DoEvent(event);
    }
}

void CEditUI::PaintStatusImage(HDC hdc, const RECT& rcPaint) {
    // Disabled comes before focused, and focused before hot. A state without an image falls
    // through to the next one, and if the chosen image cannot be drawn the normal one is tried.
    const UIImage* chosen = &m_normalImage;
    if (!IsEnabled() && !m_disabledImage.IsEmpty())
        chosen = &m_disabledImage;
    else if (IsFocused() && !m_focusedImage.IsEmpty())
        chosen = &m_focusedImage;
    else if (m_hot && !m_hotImage.IsEmpty())
        chosen = &m_hotImage;
    if (!DrawImage(hdc, *chosen, rcPaint) && chosen != &m_normalImage) DrawImage(hdc, m_normalImage, rcPaint);
}

void CEditUI::PaintText(HDC hdc, const RECT& rcPaint) {
    if (m_native) return;  // the native edit shows the text
    if (!m_password) {
        CLabelUI::PaintText(hdc, rcPaint);
        return;
    }
    // For plain text the base draws m_text, so m_text holds asterisks during that call and gets
    // its real value back afterwards. Five characters show as five asterisks.
    const std::wstring hidden(m_text.size(), L'*');
    std::wstring saved;
    saved.swap(m_text);
    m_text = hidden;
    CLabelUI::PaintText(hdc, rcPaint);
    m_text.swap(saved);
}
