// The routing of the kit's notifications: one row per (type, sender name)
// with its handler. "windowinit" and "click" match exactly, every other type
// without regard to case; a row without a sender name takes every sender.
// Each screen adds its own rows.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "corvane_kit/notify.h"

namespace corvane {

using NotificationHandler = std::function<void(TNotifyUI&)>;

class NotificationRoutes {
  public:
    void Add(std::wstring type, std::wstring sender, NotificationHandler handler);
    // A row for every sender of type.
    void AddForAnySender(std::wstring type, NotificationHandler handler);
    // Runs the first row that matches; false when none does.
    bool Dispatch(TNotifyUI& msg) const;
    // True when some row takes notifications of type.
    bool Routes(std::wstring_view type) const;

    // Whether a row's type takes a notification of type.
    static bool TypeMatches(std::wstring_view rowType, std::wstring_view type);

  private:
    struct Route {
        std::wstring type;
        std::wstring sender;  // empty: any sender
        NotificationHandler handler;
    };
    std::vector<Route> routes_;
};

}  // namespace corvane
