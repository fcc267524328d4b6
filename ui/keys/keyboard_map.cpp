// The key page's keyboard map: where each key button goes in the language's
// layout, which picture it shows, how a mouse position becomes a key, the
// hover, select and deselect steps, and the key information panel.
#include <string>

#include "model/keyboard_layout.h"
#include "model/relabelling.h"
#include "model/text_field.h"
#include "storage/program_state.h"
#include "ui/keys/key_button_names.h"
#include "ui/keys/key_page.h"
#include "ui/keys/kit_controls.h"
#include "ui/keys/language_positions.h"
#include "ui/keys/reserved_keys.h"
#include "ui/texts/language_skin.h"
#include "ui/texts/accessible_names.h"
#include "ui/frame/controls.h"

namespace corvane {
namespace {

// Where the mouse is followed and where a press selects keys (window client
// coordinates): both cover every key the layouts show, the top of the first
// row and the left part of Esc and Tab included.
constexpr RECT kHoverArea = {63, 150, 629, 432};
// It ends at y 322, so from there down to 431 the mouse is still followed for hovering, but a
// press is left to the kit.
constexpr RECT kClickArea = {63, 150, 630, 322};

// The key buttons' container starts at this window point.
constexpr int kAreaLeft = 18, kAreaTop = 104;

// Right and bottom edges are outside, as usual for a RECT.
bool Inside(const RECT& area, POINT pt) {
    return pt.x >= area.left && pt.x < area.right && pt.y >= area.top && pt.y < area.bottom;
}

// The slice is cut at the key's own window coordinates, so each bitmap has to show the whole
// keyboard at window scale.
std::wstring Source(const KeyRect& r) {
    return L"source='" + std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
           std::to_wstring(r.right) + L"," + std::to_wstring(r.bottom) + L"' ";
}

const wchar_t* PictureFile(KeyPicture picture) {
    switch (picture) {
        case KeyPicture::kClicked:
            return L"KMBoxClick.bmp";
        case KeyPicture::kAssigned:
            return L"KMBoxSelect.bmp";
        default:
            return L"KMBox.bmp";
    }
}

std::wstring NormalImageOf(const std::wstring& folder, const KeyRect& r, KeyPicture picture) {
    return L"file='" + folder + PictureFile(picture) + L"'  " + Source(r);
}

std::wstring HotImageOf(const std::wstring& folder, const KeyRect& r) {
    return L"file='" + folder + L"KMBoxMouseOver.bmp' " + Source(r);
}

// The language whose skin draws the layout's keyboard.
uint8_t LanguageOfLayout(LayoutGroup layout) {
    switch (layout) {
        case kLayoutGerman:
            return kLanguageGerman;
        case kLayoutJapanese:
            return kLanguageJapanese;
        case kLayoutUs:
            break;
    }
    return 0;
}

// The keyboard plate of the skins' pictures (window coordinates), as far as
// the key buttons' container reaches, where that container draws it: the
// keys and their legends, and nothing of the language's texts around them.
constexpr const wchar_t* kKeyboardPlateImage = L"source='38,134,641,336' dest='20,30,623,232' ";

// A range test: it relies on the assigned kinds being numbered without a foreign kind between
// them.
bool IsAssignedKind(uint8_t kind) {
    return kind >= kKindSingleKey && kind <= kKindDisabled;
}

}  // namespace

void KeyPage::LookUpControls() {
    KeyTable& table = Table();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        buttons_[slot] =
            slot < kKeyButtonCount ? kit::ControlAs<COptionUI>(Find(kKeyButtonNames[slot])) : nullptr;
        table[slot].button = buttons_[slot];
    }
    initialised_ = true;
}

void KeyPage::LayOutKeyboard() {
    if (!initialised_) LookUpControls();
    KeyTable& table = Table();
    const LayoutGroup group = ShownKeyboardLayout();
    PlaceKeyRectangles(table, group);
    ShowKeyboardPicture(group);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        COptionUI* button = buttons_[slot];
        if (button == nullptr) continue;
        const KeyRect& r = table[slot].rect;
        button->SetAttribute(L"width", std::to_wstring(r.right - r.left));
        button->SetAttribute(L"height", std::to_wstring(r.bottom - r.top));
        button->SetAttribute(
            L"pos", std::to_wstring(r.left - kAreaLeft) + L"," + std::to_wstring(r.top - kAreaTop) + L",0,0");
        SetHotImage(button, HotImageOf(pictureFolder_, r));
        SetNormalImage(button, NormalImageOf(pictureFolder_, r, pictures_[slot]));
    }
    RelabelForLayout(table, group);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (buttons_[slot] != nullptr) buttons_[slot]->SetVisible(KeyButtonShown(group, slot));
    }
    // Relabelling renames keys: the tooltips follow.
    GiveTooltips();
    SetLanguagePositions();
    ApplyLightingLook(
        frame_.State().Data().profiles[frame_.State().CurrentProfile()].settings.ambientLightTimeout != 0);
}

