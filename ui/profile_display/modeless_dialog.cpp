/*
 * Ties a C++ object to a dialog window. The object's address goes through CreateDialogParamW to
 * WM_INITDIALOG, is kept in the window's user data and is looked up there for later messages.
 * hwnd_ is set before OnInitDialog runs and cleared at WM_NCDESTROY, so it also tells whether a
 * window exists.
 */
#include "ui/profile_display/modeless_dialog.h"

namespace corvane {

ModelessDialog::~ModelessDialog() {
    if (hwnd_ != nullptr) {
        // Unlinked first: DestroyWindow sends messages at once, and the derived object that
        // implements OnMessage is already gone here.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

bool ModelessDialog::Create(HINSTANCE module, WORD templateId, HWND parent) {
    if (hwnd_ != nullptr) return false;
    return CreateDialogParamW(module, MAKEINTRESOURCEW(templateId), parent, &ModelessDialog::DialogProc,
                              reinterpret_cast<LPARAM>(this)) != nullptr;
}

INT_PTR CALLBACK ModelessDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<ModelessDialog*>(lParam);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, lParam);
        return self->OnInitDialog();
    }
    auto* self = reinterpret_cast<ModelessDialog*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Messages such as WM_SETFONT arrive before WM_INITDIALOG has stored the object.
    if (self == nullptr) return FALSE;
    if (message == WM_NCDESTROY) self->hwnd_ = nullptr;
    LRESULT result = 0;
    if (!self->OnMessage(message, wParam, lParam, result)) return FALSE;
    // The dialog manager returns a handled message's result from here.
    SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

}  // namespace corvane
