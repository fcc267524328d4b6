#include "model/typed_text.h"

#include <optional>
#include <span>

#include "model/key_table.h"
#include "model/macro_editing.h"

namespace corvane {
namespace {

// One character of a layout: the USB HID usage of the key that types it and
// the modifiers held around it.
struct TypedKey {
    char16_t character;
    uint8_t usage;
    uint8_t modifiers;
};

constexpr uint8_t kNone = 0;
constexpr uint8_t kShift = kTypedShift;
constexpr uint8_t kAltGr = kTypedAltGr;

constexpr uint8_t kUsageA = 0x04;
constexpr uint8_t kUsage1 = 0x1E;
constexpr uint8_t kUsage0 = 0x27;
constexpr uint8_t kUsageEnter = 0x28;
constexpr uint8_t kUsageTab = 0x2B;
constexpr uint8_t kUsageSpace = 0x2C;

// Keys every layout shares: space, Enter and Tab.
constexpr TypedKey kCommonKeys[] = {
    {u' ', kUsageSpace, kNone},
    {u'\n', kUsageEnter, kNone},
    {u'\t', kUsageTab, kNone},
};

// The punctuation of each layout. Letters and digits follow from their usage
// ranges (below); dead keys (German ^ ´ `) type nothing on their own and are
// left out, so a text with them is refused rather than typed wrong.
constexpr TypedKey kUsPunctuation[] = {
    {u'!', 0x1E, kShift}, {u'@', 0x1F, kShift}, {u'#', 0x20, kShift}, {u'$', 0x21, kShift},
    {u'%', 0x22, kShift}, {u'^', 0x23, kShift}, {u'&', 0x24, kShift}, {u'*', 0x25, kShift},
    {u'(', 0x26, kShift}, {u')', 0x27, kShift}, {u'-', 0x2D, kNone},  {u'_', 0x2D, kShift},
    {u'=', 0x2E, kNone},  {u'+', 0x2E, kShift}, {u'[', 0x2F, kNone},  {u'{', 0x2F, kShift},
    {u']', 0x30, kNone},  {u'}', 0x30, kShift}, {u'\\', 0x31, kNone}, {u'|', 0x31, kShift},
    {u';', 0x33, kNone},  {u':', 0x33, kShift}, {u'\'', 0x34, kNone}, {u'"', 0x34, kShift},
    {u'`', 0x35, kNone},  {u'~', 0x35, kShift}, {u',', 0x36, kNone},  {u'<', 0x36, kShift},
    {u'.', 0x37, kNone},  {u'>', 0x37, kShift}, {u'/', 0x38, kNone},  {u'?', 0x38, kShift},
};

constexpr TypedKey kGermanPunctuation[] = {
    {u'!', 0x1E, kShift}, {u'"', 0x1F, kShift}, {u'§', 0x20, kShift},  {u'$', 0x21, kShift},
    {u'%', 0x22, kShift}, {u'&', 0x23, kShift}, {u'/', 0x24, kShift},  {u'(', 0x25, kShift},
    {u')', 0x26, kShift}, {u'=', 0x27, kShift}, {u'²', 0x1F, kAltGr},  {u'³', 0x20, kAltGr},
    {u'{', 0x24, kAltGr}, {u'[', 0x25, kAltGr}, {u']', 0x26, kAltGr},  {u'}', 0x27, kAltGr},
    {u'ß', 0x2D, kNone},  {u'?', 0x2D, kShift}, {u'\\', 0x2D, kAltGr}, {u'°', 0x35, kShift},
    {u'ü', 0x2F, kNone},  {u'Ü', 0x2F, kShift}, {u'+', 0x30, kNone},   {u'*', 0x30, kShift},
    {u'~', 0x30, kAltGr}, {u'ö', 0x33, kNone},  {u'Ö', 0x33, kShift},  {u'ä', 0x34, kNone},
    {u'Ä', 0x34, kShift}, {u'#', 0x32, kNone},  {u'\'', 0x32, kShift}, {u',', 0x36, kNone},
    {u';', 0x36, kShift}, {u'.', 0x37, kNone},  {u':', 0x37, kShift},  {u'-', 0x38, kNone},
    {u'_', 0x38, kShift}, {u'<', 0x64, kNone},  {u'>', 0x64, kShift},  {u'|', 0x64, kAltGr},
    {u'@', 0x14, kAltGr}, {u'€', 0x08, kAltGr}, {u'µ', 0x10, kAltGr},
};

// The Japanese (JIS) layout: the yen key types the backslash the host shows
// as a yen sign, the key beside right Shift types it too and, with Shift, _.
constexpr TypedKey kJapanesePunctuation[] = {
    {u'!', 0x1E, kShift}, {u'"', 0x1F, kShift}, {u'#', 0x20, kShift},  {u'$', 0x21, kShift},
    {u'%', 0x22, kShift}, {u'&', 0x23, kShift}, {u'\'', 0x24, kShift}, {u'(', 0x25, kShift},
    {u')', 0x26, kShift}, {u'-', 0x2D, kNone},  {u'=', 0x2D, kShift},  {u'^', 0x2E, kNone},
    {u'~', 0x2E, kShift}, {u'\\', 0x89, kNone}, {u'|', 0x89, kShift},  {u'@', 0x2F, kNone},
    {u'`', 0x2F, kShift}, {u'[', 0x30, kNone},  {u'{', 0x30, kShift},  {u';', 0x33, kNone},
    {u'+', 0x33, kShift}, {u':', 0x34, kNone},  {u'*', 0x34, kShift},  {u']', 0x32, kNone},
    {u'}', 0x32, kShift}, {u',', 0x36, kNone},  {u'<', 0x36, kShift},  {u'.', 0x37, kNone},
    {u'>', 0x37, kShift}, {u'/', 0x38, kNone},  {u'?', 0x38, kShift},  {u'\\', 0x87, kNone},
    {u'_', 0x87, kShift},
};

std::span<const TypedKey> PunctuationOf(LayoutGroup layout) {
    switch (layout) {
        case kLayoutGerman:
            return kGermanPunctuation;
        case kLayoutJapanese:
            return kJapanesePunctuation;
        case kLayoutUs:
            break;
    }
    return kUsPunctuation;
}

// The usage of a letter's key: QWERTZ swaps the keys of Y and Z.
uint8_t LetterUsage(char16_t lower, LayoutGroup layout) {
    if (layout == kLayoutGerman && lower == u'y') return 0x1D;
    if (layout == kLayoutGerman && lower == u'z') return 0x1C;
    return static_cast<uint8_t>(kUsageA + (lower - u'a'));
}

std::optional<TypedKey> KeyOfCharacter(char16_t c, LayoutGroup layout) {
    if (c >= u'a' && c <= u'z') return TypedKey{c, LetterUsage(c, layout), kNone};
    if (c >= u'A' && c <= u'Z')
        return TypedKey{c, LetterUsage(static_cast<char16_t>(c - u'A' + u'a'), layout), kShift};
    if (c == u'0') return TypedKey{c, kUsage0, kNone};
    if (c >= u'1' && c <= u'9') return TypedKey{c, static_cast<uint8_t>(kUsage1 + (c - u'1')), kNone};
    for (const TypedKey& key : kCommonKeys)
        if (key.character == c) return key;
    for (const TypedKey& key : PunctuationOf(layout))
        if (key.character == c) return key;
    return std::nullopt;
}

std::optional<char16_t> CharacterOfKey(uint8_t usage, uint8_t modifiers, LayoutGroup layout) {
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        if (LetterUsage(c, layout) != usage) continue;
        if (modifiers == kNone) return c;
        if (modifiers == kShift) return static_cast<char16_t>(c - u'a' + u'A');
    }
    if (modifiers == kNone && usage == kUsage0) return u'0';
    if (modifiers == kNone && usage >= kUsage1 && usage < kUsage0)
        return static_cast<char16_t>(u'1' + (usage - kUsage1));
    for (const TypedKey& key : kCommonKeys)
        if (key.usage == usage && key.modifiers == modifiers) return key.character;
    for (const TypedKey& key : PunctuationOf(layout))
        if (key.usage == usage && key.modifiers == modifiers) return key.character;
    return std::nullopt;
}

// The keys sit where the shipped key table puts them: a slot is a position.
const SlotsOfCodes& SlotsOfUsages() {
    static const SlotsOfCodes slots = SlotsOfUsageCodes(ShippedKeyTable());
    return slots;
}

int StepsOfCharacter(const TypedKey& key) {
    int steps = 2;
    if ((key.modifiers & kShift) != 0) steps += 2;
    if ((key.modifiers & kAltGr) != 0) steps += 2;
    return steps;
}

void AppendCharacter(std::vector<MacroStep>& steps, const TypedKey& key) {
    const uint8_t slot = SlotsOfUsages()[key.usage];
    const bool shift = (key.modifiers & kShift) != 0;
    const bool altGr = (key.modifiers & kAltGr) != 0;
    if (shift) steps.push_back(KeyMacroStep(kShiftSlot, kKeyDown));
    if (altGr) steps.push_back(KeyMacroStep(kAltGrSlot, kKeyDown));
    steps.push_back(KeyMacroStep(slot, kKeyDown));
    steps.push_back(KeyMacroStep(slot, kKeyUp));
    if (altGr) steps.push_back(KeyMacroStep(kAltGrSlot, kKeyUp));
    if (shift) steps.push_back(KeyMacroStep(kShiftSlot, kKeyUp));
}

// A line break from a Windows edit (CR LF) is one Enter, as a lone CR is.
std::u16string WithPlainLineBreaks(std::u16string_view text) {
    std::u16string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            plain.push_back(u'\n');
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            plain.push_back(text[i]);
        }
    }
    return plain;
}

}  // namespace

