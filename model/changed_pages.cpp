#include "model/changed_pages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace corvane {
namespace {

// The memory page of Windows and of the hosts the model is built for.
constexpr std::size_t kPageBytes = 4096;

}  // namespace

void CopyChangedPages(std::span<std::byte> to, std::span<const std::byte> from) {
    const std::size_t size = std::min(to.size(), from.size());
    std::size_t at = 0;
    while (at < size) {
        // Up to the next page boundary of the destination.
        const auto address = reinterpret_cast<std::uintptr_t>(to.data() + at);
        const std::size_t length = std::min(kPageBytes - address % kPageBytes, size - at);
        if (std::memcmp(to.data() + at, from.data() + at, length) != 0)
            std::memcpy(to.data() + at, from.data() + at, length);
        at += length;
    }
}

}  // namespace corvane
