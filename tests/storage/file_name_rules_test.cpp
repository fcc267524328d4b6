/*
 * Each row runs one name through IsPlainFileName and IsSafeFileName and pins both answers, so the
 * table shows where the two rules part. Plain turns down the empty name, the dot names and names
 * with a slash, backslash or colon, which could lead out of a folder. Safe turns down those and
 * also wildcards, control characters, trailing dots or blanks and device names. No row is safe
 * without being plain.
 */
#include "storage/file_name_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

struct NameCase {
    std::u16string name;
    bool plain;
    bool safe;
};

TEST(FileNameRules, WhichNamesMayBecomeFileNames) {
    const NameCase cases[] = {
        {u"A", true, true},
        {u"macro01", true, true},
        {u"連發", true, true},
        {u"Макрос 1", true, true},
        {u"a.b", true, true},
        {u"CONSOLE", true, true},  // only the device names themselves
        {u"COM10", true, true},
        {u"", false, false},
        {u".", false, false},
        {u"..", false, false},
        {u"..\\evil", false, false},
        {u"a\\b", false, false},
        {u"a/b", false, false},
        {u"C:x", false, false},
        {u"a:stream", false, false},
        {u"*A", true, false},  // what the duplicate rule makes of a name
        {u"a?", true, false},
        {u"a<b", true, false},
        {u"a>b", true, false},
        {u"a|b", true, false},
        {u"a\"b", true, false},
        {u"tab\there", true, false},
        {u"line\r\nmacro_selected=99", true, false},
        {u"ends.", true, false},
        {u"ends ", true, false},
        {u"...", true, false},
        {u"CON", true, false},
        {u"con", true, false},
        {u"Nul.txt", true, false},
        {u"PRN", true, false},
        {u"aux.tar.gz", true, false},
        {u"COM1", true, false},
        {u"com9.log", true, false},
        {u"LPT3", true, false},
        {u"COM\u00B9", true, false},
        {u"CON .txt", true, false},
        {u"CONIN$", true, false},
        {u"conout$", true, false},
    };
    for (const NameCase& c : cases) {
        // The name is narrowed unit by unit for the failure message, so names outside Latin-1
        // print as other characters; the check itself gets the full UTF-16 name.
        EXPECT_EQ(IsPlainFileName(c.name), c.plain) << std::string(c.name.begin(), c.name.end());
        EXPECT_EQ(IsSafeFileName(c.name), c.safe) << std::string(c.name.begin(), c.name.end());
    }
}

}  // namespace
}  // namespace corvane
