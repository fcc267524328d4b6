// TalvernKeyboardEmulator.exe: the keyboard, for machines without one.
//
//   TalvernKeyboardEmulator.exe serve [--state FILE] [--pipe NAME] [--product 2000|2004|2010]
//                                     [--firmware M.mm] [--store-ms MS]
//   TalvernKeyboardEmulator.exe [--pipe NAME] COMMAND...   (see control_request.h)
//
// The pipe name defaults to TALVERN_EMULATOR_PIPE, then "TalvernKeyboardEmulator".
// The state file defaults to TalvernKeyboardEmulator.state beside the program.
// Exit codes: 0 done, 1 refused or bad usage, 2 cannot serve, 3 no emulator running.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "control_client.h"
#include "control_request.h"
#include "emulator_server.h"
#include "link_name.h"

namespace talvern::emulator {
namespace {

constexpr int kUsage = 1;

// Converts to UTF-8 in two calls, the first only measuring. A length of -1 makes the size include
// the terminating null, so "abc" measures 4 and the string is made 3 long. A failed conversion
// measures 0 and yields an empty string.
std::string Narrow(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? static_cast<size_t>(size - 1) : 0, '\0');
    // Writes the terminating null too, which lands on the string's own terminator. Size 1 means
    // empty text, with nothing to copy.
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    return out;
}

std::filesystem::path DefaultStateFile() {
    // Holds the longest path Windows allows, so the name is not cut short. If the call fails,
    // length is 0 and the result is the bare file name, relative to the current directory.
    std::vector<wchar_t> path(32768);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    return std::filesystem::path(std::wstring(path.data(), length)).parent_path() /
           L"TalvernKeyboardEmulator.state";
}

// "1.05" -> major 1, minor 0x05: the minor version is shown as two hex digits.
std::optional<FirmwareVersion> ParseFirmware(const std::wstring& text) {
    unsigned major = 0, minor = 0;
    wchar_t dot = 0, rest = 0;
    // Exactly three conversions must succeed: `rest` is there to catch leftovers, so "1.5g"
    // converts four and is refused. The minor is read as hex, so "1.1A" gives 0x1A.
    if (text.size() != 4 || std::swscanf(text.c_str(), L"%1u%lc%2x%lc", &major, &dot, &minor, &rest) != 3 ||
        dot != L'.')
        return std::nullopt;
    return FirmwareVersion{static_cast<uint8_t>(major), static_cast<uint8_t>(minor)};
}

std::optional<uint32_t> ParseUnsigned(const std::wstring& text, uint32_t highest) {
    // Nine digits reach at most 999999999, which fits 32 bits, so the sum below cannot wrap before
    // it is compared with `highest`.
    if (text.empty() || text.size() > 9) return std::nullopt;
    uint32_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        value = value * 10 + static_cast<uint32_t>(c - L'0');
    }
    if (value > highest) return std::nullopt;
    return value;
}

int Usage(const char* why) {
    std::fprintf(
        stderr,
        "%s\nusage: TalvernKeyboardEmulator.exe serve [--state FILE] [--pipe NAME] [--product 2000|2004|2010]"
        " [--firmware M.mm] [--store-ms MS]\n"
        "       TalvernKeyboardEmulator.exe [--pipe NAME] plug|unplug|parts-plug|parts-unplug|press SLOT|"
        "press --usage U|release SLOT|release --usage U|switch-profile N|ask-gui-state|dump [--json]|"
        "factory-reset|drop-link-after N|status|stop\n",
        why);
    return kUsage;
}

int Serve(const std::vector<std::wstring>& args, std::wstring pipe_name) {
    ServerOptions options;
    options.pipe_name = std::move(pipe_name);
    options.state_file = DefaultStateFile();
    // Options are read strictly in name and value pairs; when one is repeated, the later value
    // wins.
    for (size_t i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) return Usage("an option lacks its value");
        const std::wstring& option = args[i];
        const std::wstring& value = args[i + 1];
        if (option == L"--state") {
            options.state_file = value;
        } else if (option == L"--product") {
            if (value != L"2000" && value != L"2004" && value != L"2010")
                return Usage("--product: 2000, 2004 or 2010");
            // The digits are the hex form of the id: "2004" becomes 0x2004, not decimal 2004. The
            // check above leaves only values that fit 16 bits.
            options.firmware.product_id = static_cast<uint16_t>(std::wcstoul(value.c_str(), nullptr, 16));
        } else if (option == L"--firmware") {
            options.firmware_version = ParseFirmware(value);
            if (!options.firmware_version) return Usage("--firmware: a version like 1.05");
        } else if (option == L"--store-ms") {
            const auto ms = ParseUnsigned(value, 5000);
            if (!ms) return Usage("--store-ms: 0 to 5000");
            options.firmware.store_ms_per_unit = *ms;
        } else {
            return Usage("unknown option");
        }
    }
    EmulatorServer server(options);
    return server.Run();
}

int Main(std::vector<std::wstring> args) {
    std::optional<std::wstring> pipe_name = PipeNameFromEnvironment();
    // Takes each --pipe pair out wherever it stands, so neither Serve nor ParseControl sees it:
    // "serve --pipe a --store-ms 5" becomes "serve --store-ms 5". After an erase the index stays
    // put, because the next argument has moved into that place. A final --pipe without a value is
    // left in the list.
    for (size_t i = 0; i + 1 < args.size();) {
        if (args[i] != L"--pipe") {
            ++i;
            continue;
        }
        // An invalid name clears the result instead of falling back to the environment's, while a
        // valid one replaces even a missing default. The last --pipe decides.
        pipe_name = IsValidPipeName(args[i + 1]) ? std::optional(args[i + 1]) : std::nullopt;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + 2));
    }
    if (!pipe_name) return Usage("the pipe name may hold only letters, digits, '.', '_' and '-'");
    if (args.empty()) return Usage("no command");
    if (args[0] == L"serve") return Serve({args.begin() + 1, args.end()}, *pipe_name);

    std::vector<std::string> words;
    for (const auto& arg : args) words.push_back(Narrow(arg));
    // Parsing here only checks the command, so a mistake prints the usage text before any pipe is
    // used. What gets sent is built from the words, not from the parsed request.
    const ParsedControl parsed = ParseControl(words);
    if (!parsed.request) return Usage(parsed.error.c_str());
    return SendControl(*pipe_name, ControlLine(words));
}

}  // namespace
}  // namespace talvern::emulator

int wmain(int argc, wchar_t** argv) {
    std::vector<std::wstring> args(argv + 1, argv + argc);
    return talvern::emulator::Main(std::move(args));
}
