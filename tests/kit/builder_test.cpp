// Building trees from layouts: the Window element, fonts, defaults, custom tags and errors.
#include <gtest/gtest.h>

#include "corvane_kit/control_kind.h"
#include "kit_driver.h"

namespace {

// A page container in the program's style: builds its own sub-layout and holds its root.
class PageUI : public CContainerUI {
  public:
    // The sub-layout is built while the builder that asked for the page is still at work, by a
    // second builder that is not handed the callback. CreateFromString gives null on any error, so
    // a page either gets its whole root or ends with no items, and the constructor itself reports
    // nothing.
    explicit PageUI(const wchar_t* layout) {
        CDialogBuilder builder;
        if (CControlUI* root = builder.CreateFromString(layout))
            Add(root);
        else
            RemoveAll();
    }
};

// Stands in for a program that adds its own tags. Every call is recorded, two tags are answered
// with a new PageUI, and the rest are declined.
class PageCallback : public IDialogBuilderCallback {
  public:
    CControlUI* CreateControl(const wchar_t* pstrClass) override {
        // Recorded before any comparison, so that tags declined below are in the list too; the
        // check of the first entry against TabLayout needs that.
        asked.push_back(pstrClass);
        if (kit::EqualsNoCase(pstrClass, L"CorvKeysManagement"))
            return new PageUI(
                L"<VerticalLayout><Button name=\"kprofile1savebtn\" height=\"30\"/></VerticalLayout>");
        // The closing tag does not match the open Broken element, so the inner build fails. The
        // caller still gets a page that is not null, only an empty one.
        if (kit::EqualsNoCase(pstrClass, L"CorvaneSupport"))
            return new PageUI(L"<VerticalLayout><Broken></VerticalLayout>");
        // Null hands the tag back to the builder, which then makes its own class for it; that is
        // how TabLayout and Container still come to exist in the test below.
        return nullptr;
    }
    std::vector<std::wstring> asked;
};

// The host is opened at 100 by 100, so a client area of 400 by 300 can only come from the size
// attribute of the Window element.
TEST(Builder, WindowElementSetsTheWindowAndFonts) {
    kit_test::HostWindow host;
    ASSERT_TRUE(
        host.Open(LR"(
<Window size="400,300" caption="0,0,180,40" sizebox="4,4,6,6" roundcorner="3,3">
  <Font id="0" name="Verdana" size="14" />
  <Font id="4" name="Verdana" size="11" bold="true" />
  <Font name="Tahoma" size="9" />
  <Default name="VScrollBar" value="width=&quot;7&quot; thumbcolor=&quot;#FF112233&quot;" />
  <List name="steps" vscrollbar="true" />
</Window>)",
                  100, 100))
        << host.Error().ToString();
    CPaintManagerUI& pm = host.Manager();
    RECT client{};
    GetClientRect(host.GetHWND(), &client);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 300);
    EXPECT_EQ(pm.GetCaptionRect().right, 180);
    EXPECT_EQ(pm.GetCaptionRect().bottom, 40);
    EXPECT_EQ(pm.GetSizeBox().right, 6);
    EXPECT_EQ(pm.GetRoundCorner().cx, 3);
    ASSERT_NE(pm.GetFontInfo(4), nullptr);
    EXPECT_EQ(pm.GetFontInfo(4)->size, 11);
    EXPECT_TRUE(pm.GetFontInfo(4)->bold);
    // The lowest free id would be 1 and the one after the highest would be 5; finding the font
    // under 2 shows that its position, counted from 0, was used.
    ASSERT_NE(pm.GetFontInfo(2), nullptr);  // a font without id takes its place in the list
    EXPECT_EQ(pm.GetFontInfo(2)->name, L"Tahoma");
    EXPECT_EQ(pm.GetFontInfo(3), nullptr);
    // Declared as VScrollBar and looked up in lower case: the name is matched without regard to
    // case.
    EXPECT_NE(pm.GetDefaultAttributeList(L"vscrollbar"), nullptr);
    auto* list = host.Find<CListUI>(L"steps");
    ASSERT_NE(list->GetVerticalScrollBar(), nullptr);
    // The List element gives its bar no width, so 7 can only come from the Default element. Its
    // value is itself a list of attributes, with the inner quotes written as entities.
    EXPECT_EQ(list->GetVerticalScrollBar()->GetWidth(), 7);
}

