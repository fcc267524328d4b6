// The key page: the keyboard map (key buttons, hover, selection, the key
// information panel), the key-function panel with its answers, the profile
// bar with save and default, and the settings options, working on the
// current profile's key records in the configuration data.
//
// The frame calls, on its own thread:
//   window-init            OnWindowInit()
//   language change        OnLanguageChanged()
//   layout chosen          OnLayoutChanged()
//   timer 17               OnRestoreDefaultTimer()
// and the keyboard link calls OnKeyboardDataRead() after every read-back.
// From its window-init on, the page takes from the kit itself, before the
// controls do, the mouse's moves and the presses (a press on a key is the
// page's alone; one the frame swallows never comes), and it is told after
// each paint.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "corvane_kit/notify.h"
#include "model/host_services.h"
#include "model/key_assignment.h"
#include "model/key_table.h"
#include "model/keyboard_layout.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/notification_routes.h"
#include "ui/frame/screen_event.h"
#include "ui/keys/key_information.h"
#include "ui/keys/profile_bar_controls.h"
#include "ui/frame/key_information_panel.h"

class CControlUI;
class COptionUI;
class CComboUI;

namespace corvane {

struct KeyRecord;

// The pictures a key button shows.
enum class KeyPicture : uint8_t { kNormal, kClicked, kAssigned };

class KeyPage : private IMessageFilterUI, private IAfterPaintUI {
  public:
    explicit KeyPage(MainFrame& frame);
    ~KeyPage();
    KeyPage(const KeyPage&) = delete;
    KeyPage& operator=(const KeyPage&) = delete;

    void AddRoutes(NotificationRoutes& routes);
    void SetHostServices(HostServices* host);

    void OnWindowInit();
    void OnLanguageChanged();
    // The panel that tells about the key under the mouse; the parts window
    // tells about its parts there too.
    KeyInformationPanel& InformationPanel() { return informationPanel_; }
    // The program's options as the settings hold them: the profile display,
    // staying in the notification area and the report rate.
    void ShowProgramOptions();
    // The keyboard layout chosen apart from the language changed: the keys
    // move and are named for it; every key keeps its assignment.
    void OnLayoutChanged();
    // Shows profile 0..3 on the page and makes it the keyboard's current
    // one; nothing while no keyboard is present.
    void ShowProfile(uint8_t profile);
    // The keyboard's data were read (again): the keyboard is laid out for
    // the language and the page shows the current profile as the keyboard
    // now holds it.
    void OnKeyboardDataRead();
    // A second after the restore-default function was chosen, its option
    // shows unselected again.
    void OnRestoreDefaultTimer();

    // A press on the key, from the mouse or the keyboard: selects it, selects
    // another, or lets a second press on the selected key go.
    void PressKey(uint8_t key);
    // The keyboard's focus came to the key.
    void FocusKey(uint8_t key);

    // What a screen reader calls the control when it is a key of the map: the
    // key's name and its function in the profile shown; empty for others.
    std::wstring AccessibleKeyName(const CControlUI& control);

    // The key the panel acts on; kNoSlot when none.
    uint8_t SelectedKey() const { return selectedKey_; }
    // Writes the selected key's record from a macro play-option answer in the
    // popup result buffer: kind 3, macro number, play mode, repeat count and
    // the macro's name from macronamecombo; then clears the selection.
    void AssignMacroFromPopupResult();
    // Whether the selected key may call a macro (a profile holds ten macro
    // keys); the limit is told when not.
    bool MacroKeyAllowed();

    // Opens the macro play-option popup anchored to a control at a screen
    // point and returns its window (null when it did not open); the macro
    // page provides it.
    using PlayOptionOpener = std::function<HWND(CControlUI* anchor, POINT screenPoint)>;
    void SetPlayOptionOpener(PlayOptionOpener opener) { openPlayOption_ = std::move(opener); }
    // A profile switch did not reach the keyboard: the link is to open again.
    ScreenEvent<> LinkFailed;
    // A write to the keyboard has ended: a switch asked for meanwhile is made.
    void OnKeyboardIdle();
    // Marks the profile buttons of the profiles with changes not on the keyboard.
    void ShowUnsavedMarks();
    // The firmware label shows the version the last read-back found.
    void ShowFirmwareVersion();

