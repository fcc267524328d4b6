// The support page's links: each opens one of the maker's pages, in the
// current language, with the system's explorer.
//
// Only addresses of the program's own language text table are ever run,
// and only when they are plain http or https addresses; the address goes
// into the command line as one quoted argument of the explorer named by its
// full path, so no text of an address can change which program runs or
// what else it is told.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/desktop_user.h"

namespace corvane {

class CommandLineRunner;

enum class SupportLink {
    SoftwareUpdate,  // update_app_btn
    FirmwareUpdate,  // update_fw_btn
    WebSite,         // websitelinkbtn, link_website_btn
    SocialNetwork,   // socialnetworklinkbtn, link_socialnetwork_btn
};

// The controls that open a link, by name.
struct SupportLinkControl {
    std::wstring_view controlName;
    SupportLink link;
};
std::span<const SupportLinkControl> SupportLinkControls();

// The link a clicked control stands for, by the control's name.
std::optional<SupportLink> SupportLinkOfControl(std::wstring_view controlName);

// The address a link opens in a language (a language outside 0..6 reads
// the English address).
const wchar_t* SupportLinkAddress(SupportLink link, uint8_t language);

// true for "http://" or "https://" followed by a host and nothing but the
// characters of a plain address: letters, digits and - . _ ~ : / ? # @ = +
bool IsOpenableAddress(std::wstring_view address);

// The command line that opens a link: the quoted explorer of the Windows
// folder, a blank and the quoted address; empty when the address is not
// openable or the folder is empty or holds a quote.
std::wstring SupportLinkCommandLine(SupportLink link, uint8_t language, std::wstring_view windowsFolder);

// Opens a link through the runner, with the explorer of this system's
// Windows folder; waits until the explorer has ended. kNotStarted when the
// address or the folder gives no command line.
[[nodiscard]] StartResult OpenSupportLink(SupportLink link, uint8_t language, CommandLineRunner& runner);

}  // namespace corvane
