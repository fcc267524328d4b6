#include "ui/link/kept_work_notice.h"

#include <string_view>
#include <vector>

#include "model/text_field.h"
#include "storage/wide_text.h"
#include "ui/texts/kept_work_texts.h"

namespace corvane {
namespace {

std::wstring Trimmed(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return std::wstring();
    const std::size_t last = text.find_last_not_of(u' ');
    return WideOf(std::u16string(text.substr(first, last - first + 1)));
}

std::wstring KeyNames(const std::vector<int>& slots, const KeyTable& keys) {
    std::wstring names;
    for (int slot : slots) {
        if (!names.empty()) names += L", ";
        names += Trimmed(TextOf(keys[slot].name));
    }
    return names;
}

std::wstring MacroNames(const std::vector<std::u16string>& macros) {
    std::wstring names;
    for (const std::u16string& macro : macros) {
        if (!names.empty()) names += L", ";
        names += L"\"" + WideOf(macro) + L"\"";
    }
    return names;
}

void AddParagraph(std::wstring& text, const std::wstring& paragraph) {
    if (!text.empty()) text += L"\r\n\r\n";
    text += paragraph;
}

}  // namespace

std::wstring KeptWorkNoticeText(const std::array<KeptProfileNotes, kKeyboardProfileCount>& notes,
                                const KeyTable& keys, uint8_t language) {
    std::wstring text;
    for (int p = 0; p < kKeyboardProfileCount; ++p) {
        const KeptProfileNotes& found = notes[p];
        const std::wstring number = std::to_wstring(p + 1);
        const std::wstring file = L"profile" + number + L".oxp";
        if (!found.launchKeysWithoutProgram.empty()) {
            const KeptWorkText which =
                found.profileFileMissing ? KeptWorkText::kLaunchFileMissing : KeptWorkText::kLaunchNotInFile;
            AddParagraph(text, FillIn(KeptWorkTextOf(which, language),
                                      {number, KeyNames(found.launchKeysWithoutProgram, keys), file}));
        }
        if (!found.macrosChangedOnKeyboard.empty())
            AddParagraph(text, FillIn(KeptWorkTextOf(KeptWorkText::kMacroChangedOnKeyboard, language),
                                      {number, MacroNames(found.macrosChangedOnKeyboard)}));
        if (!found.macroKeysPastLimit.empty())
            AddParagraph(text, FillIn(KeptWorkTextOf(KeptWorkText::kMacroKeysPastLimit, language),
                                      {number, KeyNames(found.macroKeysPastLimit, keys)}));
        if (!found.macrosLeftOut.empty())
            AddParagraph(text, FillIn(KeptWorkTextOf(KeptWorkText::kMacrosLeftOut, language),
                                      {number, MacroNames(found.macrosLeftOut)}));
    }
    return text;
}

}  // namespace corvane
