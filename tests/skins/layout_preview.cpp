// Renders every layout in every language to PNG files, with the skin folder of the language and
// sample content as the program shows it, so that changes of layouts and pictures can be
// reviewed by eye:  layout_preview <program folder with the skin folders> <output folder>
#include <windows.h>
// GDI+ needs the min/max names that NOMINMAX hides, and the COM types that WIN32_LEAN_AND_MEAN leaves out.
#include <objidl.h>

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include <cstdio>
#include <string>
#include <vector>

#include "corvane_kit/kit.h"
#include "kit_driver.h"
#include "key_buttons.h"
#include "layout_text.h"
#include "page_containers.h"
#include "ui/keys/language_positions.h"

namespace {

// The language number, 0 to 6, picks the skin folder here and the matching entry in each
// per-language table below. The order of the languages has to be the same in all of them, and the
// loop limit of 7 in wmain is their common length.
constexpr const wchar_t* kSkinFolders[] = {L"TalvernSkin",  L"TalvernSkin1", L"TalvernSkin2", L"TalvernSkin3",
                                           L"TalvernSkin4", L"TalvernSkin5", L"TalvernSkin6"};
// These all go into the language combo, where the entry at the current language number gets
// selected.
constexpr const wchar_t* kLanguageNames[] = {L" English ", L" 繁體中文 ", L" 简体中文 ", L" Deutsch ",
                                             L" 日本語 ",  L" 한국어 ",   L" Russia "};
constexpr const wchar_t* kVersionPrefix[] = {L"Current GUI SoftWare Version : ",
                                             L"目前GUI軟體版本 ： ",
                                             L"目前GUI软件版本 ： ",
                                             L"Aktuelle GUI-Software-Version: ",
                                             L" 使用中のGUIソフトウェアバージョン ：",
                                             L" 최신 GUI 소프트웨어 버전 : ",
                                             L" GUI версия по умолчанию : "};
constexpr const wchar_t* kFirmwarePrefix[] = {L"Current FirmWare Version : ",
                                              L"目前韌體版本 ： ",
                                              L"目前固件版本 ： ",
                                              L"Aktuelle Firmware-Version : ",
                                              L" 使用中のファームウェアバージョン : ",
                                              L" 최신 펌웨어 버전 : ",
                                              L" Текущая версия прошивки : "};
constexpr const wchar_t* kMultimediaFirst[] = {
    L" Email ", L" 郵件  ", L" 邮件 ", L" E-Mail", L" Eメール ", L" 이메일 ", L" Электронная почта "};
constexpr const wchar_t* kMacroStepWord[] = {L" Seconds delay ",        L" 秒延遲 ",     L" 秒延迟 ",
                                             L" Sekunden Verzögerung ", L" 秒ディレイ ", L" 초 지연 ",
                                             L" сек. задержка "};
constexpr const wchar_t* kSingleKeyTitle[] = {L"Single    Key    Setting",    L" 單  一  鍵  設  定 ",
                                              L" 单  一  键  设  定 ",        L"Einzelne Taste Einstellungen",
                                              L" シングルキー設定 ",          L" 싱글 버튼 설정 ",
                                              L"  Настройки одной клавишей  "};
constexpr const wchar_t* kSingleKeyPrompt[] = {L"Input a single key",
                                               L" 輸入一個單一鍵 ",
                                               L" 输入一个单一键 ",
                                               L"Verzögerungsdauer Einzelne Taste ",
                                               L" 単一のキーを入力してください ",
                                               L" 하나의 키를 입력 ",
                                               L"  Ввести одну клавишу  "};
// One row per language. FillPopup reads the columns by number: 0 inserts a delay, 1 edits, 2
// deletes.
constexpr const wchar_t* kMenuTexts[][3] = {
    {L"Insert Default Delay", L"Edit", L"Delete"},
    {L"插入默認延遲時間", L"編輯選項", L"刪除選項"},
    {L"插入默认延迟时间", L"编辑选项", L"删除选项"},
    {L"Verzögerungszeit einfügen", L"Editieren", L"Löschen"},
    {L" ディレイの初期値を挿入する ", L" 編集 ", L" 削除 "},
    {L" 기본 지연 시간 삽입 ", L" 편집 ", L" 삭제  "},
    {L" Установить время задержки по умолчанию ", L" Изменить параметры ", L" Удалить параметры "}};
// Unlike the tables above this one is not indexed by language: all four texts fill one combo, and
// index 1, the N times mode, is the one selected.
constexpr const wchar_t* kPlayModes[] = {L" Play once ", L" Play N times ", L" Play while pressed ",
                                         L" Toggle continuous play on/off "};

// One window to render. An entry with only three values keeps kind at -1, which also leaves the
// kind part out of the picture's file name.
struct LayoutWindow {
    UINT id;
    int width;
    int height;
    int kind = -1;  // the popup kind shown, for popups with several (-1: none)
};
// Layout 162 gives four pictures, three tabs and the hover view, and each of the other twelve
// entries gives one. That makes 16 per language and 112 for a full run.
constexpr LayoutWindow kLayouts[] = {
    {162, 1025, 701},   {157, 199, 206},    {158, 627, 296},    {160, 658, 294},    {163, 200, 82},
    {164, 305, 206},    {153, 660, 294, 2}, {153, 660, 294, 3}, {153, 660, 294, 4}, {153, 660, 294, 5},
    {148, 660, 294, 0}, {148, 660, 294, 1}, {148, 660, 294, 2}};

// Finds the PNG encoder by its MIME type. When there is none it returns false and leaves clsid
// unset, so callers must look at the result first.
bool PngEncoder(CLSID* clsid) {
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    // The size is in bytes and larger than count entries, because GDI+ puts the strings that the
    // entries point to into the same buffer. The buffer must therefore live until the search is
    // over.
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; ++i)
        if (std::wstring(codecs[i].MimeType) == L"image/png") {
            *clsid = codecs[i].Clsid;
            return true;
        }
    return false;
}

