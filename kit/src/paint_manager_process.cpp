// The process-wide part of the paint manager: the instance, the skin folder
// and the message loop.
#include "corvane_kit/paint_manager.h"

#include "paint_manager_shared.h"
#include "render.h"

namespace {

HINSTANCE g_instance = nullptr;
// Either empty or ending in a separator; SetResourcePath keeps it so.
std::wstring g_resourcePath;

// Null means the window has no paint manager of its own, as with a native child control.
CPaintManagerUI* ManagerOf(HWND hwnd) {
    for (CPaintManagerUI* manager : kit::LiveManagers()) {
        if (manager->GetPaintWindow() == hwnd) return manager;
    }
    return nullptr;
}

}  // namespace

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
        // A path that doesn't fit is cut and the returned length equals the buffer size, so only a
        // smaller length is a whole path. Otherwise the buffer doubles, from 260 to 520 and on.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    // The separator stays, so a file name can be appended directly.
    return slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
}

void CPaintManagerUI::SetResourcePath(std::wstring_view path) {
    g_resourcePath.assign(path);
    if (!g_resourcePath.empty() && g_resourcePath.back() != L'\\' && g_resourcePath.back() != L'/')
        g_resourcePath.push_back(L'\\');
    // The cache joins folder and file name without adding a separator, which is why one was added
    // above.
    kit::ImageCache::Instance().SetFolder(g_resourcePath);
}

void CPaintManagerUI::LetGoOfPicturePages() {
    kit::ImageCache::Instance().LetGoOfMappedPages();
}

const std::wstring& CPaintManagerUI::GetResourcePath() {
    return g_resourcePath;
}

// Destroys the cached pictures, so pointers from ImageCache::Find must not be kept across this
// call; the repaints read the files again.
void CPaintManagerUI::ReloadSkin() {
    kit::ImageCache::Instance().Clear();
    for (CPaintManagerUI* manager : kit::LiveManagers()) manager->Invalidate();
}

bool CPaintManagerUI::TranslateMessage(const MSG* msg) {
    if (!msg || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return false;
    if (ManagerOf(msg->hwnd)) return false;  // the window's own handler runs its filters
    // Climbs from a native child to its nearest managed ancestor, whose filters alone decide;
    // windows further up are not asked.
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
    // A signalled handle has already had its callback run when the wait returns, so the inner loop
    // may find no message. A failed wait ends the loop with 0.
    while (WaitForMessageOrHandle()) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
            if (TranslateMessage(&msg)) continue;
            ::TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return 0;
}

void CPaintManagerUI::PumpMessages() {
    // MessageLoop's own wait doesn't run while this pump is working, so signalled handles are
    // served here.
    RunSignalledWaits();
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The peek has removed the quit message; posting it again lets the outer loop end too,
            // with the same exit code.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (TranslateMessage(&msg)) continue;
        ::TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}
