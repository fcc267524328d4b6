// The main window in this process: composition, shape, frame behaviour,
// the click filter and the window buttons, driven by synthesized messages.
#include "app/corvane_wnd.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "corvane_kit/combo.h"
#include "platform/logon_task.h"
#include "platform/run_command_line.h"
#include "storage/program_state.h"
#include "tests/support/recording_host_services.h"
#include "tests/support/temp_folder.h"
#include "tests/support/thread_windows.h"
#include "tests/support/wine_paths.h"
#include "ui/frame/window_ids.h"
#include "ui/popups/popup_message_wnd.h"
#include "ui/texts/start_rights_texts.h"
#include "ui/texts/start_with_windows_texts.h"
#include "ui/tray/tray_icon.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

using test::TempFolder;
using test::WindowsPath;

// Handles what is queued, including the posted answers of popups and their closing.
void Pump() {
    // Handling one message can post the next, as when a popup's answer leads to its closing. Five
    // rounds with short sleeps let such chains run out.
    for (int i = 0; i < 5; ++i) {
        CPaintManagerUI::PumpMessages();
        Sleep(5);
    }
}

// Takes the quit message out of the queue, so a second call returns false unless another quit was
// posted. Set-up and clean-up use this to discard one that is left over.
bool QuitPosted() {
    MSG msg;
    return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

// The visible popups of this thread (other test programs may show theirs at the same time).
std::vector<HWND> Popups() {
    return test::WindowsOfClass(kPopupWindowClass);
}

int CountPopups() {
    return static_cast<int>(Popups().size());
}

// Gives null when no popup is open, so a test that needs the handle checks it before use.
HWND FirstPopup() {
    const std::vector<HWND> popups = Popups();
    return popups.empty() ? nullptr : popups.front();
}

class MainWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }

    // A program folder of the test's own with the window mask; the window
    // writes its settings there.
    void SetUp() override {
        // The folder must exist before the copy, as CopyFileW creates none, and the mask must be
        // in place before the window is created and takes its shape.
        CreateDirectoryW((folder.Path() + L"TalvernSkin").c_str(), nullptr);
        CopyFileW((WindowsPath(CORVANE_DIST_DIR) + L"\\TalvernSkin\\Background_mask.bmp").c_str(),
                  (folder.Path() + L"TalvernSkin\\Background_mask.bmp").c_str(), FALSE);
        SetProgramFolder(folder.Path());
        // Set before the window is created, because its initialisation selects the language and
        // fills the texts. The virtual call works here since SetUp runs after construction, so
        // derived fixtures can give another index.
        SetLanguageIndex(StoredLanguage());
        hwnd = window.Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0,
                             1025, 701);
        ASSERT_NE(hwnd, nullptr);
        Pump();
        // Discards a quit message left in this thread's queue, which a test would otherwise take
        // for its own.
        QuitPosted();
    }

    void TearDown() override {
        // Popups go before the main window. The open flag lies outside the window object, so it is
        // reset by hand, or the next test would start as if a popup were open.
        for (HWND popup : Popups()) DestroyWindow(popup);
        SetPopupOpenFlag(0);
        DestroyWindow(hwnd);
        Pump();
        QuitPosted();
    }

    // The press alone is enough where a test looks at the click filter, which acts on the button
    // going down.
    void Press(POINT pt) { SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
    // Sends the sequence of a real click, with the pointer moved there first, then lets the posted
    // results arrive. Points are in client coordinates.
    void Click(POINT pt) {
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        Press(pt);
        SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        Pump();
    }
    // WM_NCHITTEST carries screen coordinates, so the client point is converted first; the tests
    // can then name places within the window.
    LRESULT HitTest(int x, int y) {
        POINT pt = {x, y};
        ClientToScreen(hwnd, &pt);
        return SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    }

    // Overridden by fixtures that start with another stored language.
    virtual uint8_t StoredLanguage() const { return 0; }

    CComboUI* Combo(const wchar_t* name) {
        CControlUI* control = window.PaintManager().FindControl(name);
        return control != nullptr ? static_cast<CComboUI*>(control->GetInterface(L"Combo")) : nullptr;
    }
    std::wstring Text(const wchar_t* name) {
        CControlUI* control = window.PaintManager().FindControl(name);
        // A missing control gives a text that no test expects, so the comparison fails with a
        // readable message instead of a crash.
        return control != nullptr ? control->GetText() : L"<missing>";
    }
    std::wstring ComboItem(const wchar_t* name, int index) {
        CComboUI* combo = Combo(name);
        // Covers a missing combo and an index past its end; negative indexes are not expected.
        if (combo == nullptr || index >= combo->GetCount()) return L"<missing>";
        return combo->GetItemAt(index)->GetText();
    }
    bool ResourcePathEndsWith(const std::wstring& end) {
        // The path begins with the temporary folder, which differs from run to run, so only its
        // end is compared. The length check keeps the subtraction from wrapping around.
        const std::wstring& path = CPaintManagerUI::GetResourcePath();
        return path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
    }

    // Declared before the window and so destroyed after it.
    TempFolder folder;
    CCorvaneSEWnd window;
    HWND hwnd = nullptr;
};