void KeyPage::ShowKeyboardPicture(LayoutGroup layout) {
    // The skins draw the keyboard of their language's layout; another layout
    // is drawn from the skin of a language that has it, behind the keys too.
    const bool ownLayout = layout == LayoutGroupOfLanguage(LanguageIndex());
    pictureFolder_ =
        ownLayout ? std::wstring() : L"..\\" + LanguageSkinFolder(LanguageOfLayout(layout)) + L"\\";
    SetBkImage(
        Find(L"keyboardarea"),
        ownLayout ? std::wstring() : L"file='" + pictureFolder_ + L"KMBox.bmp' " + kKeyboardPlateImage);
}

void KeyPage::GiveTooltips() {
    const KeyTable& table = Table();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (buttons_[slot] == nullptr) continue;
        // Other keys are given an empty tooltip, which also removes one left from an earlier
        // layout.
        const bool tipped = table[slot].usage != 0 && !IsReservedVirtualKey(table[slot].virtualKey);
        const std::u16string_view name = TextOf(table[slot].name);
        buttons_[slot]->SetToolTip(tipped ? std::wstring(name.begin(), name.end()) : std::wstring());
    }
}

namespace {

// Key names and panel texts carry spaces for the pictures' layout.
std::wstring Trimmed(std::wstring_view text) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring_view::npos) return std::wstring();
    return std::wstring(text.substr(first, text.find_last_not_of(L' ') - first + 1));
}

}  // namespace

std::wstring KeyPage::AccessibleKeyName(const CControlUI& control) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (buttons_[slot] != &control) continue;
        const uint8_t key = static_cast<uint8_t>(slot);
        const std::u16string_view name = TextOf(Table()[key].name);
        const KeyRecord& record = RecordOf(key);
        std::wstring words =
            Trimmed(std::wstring(name.begin(), name.end())) + L", " +
            KeyFunctionWords(record.kind <= kKindDisabled ? record.kind : 0, LanguageIndex());
        if (record.kind != kKindDefault && record.kind < kKindDisabled) {
            const std::wstring detail = Trimmed(DescribeKey(Table(), key, record, LanguageIndex()).text);
            if (!detail.empty()) words += L": " + detail;
        }
        return words;
    }
    return std::wstring();
}

void KeyPage::SetLanguagePositions() {
    const uint8_t language = LanguageIndex();
    const std::span<const LanguagePosition> places = LanguagePositions(language);
    for (const LanguagePosition& place : places) {
        if (ProfileBarControls::Owns(place.control)) continue;
        if (CControlUI* control = Find(place.control)) control->SetAttribute(L"pos", place.pos);
    }
    bar_.PlaceForLanguage(places);
    if (CButtonUI* quit = kit::ControlAs<CButtonUI>(Find(names::QuitButton))) {
        quit->SetAttribute(L"height", L"41");
        SetHotImage(quit, QuitButtonHotImage(language));
    }
}

void KeyPage::SetKeyPicture(uint8_t key, KeyPicture picture) {
    if (key >= kSlotCount || buttons_[key] == nullptr) return;
    pictures_[key] = picture;
    SetNormalImage(buttons_[key], NormalImageOf(pictureFolder_, Table()[key].rect, picture));
}

void KeyPage::ShowAssignedKeys(uint8_t profile, bool on) {
    if (frame_.State().CurrentTab() != Tab::kKeys || !IsKeyboardProfile(profile)) return;
    const ProfileRecord& record = frame_.State().Data().profiles[profile];
    for (const KeyRecord& key : record.keys) {
        if (!IsAssignedKind(key.kind)) continue;
        // The selected key keeps its clicked picture.
        if (clickState_ == 1 && key.slot == selectedKey_) continue;
        SetKeyPicture(key.slot, on ? KeyPicture::kAssigned : KeyPicture::kNormal);
    }
}

void KeyPage::ClearSelection() {
    if (selectedKey_ != kNoSlot) {
        SetKeyPicture(selectedKey_, KeyPicture::kNormal);
        ShowKeyInformation(selectedKey_);
    }
    // Must precede ShowAssignedKeys, which skips the selected key while the state is 1; an
    // assigned key would otherwise be left with the normal picture.
    clickState_ = 0;
    shownKey_ = kNoSlot;
    selectedKey_ = kNoSlot;
    ShowAssignedKeys(frame_.State().CurrentProfile(), true);
    Repaint();
}

void KeyPage::ResetKeyPanel() {
    informationPanel_.Clear();
    selectedKey_ = kNoSlot;
    shownKey_ = kNoSlot;
    clickState_ = 0;
    UncheckFunctionOptions();
    ShowAssignedKeys(frame_.State().CurrentProfile(), false);
}

