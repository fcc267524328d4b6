// The key page: the keyboard map, the key information, the key-function
// panel, the profile bar and the key popup, working on the current
// profile's key records.
#pragma once

#include <cstdint>

#include "ui/frame/main_frame.h"
#include "ui/frame/notification_routes.h"

namespace corvane {

class KeyPage {
  public:
    explicit KeyPage(MainFrame& frame) : frame_(frame) {}

    void AddRoutes(NotificationRoutes& routes);
    // Shows profile 0..3 on the page and makes it the keyboard's current
    // one; nothing while no keyboard is present.
    void ShowProfile(uint8_t profile);
    // The keyboard's data were read (again): the page shows the current
    // profile as the keyboard now holds it.
    void OnKeyboardDataRead();
    // A second after the restore-default function was chosen, its option
    // shows unselected again.
    void OnRestoreDefaultTimer();

  private:
    MainFrame& frame_;
};

}  // namespace corvane
