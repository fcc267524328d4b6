/*
 * Looks up a macro warning by two indexes, the MacroWarning value for the row and the language for
 * the column, in one constant table. Columns run English, Traditional Chinese, Simplified Chinese,
 * German, Japanese, Korean, Russian. The enum in the header and the rows here are tied only by
 * position, so a constant and its row must be added or moved together. Placeholders carry numbers
 * because word order differs: the Chinese texts for kTextTooLong name {2} before {1}. The text is
 * returned with its placeholders unfilled, for FillIn to replace.
 */
#include "ui/texts/macro_warning_texts.h"

#include <array>

namespace corvane {
namespace {

using Texts = std::array<const wchar_t*, 7>;

// In the order of MacroWarning.
constexpr Texts kTexts[] = {
    {L"Type a Text...", L"輸入文字...", L"输入文字...", L"Text eingeben...", L"テキストを入力...",
     L"텍스트 입력...", L"Ввести текст..."},
    {L"The {1} keyboard layout has no key for {2}. Nothing was inserted.",
     L"{1} 鍵盤配置沒有可輸入 {2} 的按鍵。未插入任何內容。",
     L"{1} 键盘布局没有可输入 {2} 的按键。未插入任何内容。",
     L"Die Tastaturbelegung {1} hat keine Taste für {2}. Es wurde nichts eingefügt.",
     L"{1} キーボード配列には {2} を入力するキーがありません。何も挿入されていません。",
     L"{1} 키보드 배열에는 {2} 을(를) 입력할 키가 없습니다. 아무것도 삽입되지 않았습니다.",
     L"В раскладке {1} нет клавиши для {2}. Ничего не вставлено."},
    {L"Only {1} of the {2} characters fit into this macro (a macro holds at most 333 steps). Nothing was "
     L"inserted.",
     L"此巨集只容得下 {2} 個字元中的 {1} 個（巨集最多 333 個步驟）。未插入任何內容。",
     L"此宏只容得下 {2} 个字符中的 {1} 个（宏最多 333 个步骤）。未插入任何内容。",
     L"Nur {1} der {2} Zeichen passen in dieses Makro (ein Makro hat höchstens 333 Schritte). Es wurde "
     L"nichts "
     L"eingefügt.",
     L"このマクロに入るのは {2} 文字のうち {1} 文字だけです（マクロは最大 333 "
     L"ステップ）。何も挿入されていません。",
     L"이 매크로에는 {2}자 중 {1}자만 들어갑니다(매크로는 최대 333단계). 아무것도 삽입되지 않았습니다.",
     L"В этот макрос помещается только {1} из {2} символов (не более 333 шагов). Ничего не вставлено."},
    {L"Keys left held at the end: {1}", L"結束時仍按住的按鍵：{1}", L"结束时仍按住的按键：{1}",
     L"Am Ende noch gedrückt: {1}", L"終了時に押されたままのキー：{1}", L"끝날 때 눌린 채 남는 키: {1}",
     L"Остаются нажатыми в конце: {1}"},
    {L"Macro '{1}' leaves keys held when it ends: {2}.\nAdd their releases at its end?",
     L"巨集「{1}」結束時仍按住按鍵：{2}。\n要在結尾加入放開這些按鍵的步驟嗎？",
     L"宏“{1}”结束时仍按住按键：{2}。\n要在结尾加入松开这些按键的步骤吗？",
     L"Das Makro '{1}' lässt am Ende Tasten gedrückt: {2}.\nIhr Loslassen am Ende anfügen?",
     L"マクロ「{1}」は終了時にキーを押したままにします：{2}。\n最後にキーを離すステップを追加しますか？",
     L"매크로 '{1}'은(는) 끝날 때 키를 누른 채로 둡니다: {2}.\n끝에 키를 놓는 단계를 추가할까요?",
     L"Макрос «{1}» оставляет клавиши нажатыми: {2}.\nДобавить их отпускание в конец?"},
    {L"The keyboard plays the first 100 steps of a macro. This macro now has {1}: the steps after the 100th "
     L"are kept "
     L"here but not played.",
     L"鍵盤只播放巨集的前 100 個步驟。此巨集現有 {1} 個步驟：第 100 個之後的步驟會保留在此，但不會播放。",
     L"键盘只播放宏的前 100 个步骤。此宏现有 {1} 个步骤：第 100 个之后的步骤会保留在此，但不会播放。",
     L"Die Tastatur spielt die ersten 100 Schritte eines Makros. Dieses Makro hat jetzt {1}: Die Schritte "
     L"nach dem "
     L"100. bleiben hier erhalten, werden aber nicht gespielt.",
     L"キーボードが再生するのはマクロの最初の 100 ステップです。このマクロは現在 {1} ステップあり、100 "
     L"番目より後の"
     L"ステップはここに残りますが再生されません。",
     L"키보드는 매크로의 처음 100단계만 재생합니다. 이 매크로는 현재 {1}단계이며, 100번째 이후 단계는 여기에 "
     L"남지만 "
     L"재생되지 않습니다.",
     L"Клавиатура воспроизводит первые 100 шагов макроса. Сейчас в макросе {1} шагов: шаги после сотого "
     L"остаются "
     L"здесь, но не воспроизводятся."},
    {L"This is the tenth macro key of profile {1}: a profile holds at most ten macro keys.",
     L"這是設定檔 {1} 的第十個巨集鍵：每個設定檔最多十個巨集鍵。",
     L"这是配置文件 {1} 的第十个宏键：每个配置文件最多十个宏键。",
     L"Dies ist die zehnte Makrotaste von Profil {1}: Ein Profil hat höchstens zehn Makrotasten.",
     L"これはプロファイル {1} の 10 個目のマクロキーです。1 つのプロファイルに入るマクロキーは最大 10 "
     L"個です。",
     L"프로필 {1}의 열 번째 매크로 키입니다. 프로필 하나에는 매크로 키를 최대 10개까지 넣을 수 있습니다.",
     L"Это десятая макроклавиша профиля {1}: в профиле может быть не более десяти макроклавиш."},
    {L"The keyboard keeps delays in steps of 50 ms: {1} ms will be stored as {2} s.",
     L"鍵盤以 50 毫秒為單位保存延遲：{1} 毫秒將存為 {2} 秒。",
     L"键盘以 50 毫秒为单位保存延迟：{1} 毫秒将存为 {2} 秒。",
     L"Die Tastatur speichert Verzögerungen in Schritten von 50 ms: {1} ms werden als {2} s gespeichert.",
     L"キーボードは遅延を 50 ms 単位で保存します：{1} ms は {2} 秒として保存されます。",
     L"키보드는 지연을 50ms 단위로 저장합니다: {1}ms는 {2}초로 저장됩니다.",
     L"Клавиатура хранит задержки с шагом 50 мс: {1} мс будут сохранены как {2} с."},
    {L"No key calls {1}: kept in the program's files, not written to the keyboard.",
     L"沒有按鍵呼叫 {1}：保留在程式的檔案中，不會寫入鍵盤。",
     L"没有按键调用 {1}：保留在程序的文件中，不会写入键盘。",
     L"Keine Taste ruft {1} auf: in den Dateien des Programms behalten, nicht auf die Tastatur geschrieben.",
     L"{1} を呼び出すキーはありません。プログラムのファイルに保存され、キーボードには書き込まれません。",
     L"{1}을(를) 호출하는 키가 없습니다. 프로그램 파일에는 보관되지만 키보드에는 기록되지 않습니다.",
     L"{1} не вызывается ни одной клавишей: хранится в файлах программы, на клавиатуру не записывается."},
    {L"{1} (row {2})", L"{1}（第 {2} 列）", L"{1}（第 {2} 行）", L"{1} (Zeile {2})", L"{1}（{2} 行目）",
     L"{1}({2}행)", L"{1} (строка {2})"},
    {L"US", L"美式", L"美式", L"US", L"US", L"미국", L"US"},
    {L"German", L"德文", L"德语", L"deutsche", L"ドイツ語", L"독일어", L"немецкой"},
    {L"Japanese", L"日文", L"日语", L"japanische", L"日本語", L"일본어", L"японской"},
};
// Ties the number of rows to the enum at compile time: kLayoutJapanese is 12, so 13 rows are
// required. It names the last constant, so a constant added after that one has to take its place
// here. Only the count is checked: two swapped rows still compile, and so does a row with fewer
// than seven strings, whose remaining pointers are null. A comma lost between two languages has
// that effect, as neighbouring literals join into one.
static_assert(std::size(kTexts) == static_cast<std::size_t>(MacroWarning::kLayoutJapanese) + 1);

}  // namespace

// Copies the table's literal into a new string, which the caller owns and can fill in without
// touching the table. Texts without placeholders, such as the menu item and the layout names, are
// complete as returned.
std::wstring MacroWarningText(MacroWarning warning, uint8_t language) {
    // The language is unsigned, so one upper bound is enough to keep the column in range: 3 with
    // kDelayRounded (row 7) gives the German text, while 9 falls back to column 0, English. The
    // warning is not checked, so it must be one of the enum's constants.
    return kTexts[static_cast<std::size_t>(warning)][language < 7 ? language : 0];
}

}  // namespace corvane
