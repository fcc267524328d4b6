// The configuration records are large and mostly zeros, and the process-wide
// instance lives in zero pages that cost no memory until something writes
// to them. A plain assignment writes every byte, zeros over zeros too, and
// makes every page of the destination private memory; this copy writes
// only the pages whose bytes differ, so an empty record stays free.
#pragma once

#include <cstddef>
#include <span>
#include <type_traits>

namespace corvane {

// Copies from into to (same size), page by page of to's memory, leaving
// alone the pages that hold the same bytes already.
void CopyChangedPages(std::span<std::byte> to, std::span<const std::byte> from);

template <typename Record>
void CopyChangedPages(Record& to, const Record& from) {
    static_assert(std::is_trivially_copyable_v<Record>, "plain bytes, copied as bytes");
    CopyChangedPages(std::as_writable_bytes(std::span(&to, 1)), std::as_bytes(std::span(&from, 1)));
}

}  // namespace corvane