// The first custom tag is written in lower case and the callback compares with EqualsNoCase, so
// the page is made all the same.
TEST(Builder, CallbackCreatesCustomContainersWithTheirOwnLayouts) {
    PageCallback callback;
    kit_test::HostWindow host;
    ASSERT_TRUE(
        host.Open(LR"(
<Window size="300,200">
  <TabLayout name="Tabs">
    <Container><corvkeysmanagement /></Container>
    <Container><CorvaneSupport /></Container>
  </TabLayout>
</Window>)",
                  300, 200, &callback))
        << host.Error().ToString();
    CControlUI* save = host.Find(L"kprofile1savebtn");
    ASSERT_NE(save, nullptr);
    // PageUI gives its own builder no manager, so the button can only have got this one when its
    // page joined the window's tree.
    EXPECT_EQ(save->GetManager(), &host.Manager());   // attached with the page
    EXPECT_EQ(callback.asked.front(), L"TabLayout");  // every tag is offered first
    // A page whose layout fails stays empty instead of half-built.
    auto* tabs = host.Find<CTabLayoutUI>(L"Tabs");
    // The casts are unchecked and follow the layout by index: item 1 of the tabs is the second
    // Container, and its item 0 is the CorvaneSupport page. Moving the pages in the layout means
    // changing the indexes here.
    auto* support = static_cast<CContainerUI*>(static_cast<CContainerUI*>(tabs->GetItemAt(1))->GetItemAt(0));
    EXPECT_EQ(support->GetCount(), 0);
}

// One layout that must fail: the source, a fragment the message must contain, and the line,
// counted from 1, that the error must name.
struct BrokenLayout {
    const wchar_t* xml;
    const wchar_t* says;
    int line;
};

class BuilderErrors : public testing::TestWithParam<BrokenLayout> {};

// The error is read from the builder after the failed call, so the builder has to outlive it. The
// message is printed on a mismatch because the table's cases have no names of their own.
TEST_P(BuilderErrors, BuildNothingAndSayWhy) {
    CDialogBuilder builder;
    EXPECT_EQ(builder.CreateFromString(GetParam().xml), nullptr);
    const std::wstring text = builder.GetError().ToString();
    EXPECT_NE(text.find(GetParam().says), std::wstring::npos) << text;
    EXPECT_EQ(builder.GetError().line, GetParam().line) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BuilderErrors,
    testing::Values(BrokenLayout{L"<Window>\n<VerticalLayout>\n<Buton/>\n</VerticalLayout></Window>",
                                 L"unknown control tag <Buton>", 3},
                    BrokenLayout{L"<Window>\n<Label>\n  <Button/>\n</Label></Window>",
                                 L"cannot hold other controls", 3},
                    BrokenLayout{L"<Window><Label/>\n<Label/></Window>", L"one root control", 2},
                    BrokenLayout{L"<Window><Font name='a'/></Window>", L"expected a root control", 1},
                    BrokenLayout{L"<Window>\n<Label text='a></Window>", L"string, line 2", 2}));

TEST(Builder, ListsAttributesNoControlKnows) {
    CDialogBuilder builder;
    std::unique_ptr<CControlUI> root(builder.CreateFromString(
        L"<VerticalLayout>\n<Button textcolr=\"#FF000000\" text=\"ok\"/></VerticalLayout>"));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(builder.GetWarnings().size(), 1u);
    EXPECT_EQ(builder.GetWarnings()[0], L"line 2: <Button> has no attribute 'textcolr'");
}

