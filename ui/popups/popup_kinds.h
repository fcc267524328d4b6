// Every kind of popup the main window opens, in one table: its bit in the
// popup mask (a bit of its own, checked when the table is built), the window
// that shows it, the answers that close it and the open popups that keep it
// from opening. The gate, the popup mask, the dispatcher and the popups
// themselves read it.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace corvane {

enum class PopupKind : uint8_t {
    NewMacro,
    RenameMacro,
    DeleteMacro,
    SingleKey,
    KeyPlayOption,
    PartPlayOption,
    StepEdit,
    SaveProfile,
    ResetProfile,
    ExitProgram,
    KeyboardNotDetected,
    AutoProfiles,
    TypeText,
    UnsavedChanges,
    KeyboardWrite,
};

// The popup classes; a class shows several kinds, told apart by its kind number.
enum class PopupClass : uint8_t {
    MacroMessage,  // new, rename, delete macro, type a text
    KeysMessage,   // key capture and step edits
    MacroPlayOption,
    Confirmation,     // questions and the keyboard-not-detected notice
    AutoProfiles,     // the window of the automatic profiles
    UnsavedQuestion,  // Save / Discard / Cancel before closing
    WriteProgress,    // a write to the keyboard that takes a while
};

struct PopupFacts {
    PopupKind kind;
    uint32_t bit;
    PopupClass popupClass;
    uint32_t classKind;  // the kind number the class is made with
    const wchar_t* windowClass;
    UINT layout;
    // The label that a confirmation shows for this kind; null for other classes.
    const wchar_t* label = nullptr;
    // The notifications that answer it; the second entry is null for kinds with one.
    std::array<const wchar_t*, 2> answers{};
    std::array<const wchar_t*, 2> cancels{};
    // Open bits that keep it from opening; its own bit is always among them,
    // so a kind never opens twice.
    uint32_t blockedBy;
};

std::span<const PopupFacts> AllPopupKinds();
const PopupFacts& FactsOf(PopupKind kind);
// The kind of class made with classKind; null when there is none.
const PopupFacts* FindPopupOfClass(PopupClass popupClass, uint32_t classKind);
// The kind that the notification type answers or cancels (without regard to
// case); null when it answers none.
const PopupFacts* PopupAnsweredBy(std::wstring_view type);
// True when type is the answer (not the cancel) of facts.
bool IsOkAnswer(const PopupFacts& facts, std::wstring_view type);
// True when one of the kind's blocking bits is set in mask.
bool IsBlocked(PopupKind kind, uint32_t mask);

// The window class of the confirmations, macro popups and parts window; the
// other popups have their own.
inline constexpr const wchar_t* kPopupWindowClass = L"PopupWnd";
// The step list's context menu has no bit of its own.
inline constexpr const wchar_t* kContextMenuWindowClass = L"MenuWnd";

// True for the window class of any of the program's popups (without regard to case).
bool IsProgramPopupClass(std::wstring_view windowClass);

}  // namespace corvane
