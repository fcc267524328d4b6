/*
 * Checks the manifest of a kbctl backup as text: what ComposeManifest writes, ParseManifest reads
 * back unchanged, and text that departs from that form is refused. The last test looks at
 * IsListableName, which decides the file names a manifest may hold.
 */
#include "tools/kbctl/backup_manifest.h"

#include <gtest/gtest.h>

#include "storage/list_text_encoding.h"
#include "tools/kbctl/backup_contents.h"

namespace corvane::kbctl {
namespace {

// Profiles count from 0 here but from 1 in the text, so 0 to 3 appear as "1 2 3 4". The second
// file is empty, to cover size 0.
BackupManifest Sample() {
    const std::vector<uint8_t> bytes = {1, 2, 3};
    return {{1, 0x05}, {0, 1, 2, 3}, {EntryOf(u"profile1.oxp", bytes), EntryOf(u"macros1\\macro01", {})}};
}

// Adds the byte order mark, so a refused case fails for its text and not for a missing mark.
std::vector<uint8_t> TextBytes(const std::u16string& text) {
    return EncodeUtf16LeWithMark(text);
}

TEST(BackupManifest, ReadsBackWhatItWrites) {
    const std::vector<uint8_t> bytes = ComposeManifest(Sample());
    const auto back = ParseManifest(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->firmware.major, 1);
    EXPECT_EQ(back->firmware.minor, 0x05);
    EXPECT_EQ(back->profiles, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(back->files, Sample().files);
    // Composing again also catches a difference that the field checks above would miss.
    EXPECT_EQ(ComposeManifest(*back), bytes);
    EXPECT_EQ(*DecodeMarkedText(bytes),
              u"Corvane SE kbctl backup 1\r\nfirmware 1.05\r\nprofiles 1 2 3 4\r\n"
              u"file 3 55BC801D profile1.oxp\r\nfile 0 00000000 macros1\\macro01\r\n");
}

TEST(BackupManifest, RefusesWhatItNeverWrites) {
    // Three good lines, so the cases built on it are wrong in their file lines alone.
    const std::u16string head = u"Corvane SE kbctl backup 1\r\nfirmware 1.05\r\nprofiles 1 2 3 4\r\n";
    const std::vector<uint8_t> sane = ComposeManifest(Sample());
    // The first case drops the two bytes of the mark from a good manifest. The profile cases cover
    // a number past 4 and a repeated one; the cut line lacks just its line end.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"no mark", std::vector<uint8_t>(sane.begin() + 2, sane.end())},
        {"another first line", TextBytes(u"Corvane SE kbctl backup 2\r\nfirmware 1.05\r\nprofiles 1\r\n")},
        {"last line cut", TextBytes(head + u"file 3 55BC801D profile1.oxp")},
        {"firmware without its minor digits",
         TextBytes(u"Corvane SE kbctl backup 1\r\nfirmware 1.5\r\nprofiles 1\r\n")},
        {"profile 5", TextBytes(u"Corvane SE kbctl backup 1\r\nfirmware 1.05\r\nprofiles 1 5\r\n")},
        {"profile twice", TextBytes(u"Corvane SE kbctl backup 1\r\nfirmware 1.05\r\nprofiles 2 2\r\n")},
        {"file without a name", TextBytes(head + u"file 3 55BC801D \r\n")},
        {"file with a short CRC", TextBytes(head + u"file 3 55BC801 profile1.oxp\r\n")},
        {"file twice", TextBytes(head + u"file 3 55BC801D a\r\nfile 3 55BC801D a\r\n")},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(ParseManifest(bytes)) << what;
}

TEST(BackupContents, NamesAManifestMayListStayInTheBackup) {
    EXPECT_TRUE(IsListableName(u"profile4.oxp"));
    EXPECT_TRUE(IsListableName(u"ProfileMacro02"));
    EXPECT_TRUE(IsListableName(u"macros3\\macro10"));
    EXPECT_TRUE(IsListableName(u"macros3\\macros3.amcp"));
    // Steps up out of the folder, a drive path, numbers beyond the four profiles, a folder without
    // a file, and the manifest's own name.
    for (const char16_t* elsewhere :
         {u"backup.manifest", u"profile5.oxp", u"..\\secret", u"macros3\\..\\..\\x", u"macros9\\macro01",
          u"C:\\boot.ini", u"macros1\\", u"notes.txt"})
        EXPECT_FALSE(IsListableName(elsewhere))
            << std::string(elsewhere, elsewhere + std::char_traits<char16_t>::length(elsewhere));
}

}  // namespace
}  // namespace corvane::kbctl
