/*
 * Runs SettingsStore against real files in a temporary folder: config.ini with its [Configuration
 * Option] section, and profile\AllProfile with its [profile list] section. Each test starts with
 * neither file present, then either writes raw text and reads it through the store, or writes
 * through the store and searches the text on disk. Missing, out-of-range and unreadable values are
 * covered along with good ones.
 */
#include "storage/settings_store.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace corvane {
namespace {

using test::TempFolder;

class SettingsStoreTest : public ::testing::Test {
  protected:
    // WriteProfileList needs this folder, because an output file stream creates a file but not the
    // directory above it.
    void SetUp() override { CreateDirectoryW((folder.Path() + L"profile").c_str(), nullptr); }

    void WriteConfig(const std::string& body) {
        folder.WriteFile(L"config.ini", "[Configuration Option]\r\n" + body);
    }
    void WriteProfileList(const std::string& body) {
        folder.WriteFile(L"profile\\AllProfile", "[profile list]\r\n" + body);
    }

    TempFolder folder;
    // Has to stay below folder: members are initialised in declaration order, and this one takes
    // its path from folder.
    SettingsStore store{folder.Path()};
};

TEST_F(SettingsStoreTest, FirstStartReadsZerosAndTheFirstWriteCreatesConfig) {
    EXPECT_EQ(store.ReadLanguage(), 0u);
    EXPECT_EQ(store.ReadLastProfile(), 0u);
    // The nonzero start values show that the read stores zeros for missing keys instead of leaving
    // the fields as they were.
    ProgramOptions options{3, 1, 1};
    store.ReadProgramOptions(options);
    EXPECT_EQ(options.stayResident, 0);
    EXPECT_EQ(options.displayOption, 0);
    EXPECT_EQ(store.ReadHideIcon(), 0u);
    EXPECT_FALSE(folder.Exists(L"config.ini"));

    // Zero is also what a missing key reads as, yet writing it must still create the file.
    store.WriteLanguage(0);
    EXPECT_NE(folder.ReadFile(L"config.ini").find("lang=00"), std::string::npos);
}

TEST_F(SettingsStoreTest, ValuesAreWrittenWithTwoDigits) {
    store.WriteLanguage(3);
    store.WriteLastProfile(2);
    store.WriteProgramOptions(ProgramOptions{0, 1, 0});
    const std::string config = folder.ReadFile(L"config.ini");
    EXPECT_NE(config.find("[Configuration Option]"), std::string::npos);
    EXPECT_NE(config.find("lang=03"), std::string::npos);
    EXPECT_NE(config.find("profile=02"), std::string::npos);
    // "tsr" is written before "osd".
    const size_t tsr = config.find("tsr=00");
    const size_t osd = config.find("osd=01");
    ASSERT_NE(tsr, std::string::npos);
    ASSERT_NE(osd, std::string::npos);
    EXPECT_LT(tsr, osd);
    EXPECT_EQ(store.ReadLanguage(), 3u);
    EXPECT_EQ(store.ReadLastProfile(), 2u);
}

TEST_F(SettingsStoreTest, TheLayoutChoiceIsKeptAndAnUnknownOneFollowsTheLanguage) {
    EXPECT_EQ(store.ReadLayoutChoice(), 0) << "no choice: the language's layout";
    store.WriteLanguage(0);
    store.WriteLayoutChoice(2);
    EXPECT_NE(folder.ReadFile(L"config.ini").find("layout=02"), std::string::npos);
    EXPECT_EQ(store.ReadLayoutChoice(), 2);
    EXPECT_EQ(store.ReadLanguage(), 0u) << "apart from the language";
    // Numbers outside the known layouts, a negative one and plain text all fall back to 0, the
    // value that stands for no choice.
    for (const char* value : {"4", "260", "-1", "x"}) {
        WriteConfig(std::string("layout=") + value + "\r\n");
        EXPECT_EQ(store.ReadLayoutChoice(), 0) << value;
    }
}

TEST_F(SettingsStoreTest, ProfileListEffects) {
    struct Case {
        const char* body;
        uint8_t profile, rate, osd, tsr;
    };
    // profile_selected counts from one, so 3 gives profile 2, while 0 stays 0 instead of wrapping
    // to 255. Rates 2 and 3 are kept, but 4 and 5 become 0. An enable_osd of 257 comes out as 1.
    const Case cases[] = {
        {"profile_selected=3\r\nusb_rate=2\r\nenable_osd=1\r\nenable_tsr=1\r\n", 2, 2, 1, 1},
        {"profile_selected=0\r\nusb_rate=5\r\n", 0, 0, 0, 0},
        {"usb_rate=4\r\n", 0, 0, 0, 0},
        {"usb_rate=3\r\nenable_osd=257\r\n", 0, 3, 1, 0},
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        WriteProfileList(c.body);
        // No case expects 9, so an output the store leaves untouched fails the comparison.
        uint8_t profile = 9;
        ProgramOptions options{9, 9, 9};
        store.ReadProfileListSettings(profile, options);
        EXPECT_EQ(profile, c.profile) << c.body;
        EXPECT_EQ(options.reportRateIndex, c.rate) << c.body;
        EXPECT_EQ(options.displayOption, c.osd) << c.body;
        EXPECT_EQ(options.stayResident, c.tsr) << c.body;
    }
}

TEST_F(SettingsStoreTest, ConfigOptionsReplaceTheProfileListOnes) {
    WriteProfileList("enable_tsr=1\r\nenable_osd=1\r\n");
    WriteConfig("osd=01\r\n");
    uint8_t profile = 0;
    ProgramOptions options;
    // The order matters: this read sets both options to 1, and the config read after it replaces
    // them, with 0 where its key is missing.
    store.ReadProfileListSettings(profile, options);
    store.ReadProgramOptions(options);
    EXPECT_EQ(options.stayResident, 0);  // no "tsr" in config.ini
    EXPECT_EQ(options.displayOption, 1);
}

TEST_F(SettingsStoreTest, HideIconComesFromTheProfileList) {
    WriteProfileList("hide_icon=1\r\n");
    EXPECT_EQ(store.ReadHideIcon(), 1u);
}

TEST_F(SettingsStoreTest, GarbageReadsAsZero) {
    WriteConfig("lang=abc\r\nprofile=\r\n");
    EXPECT_EQ(store.ReadLanguage(), 0u);
    EXPECT_EQ(store.ReadLastProfile(), 0u);
}

}  // namespace
}  // namespace corvane
