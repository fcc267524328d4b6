/*
 * Keeps the notices about programs that were not started in a constant table and picks one by text
 * and language. StartRightsText gives the row and the language index the column, so the rows must
 * stay in the enum's order. The number of rows comes from kStartRightsTextCount in the header and
 * that of columns from kLanguages; a new text needs its enum constant, a higher count and a full
 * row together. The texts have no placeholders and are handed out as they stand.
 */
#include "ui/texts/start_rights_texts.h"

#include <array>

namespace corvane {
namespace {

// Sets both the width of a row and the bound of the language check below, so the two cannot drift
// apart. Raising it without adding a string to each row would compile and leave null pointers in
// the new column.
constexpr int kLanguages = 7;

using Row = std::array<const wchar_t*, kLanguages>;

// One row per text, one column per language.
constexpr std::array<Row, kStartRightsTextCount> kTexts = {{
    {L"Nothing was started. Corvane SE runs with administrator rights and starts programs, folders and "
     L"web pages as the signed-in user, through the Windows desktop (Explorer), which did not answer. "
     L"Started by Corvane SE itself, they would have run with administrator rights too.",
     L"未啟動任何項目。Corvane SE 以系統管理員權限執行，會透過 Windows 桌面（檔案總管）以目前登入的使用者身分"
     L"啟動程式、資料夾和網頁，但桌面沒有回應。若由 Corvane SE 自行啟動，它們也會取得系統管理員權限。",
     L"未启动任何项目。Corvane SE 以管理员权限运行，会通过 Windows 桌面（资源管理器）以当前登录的用户身份"
     L"启动程序、文件夹和网页，但桌面没有响应。若由 Corvane SE 自己启动，它们也会获得管理员权限。",
     L"Es wurde nichts gestartet. Corvane SE läuft mit Administratorrechten und startet Programme, Ordner "
     L"und Webseiten über den Windows-Desktop (Explorer) als angemeldeter Benutzer; der Desktop hat nicht "
     L"geantwortet. Von Corvane SE selbst gestartet, liefen sie ebenfalls mit Administratorrechten.",
     L"何も起動しませんでした。Corvane SE は管理者権限で動作しており、プログラム・フォルダー・Web ページは "
     L"Windows "
     L"のデスクトップ（エクスプローラー）を通じてサインイン中のユーザーとして起動しますが、デスクトップが"
     L"応答しませんでした。Corvane SE 自身が起動すると、それらも管理者権限で動作してしまいます。",
     L"아무것도 실행하지 않았습니다. Corvane SE는 관리자 권한으로 실행되며 프로그램, 폴더, 웹 페이지를 "
     L"Windows "
     L"바탕 화면(탐색기)을 통해 로그인한 사용자 권한으로 실행하는데, 바탕 화면이 응답하지 않았습니다. "
     L"Corvane "
     L"SE가 직접 실행하면 그것들도 관리자 권한으로 실행됩니다.",
     L"Ничего не запущено. Corvane SE работает с правами администратора и запускает программы, папки и "
     L"веб-страницы от имени вошедшего пользователя через рабочий стол Windows (Проводник), который не "
     L"ответил. Запущенные самой Corvane SE, они тоже получили бы права администратора."},
    {L"Keys that launch programs start nothing: users without administrator rights can change the files "
     L"of Corvane SE in its folder, so a program named there may not be the one you chose. Install Corvane "
     L"SE, or move its folder to one that only administrators can change (such as C:\\Program Files).",
     L"啟動程式的按鍵不會啟動任何程式：沒有系統管理員權限的使用者也能修改 Corvane SE 資料夾中的檔案，"
     L"因此其中記錄的程式可能不是您所選的程式。請安裝 Corvane SE，或將其資料夾移到只有系統管理員能修改的位置"
     L"（例如 C:\\Program Files）。",
     L"启动程序的按键不会启动任何程序：没有管理员权限的用户也能修改 Corvane SE 文件夹中的文件，"
     L"因此其中记录的程序可能不是您选择的程序。请安装 Corvane SE，或将其文件夹移到只有管理员能修改的位置"
     L"（例如 C:\\Program Files）。",
     L"Tasten, die Programme starten, starten nichts: Benutzer ohne Administratorrechte können die Dateien "
     L"von Corvane SE in seinem Ordner ändern, daher ist ein dort genanntes Programm vielleicht nicht das "
     L"von Ihnen gewählte. Installieren Sie Corvane SE oder verschieben Sie seinen Ordner an einen Ort, den "
     L"nur Administratoren ändern können (etwa C:\\Program Files).",
     L"プログラムを起動するキーは何も起動しません。管理者権限のないユーザーでも Corvane SE のフォルダー内の"
     L"ファイルを変更できるため、そこに記録されたプログラムが選んだものとは限らないからです。Corvane SE を"
     L"インストールするか、フォルダーを管理者だけが変更できる場所（C:\\Program Files "
     L"など）に移してください。",
     L"프로그램을 실행하는 키는 아무것도 실행하지 않습니다. 관리자 권한이 없는 사용자도 Corvane SE 폴더의 "
     L"파일을 "
     L"바꿀 수 있어, 그곳에 적힌 프로그램이 사용자가 고른 프로그램이 아닐 수 있습니다. Corvane SE를 "
     L"설치하거나 "
     L"폴더를 관리자만 바꿀 수 있는 곳(예: C:\\Program Files)으로 옮기십시오.",
     L"Клавиши запуска программ ничего не запускают: пользователи без прав администратора могут изменять "
     L"файлы Corvane SE в её папке, поэтому указанная там программа может оказаться не той, что вы выбрали. "
     L"Установите Corvane SE или перенесите её папку туда, где изменять файлы могут только администраторы "
     L"(например, в C:\\Program Files)."},
}};

}  // namespace

// Returns a pointer to a string literal, which stays valid for the whole run and must not be freed
// or written to.
const wchar_t* StartRightsTextOf(StartRightsText text, uint8_t language) {
    // The text is used as an index unchecked and must be one of the enum's constants. The language
    // is unsigned, so the upper bound alone keeps it in range: 6 gives Russian, 7 gives column 0,
    // English.
    return kTexts[static_cast<int>(text)][language < kLanguages ? language : 0];
}

}  // namespace corvane