  private:
    // The mouse on the window, in layout pixels: moves, and presses that
    // select keys (true: the press was on a key and is not the kit's).
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void OnMouseMove(POINT point);
    bool OnLeftButtonDown(POINT point);
    void AfterPaint() override;

    // Keyboard map.
    void LookUpControls();
    void LayOutKeyboard();
    void GiveTooltips();
    void SetKeyPicture(uint8_t key, KeyPicture picture);
    void ShowAssignedKeys(uint8_t profile, bool on);
    void ClearSelection();
    void ResetKeyPanel();
    void ShowKeyInformation(uint8_t key);
    void ApplyMacroOptionLook();
    void SetLanguagePositions();
    void ShowKeyboardPicture(LayoutGroup layout);
    bool IsSelectable(uint8_t key) const;

    // Function panel.
    void AddFunctionRoutes(NotificationRoutes& routes);
    void ChooseFunction(int uiNumber, TNotifyUI& msg);
    void CheckFunctionOption(int uiNumber);
    void UncheckFunctionOptions();
    // The selected key's record takes the assignment; a key must be selected.
    void AssignSelectedKey(const KeyAssignment& assignment);
    void AssignSingleKeyFromPopupResult();
    void AssignMultimedia(CComboUI* combo);
    void ChooseProgram();
    void EndOptionClick(TNotifyUI& msg, int uiNumber);
    void OpenSingleKeyPopup(CControlUI* anchor);
    void OpenMacroPlayOption(CControlUI* anchor);

    // Profile bar and settings.
    void AddProfileRoutes(NotificationRoutes& routes);
    void ShowProfileSettings(uint8_t profile);
    void ApplyLightingLook(bool enabled);
    // Tells the keyboard; a switch it does not confirm is sent again on the
    // reopened link, and told when it still does not arrive.
    void MakeKeyboardProfile(uint8_t profile);
    // Sends the switch on the writer's thread; notReached runs on the
    // window's thread when the keyboard did not take it.
    void SendKeyboardProfile(uint8_t profile, std::function<void()> notReached);
    void AskToSave(int profileButton);
    void AskToReset(int profileButton);
    void SaveProfile();
    void ResetProfile();
    void AddSettingsRoutes(NotificationRoutes& routes);
    void OnAmbientLight(int option);
    void OnLightingMode(uint8_t mode);
    void OnReportRate(int option);
    void OnProgramOption();

    KeyRecord& RecordOf(uint8_t key);
    KeyTable& Table();
    CControlUI* Find(const wchar_t* name) const;
    HostServices& Host();
    void Repaint();

    MainFrame& frame_;
    // The kit the page takes the mouse and the paints from; null before the window-init.
    CPaintManagerUI* kit_ = nullptr;
    // The only writer of the profile bar's buttons and the firmware label.
    ProfileBarControls bar_;
    KeyInformationPanel informationPanel_;
    HostServices* host_ = nullptr;
    PlayOptionOpener openPlayOption_;
    // A profile switch that came while a write ran.
    std::optional<uint8_t> deferredProfile_;

    std::array<COptionUI*, kSlotCount> buttons_{};
    std::array<KeyPicture, kSlotCount> pictures_{};
    // Where the keys' pictures come from: the language's skin folder (empty),
    // or the skin folder of a language whose keyboard is the layout chosen.
    std::wstring pictureFolder_;
    // Click state: 0 nothing selected, 1 a key selected, 2 deselect on the next paint.
    uint8_t clickState_ = 0;
    uint8_t selectedKey_ = kNoSlot;
    uint8_t shownKey_ = kNoSlot;  // drawn with the clicked picture
    uint8_t hoverKey_ = kNoSlot;
    uint8_t lastHoverKey_ = 0;
    uint8_t infoKey_ = kNoSlot;  // the key the information panel describes
    POINT lastMouse_{};
    POINT previousMouse_{-1, -1};
    uint8_t macroOptionLook_ = 1;
    bool initialised_ = false;
};

}  // namespace corvane