// Points in client coordinates of the 1025 by 701 window. They follow the layout, so moving a
// button there means changing them here.
constexpr POINT kCloseButton = {1005, 20};
constexpr POINT kQuitButton = {878, 665};
constexpr POINT kKeyboardArea = {300, 400};

TEST_F(MainWindowTest, ComposesTheThreePagesFromTheirLayouts) {
    CPaintManagerUI& manager = window.PaintManager();
    for (const wchar_t* name : {L"closebtn", L"quitbtn", L"selectlanguagecmb", L"keysmanagebtn", L"Tabs",
                                L"kprofile1option", L"macronamecombo", L"apversionlabel"}) {
        EXPECT_NE(manager.FindControl(name), nullptr) << name;
    }
    LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    // WS_CAPTION consists of two bits, and both must be gone although the window was created with
    // WS_OVERLAPPEDWINDOW, which includes them.
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_NE(style & WS_CLIPCHILDREN, 0);
}

TEST_F(MainWindowTest, CaptionDragsOnlyInTheTopStripLeftOfTheMarginAndNotOnButtons) {
    struct Case {
        int x, y;
        LRESULT expected;
    };
    // Pairs of neighbouring points fix the borders exactly: row 39 drags and row 40 does not, and
    // the margin begins at 1025 - 180 = 845, so column 844 still drags.
    const Case cases[] = {
        {60, 20, HTCAPTION},   // logo
        {60, 39, HTCAPTION},   // last row of the strip
        {60, 40, HTCLIENT},    // below it
        {844, 5, HTCAPTION},   // last column left of the margin
        {845, 5, HTCLIENT},    // inside the right 180 pixels
        {1005, 20, HTCLIENT},  // close button
        {798, 30, HTCLIENT},   // language button
    };
    for (const Case& c : cases) EXPECT_EQ(HitTest(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(MainWindowTest, RegionFollowsTheMask) {
    // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
    // ERROR if the window has no region.
    const win::Region region(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(hwnd, region.get()), ERROR);
    const win::Bitmap mask(static_cast<HBITMAP>(
        LoadImageW(nullptr, (ProgramFolder() + L"TalvernSkin\\Background_mask.bmp").c_str(), IMAGE_BITMAP, 0,
                   0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    ASSERT_NE(mask.get(), nullptr);
    const win::MemoryDc dc = win::CompatibleDc(nullptr);
    // Declared last and so undone first: the mask leaves the device context before either is
    // deleted, as GDI requires.
    const win::SelectedObject selected(dc.get(), mask.get());
    int outside = 0;
    for (POINT pt : {POINT{0, 0}, POINT{1024, 0}, POINT{0, 700}, POINT{1024, 700}, POINT{512, 350},
                     POINT{3, 3}, POINT{10, 300}, POINT{500, 2}}) {
        // White in the mask means outside the window. Corners, edges and the middle are sampled,
        // and the region must agree with the mask at each point.
        const bool white = (GetPixel(dc.get(), pt.x, pt.y) & 0xFFFFFF) == 0xFFFFFF;
        outside += white;
        EXPECT_EQ(PtInRegion(region.get(), pt.x, pt.y) != 0, !white) << pt.x << "," << pt.y;
    }
    // At least one sample must be white, or a plain rectangle would pass as well.
    EXPECT_GT(outside, 0) << "the mask cuts the corners";
}

TEST_F(MainWindowTest, WithoutKeyboardOnlyCloseAndQuitPassAndTheNoticeOpensOnce) {
    window.State().SetKeyboardPresent(false);
    Press(kKeyboardArea);
    Pump();
    EXPECT_EQ(CountPopups(), 1);
    EXPECT_TRUE(window.State().Popups().IsOpen(PopupKind::KeyboardNotDetected));
    // The second press is swallowed like the first, but finds the notice already open and adds no
    // other.
    Press(kKeyboardArea);
    Pump();
    EXPECT_EQ(CountPopups(), 1);

    // Close still works while the keyboard is missing and the notice is open. It hides the window
    // and does not destroy it.
    Click(kCloseButton);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_FALSE(window.State().WindowShown());
}

TEST_F(MainWindowTest, AnsweringTheNoticeWhileTheKeyboardIsMissingOpensItAgain) {
    window.State().SetKeyboardPresent(false);
    Press(kKeyboardArea);
    Pump();
    HWND first = FirstPopup();
    ASSERT_NE(first, nullptr);
    // Return answers the notice. The keyboard is still missing, so a new notice follows; the old
    // handle is checked to be gone, which shows that it is not the same popup.
    SendMessageW(first, WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(CountPopups(), 1);
    EXPECT_TRUE(window.State().Popups().IsOpen(PopupKind::KeyboardNotDetected));
    // Escape dismisses the notice instead, and none follows although the keyboard is still
    // missing.
    SendMessageW(FirstPopup(), WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
    EXPECT_EQ(CountPopups(), 0);
    EXPECT_FALSE(window.State().Popups().AnyOpen());
}

TEST_F(MainWindowTest, WhileRecordingEveryPressButTheStopButtonIsSwallowed) {
    window.State().SetRecordingState(1);
    Click(kCloseButton);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    // The same click at the same point works once the state is 0, so the check above did not pass
    // just because the click missed the button.
    window.State().SetRecordingState(0);
    Click(kCloseButton);
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(MainWindowTest, SystemCloseEndsAtOnceWithoutConfirmation) {
    // The handler has finished when SendMessageW returns, so the quit message can be looked for
    // without pumping.
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(QuitPosted());
    EXPECT_EQ(CountPopups(), 0);
}

TEST_F(MainWindowTest, QuitAsksForConfirmationOnceAndEndsOnItsAnswer) {
    Click(kQuitButton);
    EXPECT_EQ(CountPopups(), 1);
    EXPECT_TRUE(window.State().Popups().IsOpen(PopupKind::ExitProgram));
    Click(kQuitButton);  // the open confirmation blocks another one
    EXPECT_EQ(CountPopups(), 1);
    EXPECT_FALSE(QuitPosted());
    // Return confirms the question. Its answer is posted to the main window, so the quit comes
    // only after pumping.
    SendMessageW(FirstPopup(), WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    EXPECT_FALSE(window.State().Popups().AnyOpen());
    EXPECT_TRUE(QuitPosted());
}

TEST_F(MainWindowTest, QuitHidesWhenStayingResidentAndEndsAtOnceWithoutKeyboard) {
    // With this option the quit button hides the window and the program goes on, so no quit
    // message may be there.
    window.State().Options().stayResident = 1;
    Click(kQuitButton);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_FALSE(QuitPosted());

    SendMessageW(hwnd, kShowWindowMessage, 0, 0);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(window.State().WindowShown());
    // The option is still set, but without a keyboard it no longer counts: the same button now
    // ends the program, without asking.
    window.State().SetKeyboardPresent(false);
    Click(kQuitButton);
    EXPECT_TRUE(QuitPosted());
}

TEST_F(MainWindowTest, ADoubleClickOnTheTrayIconShowsTheHiddenWindow) {
    Click(kCloseButton);
    ASSERT_FALSE(IsWindowVisible(hwnd));
    // A double click: the first release starts the decision timer, the
    // double click marks it; the timer's expiry decides.
    SendMessageW(hwnd, kTrayMessageId, 128, WM_LBUTTONUP);
    SendMessageW(hwnd, kTrayMessageId, 128, WM_LBUTTONDBLCLK);
    SendMessageW(hwnd, kTrayMessageId, 128, WM_LBUTTONUP);
    // Nothing happens on the clicks themselves; the choice between single and double click is left
    // to the timer.
    EXPECT_FALSE(IsWindowVisible(hwnd));
    // The timer's message is sent by hand, which spares the test the real waiting time.
    SendMessageW(hwnd, WM_TIMER, 12, 0);
    Pump();
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(window.State().WindowShown());
}

// The scheduler as the tests see it: what was registered and removed, and
// the answer it gives.
class RecordingLogonTasks final : public LogonTasks {
  public:
    HRESULT Register(const LogonTask& task) override {
        registered.push_back(task);
        if (answer == S_OK) names.insert(task.name);
        return answer;
    }
    HRESULT Remove(const std::wstring& name) override {
        removed.push_back(name);
        if (answer == S_OK) names.erase(name);
        return answer;
    }
    bool IsRegistered(const std::wstring& name) override { return names.count(name) != 0; }

    HRESULT answer = S_OK;
    std::set<std::wstring> names;
    std::vector<LogonTask> registered;
    std::vector<std::wstring> removed;
};

TEST_F(MainWindowTest, TheStartWithWindowsItemMakesAndRemovesTheUsersLogonTask) {
    RecordingLogonTasks tasks;
    test::RecordingHostServices notices;
    window.SetLogonTasks(&tasks);
    window.SetHostServices(&notices);
    SendMessageW(hwnd, WM_COMMAND, kStartWithWindowsCommand, 0);
    ASSERT_EQ(tasks.registered.size(), 1u);
    const LogonTask task = tasks.registered[0];
    wchar_t program[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
    EXPECT_EQ(task.program, program);
    EXPECT_EQ(task.arguments, L"/tray");
    ASSERT_NE(task.userId.find(L'\\'), std::wstring::npos) << "DOMAIN\\user";
    EXPECT_EQ(task.name, L"Corvane SE (" + task.userId.substr(task.userId.find(L'\\') + 1) + L")");
    EXPECT_TRUE(tasks.IsRegistered(task.name));

    SendMessageW(hwnd, WM_COMMAND, kStartWithWindowsCommand, 0);
    EXPECT_EQ(tasks.removed, std::vector<std::wstring>{task.name});
    EXPECT_FALSE(tasks.IsRegistered(task.name));
    EXPECT_TRUE(notices.notices.empty());

    // A refusal is told with the scheduler's answer, and nothing changes.
    tasks.answer = E_ACCESSDENIED;
    SendMessageW(hwnd, WM_COMMAND, kStartWithWindowsCommand, 0);
    EXPECT_FALSE(tasks.IsRegistered(task.name));
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text,
              std::wstring(StartWithWindowsTextOf(StartWithWindowsText::kNotRegistered, 0)) + L" 0x80070005");
    window.SetLogonTasks(nullptr);
    window.SetHostServices(nullptr);
}

TEST_F(MainWindowTest, TheAutomaticProfilesItemSwitchesThemOffAndOnAndSavesIt) {
    ASSERT_TRUE(CreateDirectoryW((folder.Path() + L"profile").c_str(), nullptr));
    ASSERT_TRUE(window.Automatic().Rules().switching);
    SendMessageW(hwnd, WM_COMMAND, kAutoSwitchingCommand, 0);
    EXPECT_FALSE(window.Automatic().Rules().switching);
    const std::string off = folder.ReadFile(L"profile\\AutoProfiles");
    EXPECT_FALSE(off.empty()) << "saved at once";
    SendMessageW(hwnd, WM_COMMAND, kAutoSwitchingCommand, 0);
    EXPECT_TRUE(window.Automatic().Rules().switching);
    EXPECT_NE(folder.ReadFile(L"profile\\AutoProfiles"), off);
}

TEST_F(MainWindowTest, APopupClosedWithoutAnAnswerNoLongerBlocks) {
    SendMessageW(hwnd, WM_COMMAND, 1245, 0);  // the tray's close item
    ASSERT_EQ(CountPopups(), 1);
    EXPECT_TRUE(window.State().Popups().IsOpen(PopupKind::ExitProgram));
    DestroyWindow(FirstPopup());
    // The next notification of the window's own finds the popup gone.
    CControlUI* tab = window.PaintManager().FindControl(L"macromanagebtn");
    ASSERT_NE(tab, nullptr);
    window.PaintManager().SendNotify(tab, L"selectchanged");
    EXPECT_FALSE(window.State().Popups().AnyOpen());
    EXPECT_EQ(window.State().CurrentTab(), Tab::kMacros);
}

TEST_F(MainWindowTest, InitFillsTheCombosAndLabelsInEnglishAndStoresTheLanguage) {
    ASSERT_NE(Combo(L"selectlanguagecmb"), nullptr);
    EXPECT_EQ(Combo(L"selectlanguagecmb")->GetCount(), 7);
    EXPECT_EQ(Combo(L"selectlanguagecmb")->GetCurSel(), 0);
    // Items count from 0 in the order of the language indexes, so index 4 is the fifth entry.
    EXPECT_EQ(ComboItem(L"selectlanguagecmb", 4), L" 日本語 ");
    EXPECT_EQ(ComboItem(L"basiccommandcombo", 0), L"  Cut ");
    EXPECT_EQ(ComboItem(L"additionalcommandcombo", 7), L"  Zoom Out ");
    EXPECT_EQ(ComboItem(L"multimediakeycombo", 15), L" Web: Favorites");
    EXPECT_EQ(Combo(L"basiccommandcombo")->GetToolTip(), L"Please Select ");
    // The prefix ends in a blank; one more blank, then the version.
    EXPECT_EQ(Text(L"apversionlabel"), L"Current GUI SoftWare Version :  V2.00");
    EXPECT_TRUE(ResourcePathEndsWith(L"TalvernSkin\\"));
    // The index is written with two digits, already while the window is being created; no choice
    // by the user is needed.
    EXPECT_NE(folder.ReadFile(L"config.ini").find("lang=00"), std::string::npos);
}

TEST_F(MainWindowTest, ChoosingGermanRewritesTextsSkinFolderAndSettings) {
    // Selecting the item runs the whole change as a user's choice would, so texts, skin folder and
    // settings can be checked right after it.
    Combo(L"selectlanguagecmb")->SelectItem(3);
    EXPECT_EQ(LanguageIndex(), 3);
    // The folder name ends in the language index, except for index 0, which has the plain name.
    EXPECT_TRUE(ResourcePathEndsWith(L"TalvernSkin3\\"));
    EXPECT_EQ(ComboItem(L"basiccommandcombo", 0), L"  Ausschneiden ");
    EXPECT_EQ(Combo(L"basiccommandcombo")->GetCount(), 9) << "items are replaced, not added";
    EXPECT_EQ(Text(L"apversionlabel"), L"Aktuelle GUI-Software-Version:  V2.00");
    EXPECT_NE(folder.ReadFile(L"config.ini").find("lang=03"), std::string::npos);
}

TEST_F(MainWindowTest, ChoosingTheCurrentLanguageOnlySetsTheSkinFolder) {
    // With the file gone and the path set to a place that does not exist, each effect can be told
    // apart: the path must be put right, while the file must not come back.
    DeleteFileW((folder.Path() + L"config.ini").c_str());
    CPaintManagerUI::SetResourcePath(L"Z:\\elsewhere");
    // Reports a choice without changing the selection, so the chosen language equals the current
    // one.
    window.PaintManager().SendNotify(Combo(L"selectlanguagecmb"), L"itemselect");
    EXPECT_TRUE(ResourcePathEndsWith(L"TalvernSkin\\"));
    EXPECT_FALSE(folder.Exists(L"config.ini")) << "nothing was filled again";
}

class MainWindowStoredKoreanTest : public MainWindowTest {
  protected:
    uint8_t StoredLanguage() const override { return 5; }
};

TEST_F(MainWindowStoredKoreanTest, StartsWithTheLanguagesOwnSkinFolder) {
    EXPECT_EQ(Combo(L"selectlanguagecmb")->GetCurSel(), 5);
    EXPECT_TRUE(ResourcePathEndsWith(L"TalvernSkin5\\"));
}

class MainWindowStoredOutOfRangeTest : public MainWindowTest {
  protected:
    // The valid indexes are 0 to 6, so 9 is past the end. The tests expect 6, in the combo as well
    // as in the settings file.
    uint8_t StoredLanguage() const override { return 9; }
};

TEST_F(MainWindowStoredOutOfRangeTest, SelectsTheLastLanguageAndRunsTheWholeChange) {
    EXPECT_EQ(Combo(L"selectlanguagecmb")->GetCurSel(), 6);
    EXPECT_EQ(LanguageIndex(), 6);
    EXPECT_TRUE(ResourcePathEndsWith(L"TalvernSkin6\\"));
    EXPECT_NE(folder.ReadFile(L"config.ini").find("lang=06"), std::string::npos);
}

class RecordingRunner final : public CommandLineRunner {
  public:
    StartResult RunCommandLine(std::wstring commandLine) override {
        lines.push_back(std::move(commandLine));
        return answer;
    }
    StartResult answer = StartResult::kStarted;
    std::vector<std::wstring> lines;
};

TEST_F(MainWindowTest, SupportLinksRunTheExplorerWithTheLanguagesAddress) {
    RecordingRunner runner;
    window.SetCommandLineRunner(&runner);
    Combo(L"selectlanguagecmb")->SelectItem(3);
    for (const wchar_t* name : {L"update_app_btn", L"websitelinkbtn", L"link_socialnetwork_btn"}) {
        CControlUI* link = window.PaintManager().FindControl(name);
        ASSERT_NE(link, nullptr) << name;
        window.PaintManager().SendNotify(link, L"click");
    }
    ASSERT_EQ(runner.lines.size(), 3u);
    for (const std::wstring& line : runner.lines) {
        // The text searched for spans the end of the quoted program path and the start of the
        // quoted address, so the folder in front of explorer.exe does not matter.
        EXPECT_NE(line.find(L"explorer.exe\" \"https://"), std::wstring::npos) << line;
    }
    // The window keeps the pointer and lives until TearDown, while the runner ends with this test,
    // so it is taken away again first.
    window.SetCommandLineRunner(nullptr);
}

// The explorer reports a page it cannot open itself; a start the desktop
// would not take is told here, in the language of the window.
TEST_F(MainWindowTest, ALinkTheDesktopWouldNotStartIsTold) {
    RecordingRunner runner;
    test::RecordingHostServices notices;
    window.SetCommandLineRunner(&runner);
    window.SetHostServices(&notices);
    Combo(L"selectlanguagecmb")->SelectItem(4);
    CControlUI* link = window.PaintManager().FindControl(L"websitelinkbtn");
    ASSERT_NE(link, nullptr);
    for (const StartResult answer :
         {StartResult::kStarted, StartResult::kNotStarted, StartResult::kNoUnelevatedWay}) {
        notices.notices.clear();
        runner.answer = answer;
        window.PaintManager().SendNotify(link, L"click");
        if (answer != StartResult::kNoUnelevatedWay) {
            EXPECT_TRUE(notices.notices.empty());
            continue;
        }
        ASSERT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(notices.notices[0].text, StartRightsTextOf(StartRightsText::kNoUnelevatedStart, 4));
    }
    EXPECT_EQ(runner.lines.size(), 3u);
    window.SetCommandLineRunner(nullptr);
    window.SetHostServices(nullptr);
}

TEST_F(MainWindowTest, WithoutKeyboardADoubleClickReachesNoControlEither) {
    RecordingRunner runner;
    window.SetCommandLineRunner(&runner);
    // The link lies on this page, which must be shown before the control has a place that a click
    // can reach.
    window.PaintManager().SendNotify(window.PaintManager().FindControl(L"techsupportbtn"), L"selectchanged");
    Pump();
    CControlUI* link = window.PaintManager().FindControl(L"websitelinkbtn");
    ASSERT_NE(link, nullptr);
    const RECT rc = link->GetPos();
    const LPARAM centre = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    // Windows sends WM_LBUTTONDBLCLK in place of the second WM_LBUTTONDOWN, so a filter that knew
    // just the plain press would let this one through.
    auto doubleClick = [&] {
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, centre);
        SendMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, centre);
        SendMessageW(hwnd, WM_LBUTTONUP, 0, centre);
        Pump();
    };
    window.State().SetKeyboardPresent(false);
    doubleClick();
    EXPECT_TRUE(runner.lines.empty());
    EXPECT_EQ(CountPopups(), 1) << "the notice tells why";

    // The notice and its flag must be gone before the second try, since an open popup blocks
    // clicks on its own and would hide what the keyboard's return changes.
    for (HWND popup : Popups()) DestroyWindow(popup);
    SetPopupOpenFlag(0);
    window.State().SetKeyboardPresent(true);
    doubleClick();
    // Exactly one command line shows that the first double click was not merely delayed and that
    // the point really hits the link.
    EXPECT_EQ(runner.lines.size(), 1u) << "with a keyboard the same double click acts";
    window.SetCommandLineRunner(nullptr);
}

TEST_F(MainWindowTest, TheKitsOwnNotificationsDoNotOpenTheNoticeAgain) {
    window.State().SetKeyboardPresent(false);
    Press(kKeyboardArea);
    Pump();
    ASSERT_EQ(CountPopups(), 1);
    SendMessageW(FirstPopup(), WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
    ASSERT_EQ(CountPopups(), 0);
    // The click moves the kit's focus ("setfocus"), which is no user action.
    Click(kCloseButton);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_EQ(CountPopups(), 0);
    EXPECT_FALSE(window.State().Popups().AnyOpen());
}

TEST_F(MainWindowTest, NoControlThatTakesClicksDragsTheWindow) {
    // Both points lie inside the dragging strip (x below 845, y below 40), so just the controls
    // there make them client area. The third point is in the same strip with no control under it.
    EXPECT_EQ(HitTest(830, 30), HTCLIENT);  // the language combo's left part
    EXPECT_EQ(HitTest(790, 30), HTCLIENT);  // the button beside it
    EXPECT_EQ(HitTest(300, 20), HTCAPTION);
}

TEST_F(MainWindowTest, TrayProfileItemsShowTheProfileOnlyWithAKeyboard) {
    window.State().SetKeyboardPresent(false);
    // The commands count from the first profile, so + 2 names the third, index 2. Without a
    // keyboard the same command leaves profile 0 in place.
    SendMessageW(hwnd, WM_COMMAND, kFirstProfileCommand + 2, 0);
    EXPECT_EQ(window.State().CurrentProfile(), 0);
    window.State().SetKeyboardPresent(true);
    SendMessageW(hwnd, WM_COMMAND, kFirstProfileCommand + 2, 0);
    EXPECT_EQ(window.State().CurrentProfile(), 2);
    // Items past the fourth name no profile of the keyboard.
    SendMessageW(hwnd, WM_COMMAND, kFirstProfileCommand + 4, 0);
    EXPECT_EQ(window.State().CurrentProfile(), 2);
}

// The notification area as the window reaches it; notes whether the window
// still waited for a paint when its icon was added.
class StartWatchingNotifyArea final : public NotifyAreaShell {
  public:
    bool NotifyIcon(DWORD message, const NOTIFYICONDATAW& record) override {
        if (message == NIM_ADD) {
            ++added;
            // Asks whether part of the window still waits for painting. With no rectangle and
            // FALSE for erasing, the question itself changes nothing.
            paintPending = GetUpdateRect(record.hWnd, nullptr, FALSE) != FALSE;
        }
        return true;
    }
    int added = 0;
    // Starts as true, so the check cannot pass unless an icon was added and the state was really
    // read.
    bool paintPending = true;
};

// The icon waits for the window's first paint (the notification area is
// slow to answer), and comes all the same for a window that never paints.
TEST(MainWindowStart, TheTrayIconIsAddedOnceAfterTheFirstPaint) {
    CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    for (const bool visible : {true, false}) {
        TempFolder folder;
        CreateDirectoryW((folder.Path() + L"TalvernSkin").c_str(), nullptr);
        CopyFileW((WindowsPath(CORVANE_DIST_DIR) + L"\\TalvernSkin\\Background_mask.bmp").c_str(),
                  (folder.Path() + L"TalvernSkin\\Background_mask.bmp").c_str(), FALSE);
        SetProgramFolder(folder.Path());
        // Declared before the window, which is given a reference to it, so it is still there when
        // the window goes.
        StartWatchingNotifyArea area;
        CCorvaneSEWnd window(area);
        const HWND hwnd = window.Create(nullptr, L" Orvex Talvern Utility ",
                                        (visible ? WS_VISIBLE : 0) | WS_OVERLAPPEDWINDOW, 0, 0, 0, 1025, 701);
        ASSERT_NE(hwnd, nullptr);
        // Create has returned but no message was pumped yet, so the icon must not be there,
        // visible or not.
        EXPECT_EQ(area.added, 0) << "not while the window is made";
        // A limit of five seconds, so that an icon that never comes fails the count below instead
        // of hanging the run.
        const ULONGLONG end = GetTickCount64() + 5000;
        while (area.added == 0 && GetTickCount64() < end) Pump();
        // One more round after the icon has come, to catch it being added a second time.
        Pump();
        EXPECT_EQ(area.added, 1) << (visible ? "visible" : "hidden");
        // A hidden window gets no first paint, so the order of paint and icon is checked for the
        // visible one alone.
        if (visible) {
            EXPECT_FALSE(area.paintPending) << "the window shows first";
        }
        DestroyWindow(hwnd);
        Pump();
        // Clears the quit message between the rounds, so the second window starts with a queue
        // like the first one's.
        QuitPosted();
    }
}

}  // namespace
}  // namespace corvane
