// The routing table of the main window's notifications.
#include "ui/frame/notification_routes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane_kit/control.h"

namespace corvane {
namespace {

class NotificationRoutesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        button.SetName(L"quitbtn");
        other.SetName(L"closebtn");
    }

    // The name of the row that took the notification, or "" when none did.
    std::string Route(const wchar_t* type, CControlUI* sender) {
        // Cleared first, so a notification that no row takes gives "" and not the name left by the
        // previous call.
        taken.clear();
        TNotifyUI msg;
        msg.sType = type;
        msg.pSender = sender;
        routes.Dispatch(msg);
        return taken;
    }

    // The name is copied into the handler, while the fixture is captured by pointer; the fixture
    // owns the routes, so it outlives the calls.
    NotificationHandler Row(std::string name) {
        return [this, name](TNotifyUI&) { taken = name; };
    }

    CControlUI button;
    CControlUI other;
    NotificationRoutes routes;
    std::string taken;
};

// "click" and "windowinit" need the exact case, while "exit_program" matches in any. Routes()
// follows the same rule as Dispatch: "Exit_Program" is routed, "CLICK" is not.
TEST_F(NotificationRoutesTest, TheKitsOwnTypesMatchExactlyAndAnswersInAnyCase) {
    routes.Add(L"click", L"quitbtn", Row("click"));
    routes.AddForAnySender(L"windowinit", Row("init"));
    routes.AddForAnySender(L"exit_program", Row("exit"));
    EXPECT_EQ(Route(L"click", &button), "click");
    EXPECT_EQ(Route(L"Click", &button), "");
    EXPECT_EQ(Route(L"WindowInit", nullptr), "");
    EXPECT_EQ(Route(L"windowinit", nullptr), "init");
    EXPECT_EQ(Route(L"EXIT_Program", &button), "exit");
    EXPECT_TRUE(routes.Routes(L"Exit_Program"));
    EXPECT_FALSE(routes.Routes(L"CLICK"));
    EXPECT_FALSE(routes.Routes(L"setfocus"));
}

TEST_F(NotificationRoutesTest, ARowTakesItsSenderOnlyOrEverySenderWithoutAName) {
    routes.Add(L"selectchanged", L"quitbtn", Row("named"));
    routes.AddForAnySender(L"itemselect", Row("any"));
    EXPECT_EQ(Route(L"selectchanged", &button), "named");
    EXPECT_EQ(Route(L"selectchanged", &other), "");
    // A row with a sender name must refuse a null sender, not read its name.
    EXPECT_EQ(Route(L"selectchanged", nullptr), "");
    EXPECT_EQ(Route(L"itemselect", &other), "any");
    EXPECT_EQ(Route(L"itemselect", nullptr), "any");
}

// A click from quitbtn fits all three rows, and a later handler would overwrite taken, so "first"
// proves that only one ran. The other button skips the named rows and reaches the fallback.
TEST_F(NotificationRoutesTest, TheFirstMatchingRowActsAlone) {
    routes.Add(L"click", L"quitbtn", Row("first"));
    routes.AddForAnySender(L"click", Row("fallback"));
    routes.Add(L"click", L"quitbtn", Row("second"));
    EXPECT_EQ(Route(L"click", &button), "first");
    EXPECT_EQ(Route(L"click", &other), "fallback");
}

}  // namespace
}  // namespace corvane
