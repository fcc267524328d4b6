#include "ui/support/support_links.h"

#include <windows.h>

#include <array>
#include <utility>

#include "platform/run_command_line.h"
#include "ui/texts/language_texts.h"

namespace corvane {

namespace {

// Several names can share one link. The size is deduced, so a new row reaches both the lookup and
// the users of SupportLinkControls without further changes.
constexpr std::array kControlLinks = {
    SupportLinkControl{L"update_app_btn", SupportLink::SoftwareUpdate},
    SupportLinkControl{L"update_fw_btn", SupportLink::FirmwareUpdate},
    SupportLinkControl{L"websitelinkbtn", SupportLink::WebSite},
    SupportLinkControl{L"link_website_btn", SupportLink::WebSite},
    SupportLinkControl{L"socialnetworklinkbtn", SupportLink::SocialNetwork},
    SupportLinkControl{L"link_socialnetwork_btn", SupportLink::SocialNetwork},
};

// The switch has no default, so a compiler can warn when a new link has no case; SocialNetwork
// leaves it for the final return.
TextGroup AddressGroup(SupportLink link) {
    switch (link) {
        case SupportLink::SoftwareUpdate:
            return kSoftwareUpdateAddress;
        case SupportLink::FirmwareUpdate:
            return kFirmwareUpdateAddress;
        case SupportLink::WebSite:
            return kWebSiteAddress;
        case SupportLink::SocialNetwork:
            break;
    }
    return kSocialNetworkAddress;
}

// Quotes, blanks, % and & are not in the set, so an address with escapes or with parameters joined
// by & is refused.
bool IsPlainAddressCharacter(wchar_t c) {
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) return true;
    return std::wstring_view(L"-._~:/?#@=+").find(c) != std::wstring_view::npos;
}

// The part of an address after its scheme, or empty for another scheme.
std::wstring_view AfterScheme(std::wstring_view address) {
    for (std::wstring_view scheme : {std::wstring_view(L"https://"), std::wstring_view(L"http://")}) {
        if (address.substr(0, scheme.size()) == scheme) return address.substr(scheme.size());
    }
    return {};
}

// Does no escaping: text must already be known to hold no quote.
std::wstring Quoted(std::wstring_view text) {
    std::wstring quoted = L"\"";
    quoted += text;
    quoted += L'"';
    return quoted;
}

std::wstring WindowsFolder() {
    std::array<wchar_t, MAX_PATH> folder = {};
    const UINT length = GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    // 0 means failure; a buffer that is too small makes the call return the size it needs, which
    // is not below folder.size().
    if (length == 0 || length >= folder.size()) return {};
    return std::wstring(folder.data(), length);
}

}  // namespace

std::span<const SupportLinkControl> SupportLinkControls() {
    return kControlLinks;
}

std::optional<SupportLink> SupportLinkOfControl(std::wstring_view controlName) {
    for (const SupportLinkControl& entry : kControlLinks) {
        if (entry.controlName == controlName) return entry.link;
    }
    return std::nullopt;
}

const wchar_t* SupportLinkAddress(SupportLink link, uint8_t language) {
    return LanguageText(AddressGroup(link), language);
}

bool IsOpenableAddress(std::wstring_view address) {
    const std::wstring_view rest = AfterScheme(address);
    if (rest.empty() || rest.front() == L'/') return false;
    for (wchar_t c : rest) {
        if (!IsPlainAddressCharacter(c)) return false;
    }
    return true;
}

std::wstring SupportLinkCommandLine(SupportLink link, uint8_t language, std::wstring_view windowsFolder) {
    const std::wstring_view address = SupportLinkAddress(link, language);
    if (!IsOpenableAddress(address)) return {};
    // A quote in the folder would end the quoted program path early. The test for empty also
    // allows the call of back() below.
    if (windowsFolder.empty() || windowsFolder.find(L'"') != std::wstring_view::npos) return {};
    std::wstring explorer(windowsFolder);
    // A folder such as "C:\" already ends in a backslash, while "C:\Windows" needs one.
    if (explorer.back() != L'\\') explorer += L'\\';
    explorer += L"explorer.exe";
    return Quoted(explorer) + L" " + Quoted(address);
}

StartResult OpenSupportLink(SupportLink link, uint8_t language, CommandLineRunner& runner) {
    std::wstring commandLine = SupportLinkCommandLine(link, language, WindowsFolder());
    if (commandLine.empty()) return StartResult::kNotStarted;
    return runner.RunCommandLine(std::move(commandLine));
}

}  // namespace corvane