void KeyPage::ShowKeyInformation(uint8_t key) {
    if (key >= kSlotCount) return;
    informationPanel_.Show(DescribeKey(Table(), key, RecordOf(key), LanguageIndex()));
}

bool KeyPage::IsSelectable(uint8_t key) const {
    return key < kSlotCount && !IsReservedVirtualKey(frame_.State().Data().keyTable[key].virtualKey);
}

void KeyPage::ApplyMacroOptionLook() {
    CComboUI* macros = FindAs<CComboUI>(frame_.Kit(), names::MacroName);
    const uint8_t look = macros != nullptr && macros->GetCount() > 0 ? 1 : 2;
    if (look == macroOptionLook_) return;
    macroOptionLook_ = look;
    COptionUI* option = kit::ControlAs<COptionUI>(Find(L"callmacrooption"));
    if (look == 1) {
        SetNormalImage(option, L"file='KMBox.bmp' source='689,303,710,324' ");
        SetSelectedImage(option, L"file='KMBoxClick.bmp' source='689,303,710,324' ");
    } else {
        SetNormalImage(option, L"file='KMBoxSelect.bmp' source='689,303,710,324' ");
        SetSelectedImage(option, L"file='KMBoxSelect.bmp' source='689,303,710,324' ");
    }
}

void KeyPage::OnMouseMove(POINT point) {
    lastMouse_ = point;
    if (frame_.State().CurrentTab() != Tab::kKeys) return;
    if (point.x == previousMouse_.x && point.y == previousMouse_.y) return;
    previousMouse_ = point;
    hoverKey_ = kNoSlot;
    if (!Inside(kHoverArea, point)) return;
    const uint8_t key = HitTestKey(Table(), ShownKeyboardLayout(), point.x, point.y);
    if (key == kNoSlot) {
        // The kit drops the hot look of the key the mouse left.
        SendMessageW(frame_.Window(), WM_MOUSELEAVE, 0, 0);
        return;
    }
    if (clickState_ == 0) ShowKeyInformation(key);
    hoverKey_ = key;
    // What changed asks for its own paint (the kit's hot key, the
    // information panel): the rest of the window is not painted again.
}

bool KeyPage::OnLeftButtonDown(POINT point) {
    if (frame_.State().CurrentTab() != Tab::kKeys || !Inside(kClickArea, point)) return false;
    const uint8_t key = HitTestKey(Table(), ShownKeyboardLayout(), point.x, point.y);
    if (key == kNoSlot) return true;
    PressKey(key);
    return true;
}

void KeyPage::FocusKey(uint8_t key) {
    // The focused key is described as the pointed one is.
    hoverKey_ = key;
    if (clickState_ == 0) ShowKeyInformation(key);
}

void KeyPage::PressKey(uint8_t key) {
    if (frame_.State().CurrentTab() != Tab::kKeys) return;
    if (!IsSelectable(key)) {
        Repaint();
        return;
    }
    if (clickState_ == 0) {
        clickState_ = 1;
        selectedKey_ = key;
        shownKey_ = key;
        CheckFunctionOption(0);
        ApplyMacroOptionLook();
    } else if (clickState_ == 1) {
        if (key == selectedKey_) {
            clickState_ = 2;
        } else {
            selectedKey_ = key;
        }
    }
    Repaint();
}

void KeyPage::AfterPaint() {
    if (frame_.State().CurrentTab() != Tab::kKeys) return;
    // A selection made just before the mouse left the keys is drawn all the same.
    if (hoverKey_ == kNoSlot && clickState_ == 0) return;
    bool noRefresh = false;
    if (hoverKey_ != kNoSlot && hoverKey_ != lastHoverKey_) {
        lastHoverKey_ = hoverKey_;
        if (clickState_ == 1) noRefresh = true;
    }
    const uint8_t profile = frame_.State().CurrentProfile();
    if (clickState_ == 0 && hoverKey_ != infoKey_) {
        infoKey_ = hoverKey_;
        ShowKeyInformation(infoKey_);
    } else if (clickState_ == 1) {
        ShowAssignedKeys(profile, true);
        SetKeyPicture(selectedKey_, KeyPicture::kClicked);
        CheckFunctionOption(0);
        if (selectedKey_ == shownKey_) {
            noRefresh = true;
        } else {
            SetKeyPicture(shownKey_, KeyPicture::kNormal);
            shownKey_ = selectedKey_;
            infoKey_ = selectedKey_;
            ShowKeyInformation(selectedKey_);
        }
    } else if (clickState_ == 2) {
        SetKeyPicture(selectedKey_, KeyPicture::kNormal);
        clickState_ = 0;
        shownKey_ = kNoSlot;
        selectedKey_ = kNoSlot;
    }
    if (clickState_ != 1) ShowAssignedKeys(profile, true);
    if (!noRefresh) ShowKeyInformation(infoKey_);
}

}  // namespace corvane
