#include "storage/macro_file_contents.h"

#include <algorithm>
#include <array>

#include "bytes/byte_io.h"
#include "model/text_field.h"
#include "storage/file_name_rules.h"

namespace corvane {
namespace {

constexpr std::size_t kNameUnitsKept = kMacroNameUnits - 1;

// The record a file holds: its bytes, followed by zeros up to a whole image.
MacroRecord MacroOfFileBytes(std::span<const uint8_t> bytes) {
    std::array<uint8_t, kMacroImageSize> image{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
    ByteReader reader(image);
    MacroRecord macro{};
    ReadMacroImage(reader, macro);
    return macro;
}

}  // namespace

std::u16string UniqueMacroName(std::u16string name, const MacroNameList& names) {
    const int count = names.Count();
    for (int item = 0; item < count; ++item) {
        if (names.Text(item) != name) continue;
        // With "a" and "*a" listed in that order, a new "a" becomes "*a" and then "**a".
        name.insert(name.begin(), u'*');
        if (name.size() > kNameUnitsKept) name.resize(kNameUnitsKept);
    }
    return name;
}

MacroFileRead AddMacroFromFileBytes(std::span<const uint8_t> bytes, MacroNameList& names,
                                    MacroSet& workingSet) {
    if (bytes.empty()) return MacroFileRead::kEmpty;
    const int slot = names.Count();
    if (slot < 0 || slot >= kMacrosPerSet) return MacroFileRead::kSetFull;
    MacroRecord macro = MacroOfFileBytes(bytes);
    // The name is checked as the file holds it, before UniqueMacroName, because IsSafeFileName
    // refuses the asterisk that a duplicate gets.
    if (!IsSafeFileName(TextOf(macro.name))) return MacroFileRead::kUnsavableName;
    const std::u16string name = UniqueMacroName(std::u16string(TextOf(macro.name)), names);
    // The record takes the changed name too, so that it agrees with the list.
    SetText(macro.name, name);
    names.Add(name);
    workingSet[slot] = macro;
    return MacroFileRead::kAdded;
}

}  // namespace corvane
