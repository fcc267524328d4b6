#include "ui/texts/kept_work_texts.h"

#include <array>
#include <vector>

namespace corvane {
namespace {

constexpr int kLanguages = 7;
constexpr int kTextCount = 8;

using Row = std::array<const wchar_t*, kLanguages>;

// One row per text, one column per language.
constexpr std::array<Row, kTextCount> kTexts = {{
    {L"Profile {1}: {2} launch no program. The keyboard does not keep program paths, and {3} is missing "
     L"or cannot be read. Choose the program again.",
     L"配置模式 {1}：{2} 沒有要啟動的程式。鍵盤不保存程式路徑，而 {3} 遺失或無法讀取。請重新選擇程式。",
     L"配置模式 {1}：{2} 没有要启动的程序。键盘不保存程序路径，而 {3} 丢失或无法读取。请重新选择程序。",
     L"Profil {1}: {2} starten kein Programm. Die Tastatur speichert keine Programmpfade, und {3} fehlt "
     L"oder ist nicht lesbar. Bitte wählen Sie das Programm erneut.",
     L"プロファイル {1}：{2} で起動するプログラムがありません。キーボードはプログラムのパスを保存せず、{3} "
     L"が見つからないか読み込めません。プログラムを選び直してください。",
     L"프로필 {1}: {2}에 실행할 프로그램이 없습니다. 키보드는 프로그램 경로를 저장하지 않으며 {3} 파일이 "
     L"없거나 읽을 수 없습니다. 프로그램을 다시 선택하십시오.",
     L"Профиль {1}: {2} не запускают программу. Клавиатура не хранит пути программ, а файл {3} "
     L"отсутствует или не читается. Выберите программу заново."},
    {L"Profile {1}: {2} launch no program. The keyboard does not keep program paths, and {3} names none "
     L"for them. Choose the program again.",
     L"配置模式 {1}：{2} 沒有要啟動的程式。鍵盤不保存程式路徑，而 {3} 中也沒有記錄。請重新選擇程式。",
     L"配置模式 {1}：{2} 没有要启动的程序。键盘不保存程序路径，而 {3} 中也没有记录。请重新选择程序。",
     L"Profil {1}: {2} starten kein Programm. Die Tastatur speichert keine Programmpfade, und {3} nennt "
     L"keines dafür. Bitte wählen Sie das Programm erneut.",
     L"プロファイル {1}：{2} で起動するプログラムがありません。キーボードはプログラムのパスを保存せず、{3} "
     L"にも記録がありません。プログラムを選び直してください。",
     L"프로필 {1}: {2}에 실행할 프로그램이 없습니다. 키보드는 프로그램 경로를 저장하지 않으며 {3}에도 "
     L"기록이 없습니다. 프로그램을 다시 선택하십시오.",
     L"Профиль {1}: {2} не запускают программу. Клавиатура не хранит пути программ, а в {3} для них "
     L"ничего не записано. Выберите программу заново."},
    {L"Profile {1}: the keyboard plays {2} differently from the program's copy. The keyboard's steps are "
     L"shown.",
     L"配置模式 {1}：鍵盤上的 {2} 與程式保存的內容不同，現在顯示的是鍵盤上的步驟。",
     L"配置模式 {1}：键盘上的 {2} 与程序保存的内容不同，现在显示的是键盘上的步骤。",
     L"Profil {1}: Die Tastatur spielt {2} anders ab als die Kopie des Programms. Angezeigt werden die "
     L"Schritte der Tastatur.",
     L"プロファイル {1}：キーボード上の {2} はプログラムに保存された内容と異なります。キーボードのステップを"
     L"表示しています。",
     L"프로필 {1}: 키보드의 {2}이(가) 프로그램에 저장된 내용과 다릅니다. 키보드의 단계를 표시합니다.",
     L"Профиль {1}: клавиатура воспроизводит {2} иначе, чем копия программы. Показаны шаги клавиатуры."},
    {L"Profile {1}: {2} call a macro past the ten macro keys a profile can hold; the keyboard does not "
     L"play them. Give them another function.",
     L"配置模式 {1}：{2} 超出每個配置模式最多十個巨集鍵的限制，鍵盤不會播放。請為它們指定其他功能。",
     L"配置模式 {1}：{2} 超出每个配置模式最多十个宏按键的限制，键盘不会播放。请为它们指定其他功能。",
     L"Profil {1}: {2} rufen ein Makro über die zehn Makrotasten hinaus auf, die ein Profil haben kann; "
     L"die Tastatur spielt sie nicht ab. Weisen Sie ihnen eine andere Funktion zu.",
     L"プロファイル {1}：{2} は 1 つのプロファイルに設定できる 10 個のマクロキーを超えているため、"
     L"キーボードでは再生されません。別の機能を割り当ててください。",
     L"프로필 {1}: {2}은(는) 프로필당 최대 10개인 매크로 키를 넘어 키보드에서 재생되지 않습니다. 다른 "
     L"기능을 지정하십시오.",
     L"Профиль {1}: {2} вызывают макрос сверх десяти макроклавиш профиля; клавиатура их не "
     L"воспроизводит. Назначьте им другую функцию."},
    {L"Profile {1}: no place was left for {2} beside the keyboard's macros.",
     L"配置模式 {1}：鍵盤上的巨集已佔滿位置，無法保留 {2}。",
     L"配置模式 {1}：键盘上的宏已占满位置，无法保留 {2}。",
     L"Profil {1}: Neben den Makros der Tastatur war kein Platz mehr für {2}.",
     L"プロファイル {1}：キーボードのマクロで場所が埋まり、{2} を残せませんでした。",
     L"프로필 {1}: 키보드의 매크로로 자리가 모두 차서 {2}을(를) 남길 수 없습니다.",
     L"Профиль {1}: рядом с макросами клавиатуры не осталось места для {2}."},
    {L"A profile can hold at most ten macro keys. Give one of its macro keys another function first.",
     L"每個配置模式最多只能有十個巨集鍵。請先為其中一個巨集鍵指定其他功能。",
     L"每个配置模式最多只能有十个宏按键。请先为其中一个宏按键指定其他功能。",
     L"Ein Profil kann höchstens zehn Makrotasten haben. Weisen Sie zuerst einer seiner Makrotasten eine "
     L"andere Funktion zu.",
     L"1 つのプロファイルに設定できるマクロキーは 10 "
     L"個までです。先にいずれかのマクロキーに別の機能を割り当てて"
     L"ください。",
     L"프로필당 매크로 키는 최대 10개입니다. 먼저 매크로 키 중 하나에 다른 기능을 지정하십시오.",
     L"В профиле может быть не больше десяти макроклавиш. Сначала назначьте одной из них другую функцию."},
    {L"There is no macro to call yet. Make one on the Macros tab first.",
     L"目前沒有可呼叫的巨集。請先在「巨集」分頁建立巨集。", L"目前没有可调用的宏。请先在“宏”页面创建宏。",
     L"Es gibt noch kein Makro zum Aufrufen. Erstellen Sie zuerst eines auf der Registerkarte „Makros“.",
     L"呼び出せるマクロがまだありません。先に［マクロ］タブでマクロを作成してください。",
     L"호출할 매크로가 아직 없습니다. 먼저 매크로 탭에서 매크로를 만드십시오.",
     L"Макросов для вызова пока нет. Сначала создайте макрос на вкладке «Макросы»."},
    {L"The parts' assignments could not be saved: after a restart the parts module plays what it was given "
     L"before. The assignments stay as they are until the program ends.",
     L"無法儲存擴充模組按鍵的設定：重新啟動後會恢復為先前的設定。在程式結束前，目前的設定仍然有效。",
     L"无法保存扩展模块按键的设置：重新启动后将恢复为之前的设置。在程序退出前，当前设置仍然有效。",
     L"Die Belegung der Modultasten konnte nicht gespeichert werden: Nach einem Neustart gilt wieder die "
     L"vorherige. Bis zum Beenden des Programms bleibt die Belegung, wie sie ist.",
     L"モジュールのキーの割り当てを保存できませんでした。再起動すると以前の割り当てに戻ります。"
     L"プログラムを終了するまでは現在の割り当てのままです。",
     L"모듈 키 할당을 저장하지 못했습니다. 다시 시작하면 이전 할당으로 돌아갑니다. 프로그램을 종료할 "
     L"때까지는 현재 할당이 유지됩니다.",
     L"Не удалось сохранить назначения клавиш модуля: после перезапуска вернутся прежние. До выхода из "
     L"программы назначения остаются как есть."},
}};

}  // namespace

const wchar_t* KeptWorkTextOf(KeptWorkText text, uint8_t language) {
    return kTexts[static_cast<int>(text)][language < kLanguages ? language : 0];
}

}  // namespace corvane
