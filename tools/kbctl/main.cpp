// kbctl.exe: the keyboard's configuration from the command line. It lives
// in the program's folder and uses the program's device library from there.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "device/device_library_binding.h"
#include "model/keyboard_layout.h"
#include "model/relabelling.h"
#include "model/typed_text.h"
#include "storage/program_folder.h"
#include "storage/settings_store.h"
#include "storage/wide_text.h"
#include "model/auto_profile_rules.h"
#include "tools/kbctl/auto_command.h"
#include "tools/kbctl/command_line.h"
#include "tools/kbctl/commands.h"
#include "tools/kbctl/console_notices.h"
#include "tools/kbctl/console_output.h"
#include "tools/kbctl/help_texts.h"
#include "tools/kbctl/history_commands.h"
#include "tools/kbctl/macro_text_command.h"

namespace corvane::kbctl {
namespace {

// Operands name files relative to the current folder; the commands get
// them whole.
std::wstring FullPath(const std::u16string& path) {
    const std::wstring given = WideOf(path);
    // With no buffer the call returns the size needed including the closing null, while the second
    // call returns the length without it: for "C:\a.bin" that is 9, then 8. The resize below drops
    // the spare character.
    const DWORD needed = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return given;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(given.c_str(), needed, full.data(), nullptr);
    // A length not below the buffer size means the path did not fit, for example because the
    // current folder changed between the calls; the path is then used as given.
    if (length == 0 || length >= needed) return given;
    full.resize(length);
    return full;
}

// A program named by a path is named by its full path; a file name stays one.
Invocation WithFullProgramPath(Invocation invocation) {
    if (IsPathRule(invocation.program)) invocation.program = Utf16Of(FullPath(invocation.program));
    return invocation;
}

// KBCTL_BUSY_WAIT_MS (digits only) shortens or lengthens the wait for another program's writes.
uint32_t BusyWaitMs() {
    // An unset or empty variable gives length 0 and so the default. Ten or more characters do too,
    // which also covers a value too long for the buffer, where the call returns the size it needs.
    // Nine digits reach at most 999999999, so the sum below cannot overflow.
    wchar_t text[16] = {};
    const DWORD length = GetEnvironmentVariableW(L"KBCTL_BUSY_WAIT_MS", text, 16);
    if (length == 0 || length >= 10) return kDefaultBusyWaitMs;
    uint32_t ms = 0;
    for (DWORD i = 0; i < length; ++i) {
        // One character that is not a digit, such as a sign or a space, drops the whole value
        // instead of using the part before it.
        if (text[i] < L'0' || text[i] > L'9') return kDefaultBusyWaitMs;
        ms = ms * 10 + static_cast<uint32_t>(text[i] - L'0');
    }
    return ms;
}

// Goes from the commands that need least to those that need most: the automatic profiles, then
// macro files with the layout settings, then everything that talks to the keyboard. The first two
// return before the device library is loaded, so they work where it cannot be.
ExitCode RunInvocation(const Invocation& invocation, Output& output) {
    // The automatic profiles are the program's files only: no keyboard needed.
    if (invocation.command == Command::kAuto)
        return RunAuto(WithFullProgramPath(invocation), ExecutableFolder(), output);
    const std::wstring folder = ExecutableFolder();
    // Keys are named, and texts typed, in the keyboard layout the program shows.
    const SettingsStore settings(folder);
    const uint32_t language = settings.ReadLanguage();
    // A stored language above 0xFF becomes 0 instead of being cut by the cast, which would turn
    // 257 into 1.
    const LayoutGroup shownLayout =
        ShownLayout(static_cast<uint8_t>(language > 0xFF ? 0 : language), settings.ReadLayoutChoice());
    // A macro file is the program's file only: no keyboard needed either.
    if (invocation.command == Command::kMacro) {
        // The shown layout stands unless the command line names another one.
        LayoutGroup layout = shownLayout;
        if (invocation.layout) (void)LayoutOfCode(*invocation.layout, layout);  // checked by the parser
        return RunMacroText(output, FullPath(invocation.file), invocation.text, layout,
                            invocation.delay.value_or(0));
    }
    // Declared before device, which is bound to it, so it is destroyed after device.
    ConsoleNotices host(output, [](uint32_t ms) { Sleep(ms); });
    const std::wstring& programFolder = folder;
    DeviceLibraryBinding device;
    // The name is appended directly, so the folder text must end with a separator. Giving the
    // folder keeps Windows from searching other places for the library.
    if (device.Bind(programFolder + L"talvern_api.dll", host, L"kbctl") != BindResult::Bound) {
        output.Message(u"kbctl: the device library talvern_api.dll cannot be loaded from '" +
                       Utf16Of(programFolder) + u"'\n");
        return kExitNoKeyboard;
    }
    auto data = std::make_unique<ConfigurationData>();
    // Must be done before a command runs, since the commands get this key table through the
    // context.
    RelabelForLayout(data->keyTable, shownLayout);
    CommandContext context{device, host, *data, output, programFolder, BusyWaitMs()};
    // Profile and entry are dereferenced without a test, so the parser must have filled them for
    // the commands that use them here. Restore's profile and diff's second entry are passed on as
    // optionals, because leaving them out is a valid choice.
    switch (invocation.command) {
        case Command::kStatus:
            return RunStatus(context);
        case Command::kBackup:
            return RunBackup(context, FullPath(invocation.folder));
        case Command::kRestore:
            return RunRestore(context, FullPath(invocation.folder), invocation.profile);
        case Command::kShow:
            return RunShow(context, *invocation.profile, invocation.json);
        case Command::kApply: {
            std::optional<std::wstring> macros;
            if (invocation.macros) macros = FullPath(*invocation.macros);
            return RunApply(context, *invocation.profile, FullPath(invocation.file), macros);
        }
        case Command::kUse:
            return RunUse(context, *invocation.profile);
        case Command::kHistory:
            return RunHistory(context);
        case Command::kDiff:
            return RunDiff(context, *invocation.entry, invocation.otherEntry);
        case Command::kRevert:
            return RunRevert(context, *invocation.entry);
        case Command::kExport:
            return RunExport(context, FullPath(invocation.file));
        case Command::kImport:
            return RunImport(context, FullPath(invocation.file));
        // Both have already returned above; they are listed so that the switch names them too.
        case Command::kAuto:
        case Command::kMacro:
            break;
    }
    return kExitUsage;
}

int Run(int argc, wchar_t** argv) {
    ConsoleOutput output;
    std::vector<std::u16string> args;
    // Starts at 1 to leave out the program's own name.
    for (int i = 1; i < argc; ++i) args.push_back(Utf16Of(argv[i]));
    const ParsedCommandLine parsed = ParseCommandLine(args);
    if (const auto* help = std::get_if<HelpRequest>(&parsed)) {
        output.Result(HelpText(help->topic));
        return kExitOk;
    }
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        // Points to the help of the command when the parser got far enough to know it, otherwise
        // to the general help.
        const std::u16string helpCommand =
            error->command ? u"kbctl " + std::u16string(CommandName(*error->command)) + u" --help"
                           : u"kbctl --help";
        output.Message(u"kbctl: " + error->message + u"\nRun '" + helpCommand + u"' for usage.\n");
        return kExitUsage;
    }
    // Help and usage errors have returned by now, so an Invocation is what remains; a further
    // alternative in ParsedCommandLine would make this std::get throw.
    return RunInvocation(std::get<Invocation>(parsed), output);
}

}  // namespace
}  // namespace corvane::kbctl

int wmain(int argc, wchar_t** argv) {
    return corvane::kbctl::Run(argc, argv);
}
