// The support page: the maker's links, shown in the current language, each
// opening its page when clicked, and the choice of the keyboard layout the
// key page shows (the language's, or one of its own: a German board is often
// used with an English window), kept in config.ini, and the buttons that undo
// the last save and export or import the whole setup.
#pragma once

#include "ui/frame/main_frame.h"
#include "ui/frame/notification_routes.h"
#include "ui/frame/screen_event.h"
#include "ui/support/support_links.h"

namespace corvane {

class CommandLineRunner;

// What the page's setup buttons ask for.
enum class SetupAction { kUndoLastSave, kExportSetup, kImportSetup };

class SupportPage {
  public:
    SupportPage(MainFrame& frame, CommandLineRunner& runner) : frame_(frame), runner_(&runner) {}

    // What starts the links' command lines.
    void SetRunner(CommandLineRunner& runner) { runner_ = &runner; }

    void AddRoutes(NotificationRoutes& routes);
    // The link and setup buttons' texts and tooltips in the current language.
    void ShowLinkTexts();
    // The layout choice's label and items in the current language, with the
    // choice in force selected.
    void ShowLayoutChoice();
    // Raised once a new layout choice is in force and stored.
    ScreenEvent<> LayoutChosen;
    // Raised when one of the setup buttons is clicked.
    ScreenEvent<SetupAction> SetupActionChosen;

  private:
    void OpenLink(SupportLink link);

    MainFrame& frame_;
    void ChooseLayout(int item);

    CommandLineRunner* runner_;
};

}  // namespace corvane