// A default fills only what the element leaves out: button a gets height 33 and the text dflt,
// while b keeps its own text. No manager is involved, so the builder applies defaults by itself.
TEST(Builder, DefaultsApplyToEveryControlOfTheirTag) {
    CDialogBuilder builder;
    std::unique_ptr<CControlUI> root(builder.CreateFromString(
        L"<Window><Default name=\"Button\" value=\"height=&quot;33&quot; text=&quot;dflt&quot;\"/>"
        L"<VerticalLayout><Button name=\"a\"/><Button name=\"b\" text=\"own\"/></VerticalLayout></Window>"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FindByName(L"a")->GetFixedHeight(), 33);
    EXPECT_EQ(root->FindByName(L"a")->GetText(), L"dflt");
    EXPECT_EQ(root->FindByName(L"b")->GetText(), L"own");
}

TEST(Builder, ReadsLayoutResourcesById) {
    // Declared before the root, so it is destroyed after it; the tree was built with this
    // manager's address.
    CPaintManagerUI pm;
    CDialogBuilder builder;
    std::unique_ptr<CControlUI> root(builder.Create(101, nullptr, &pm));
    ASSERT_NE(root, nullptr) << builder.GetError().ToString();
    EXPECT_EQ(pm.GetInitSize().cx, 320);
    ASSERT_NE(pm.GetFontInfo(1), nullptr);
    EXPECT_EQ(pm.GetFontInfo(1)->name, L"\x5FAE\x8F6F\x96C5\x9ED1");
    // The literal is split because a hex escape takes every hex digit that follows. Joined up, the
    // letter e would become part of the escape before it.
    EXPECT_EQ(root->FindByName(L"greeting")->GetText(),
              L"Gr\x00FC\x00DF"
              L"e \x4F60\x597D");
    // The same builder is used again after a success, and its error must now describe this failed
    // call.
    EXPECT_EQ(builder.Create(999), nullptr);
    EXPECT_EQ(builder.GetError().ToString(), L"layout 999: no resource of type XML with this id");
}

// The last tag is in lower case, so the lookup is shown to ignore case. CreateKitControl is static
// and asks no callback, which is why a tag outside the kit gives null.
TEST(Builder, EveryKitTagHasItsClass) {
    const std::pair<const wchar_t*, const wchar_t*> tags[] = {
        {L"Control", L"ControlUI"},
        {L"Container", L"ContainerUI"},
        {L"VerticalLayout", L"VerticalLayoutUI"},
        {L"HorizontalLayout", L"HorizontalLayoutUI"},
        {L"TabLayout", L"TabLayoutUI"},
        {L"Label", L"LabelUI"},
        {L"Text", L"TextUI"},
        {L"Button", L"ButtonUI"},
        {L"Option", L"OptionUI"},
        {L"Edit", L"EditUI"},
        {L"Combo", L"ComboUI"},
        {L"List", L"ListUI"},
        {L"ListContainerElement", L"ListContainerElementUI"},
        {L"listlabelelement", L"ListLabelElementUI"}};
    for (const auto& [tag, cls] : tags) {
        std::unique_ptr<CControlUI> control(CDialogBuilder::CreateKitControl(tag));
        ASSERT_NE(control, nullptr) << tag;
        EXPECT_EQ(control->GetClass(), cls);
    }
    EXPECT_EQ(CDialogBuilder::CreateKitControl(L"Menu"), nullptr);
}

// A control found by name is taken as a kind only when it is one (an option
// is a button too); a control of another kind gives null, not a wrong object.
TEST(Builder, ControlsAreTakenOnlyAsTheKindsTheyAre) {
    CDialogBuilder builder;
    std::unique_ptr<CControlUI> root(builder.CreateFromString(
        L"<VerticalLayout><Label name=\"label\"/><Button name=\"button\"/><Option name=\"option\"/>"
        L"<Edit name=\"edit\"/><Combo name=\"combo\"/><List name=\"list\"/></VerticalLayout>"));
    ASSERT_NE(root, nullptr);
    // One control with the answer expected for each kind; the order of the flags has to match the
    // rows below.
    struct Kinds {
        const wchar_t* name;
        bool label, button, option, edit, combo, list;
    };
    // A control counts as its own kind and as each kind it builds on. The option is therefore
    // label, button and option, the edit is also a label, and the combo and the list are only
    // themselves.
    const Kinds cases[] = {
        {L"label", true, false, false, false, false, false},
        {L"button", true, true, false, false, false, false},
        {L"option", true, true, true, false, false, false},
        {L"edit", true, false, false, true, false, false},
        {L"combo", false, false, false, false, true, false},
        {L"list", false, false, false, false, false, true},
    };
    for (const Kinds& c : cases) {
        CControlUI* control = root->FindByName(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(kit::ControlAs<CLabelUI>(control) != nullptr, c.label) << c.name;
        EXPECT_EQ(kit::ControlAs<CButtonUI>(control) != nullptr, c.button) << c.name;
        EXPECT_EQ(kit::ControlAs<COptionUI>(control) != nullptr, c.option) << c.name;
        EXPECT_EQ(kit::ControlAs<CEditUI>(control) != nullptr, c.edit) << c.name;
        EXPECT_EQ(kit::ControlAs<CComboUI>(control) != nullptr, c.combo) << c.name;
        EXPECT_EQ(kit::ControlAs<CListUI>(control) != nullptr, c.list) << c.name;
    }
    auto* combo = kit::ControlAs<CComboUI>(root->FindByName(L"combo"));
    // Compared as CControlUI pointers on both sides. A null from ControlAs would fail here too,
    // since the loop has already found a control of this name.
    EXPECT_EQ(static_cast<CControlUI*>(combo), root->FindByName(L"combo"))
        << "the same object, as its own class";
    EXPECT_EQ(kit::ControlAs<CComboUI>(nullptr), nullptr);
}

}  // namespace
