#include "ui/support/support_links.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/run_command_line.h"
#include "ui/texts/language_texts.h"

namespace corvane {
namespace {

class RecordingRunner final : public CommandLineRunner {
  public:
    StartResult RunCommandLine(std::wstring commandLine) override {
        commandLines.push_back(std::move(commandLine));
        return StartResult::kStarted;
    }
    std::vector<std::wstring> commandLines;
};

TEST(SupportLinks, EachLinkControlStandsForItsPage) {
    struct Case {
        const wchar_t* control;
        SupportLink link;
    } cases[] = {
        {L"update_app_btn", SupportLink::SoftwareUpdate},
        {L"update_fw_btn", SupportLink::FirmwareUpdate},
        {L"websitelinkbtn", SupportLink::WebSite},
        {L"link_website_btn", SupportLink::WebSite},
        {L"socialnetworklinkbtn", SupportLink::SocialNetwork},
        {L"link_socialnetwork_btn", SupportLink::SocialNetwork},
    };
    for (const Case& c : cases) EXPECT_EQ(SupportLinkOfControl(c.control), c.link) << c.control;
    // An unknown name gives no link, and the match is case-sensitive: the upper-case form of a
    // listed control is unknown too.
    EXPECT_EQ(SupportLinkOfControl(L"quitbtn"), std::nullopt);
    EXPECT_EQ(SupportLinkOfControl(L"UPDATE_APP_BTN"), std::nullopt);
}

TEST(SupportLinks, AddressesComeFromTheLanguagesTextGroup) {
    EXPECT_STREQ(SupportLinkAddress(SupportLink::SoftwareUpdate, 0), LanguageText(kSoftwareUpdateAddress, 0));
    EXPECT_STREQ(SupportLinkAddress(SupportLink::FirmwareUpdate, 4), LanguageText(kFirmwareUpdateAddress, 4));
    EXPECT_STREQ(SupportLinkAddress(SupportLink::WebSite, 3), LanguageText(kWebSiteAddress, 3));
    EXPECT_STREQ(SupportLinkAddress(SupportLink::SocialNetwork, 6), LanguageText(kSocialNetworkAddress, 6));
}

TEST(SupportLinks, CommandLineQuotesTheExplorerOfTheWindowsFolderAndTheAddress) {
    EXPECT_EQ(SupportLinkCommandLine(SupportLink::SoftwareUpdate, 0, L"C:\\windows"),
              L"\"C:\\windows\\explorer.exe\" \"https://www.orvex.example/support/software\"");
    // The folder ends with a backslash here and without one above, yet both give
    // C:\windows\explorer.exe with a single separator. The root of a drive has such an ending, so
    // both forms must be accepted.
    EXPECT_EQ(
        SupportLinkCommandLine(SupportLink::SocialNetwork, 2, L"C:\\windows\\"),
        std::wstring(L"\"C:\\windows\\explorer.exe\" \"") + LanguageText(kSocialNetworkAddress, 2) + L"\"");
}

TEST(SupportLinks, NoCommandLineWithoutAUsableWindowsFolder) {
    EXPECT_EQ(SupportLinkCommandLine(SupportLink::WebSite, 0, L""), L"");
    // A quote inside the folder would close the quoted program path early and turn the rest into
    // separate arguments, so the result is empty, as it is for an empty folder.
    EXPECT_EQ(SupportLinkCommandLine(SupportLink::WebSite, 0, L"C:\\win\" calc \""), L"");
}

TEST(SupportLinks, EveryAddressOfTheTableIsOpenable) {
    for (SupportLink link : {SupportLink::SoftwareUpdate, SupportLink::FirmwareUpdate, SupportLink::WebSite,
                             SupportLink::SocialNetwork}) {
        // The uint8_t counter can end this loop only while kLanguageCount is at most 255.
        for (uint8_t language = 0; language < kLanguageCount; ++language)
            EXPECT_TRUE(IsOpenableAddress(SupportLinkAddress(link, language)))
                << SupportLinkAddress(link, language);
    }
}

TEST(SupportLinks, OnlyPlainHttpAndHttpsAddressesAreOpenable) {
    struct Case {
        const wchar_t* address;
        bool openable;
    } cases[] = {
        {L"https://www.orvex.example/support/software", true},
        {L"http://www.orvex.example/", true},
        {L"https://www.orvex.example/a?b=c#d", true},
        {L"https://a\" & calc.exe & \"", false},
        {L"https://a\"", false},
        {L"https://a b", false},
        {L" https://a", false},
        {L"https://a ", false},
        {L"https://a,/e,c:\\", false},
        {L"https://a\\b", false},
        {L"https://a%22b", false},
        {L"https://a\tb", false},
        {L"https://a\nb", false},
        {L"https://a^b|c", false},
        {L"https://", false},
        {L"https:///a", false},
        {L"file:///c:/windows/system32/calc.exe", false},
        {L"javascript:alert(1)", false},
        {L"c:\\windows\\system32\\calc.exe", false},
        {L"", false},
    };
    // The refused cases cover characters that end or split an argument (quote, space, tab, line
    // feed, comma), a backslash, a percent escape, a missing host and other schemes. The address
    // is streamed so that a failure names its row.
    for (const Case& c : cases) EXPECT_EQ(IsOpenableAddress(c.address), c.openable) << c.address;
}

TEST(SupportLinks, OpeningRunsOneCommandLineWithThisSystemsExplorer) {
    wchar_t folder[MAX_PATH] = {};
    ASSERT_GT(GetWindowsDirectoryW(folder, MAX_PATH), 0u);
    RecordingRunner runner;
    ASSERT_EQ(OpenSupportLink(SupportLink::WebSite, 3, runner), StartResult::kStarted);
    ASSERT_EQ(runner.commandLines.size(), 1u);
    EXPECT_EQ(runner.commandLines[0], SupportLinkCommandLine(SupportLink::WebSite, 3, folder));
    EXPECT_NE(runner.commandLines[0].find(LanguageText(kWebSiteAddress, 3)), std::wstring::npos);
}

}  // namespace
}  // namespace corvane
