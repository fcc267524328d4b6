#include "ui/texts/filled_text.h"

#include <vector>

namespace corvane {

std::wstring FillIn(std::wstring_view text, std::initializer_list<std::wstring_view> values) {
    const std::vector<std::wstring_view> given(values);
    std::wstring filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool field = text[i] == L'{' && i + 2 < text.size() && text[i + 2] == L'}' &&
                           text[i + 1] >= L'1' && text[i + 1] <= L'9';
        const std::size_t index = field ? static_cast<std::size_t>(text[i + 1] - L'1') : 0;
        if (field && index < given.size()) {
            filled += given[index];
            i += 2;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

}  // namespace corvane
