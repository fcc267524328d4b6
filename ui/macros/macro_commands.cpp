/*
 * Two fixed tables of key combinations, handed out as spans. The index selected in a command combo
 * picks the entry, so the order here must match the order of the items in that combo.
 */
#include "ui/macros/macro_commands.h"

namespace corvane {
namespace {

constexpr CommandKey kCtrl = {L" Ctrl ", 0xE0};
constexpr CommandKey kAlt = {L" Alt ", 0xE2};
constexpr CommandKey kWin = {L" L_WIN ", 0xE3};

constexpr MacroCommand kBasic[] = {
    {kCtrl, {L" X ", 0x1B}}, {kCtrl, {L" C ", 0x06}}, {kCtrl, {L" V ", 0x19}},
    {kCtrl, {L" Z ", 0x1D}}, {kCtrl, {L" A ", 0x04}}, {kCtrl, {L" F ", 0x09}},
    {kCtrl, {L" N ", 0x11}}, {kCtrl, {L" P ", 0x13}}, {kCtrl, {L" S ", 0x16}},
};

constexpr MacroCommand kAdditional[] = {
    {kAlt, {L" Tab ", 0x2B}}, {kAlt, {L" F4 ", 0x3D}}, {kWin, {L" L ", 0x0F}},  {kWin, {L" E ", 0x08}},
    {kWin, {L" R ", 0x15}},   {kWin, {L" D ", 0x07}},  {kCtrl, {L" = ", 0x2E}}, {kCtrl, {L" - ", 0x2D}},
};

}  // namespace

// The span views static storage, so it stays valid after the call.
std::span<const MacroCommand> BasicCommands() {
    return kBasic;
}

std::span<const MacroCommand> AdditionalCommands() {
    return kAdditional;
}

}  // namespace corvane
