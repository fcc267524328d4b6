#include "ui/frame/notification_routes.h"

#include <cwchar>
#include <utility>

#include "corvane_kit/control.h"

namespace corvane {
namespace {

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && _wcsnicmp(a.data(), b.data(), a.size()) == 0;
}

// The kit's own two types are told exactly; the answers of popups may come
// in any case.
bool MatchesExactly(std::wstring_view rowType) {
    return rowType == L"windowinit" || rowType == L"click";
}

}  // namespace

void NotificationRoutes::Add(std::wstring type, std::wstring sender, NotificationHandler handler) {
    routes_.push_back(Route{std::move(type), std::move(sender), std::move(handler)});
}

void NotificationRoutes::AddForAnySender(std::wstring type, NotificationHandler handler) {
    Add(std::move(type), L"", std::move(handler));
}

bool NotificationRoutes::TypeMatches(std::wstring_view rowType, std::wstring_view type) {
    return MatchesExactly(rowType) ? rowType == type : EqualsIgnoringCase(rowType, type);
}

bool NotificationRoutes::Routes(std::wstring_view type) const {
    for (const Route& route : routes_) {
        if (TypeMatches(route.type, type)) return true;
    }
    return false;
}

bool NotificationRoutes::Dispatch(TNotifyUI& msg) const {
    for (const Route& route : routes_) {
        if (!TypeMatches(route.type, msg.sType)) continue;
        if (!route.sender.empty() && (msg.pSender == nullptr || msg.pSender->GetName() != route.sender))
            continue;
        route.handler(msg);
        return true;
    }
    return false;
}

}  // namespace corvane
