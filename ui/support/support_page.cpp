#include "ui/support/support_page.h"

#include <string>

#include "corvane_kit/combo.h"
#include "corvane_kit/control.h"
#include "corvane_kit/control_kind.h"
#include "model/host_services.h"
#include "corvane_kit/list.h"
#include "storage/program_state.h"
#include "storage/settings_store.h"
#include "ui/frame/controls.h"
#include "ui/support/support_links.h"
#include "ui/texts/history_texts.h"
#include "ui/texts/keyboard_layout_texts.h"
#include "ui/texts/language_skin.h"
#include "ui/texts/start_rights_texts.h"

namespace corvane {
namespace {

constexpr const wchar_t* kLayoutCombo = L"keyboardlayoutcmb";

const struct {
    const wchar_t* control;
    SetupAction action;
    HistoryText text;
} kSetupButtons[] = {{L"undolastsavebtn", SetupAction::kUndoLastSave, HistoryText::kUndoItem},
                     {L"exportsetupbtn", SetupAction::kExportSetup, HistoryText::kExportItem},
                     {L"importsetupbtn", SetupAction::kImportSetup, HistoryText::kImportItem}};

}  // namespace

void SupportPage::AddRoutes(NotificationRoutes& routes) {
    for (const SupportLinkControl& control : SupportLinkControls()) {
        const SupportLink link = control.link;
        routes.Add(L"click", std::wstring(control.controlName), [this, link](TNotifyUI&) { OpenLink(link); });
    }
    for (const auto& button : kSetupButtons) {
        const SetupAction action = button.action;
        routes.Add(L"click", button.control, [this, action](TNotifyUI&) { SetupActionChosen.Raise(action); });
    }
    routes.Add(L"itemselect", kLayoutCombo, [this](TNotifyUI& msg) {
        if (auto* combo = kit::ControlAs<CComboUI>(msg.pSender)) ChooseLayout(combo->GetCurSel());
    });
}

void SupportPage::ChooseLayout(int item) {
    if (item < 0 || item >= kKeyboardLayoutChoiceCount || item == KeyboardLayoutChoice()) return;
    SetKeyboardLayoutChoice(static_cast<uint8_t>(item));
    SettingsStore(ProgramFolder()).WriteLayoutChoice(static_cast<uint8_t>(item));
    LayoutChosen.Raise();
}

void SupportPage::ShowLayoutChoice() {
    const uint8_t language = LanguageIndex();
    if (CControlUI* label = frame_.Kit().FindControl(L"keyboardlayoutlabel"))
        label->SetText(KeyboardLayoutLabel(language));
    CComboUI* combo = FindAs<CComboUI>(frame_.Kit(), kLayoutCombo);
    if (combo == nullptr) return;
    if (combo->GetCount() > 0) combo->RemoveAll();
    for (const wchar_t* text : KeyboardLayoutItems(language)) {
        auto* item = new CListLabelElementUI;
        item->SetText(text);
        combo->Add(item);
    }
    combo->SelectItem(KeyboardLayoutChoice(), false, false);
}

// A page that could not be opened is the explorer's to report; only a
// start refused for the rights it would have had is told here.
void SupportPage::OpenLink(SupportLink link) {
    if (OpenSupportLink(link, LanguageIndex(), *runner_) != StartResult::kNoUnelevatedWay) return;
    frame_.Host().ShowNotice(StartRightsTextOf(StartRightsText::kNoUnelevatedStart, LanguageIndex()),
                             kStartRightsCaption);
}

void SupportPage::ShowLinkTexts() {
    const struct {
        const wchar_t* control;
        SupportLink link;
    } links[] = {{L"websitelinkbtn", SupportLink::WebSite},
                 {L"socialnetworklinkbtn", SupportLink::SocialNetwork}};
    for (const auto& link : links) {
        CControlUI* button = frame_.Kit().FindControl(link.control);
        if (button == nullptr) continue;
        const std::wstring address = SupportLinkAddress(link.link, LanguageIndex());
        button->SetText(L" {u}" + address + L"{/u} ");
        button->SetAttribute(L"showhtml", L"true");
        button->SetAttribute(L"align", L"left");
        button->SetAttribute(L"textcolor", kDarkBackgroundTextColor);
        button->SetToolTip(address);
    }
    for (const auto& setup : kSetupButtons) {
        CControlUI* button = frame_.Kit().FindControl(setup.control);
        if (button == nullptr) continue;
        const std::wstring text = HistoryTextOf(setup.text, LanguageIndex());
        button->SetText(text);
        button->SetToolTip(text);
    }
}

}  // namespace corvane
