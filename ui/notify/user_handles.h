// Ownership of window-manager objects (icons, menus): freed exactly once,
// when the owner goes.
#pragma once

#include <windows.h>

#include <utility>

namespace corvane {

// Owns one handle and frees it with the function named in the type. Moving leaves the source null,
// so a handle has one owner at a time.
template <typename Handle, BOOL(WINAPI* Free)(Handle)>
class UniqueUserHandle {
  public:
    UniqueUserHandle() = default;
    explicit UniqueUserHandle(Handle handle) : handle_(handle) {}
    UniqueUserHandle(UniqueUserHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    UniqueUserHandle& operator=(UniqueUserHandle&& other) noexcept {
        // Without this check, moving an owner onto itself would free its handle and leave it
        // empty.
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    UniqueUserHandle(const UniqueUserHandle&) = delete;
    UniqueUserHandle& operator=(const UniqueUserHandle&) = delete;
    ~UniqueUserHandle() { Reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void Reset() {
        if (handle_ != nullptr) Free(handle_);
        // Nulled after freeing, so a second Reset or the destructor finds nothing left to free.
        handle_ = nullptr;
    }

  private:
    Handle handle_ = nullptr;
};

using IconHandle = UniqueUserHandle<HICON, DestroyIcon>;
using MenuHandle = UniqueUserHandle<HMENU, DestroyMenu>;

}  // namespace corvane