// Copies the painted pixels into a GDI+ bitmap and writes it as PNG. GDI+ must be started by then,
// which wmain does before the first Render.
bool SavePng(const kit_test::Pixels& pixels, const std::wstring& path) {
    Gdiplus::Bitmap bitmap(pixels.width, pixels.height, PixelFormat32bppRGB);
    // Each pixel gets a full alpha byte, as the one-argument Color takes alpha in its top eight
    // bits.
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            bitmap.SetPixel(x, y, Gdiplus::Color(0xFF000000 | pixels.At(x, y)));
    CLSID png;
    // The && keeps Save from running with an unset clsid when no encoder was found.
    return PngEncoder(&png) && bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

// The cast is not checked at run time, so T has to be the class the layout really gives that
// control. A null result stays null, and callers test for it.
template <typename T = CControlUI>
T* Find(kit_test::HostWindow& host, const wchar_t* name) {
    return static_cast<T*>(host.Manager().FindControl(name));
}

// A name the layout lacks is passed over without an error, so a renamed control shows up only as a
// picture without its sample text.
void SetText(kit_test::HostWindow& host, const wchar_t* name, const std::wstring& text) {
    if (CControlUI* control = Find(host, name)) control->SetText(text);
}

void Set(kit_test::HostWindow& host, const wchar_t* name, const wchar_t* attribute,
         const std::wstring& value) {
    if (CControlUI* control = Find(host, name)) control->SetAttribute(attribute, value);
}

// Takes a null combo so that the result of Find can be passed straight in.
void AddItems(CComboUI* combo, const std::vector<std::wstring>& texts, int selected) {
    if (!combo) return;
    for (const std::wstring& text : texts) {
        // Items are created with new and handed to the combo; this function keeps no pointer to
        // them and does not delete them.
        auto* item = new CListLabelElementUI;
        item->SetText(text);
        combo->Add(item);
    }
    // Selecting comes last because the index refers to items that must already be in the list.
    combo->SelectItem(selected, false, false);
}

// Positions the program gives some controls per language, and the quit
// button's lit caption where the language has one.
void PlaceForLanguage(kit_test::HostWindow& host, int language) {
    const auto shown = static_cast<uint8_t>(language);
    // These positions replace the ones written in the layout file.
    for (const corvane::LanguagePosition& place : corvane::LanguagePositions(shown))
        Set(host, place.control, L"pos", place.pos);
    Set(host, L"quitbtn", L"hotimage", corvane::QuitButtonHotImage(shown));
}

// Builds one row of the macro list by hand: the row holds a horizontal line, and the line holds a
// picture and a text. Both are floating, so their pos values place them instead of the line's
// flow; the picture spans 12 to 26 across, which agrees with its width of 14.
void AddStepRow(CListUI* list, const wchar_t* icon, const std::wstring& label) {
    auto* row = new CListContainerElementUI;
    row->SetAttribute(L"height", L"20");
    auto* line = new CHorizontalLayoutUI;
    line->SetAttribute(L"width", L"370");
    line->SetAttribute(L"height", L"17");
    line->SetAttribute(L"inset", L"3,5,3,5");
    auto* sign = new CLabelUI;
    sign->SetAttribute(L"float", L"true");
    sign->SetAttribute(L"pos", L"12,4,26,18");
    sign->SetAttribute(L"width", L"14");
    sign->SetAttribute(L"height", L"14");
    // The icon is either a bare file name or the longer form with file and mask, so it goes
    // through as attribute text unchanged.
    sign->SetAttribute(L"bkimage", std::wstring(icon));
    auto* name = new CLabelUI;
    name->SetAttribute(L"float", L"true");
    name->SetAttribute(L"pos", L"76,4,0,0");
    name->SetAttribute(L"width", L"240");
    name->SetAttribute(L"height", L"14");
    name->SetAttribute(L"textcolor", L"#00FFFFFF");
    name->SetText(label);
    // The pieces are joined from the inside out, so the list receives a row that is already
    // complete.
    line->Add(sign);
    line->Add(name);
    row->Add(line);
    list->Add(row);
}

// Puts sample content into the main window. The language number indexes the text tables without a
// check, so it must lie between 0 and 6.
void FillMainWindow(kit_test::HostWindow& host, int language) {
    std::vector<std::wstring> names(std::begin(kLanguageNames), std::end(kLanguageNames));
    auto* languages = Find<CComboUI>(host, L"selectlanguagecmb");
    if (languages) languages->SetAttribute(L"itemfont", L"4");
    AddItems(languages, names, language);
    AddItems(Find<CComboUI>(host, L"macronamecombo"), {L"Macro 01", L"Rocket jump", L"Build order"}, 1);
    // From here on one entry per combo will do, since entry 0 is the selected one.
    AddItems(Find<CComboUI>(host, L"multimediakeycombo"), {kMultimediaFirst[language]}, 0);
    AddItems(Find<CComboUI>(host, L"basiccommandcombo"), {L"  Copy "}, 0);
    AddItems(Find<CComboUI>(host, L"additionalcommandcombo"), {L"  Switch Windows "}, 0);
    SetText(host, L"apversionlabel", std::wstring(kVersionPrefix[language]) + L" V2.00");
    SetText(host, L"fwversionlabel", std::wstring(kFirmwarePrefix[language]) + L"V1.02 ");
    SetText(host, L"websitelinkbtn", L" {u}https://www.orvex-gaming.example/talvern{/u} ");
    SetText(host, L"socialnetworklinkbtn", L" {u}https://social.example/orvex.talvern{/u} ");
    SetText(host, L"keyinfo_textlabel", L"Ctrl+ C ");
    Set(host, L"keyinfo_iconlabel", L"bkimage", L"file='SingleKey.bmp' mask='0xffffffff' ");
    Set(host, L"keyinfo2_iconlabel", L"bkimage", L"file='KeyLeftArrow.bmp' mask='0xff000000' ");
    Set(host, L"singlekeyoption", L"selected", L"true");
    Set(host, L"ambient_light_20s_option", L"selected", L"true");
    Set(host, L"led_ripple_mode_option", L"selected", L"true");
    Set(host, L"usbrate1000option", L"selected", L"true");
    Set(host, L"en_osd_option", L"selected", L"true");
    Set(host, L"ignoredelayoption", L"selected", L"true");
    // The six rows spell out Ctrl+C as a macro: Ctrl down, delay, C down, C up, delay, Ctrl up.
    // Index 2 therefore selects the press of C.
    if (auto* steps = Find<CListUI>(host, L"macroitemlist")) {
        // For language 0 this gives "0.050 Seconds delay ".
        const std::wstring delay = std::wstring(L"0.050") + kMacroStepWord[language];
        AddStepRow(steps, L"MacroSignDown.bmp", L"L_Ctrl");
        AddStepRow(steps, L"file='MacroSignTimer.bmp' mask='0xff000000'", delay);
        AddStepRow(steps, L"MacroSignDown.bmp", L" C ");
        AddStepRow(steps, L"MacroSignUp.bmp", L" C ");
        AddStepRow(steps, L"file='MacroSignTimer.bmp' mask='0xff000000'", delay);
        AddStepRow(steps, L"MacroSignUp.bmp", L"L_Ctrl");
        steps->SelectItem(2, false, false);
    }
    // A few keys assigned and one selected, as after a user's work.
    skins_test::PlaceKeyButtons(host.Manager(), static_cast<uint8_t>(language), [](int slot) {
        // Five slots get the selected picture, slot 40 the clicked one and the rest the plain one.
        // Both returns yield const wchar_t*, which the lambda needs to have a single return type.
        if (slot == 58 || slot == 59 || slot == 60 || slot == 1 || slot == 93) return L"KMBoxSelect.bmp";
        return slot == 40 ? L"KMBoxClick.bmp" : L"KMBox.bmp";
    });
    // Runs last so that the positions for the language stand over whatever was set earlier in this
    // function.
    PlaceForLanguage(host, language);
}

// Shows only the controls of the popup's kind, as the popups do when they open.
void ShowKind(kit_test::HostWindow& host, const LayoutWindow& layout) {
    // A control is shown when the bit numbered like the layout's kind is set in its mask, and
    // hidden otherwise.
    struct Shown {
        const wchar_t* name;
        int kinds;  // bit per kind in which the control is shown
    };
    // Each label belongs to a single kind, 2 to 5, the same numbers that kLayouts lists for layout
    // 153.
    static constexpr Shown kConfirmation[] = {{L"exitprogramlabel", 1 << 2},
                                              {L"keyboardnotdetectedlabel", 1 << 3},
                                              {L"applynewsettinglabel", 1 << 4},
                                              {L"resetallsettinglabel", 1 << 5}};
    // Kinds 0 and 1 share the name controls, hence the mask 3. With kind 1, 3 >> 1 is 1 and its
    // low bit shows the control, while 4 >> 1 is 2, whose low bit is 0, and hides it.
    static constexpr Shown kMacro[] = {{L"createnewmacrolabel", 1},
                                       {L"renamemacrolabel", 2},
                                       {L"deletemacrolabel", 4},
                                       {L"createrenamemacronamelabel", 3},
                                       {L"createrenamemacroblacklabel", 4},
                                       {L"macropopup_newname_edit", 3},
                                       {L"todeletemacronamelabel", 4}};
    // Shifting by a negative count is undefined, so a layout handled here or below needs a kind of
    // 0 or more in every kLayouts entry.
    if (layout.id == 153)
        for (const Shown& shown : kConfirmation)
            Set(host, shown.name, L"visible", (shown.kinds >> layout.kind) & 1 ? L"true" : L"false");
    if (layout.id == 148) {
        for (const Shown& shown : kMacro)
            Set(host, shown.name, L"visible", (shown.kinds >> layout.kind) & 1 ? L"true" : L"false");
        // Both texts are set whatever the kind, as the visibility set above decides which of them
        // appears.
        SetText(host, L"macropopup_newname_edit", L"Rocket jump");
        SetText(host, L"todeletemacronamelabel", L"Rocket jump ? ");
    }
}

// Gives a popup its sample text by layout id. Ids without a case are shown as the layout has them,
// apart from 148 and 153, which ShowKind deals with.
void FillPopup(kit_test::HostWindow& host, UINT id, int language) {
    switch (id) {
        case 158:
            SetText(host, L"keysmessagetitlelabel", kSingleKeyTitle[language]);
            SetText(host, L"inputmessagelabel", kSingleKeyPrompt[language]);
            SetText(host, L"keyspopup_name_edit", L" A ");
            break;
        case 160:
            AddItems(Find<CComboUI>(host, L"keyspopup_macro_combo"), {L"Rocket jump"}, 0);
            AddItems(Find<CComboUI>(host, L"macro_playback_combo"),
                     std::vector<std::wstring>(std::begin(kPlayModes), std::end(kPlayModes)), 1);
            // The count fields are switched on here because the mode selected above is the one
            // that plays N times.
            Set(host, L"macro_repeattimes_label", L"visible", L"true");
            Set(host, L"macro_repeattimes_edit", L"visible", L"true");
            SetText(host, L"macro_repeattimes_label", L" Define N : ");
            SetText(host, L"macro_repeattimes_edit", L"3");
            break;
        case 163:
            SetText(host, L"menu_InsertDefalutDelay_label", kMenuTexts[language][0]);
            SetText(host, L"menu_Edit_label", kMenuTexts[language][1]);
            SetText(host, L"menu_Delete_label", kMenuTexts[language][2]);
            break;
        default:
            break;
    }
}

// The key page with the pointer over a key and the key-function panel's hot title, to review
// the hot pictures.
bool RenderHover(kit_test::HostWindow& host, const std::wstring& path) {
    // Render leaves the window on its last tab, so both the option and the tab page go back to the
    // first one.
    if (auto* option = Find<COptionUI>(host, L"keysmanagebtn")) option->Selected(true, false);
    if (auto* pages_layout = Find<CTabLayoutUI>(host, L"Tabs")) pages_layout->SelectItem(0);
    // The layout has to be up to date before CenterOf asks for the key's place, or the pointer
    // could land beside it.
    host.Manager().UpdateLayout();
    kit_test::Pump();
    CControlUI* key = Find(host, L"km_G_option");
    // Without the key there is nothing to point at, so this counts as a failure, unlike a missing
    // control in Set.
    if (!key) return false;
    const POINT at = kit_test::CenterOf(key);
    kit_test::MoveMouse(host.GetHWND(), at.x, at.y);
    kit_test::Pump();
    // The size repeats the one of layout 162 in kLayouts, and the two have to change together.
    return SavePng(kit_test::PaintToPixels(host.Manager(), 1025, 701), path);
}

// Opens one layout in a window of its own, fills it and saves its pictures. The result is false
// when the window does not open or when any picture fails.
bool Render(const LayoutWindow& layout, int language, const std::wstring& out) {
    // Declared before the host so that it is destroyed after it, as the host is given a pointer to
    // it. Only layout 162 needs the callback.
    skins_test::PageContainers pages;
    kit_test::HostWindow host;
    if (!host.Open(skins_test::LayoutText(layout.id), layout.width, layout.height,
                   layout.id == 162 ? &pages : nullptr)) {
        std::fwprintf(stderr, L"layout %u: %ls\n", layout.id, host.Error().ToString().c_str());
        return false;
    }
    if (layout.id == 162)
        FillMainWindow(host, language);
    else
        FillPopup(host, layout.id, language);
    ShowKind(host, layout);
    // Examples of the names: preview_153_2_kind4.png for a popup in language 2,
    // preview_162_0_tab1.png for the second page of the main window in language 0.
    std::wstring stem = out + L"\\preview_" + std::to_wstring(layout.id) + L"_" + std::to_wstring(language);
    if (layout.kind >= 0) stem += L"_kind" + std::to_wstring(layout.kind);
    const int tabs = layout.id == 162 ? 3 : 1;
    bool ok = true;
    for (int tab = 0; tab < tabs; ++tab) {
        if (layout.id == 162) {
            // In the order of the pages, so that one index serves for the option and for the page
            // it opens.
            const wchar_t* options[] = {L"keysmanagebtn", L"macromanagebtn", L"techsupportbtn"};
            if (auto* option = Find<COptionUI>(host, options[tab])) option->Selected(true, false);
            if (auto* pages_layout = Find<CTabLayoutUI>(host, L"Tabs")) pages_layout->SelectItem(tab);
        }
        // Changes to texts, visibility and tabs must reach the layout and the window before the
        // picture is taken.
        host.Manager().UpdateLayout();
        kit_test::Pump();
        const kit_test::Pixels pixels = kit_test::PaintToPixels(host.Manager(), layout.width, layout.height);
        const std::wstring path = tabs > 1 ? stem + L"_tab" + std::to_wstring(tab) + L".png" : stem + L".png";
        // SavePng stands left of the && so that the remaining tabs are still saved after one has
        // failed.
        ok = SavePng(pixels, path) && ok;
    }
    if (layout.id == 162) ok = RenderHover(host, stem + L"_hover.png") && ok;
    host.Destroy();
    return ok;
}

}  // namespace

