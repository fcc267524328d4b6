/*
 * Keeps one NOTIFYICONDATAW record and sends it to the shell to add, change or delete the icon.
 * Attach fills in the window and id by which the shell knows the icon, so it must come first. Add,
 * SetTooltip and ShowPulledOutBalloon then set uFlags to name the fields the shell should read;
 * the other fields keep earlier values.
 */
#include "ui/tray/tray_icon.h"

#include <cwchar>

namespace corvane {

namespace {

constexpr const wchar_t* kBalloonTooltip = L"Orvex Corvane KeyBoard";
constexpr const wchar_t* kBalloonText = L" Keyboard have been pulled out ! ";
constexpr const wchar_t* kBalloonTitle = L" Corvane Keyboard Information ";
constexpr UINT kBalloonTimeout = 2000;

class Win32NotifyAreaShell final : public NotifyAreaShell {
  public:
    bool NotifyIcon(DWORD message, const NOTIFYICONDATAW& record) override {
        // Shell_NotifyIconW takes a pointer to a non-const record, so it gets a copy.
        NOTIFYICONDATAW copy = record;
        return Shell_NotifyIconW(message, &copy) != FALSE;
    }
};

// Copies text into a fixed field, cut to fit and always terminated.
template <std::size_t N>
void CopyText(wchar_t (&field)[N], const wchar_t* text) {
    // wcsncpy adds no terminator when the text fills the count: of 200 characters for the 128 of
    // szTip, 127 are copied and the last place is set to zero below.
    std::wcsncpy(field, text, N - 1);
    field[N - 1] = L'\0';
}

}  // namespace

NotifyAreaShell& SystemNotifyArea() {
    static Win32NotifyAreaShell shell;
    return shell;
}

void TrayIcon::Attach(HWND window, HINSTANCE iconModule) {
    iconModule_ = iconModule;
    record_.cbSize = sizeof(record_);
    record_.hWnd = window;
    record_.uID = kTrayIconId;
    record_.uCallbackMessage = kTrayMessageId;
}

void TrayIcon::ReloadIconImage() {
    icon_ = win::Icon(static_cast<HICON>(
        LoadImageW(iconModule_, MAKEINTRESOURCEW(kTrayIconResource), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR)));
    // The previous image is released by now, so the record must take the new handle.
    record_.hIcon = icon_.get();
}

bool TrayIcon::Add(const wchar_t* tooltip) {
    record_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    ReloadIconImage();
    CopyText(record_.szTip, tooltip);
    return shell_.NotifyIcon(NIM_ADD, record_);
}

bool TrayIcon::SetTooltip(const wchar_t* tooltip) {
    // Leaves the icon image and the callback message as they are.
    record_.uFlags = NIF_TIP;
    CopyText(record_.szTip, tooltip);
    return shell_.NotifyIcon(NIM_MODIFY, record_);
}

bool TrayIcon::ShowPulledOutBalloon() {
    record_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO;
    ReloadIconImage();
    CopyText(record_.szTip, kBalloonTooltip);
    CopyText(record_.szInfo, kBalloonText);
    CopyText(record_.szInfoTitle, kBalloonTitle);
    record_.uTimeout = kBalloonTimeout;
    record_.dwInfoFlags = NIIF_NONE | NIIF_NOSOUND;
    return shell_.NotifyIcon(NIM_MODIFY, record_);
}

void TrayIcon::Remove() {
    icon_.Reset();
    record_.hIcon = nullptr;
    shell_.NotifyIcon(NIM_DELETE, record_);
}

}  // namespace corvane