TypedText TypeText(std::u16string_view typed, LayoutGroup layout, uint32_t delayMs, int room) {
    TypedText result;
    const std::u16string text = WithPlainLineBreaks(typed);
    if (text.empty()) return result;
    std::vector<TypedKey> keys;
    for (const char16_t c : text) {
        const std::optional<TypedKey> key = KeyOfCharacter(c, layout);
        // A key the keyboard has no position for cannot be typed either.
        if (key && SlotsOfUsages()[key->usage] != kNoSlot) {
            keys.push_back(*key);
        } else if (result.untypable.find(c) == std::u16string::npos) {
            result.untypable.push_back(c);
        }
    }
    if (!result.untypable.empty()) {
        result.status = TypedTextStatus::kCharacterUntypable;
        return result;
    }

    int needed = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int delay = i > 0 && delayMs > 0 ? 1 : 0;
        if (needed + delay + StepsOfCharacter(keys[i]) > room) {
            result.status = TypedTextStatus::kTooLong;
            result.charactersThatFit = i;
            return result;
        }
        needed += delay + StepsOfCharacter(keys[i]);
    }

    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0 && delayMs > 0) result.steps.push_back(DelayMacroStep(delayMs));
        AppendCharacter(result.steps, keys[i]);
    }
    const TypedBack back = TextTypedBy(result.steps, layout);
    if (!back.ok || back.text != text) {
        // The tables disagree with themselves: nothing is typed wrong.
        result.steps.clear();
        result.status = TypedTextStatus::kCharacterUntypable;
        for (const char16_t c : text)
            if (result.untypable.find(c) == std::u16string::npos) result.untypable.push_back(c);
        return result;
    }
    result.status = TypedTextStatus::kTyped;
    return result;
}

