// Owners of Win32 objects: each frees its object exactly once, when the
// owner goes or is given another one, so every exit path gives it back.
// Header-only and free of the rest of the project, so the window kit, the
// device library and the emulator use the same owners as the program.
#pragma once

#include <windows.h>
#include <setupapi.h>

#include <utility>

namespace win {

// An owned object of type Traits::Type; Traits::kEmpty is the value that
// owns nothing and Traits::Free gives a non-empty one back.
template <typename Traits>
class Owner {
  public:
    using Type = typename Traits::Type;

    Owner() = default;
    explicit Owner(Type object) : object_(Normalised(object)) {}
    Owner(Owner&& other) noexcept : object_(other.Release()) {}
    Owner& operator=(Owner&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    ~Owner() { Reset(); }

    Type get() const { return object_; }
    explicit operator bool() const { return object_ != Traits::kEmpty; }

    // Frees the object owned so far and takes object.
    void Reset(Type object = Traits::kEmpty) {
        if (object_ != Traits::kEmpty) Traits::Free(object_);
        object_ = Normalised(object);
    }
    // Gives the object up without freeing it (the caller or the system owns it now).
    Type Release() { return std::exchange(object_, Traits::kEmpty); }

  private:
    static Type Normalised(Type object) { return Traits::IsEmpty(object) ? Traits::kEmpty : object; }

    Type object_ = Traits::kEmpty;
};

// A handle of the kernel or of the setup API: both null and
// INVALID_HANDLE_VALUE (what CreateFile and SetupDiGetClassDevs return on
// failure) own nothing.
template <typename Object, BOOL(WINAPI* FreeFunction)(Object)>
struct HandleTraits {
    using Type = Object;
    static constexpr Type kEmpty = nullptr;
    static bool IsEmpty(Type handle) { return handle == nullptr || handle == INVALID_HANDLE_VALUE; }
    static void Free(Type handle) { FreeFunction(handle); }
};
// A kernel object: event, thread, process, mutex, pipe, device.
using Handle = Owner<HandleTraits<HANDLE, CloseHandle>>;
// A device information set (the HID interfaces present, for one).
using DeviceInfoList = Owner<HandleTraits<HDEVINFO, SetupDiDestroyDeviceInfoList>>;
// A search of a folder begun with FindFirstFile.
using FindHandle = Owner<HandleTraits<HANDLE, FindClose>>;
// A watch of a folder begun with FindFirstChangeNotification.
using ChangeNotification = Owner<HandleTraits<HANDLE, FindCloseChangeNotification>>;

// Takes over the two handles CreateProcess opened: the first thread's is
// closed at once (nothing here waits on a thread of another process), the
// process's goes to the owner returned.
inline Handle ProcessOf(const PROCESS_INFORMATION& info) {
    const Handle thread(info.hThread);
    return Handle(info.hProcess);
}

// A file being written must learn whether closing it lost data, so its owner
// can be closed early and tell.
class File {
  public:
    File() = default;
    explicit File(HANDLE handle) : handle_(handle) {}

    HANDLE get() const { return handle_.get(); }
    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Closes now; false when closing reported an error.
    bool Close() {
        if (!handle_) return true;
        return CloseHandle(handle_.Release()) != 0;
    }

  private:
    Handle handle_;
};

template <typename Object>
struct GdiObjectTraits {
    using Type = Object;
    static constexpr Type kEmpty = nullptr;
    static bool IsEmpty(Type object) { return object == nullptr; }
    static void Free(Type object) { DeleteObject(object); }
};
// A font, brush, pen, bitmap or region.
template <typename Object>
using GdiObject = Owner<GdiObjectTraits<Object>>;
using Bitmap = GdiObject<HBITMAP>;
using Region = GdiObject<HRGN>;
using Font = GdiObject<HFONT>;
using Brush = GdiObject<HBRUSH>;

template <typename Object, BOOL(WINAPI* FreeFunction)(Object)>
struct FreedByTraits {
    using Type = Object;
    static constexpr Type kEmpty = nullptr;
    static bool IsEmpty(Type object) { return object == nullptr; }
    static void Free(Type object) { FreeFunction(object); }
};
using Icon = Owner<FreedByTraits<HICON, DestroyIcon>>;
using Menu = Owner<FreedByTraits<HMENU, DestroyMenu>>;
using Module = Owner<FreedByTraits<HMODULE, FreeLibrary>>;
// A view of a file mapping, unmapped with its owner.
using MappedView = Owner<FreedByTraits<LPCVOID, UnmapViewOfFile>>;
// A window-event hook set with SetWinEventHook.
using WinEventHook = Owner<FreedByTraits<HWINEVENTHOOK, UnhookWinEvent>>;

// A memory device context, deleted with its owner.
using MemoryDc = Owner<FreedByTraits<HDC, DeleteDC>>;
inline MemoryDc CompatibleDc(HDC compatibleWith) {
    return MemoryDc(CreateCompatibleDC(compatibleWith));
}

// The client (or, with hwnd null, the screen's) device context of a window,
// released with its owner.
class WindowDc {
  public:
    explicit WindowDc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_ != nullptr) ReleaseDC(hwnd_, dc_);
    }
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

  private:
    HWND hwnd_;
    HDC dc_;
};

// Selects an object into a device context for a scope and puts the previous
// one back at its end.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object)
        : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (previous_ != nullptr) SelectObject(dc_, previous_);
    }

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace win
