/*
 * Finds a text in a fixed table, with the enum value as row and the language index as column. Rows
 * therefore have to stay in the order of AutoProfileText. Some texts have a form that translations
 * must keep: the profile prefix ends in a blank because a number follows it, and the file filter
 * separates its parts with bars and ends in two.
 */
#include "ui/texts/auto_profile_texts.h"

#include <array>

namespace corvane {
namespace {

// Sets the width of each row and the limit for the fallback to English. A row with fewer texts
// still compiles and holds null pointers in the columns left over.
constexpr int kLanguages = 7;

using Row = std::array<const wchar_t*, kLanguages>;

// One row per text, one column per language.
constexpr std::array<Row, kAutoProfileTextCount> kTexts = {{
    {L"Automatic profiles…", L"自動切換配置模式…", L"自动切换配置模式…", L"Automatische Profile…",
     L"プロファイルの自動切り替え…", L"프로필 자동 전환…", L"Автоматические профили…"},
    {L"Automatic profiles", L"自動切換配置模式", L"自动切换配置模式", L"Automatische Profile",
     L"プロファイルの自動切り替え", L"프로필 자동 전환", L"Автоматические профили"},
    {L"Switch profiles by the program in front", L"依前景程式自動切換配置模式", L"按前台程序自动切换配置模式",
     L"Profil je nach Programm im Vordergrund wechseln",
     L"前面のプログラムに合わせてプロファイルを切り替える", L"활성 프로그램에 따라 프로필 자동 전환",
     L"Переключать профиль по активной программе"},
    {L"Program", L"程式", L"程序", L"Programm", L"プログラム", L"프로그램", L"Программа"},
    {L"Profile", L"配置模式", L"配置模式", L"Profil", L"プロファイル", L"프로필", L"Профиль"},
    {L"Add…", L"新增…", L"添加…", L"Hinzufügen…", L"追加…", L"추가…", L"Добавить…"},
    {L"Remove", L"移除", L"删除", L"Entfernen", L"削除", L"삭제", L"Удалить"},
    {L"Profile of the selected program:", L"所選程式的配置模式：", L"所选程序的配置模式：",
     L"Profil des gewählten Programms:", L"選択したプログラムのプロファイル：", L"선택한 프로그램의 프로필:",
     L"Профиль выбранной программы:"},
    {L"Every other program:", L"其他所有程式：", L"其他所有程序：", L"Alle anderen Programme:",
     L"その他のプログラム：", L"그 외 모든 프로그램:", L"Все остальные программы:"},
    {L"Leave the profile as it is", L"維持目前的配置模式", L"保持当前配置模式不变", L"Profil nicht wechseln",
     L"プロファイルを変更しない", L"프로필을 바꾸지 않음", L"Не менять профиль"},
    {L"Profile ", L"配置模式 ", L"配置模式 ", L"Profil ", L"プロファイル ", L"프로필 ", L"Профиль "},
    {L"Close", L"關閉", L"关闭", L"Schließen", L"閉じる", L"닫기", L"Закрыть"},
    {L"Programs(*.exe)|*.exe|All files(*.*)|*.*||", L"程式(*.exe)|*.exe|所有檔案(*.*)|*.*||",
     L"程序(*.exe)|*.exe|所有文件(*.*)|*.*||", L"Programme(*.exe)|*.exe|Alle Dateien(*.*)|*.*||",
     L"プログラム(*.exe)|*.exe|すべてのファイル(*.*)|*.*||", L"프로그램(*.exe)|*.exe|모든 파일(*.*)|*.*||",
     L"Программы(*.exe)|*.exe|Все файлы(*.*)|*.*||"},
}};

}  // namespace

// text is used as an index without a check. kRemoveButton is 6, so with language 3 the result is
// "Entfernen", and with language 9 it is "Remove" from column 0.
const wchar_t* AutoProfileTextOf(AutoProfileText text, uint8_t language) {
    return kTexts[static_cast<int>(text)][language < kLanguages ? language : 0];
}

}  // namespace corvane