TypedBack TextTypedBy(const std::vector<MacroStep>& steps, LayoutGroup layout) {
    const KeyTable keys = ShippedKeyTable();
    TypedBack back;
    uint8_t held = kNone;
    for (const MacroStep& step : steps) {
        if (step.kind == kStepDelay) continue;
        if (step.kind != kStepKey || step.value >= static_cast<uint32_t>(kSlotCount)) return back;
        const bool down = step.direction == kKeyDown;
        if (step.value == kShiftSlot || step.value == kAltGrSlot) {
            const uint8_t modifier = step.value == kShiftSlot ? kShift : kAltGr;
            held = down ? static_cast<uint8_t>(held | modifier) : static_cast<uint8_t>(held & ~modifier);
            continue;
        }
        if (!down) continue;
        const uint16_t usage = keys[step.value].usage;
        const std::optional<char16_t> c =
            usage <= 0xFF ? CharacterOfKey(static_cast<uint8_t>(usage), held, layout) : std::nullopt;
        if (!c) return back;
        back.text.push_back(*c);
    }
    back.ok = true;
    return back;
}

std::u16string_view LayoutCode(LayoutGroup layout) {
    switch (layout) {
        case kLayoutGerman:
            return u"de";
        case kLayoutJapanese:
            return u"jp";
        case kLayoutUs:
            break;
    }
    return u"us";
}

bool LayoutOfCode(std::u16string_view code, LayoutGroup& layout) {
    for (const LayoutGroup group : {kLayoutUs, kLayoutGerman, kLayoutJapanese}) {
        if (code == LayoutCode(group)) {
            layout = group;
            return true;
        }
    }
    return false;
}

}  // namespace corvane
