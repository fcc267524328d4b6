// Fixed-size UTF-16 text fields of the records: zero-terminated, never read
// or written past their end. A text that would fill a field is cut so that
// the terminating zero stays inside it.
#pragma once

#include <cstddef>
#include <string_view>

namespace corvane {

// The text of a field up to its first zero (or the whole field when a record
// from outside has none).
template <std::size_t N>
std::u16string_view TextOf(const char16_t (&field)[N]) {
    std::size_t length = 0;
    while (length < N && field[length] != u'\0') ++length;
    return std::u16string_view(field, length);
}

// Replaces the field's text, zero-filling the rest of the field.
template <std::size_t N>
void SetText(char16_t (&field)[N], std::u16string_view text) {
    static_assert(N > 0);
    const std::size_t kept = text.size() < N - 1 ? text.size() : N - 1;
    for (std::size_t i = 0; i < N; ++i) field[i] = i < kept ? text[i] : u'\0';
}

// Makes sure the field ends inside itself; used on text read from outside.
template <std::size_t N>
void TerminateText(char16_t (&field)[N]) {
    static_assert(N > 0);
    field[N - 1] = u'\0';
}

}  // namespace corvane
