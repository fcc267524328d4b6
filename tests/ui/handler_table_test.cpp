// The main window's timers: each id runs its own handler, and only its own.
#include "ui/frame/handler_table.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

TEST(HandlerTable, EachTickRunsTheHandlerOfItsIdAndAnUnknownIdIsLeftToTheKit) {
    std::string ran;
    HandlerTable timers;
    ASSERT_TRUE(timers.Add({.id = 12, .name = L"tray click", .handler = [&] { ran += "tray "; }}));
    ASSERT_TRUE(timers.Add({.id = 14, .name = L"record blink", .handler = [&] { ran += "blink "; }}));

    EXPECT_TRUE(timers.Run(14));
    EXPECT_TRUE(timers.Run(12));
    EXPECT_TRUE(timers.Run(14));
    EXPECT_FALSE(timers.Run(13)) << "a timer of the kit's own";
    EXPECT_EQ(ran, "blink tray blink ");
}

TEST(HandlerTable, ASecondEntryForAnIdIsRefusedAndTheFirstKeepsTheTimer) {
    std::string ran;
    HandlerTable timers;
    ASSERT_TRUE(timers.Add({.id = 17, .name = L"restore default", .handler = [&] { ran += "first"; }}));
    EXPECT_FALSE(timers.Add({.id = 17, .name = L"write progress", .handler = [&] { ran += "second"; }}));

    EXPECT_EQ(timers.NameOf(17), L"restore default");
    EXPECT_TRUE(timers.Run(17));
    EXPECT_EQ(ran, "first");
    EXPECT_TRUE(timers.NameOf(18).empty());
}

}  // namespace
}  // namespace corvane
