/*
 * Adds the key steps that type a text to a macro file. The macro is read from the file, or started
 * empty when there is none, and extended in memory; the file is then replaced in a single write at
 * the end. Each refusal returns before that write, so the file keeps its old content.
 */
#include "tools/kbctl/macro_text_command.h"

#include <windows.h>

#include "model/macro_image.h"
#include "model/text_field.h"
#include "model/typed_text.h"
#include "win/atomic_file.h"
#include "storage/wide_text.h"
#include "tools/kbctl/decimal_text.h"
#include "tools/kbctl/file_bytes.h"
#include "tools/kbctl/quoted_path.h"

namespace corvane::kbctl {
namespace {

ExitCode Fail(Output& output, ExitCode code, const std::u16string& message) {
    output.Message(u"kbctl: " + message + u"\n");
    return code;
}

// Takes what follows the last slash of either kind and keeps the extension: "C:\m\hello.bin" gives
// "hello.bin". A path without a slash comes back whole.
std::u16string FileNameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return Utf16Of(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Each character as the user would name it: itself, and its code point
// for the ones a console may not show.
std::u16string NamedCharacters(const std::u16string& characters) {
    std::u16string named;
    for (const char16_t c : characters) {
        if (!named.empty()) named += u", ";
        named += u"'";
        named.push_back(c);
        named += u"' (U+";
        constexpr char16_t kHex[] = u"0123456789ABCDEF";
        // Goes from the highest four bits to the lowest, so there are always four digits: for
        // U+00E9 the shifts 12, 8, 4 and 0 give 0, 0, E and 9.
        for (int shift = 12; shift >= 0; shift -= 4) named.push_back(kHex[(c >> shift) & 0xF]);
        named += u")";
    }
    return named;
}

}  // namespace

ExitCode RunMacroText(Output& output, const std::wstring& file, const std::u16string& text,
                      LayoutGroup layout, uint32_t delayMs) {
    MacroRecord macro{};
    if (FileExists(file)) {
        auto read = ReadWholeFile(file);
        if (auto* problem = std::get_if<FileReadProblem>(&read))
            return Fail(output, ExitCodeOf(*problem),
                        QuotedPath(file) + u" " + std::u16string(FileReadProblemText(*problem)));
        const auto& bytes = std::get<std::vector<uint8_t>>(read);
        ByteReader in(bytes);
        // The size is tested first, so a file that is too short or too long is refused without
        // being decoded.
        if (bytes.size() != kMacroImageSize || !ReadMacroImage(in, macro))
            return Fail(output, kExitBadFile,
                        QuotedPath(file) + u" is not a macro file (" +
                            DecimalText(static_cast<int>(bytes.size())) + u" bytes, a macro file has " +
                            DecimalText(static_cast<int>(kMacroImageSize)) + u"); nothing was written");
    } else {
        // The name is cut to kMacroNameEditUnits UTF-16 units, extension included if it fits.
        SetText(macro.name, FileNameOf(file).substr(0, kMacroNameEditUnits));
    }

    // Not negative, because reading an image caps the step count; a full macro gives 0.
    const int room = kMacroStepCapacity - macro.stepCount;
    const TypedText typed = TypeText(text, layout, delayMs, room);
    const std::u16string layoutName(LayoutCode(layout));
    switch (typed.status) {
        case TypedTextStatus::kEmpty:
            return Fail(output, kExitUsage, u"the text is empty; nothing was written");
        case TypedTextStatus::kCharacterUntypable:
            return Fail(output, kExitUsage,
                        u"the " + layoutName + u" layout has no key for " + NamedCharacters(typed.untypable) +
                            u"; nothing was written");
        case TypedTextStatus::kTooLong:
            // The text says 333 itself and has to follow kMacroStepCapacity if that changes.
            return Fail(output, kExitMacroLimit,
                        u"macro '" + std::u16string(TextOf(macro.name)) + u"' has room for " +
                            DecimalText(static_cast<int>(typed.charactersThatFit)) + u" of the " +
                            DecimalText(static_cast<int>(text.size())) + u" characters (" +
                            DecimalText(room) + u" of its 333 steps are free); nothing was written");
        case TypedTextStatus::kTyped:
            break;
    }
    // Stays inside the array because TypeText was given the room and a longer text has already
    // left as kTooLong. With 10 steps present, 4 new ones go to places 10 to 13 and stepCount ends
    // at 14.
    for (const MacroStep& step : typed.steps) macro.steps[macro.stepCount++] = step;
    if (!WriteFileAtomically(file, MacroImageBytes(macro)))
        return Fail(output, kExitWriteFailed, QuotedPath(file) + u" cannot be written; it is left as it was");
    output.Result(u"macro '" + std::u16string(TextOf(macro.name)) + u"': " +
                  DecimalText(static_cast<int>(typed.steps.size())) + u" steps added for the " + layoutName +
                  u" layout, " + DecimalText(macro.stepCount) + u" in all\n");
    return kExitOk;
}

}  // namespace corvane::kbctl
