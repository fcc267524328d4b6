// The support page: the maker's links, shown in the current language, each
// opening its page when clicked.
#pragma once

#include "ui/frame/main_frame.h"
#include "ui/frame/notification_routes.h"
#include "ui/support/support_links.h"

namespace corvane {

class CommandLineRunner;

class SupportPage {
  public:
    SupportPage(MainFrame& frame, CommandLineRunner& runner) : frame_(frame), runner_(&runner) {}

    // What starts the links' command lines.
    void SetRunner(CommandLineRunner& runner) { runner_ = &runner; }

    void AddRoutes(NotificationRoutes& routes);
    // The link buttons' texts and tooltips in the current language.
    void ShowLinkTexts();

  private:
    void OpenLink(SupportLink link);

    MainFrame& frame_;
    CommandLineRunner* runner_;
};

}  // namespace corvane
