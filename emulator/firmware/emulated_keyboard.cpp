/*
 * Carries out control commands on the keyboard's state and hands back whatever the caller must
 * still do as data in a ControlResult: text to show, special reports to send, a device change to
 * broadcast, links to close. Control picks the action by verb, and the plug state decides whether
 * keys, profile switches and GUI state requests work at all. Firmware and key player work on the
 * same memory_, so a profile switched here is the one the next key press is looked up in. Changes
 * made here raise a flag of their own, which TakeMemoryChanged joins with the firmware's.
 */
#include "emulated_keyboard.h"

#include <utility>

namespace talvern::emulator {

using Verb = ControlRequest::Verb;

namespace {

ControlResult Answer(bool ok, std::string text) {
    ControlResult result;
    result.ok = ok;
    result.text = std::move(text);
    return result;
}

}  // namespace

// The members must be given memory_, not the parameter, which has been moved from by then. memory_
// is declared before them and so is built first.
EmulatedKeyboard::EmulatedKeyboard(KeyboardMemory memory, FirmwareSettings settings, Firmware::Clock now_ms)
    : memory_(std::move(memory)), firmware_(memory_, settings, std::move(now_ms)), player_(memory_) {}

bool EmulatedKeyboard::TakeMemoryChanged() {
    // Taken before the return line, since || would skip the call when the control flag is set. The
    // firmware's flag would then stay up and report the same change twice.
    const bool firmware_changed = firmware_.TakeMemoryChanged();
    return std::exchange(control_changed_memory_, false) || firmware_changed;
}

bool EmulatedKeyboard::LinkDropDue() {
    if (!reports_before_drop_) return false;
    // With a count of 3 the first two reports return false and the third returns true. The reset
    // below makes the countdown end once.
    if (--*reports_before_drop_ > 0) return false;
    reports_before_drop_.reset();
    return true;
}

ControlResult EmulatedKeyboard::Control(const ControlRequest& request) {
    switch (request.verb) {
        case Verb::kPlug:
            return Plug(true, true);
        case Verb::kUnplug:
            return Plug(true, false);
        case Verb::kPartsPlug:
            return Plug(false, true);
        case Verb::kPartsUnplug:
            return Plug(false, false);
        case Verb::kPress:
            return KeyAction(true, request.usage);
        case Verb::kRelease:
            return KeyAction(false, request.usage);
        case Verb::kSwitchProfile:
            return SwitchProfile(request.profile);
        case Verb::kAskGuiState: {
            if (!plugs_.keyboard) return Answer(false, "keyboard unplugged\n");
            ControlResult result = Answer(true, "asked for the GUI state (09 AC)\n");
            result.special_reports.push_back(SpecialReport(0xAC, 0));
            // The block itself comes later as an ordinary host report through HandleReport, and
            // gui_state_count rises when it is taken.
            result.await_gui_state = true;
            return result;
        }
        case Verb::kDump:
            return Answer(true, request.json ? DumpJson(memory_, plugs_) : DumpText(memory_, plugs_));
        case Verb::kFactoryReset:
            FactoryReset(memory_);
            // A write begun or macros staged before the reset could otherwise still be committed
            // into the emptied memory.
            firmware_.DropTransfer();
            control_changed_memory_ = true;
            return Answer(true, "factory reset: all profiles empty\n");
        case Verb::kDropLinkAfter:
            // A new count replaces one still running.
            reports_before_drop_ = request.reports;
            return Answer(true, "the command link closes after " + std::to_string(request.reports) +
                                    " more reports, without the last one's replies\n");
        case Verb::kStatus:
            return Answer(
                true, std::string("running, keyboard ") + (plugs_.keyboard ? "plugged" : "unplugged") + "\n");
        case Verb::kStop: {
            ControlResult result = Answer(true, "stopping\n");
            result.stop = true;
            return result;
        }
    }
    return Answer(false, "unknown command\n");
}

ControlResult EmulatedKeyboard::Plug(bool keyboard, bool in) {
    bool& state = keyboard ? plugs_.keyboard : plugs_.parts_module;
    const char* what = keyboard ? "keyboard" : "parts module";
    // Asking for the present state succeeds but carries no change, so nothing is broadcast and no
    // link is dropped.
    if (state == in)
        return Answer(true, std::string(what) + (in ? " already plugged\n" : " already unplugged\n"));
    state = in;
    ControlResult result = Answer(true, std::string(what) + (in ? " plugged\n" : " unplugged\n"));
    if (keyboard) {
        result.change = in ? DeviceChange::kKeyboardArrived : DeviceChange::kKeyboardRemoved;
        // Unplugging loses only what is unfinished or staged; memory_ stays. The parts module
        // touches neither transfers nor links.
        if (!in) firmware_.DropTransfer();
        result.drop_links = !in;
    } else {
        result.change = in ? DeviceChange::kPartsArrived : DeviceChange::kPartsRemoved;
    }
    return result;
}

ControlResult EmulatedKeyboard::KeyAction(bool press, uint16_t usage) {
    if (!plugs_.keyboard) return Answer(false, "keyboard unplugged\n");
    const std::vector<KeyEvent> events = press ? player_.Press(usage) : player_.Release(usage);
    ControlResult result = Answer(true, FormatEvents(events));
    for (const auto& event : events) {
        // The text lists all events, but only special reports go on to the host; keyboard reports
        // appear in the text alone.
        if (event.kind != KeyEvent::Kind::kSpecialReport) continue;
        ReportBytes report{};
        std::copy(event.bytes.begin(), event.bytes.end(), report.begin());
        result.special_reports.push_back(report);
    }
    return result;
}

ControlResult EmulatedKeyboard::SwitchProfile(uint8_t profile) {
    if (!plugs_.keyboard) return Answer(false, "keyboard unplugged\n");
    // The profile must be below the profile count, because key lookups index the profiles with it.
    // It is 0-based here, while the text and the report count from 1: profile 0 is announced as 1.
    memory_.current_profile = profile;
    control_changed_memory_ = true;
    ControlResult result = Answer(true, "profile " + std::to_string(profile + 1) + " selected (09 F7)\n");
    result.special_reports.push_back(SpecialReport(0xF7, static_cast<uint8_t>(profile + 1)));
    return result;
}

ReportBytes EmulatedKeyboard::SpecialReport(uint8_t code, uint8_t byte2) {
    ReportBytes report{};
    report[0] = kSpecialReportId;
    report[1] = code;
    report[2] = byte2;
    return report;
}

}  // namespace talvern::emulator
