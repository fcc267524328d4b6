// Every layout builds with the window kit, without errors and without attributes the kit does
// not know, and the pages of the main layout come in through the builder callback.
#include <gtest/gtest.h>

#include <string>

#include "corvane_kit/kit.h"
#include "page_containers.h"

namespace {

class LayoutBuild : public testing::TestWithParam<UINT> {
  protected:
    void SetUp() override { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }
};

TEST_P(LayoutBuild, BuildsWithoutErrorsOrUnknownAttributes) {
    skins_test::PageContainers pages;
    CDialogBuilder builder;
    CControlUI* root = builder.Create(GetParam(), &pages);
    ASSERT_NE(root, nullptr) << builder.GetError().ToString();
    std::wstring warnings;
    for (const std::wstring& warning : builder.GetWarnings()) warnings += warning + L"\n";
    EXPECT_TRUE(warnings.empty()) << std::string(warnings.begin(), warnings.end());
    delete root;
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, LayoutBuild,
                         testing::Values(148u, 153u, 154u, 155u, 156u, 157u, 158u, 160u, 162u, 163u, 164u,
                                         165u, 166u, 167u));

TEST(MainLayout, HoldsThePagesWithTheirControls) {
    CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    CPaintManagerUI manager;
    skins_test::PageContainers pages;
    CDialogBuilder builder;
    CControlUI* root = builder.Create(162, &pages, &manager);
    ASSERT_NE(root, nullptr) << builder.GetError().ToString();
    ASSERT_TRUE(manager.AttachDialog(root));
    for (const wchar_t* name : {L"Tabs", L"km_ESC_option", L"macroitemlist", L"apversionlabel", L"quitbtn"})
        EXPECT_NE(manager.FindControl(name), nullptr) << std::string(name, name + wcslen(name));
}

}  // namespace