// Exits with 0 when every picture was written, 1 when at least one failed and 2 when the two
// folders are not given.
int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fwprintf(stderr, L"usage: layout_preview <program folder> <output folder>\n");
        return 2;
    }
    const std::wstring program = argv[1], out = argv[2];
    // The result is not looked at because an output folder that exists already makes the call fail
    // too. Only the last part of the path is created, so a missing parent shows up later as failed
    // saves.
    CreateDirectoryW(out.c_str(), nullptr);
    Gdiplus::GdiplusStartupInput startup;
    ULONG_PTR token = 0;
    // GDI+ has to run before the first bitmap is made. The bitmaps are local to SavePng and so are
    // gone before the shutdown at the end.
    Gdiplus::GdiplusStartup(&token, &startup, nullptr);
    CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    bool ok = true;
    for (int language = 0; language < 7; ++language) {
        // The path is set first so that the reload works with the folder of this language, and
        // both come before any of its windows open.
        CPaintManagerUI::SetResourcePath(program + L"\\" + kSkinFolders[language]);
        CPaintManagerUI::ReloadSkin();
        // Render comes first in the && so that one bad layout does not stop the others.
        for (const LayoutWindow& layout : kLayouts) ok = Render(layout, language, out) && ok;
    }
    Gdiplus::GdiplusShutdown(token);
    return ok ? 0 : 1;
}
