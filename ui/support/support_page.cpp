#include "ui/support/support_page.h"

#include <string>

#include "corvane_kit/control.h"
#include "model/host_services.h"
#include "storage/program_state.h"
#include "ui/support/support_links.h"
#include "ui/texts/language_skin.h"
#include "ui/texts/start_rights_texts.h"

namespace corvane {

void SupportPage::AddRoutes(NotificationRoutes& routes) {
    for (const SupportLinkControl& control : SupportLinkControls()) {
        const SupportLink link = control.link;
        routes.Add(L"click", std::wstring(control.controlName), [this, link](TNotifyUI&) { OpenLink(link); });
    }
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
}

}  // namespace corvane
