/*
 * Chooses a keyboard profile for a running program and edits the rules behind that choice. A rule
 * names a program either by bare file name or by path, told apart by IsPathRule. Adding, finding,
 * removing and matching go through SameProgram, so they agree on what counts as the same program.
 * ProfileForProgram reads the list and falls back to the default profile, which may be empty.
 */
#include "model/auto_profile_rules.h"

#include <algorithm>

#include "model/profile_record.h"

namespace corvane {
namespace {

// The lower-case form of a unit, for the letters of the program's seven
// languages (Latin with its accented letters, Greek, Cyrillic and the
// full-width Latin of East Asian file names); every other unit is its own.
char16_t FoldUnit(char16_t c) {
    // Both separators fold to one, so C:/a and c:\a compare equal.
    if (c == u'/') return u'\\';
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return static_cast<char16_t>(c + 0x20);
    // Latin Extended-A keeps each capital just before its small letter.
    const bool capitalOnEven = (c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177);
    // Here the parity is reversed: 0x0139 folds to 0x013A, whereas 0x0100 folds to 0x0101. 0x0138
    // and 0x0149 lie between the ranges and stay as they are.
    const bool capitalOnOdd = (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
    if ((capitalOnEven && c % 2 == 0) || (capitalOnOdd && c % 2 == 1)) return static_cast<char16_t>(c + 1);
    if (c == 0x0178) return 0x00FF;
    if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return static_cast<char16_t>(c + 0x20);
    if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 0x50);
    if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 0x20);
    if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 0x20);
    return c;
}

std::u16string_view FileNameOf(std::u16string_view path) {
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

bool Matches(const AutoProfileRule& rule, std::u16string_view imagePath, bool byPath) {
    if (IsPathRule(rule.program) != byPath) return false;
    return SameProgram(rule.program, byPath ? imagePath : FileNameOf(imagePath));
}

}  // namespace

bool IsPathRule(std::u16string_view program) {
    return program.find_first_of(u"\\/:") != std::u16string_view::npos;
}

bool IsUsableProgramName(std::u16string_view program) {
    if (program.empty() || program.size() > kLongestAutoProfileProgram) return false;
    const bool path = IsPathRule(program);
    for (char16_t c : program) {
        if (c < 0x20 || c == 0x7F) return false;
        if (std::u16string_view(u"*?\"<>|").find(c) != std::u16string_view::npos) return false;
        if (!path && std::u16string_view(u"\\/:").find(c) != std::u16string_view::npos) return false;
    }
    // Refuses a path that ends in a separator, such as C:\tools\, since it names no file.
    return !FileNameOf(program).empty();
}

bool SameProgram(std::u16string_view a, std::u16string_view b) {
    // Texts of different length never match, as FoldUnit maps one unit to exactly one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return FoldUnit(x) == FoldUnit(y); });
}

// The pointer leads into rules and may dangle once SetRule or RemoveRule changes the list; null
// means no rule.
const AutoProfileRule* FindRule(const AutoProfileRules& rules, std::u16string_view program) {
    for (const AutoProfileRule& rule : rules.rules) {
        if (SameProgram(rule.program, program)) return &rule;
    }
    return nullptr;
}

bool SetRule(AutoProfileRules& rules, std::u16string_view program, uint8_t profile) {
    if (!IsUsableProgramName(program) || !IsKeyboardProfile(profile)) return false;
    for (AutoProfileRule& rule : rules.rules) {
        if (SameProgram(rule.program, program)) {
            // Replacing in place keeps the rule's position and works on a full list too; the new
            // spelling is stored.
            rule = AutoProfileRule{std::u16string(program), profile};
            return true;
        }
    }
    if (rules.rules.size() >= kMostAutoProfileRules) return false;
    rules.rules.push_back(AutoProfileRule{std::u16string(program), profile});
    return true;
}

bool RemoveRule(AutoProfileRules& rules, std::u16string_view program) {
    const auto gone =
        std::remove_if(rules.rules.begin(), rules.rules.end(),
                       [&](const AutoProfileRule& rule) { return SameProgram(rule.program, program); });
    // Must be worked out before the erase, which invalidates gone.
    const bool removed = gone != rules.rules.end();
    rules.rules.erase(gone, rules.rules.end());
    return removed;
}

std::optional<uint8_t> ProfileForProgram(const AutoProfileRules& rules, std::u16string_view imagePath) {
    // Path rules win over name rules wherever they stand in the list; within a pass the first
    // match counts. With game.exe for profile 1 and C:\Games\game.exe for profile 2,
    // c:/games/GAME.EXE gets 2 and D:\game.exe gets 1.
    for (bool byPath : {true, false}) {
        for (const AutoProfileRule& rule : rules.rules) {
            if (Matches(rule, imagePath, byPath)) return rule.profile;
        }
    }
    return rules.defaultProfile;
}

bool NeedsWatching(const AutoProfileRules& rules) {
    // With neither a rule nor a default, ProfileForProgram has no profile to give, so watching
    // would change nothing.
    return rules.switching && (!rules.rules.empty() || rules.defaultProfile.has_value());
}

}  // namespace corvane
