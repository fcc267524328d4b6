// The key popup: the user presses one key on the real keyboard (or types a
// delay), and the popup hands the result back to the control it was opened
// from as a posted notification, with the values in the result exchange area
// (ui/popups/popup_result.h). The key pressed is known by its position on the
// board, in the keyboard layout the key page shows. Three modes:
//   0 single key: from the key-function panel; answers "km_singlekey" /
//     "km_singlekey_cancel". Slots: 0 virtual-key code, 1 slot number (255:
//     none), 2 and 3 the usage's low and high byte, 4 the modifier byte, 5 zero.
//   2 key step: from the macro editor; answers "km_singlekey_edit" /
//     "km_singlekeyedit_cancel", slots as in mode 0 (modifier byte 0). OK
//     with nothing captured keeps the popup open.
//   3 delay step: from the macro editor; answers "km_delaytime_edit" /
//     "km_delaytimeedit_cancel"; the delay in milliseconds is in slots 0..3,
//     one byte each, lowest first (ResultValue32()). Enter confirms, Escape
//     cancels.
// In the two capture modes every key is taken, Esc and Enter included; the
// same key pressed again at once is the keyboard's way out: Esc, Esc cancels,
// Enter, Enter confirms the key taken before the first Enter (Enter itself
// when there was none).
// Open it with OpenPopup<CKeysMessageWnd>(mode, anchor, screenPoint); it
// frees itself when closed. Its window class is "KeysPopupWnd".
#pragma once

#include <cstdint>
#include <optional>

#include "model/host_services.h"
#include "model/key_table.h"
#include "model/keyboard_layout.h"
#include "ui/keys/key_capture.h"
#include "ui/popups/popup_message_wnd.h"

class CEditUI;

namespace corvane {

enum KeysPopupMode : uint32_t {
    kKeysPopupSingleKey = 0,
    kKeysPopupKeyStep = 2,
    kKeysPopupDelayStep = 3,
};

class CKeysMessageWnd final : public CPopupWndBase {
  public:
    // The program's key table and message boxes unless a test gives its own.
    explicit CKeysMessageWnd(uint32_t mode = kKeysPopupSingleKey);
    CKeysMessageWnd(uint32_t mode, const KeyTable& table, HostServices& notices);

    void Notify(TNotifyUI& msg) override;
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    // A delay step's popup starts from the step's delay, selected, so typing
    // replaces it and Enter keeps it.
    void ShowDelay(uint32_t milliseconds);

    // What the edit shows now (the captured key's name or the typed delay).
    std::wstring EditText() const;

  protected:
    const wchar_t* GetWindowClassName() const override;

  private:
    void ShowLabels() override;
    void ShowModeTexts();
    void OnCaptureKeyDown(WPARAM wParam, LPARAM lParam);
    void CaptureSingleKey(WPARAM wParam, LPARAM lParam);
    void CaptureStep(WPARAM wParam, LPARAM lParam);
    void ShowCaptured(const CapturedKey& key);
    void Confirm();
    void ConfirmDelay();
    void Cancel();
    void FocusEdit();

    const KeyTable& table_;
    HostServices& notices_;
    CEditUI* edit_ = nullptr;
    // The last key pressed that is not a modifier, while it is held: a
    // modifier pressed after it joins it.
    std::optional<KeyPress> heldKey_;
    WPARAM lastKeyDown_ = 0;
    std::optional<CapturedKey> lastCaptured_;
    std::optional<CapturedKey> beforeLast_;
};

// The message box caption of the popup's notices.
inline constexpr const wchar_t* kKeysPopupNoticeCaption = L"Notice by App";

}  // namespace corvane
