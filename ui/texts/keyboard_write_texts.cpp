#include "ui/texts/keyboard_write_texts.h"

#include <array>

namespace corvane {
namespace {

using Texts = std::array<const wchar_t*, 7>;

constexpr Texts kTexts[] = {
    // kSaveNotReached
    {L"Profile {n} was not saved: the change did not reach the keyboard. The window keeps your changes; "
     L"save again once the keyboard answers.",
     L"設定檔 {n} 未儲存：變更沒有送達鍵盤。視窗保留您的變更；鍵盤恢復回應後請再儲存一次。",
     L"配置文件 {n} 未保存：更改没有送达键盘。窗口保留您的更改；键盘恢复响应后请再保存一次。",
     L"Profil {n} wurde nicht gespeichert: Die Änderung hat die Tastatur nicht erreicht. Das Fenster behält "
     L"Ihre Änderungen; speichern Sie erneut, sobald die Tastatur antwortet.",
     L"プロファイル {n} "
     L"は保存されませんでした。変更はキーボードに届いていません。変更はウィンドウに残っています。"
     L"キーボードが応答したらもう一度保存してください。",
     L"프로필 {n}이(가) 저장되지 않았습니다. 변경 내용이 키보드에 전달되지 않았습니다. 변경 내용은 창에 남아 "
     L"있으니 키보드가 응답하면 다시 저장하십시오.",
     L"Профиль {n} не сохранён: изменение не дошло до клавиатуры. Окно сохраняет ваши изменения; сохраните "
     L"снова, когда клавиатура ответит."},
    // kDefaultNotReached
    {L"Profile {n} did not get its defaults: the change did not reach the keyboard. The profile keeps its "
     L"settings.",
     L"設定檔 {n} 未恢復預設值：變更沒有送達鍵盤。設定檔保留原有設定。",
     L"配置文件 {n} 未恢复默认值：更改没有送达键盘。配置文件保留原有设置。",
     L"Profil {n} wurde nicht auf die Standardwerte gesetzt: Die Änderung hat die Tastatur nicht erreicht. "
     L"Das Profil behält seine Einstellungen.",
     L"プロファイル {n} "
     L"は初期設定に戻りませんでした。変更はキーボードに届いていません。プロファイルの設定はそのままです。",
     L"프로필 {n}이(가) 기본값으로 돌아가지 않았습니다. 변경 내용이 키보드에 전달되지 않았습니다. 프로필 "
     L"설정은 "
     L"그대로 유지됩니다.",
     L"Профиль {n} не сброшен к значениям по умолчанию: изменение не дошло до клавиатуры. Профиль сохраняет "
     L"свои настройки."},
    // kSwitchNotReached
    {L"Profile {n} was not made the keyboard's active profile: the change did not reach the keyboard.",
     L"設定檔 {n} 未成為鍵盤的使用中設定檔：變更沒有送達鍵盤。",
     L"配置文件 {n} 未成为键盘的当前配置文件：更改没有送达键盘。",
     L"Profil {n} wurde nicht zum aktiven Profil der Tastatur: Die Änderung hat die Tastatur nicht erreicht.",
     L"プロファイル {n} "
     L"はキーボードの使用中プロファイルになりませんでした。変更はキーボードに届いていません。",
     L"프로필 {n}이(가) 키보드의 사용 중인 프로필이 되지 않았습니다. 변경 내용이 키보드에 전달되지 "
     L"않았습니다.",
     L"Профиль {n} не стал активным профилем клавиатуры: изменение не дошло до клавиатуры."},
    // kReadBackFailed
    {L"Profile {n} could not be read from the keyboard. The window keeps what it showed before.",
     L"無法從鍵盤讀取設定檔 {n}。視窗保留先前顯示的內容。",
     L"无法从键盘读取配置文件 {n}。窗口保留先前显示的内容。",
     L"Profil {n} konnte nicht von der Tastatur gelesen werden. Das Fenster behält, was es vorher zeigte.",
     L"キーボードからプロファイル {n} を読み取れませんでした。ウィンドウは以前の表示内容を保持します。",
     L"키보드에서 프로필 {n}을(를) 읽을 수 없습니다. 창은 이전에 표시하던 내용을 유지합니다.",
     L"Не удалось прочитать профиль {n} с клавиатуры. Окно сохраняет то, что показывало раньше."},
    // kReadBackFailedMany
    {L"Profiles {n} could not be read from the keyboard. The window keeps what it showed before.",
     L"無法從鍵盤讀取設定檔 {n}。視窗保留先前顯示的內容。",
     L"无法从键盘读取配置文件 {n}。窗口保留先前显示的内容。",
     L"Die Profile {n} konnten nicht von der Tastatur gelesen werden. Das Fenster behält, was es vorher "
     L"zeigte.",
     L"キーボードからプロファイル {n} を読み取れませんでした。ウィンドウは以前の表示内容を保持します。",
     L"키보드에서 프로필 {n}을(를) 읽을 수 없습니다. 창은 이전에 표시하던 내용을 유지합니다.",
     L"Не удалось прочитать профили {n} с клавиатуры. Окно сохраняет то, что показывало раньше."},
    // kNeverRead
    {L"Profile {n} was not saved: it could not be read from the keyboard, and saving it would replace the "
     L"keyboard's macros with empty ones. Plug the keyboard in again to read it.",
     L"設定檔 {n} 未儲存：無法從鍵盤讀取它，儲存會以空白巨集取代鍵盤上的巨集。請重新插入鍵盤以讀取。",
     L"配置文件 {n} 未保存：无法从键盘读取它，保存会用空宏替换键盘上的宏。请重新插入键盘以读取。",
     L"Profil {n} wurde nicht gespeichert: Es konnte nicht von der Tastatur gelesen werden, und Speichern "
     L"würde die Makros der Tastatur durch leere ersetzen. Stecken Sie die Tastatur erneut ein, um es zu "
     L"lesen.",
     L"プロファイル {n} "
     L"は保存されませんでした。キーボードから読み取れなかったため、保存するとキーボードのマクロが"
     L"空のマクロに置き換わります。読み取るにはキーボードを挿し直してください。",
     L"프로필 {n}이(가) 저장되지 않았습니다. 키보드에서 읽을 수 없었으므로 저장하면 키보드의 매크로가 빈 "
     L"매크로로 바뀝니다. 읽으려면 키보드를 다시 연결하십시오.",
     L"Профиль {n} не сохранён: его не удалось прочитать с клавиатуры, и сохранение заменило бы макросы "
     L"клавиатуры пустыми. Подключите клавиатуру заново, чтобы прочитать его."},
    // kChangesReplaced
    {L"The unsaved changes of profile {n} were replaced by what the keyboard holds.",
     L"設定檔 {n} 未儲存的變更已由鍵盤上的內容取代。", L"配置文件 {n} 未保存的更改已被键盘上的内容替换。",
     L"Die nicht gespeicherten Änderungen von Profil {n} wurden durch den Inhalt der Tastatur ersetzt.",
     L"プロファイル {n} の未保存の変更は、キーボードの内容に置き換えられました。",
     L"프로필 {n}의 저장되지 않은 변경 내용이 키보드의 내용으로 바뀌었습니다.",
     L"Несохранённые изменения профиля {n} заменены содержимым клавиатуры."},
    // kChangesReplacedMany
    {L"The unsaved changes of profiles {n} were replaced by what the keyboard holds.",
     L"設定檔 {n} 未儲存的變更已由鍵盤上的內容取代。", L"配置文件 {n} 未保存的更改已被键盘上的内容替换。",
     L"Die nicht gespeicherten Änderungen der Profile {n} wurden durch den Inhalt der Tastatur ersetzt.",
     L"プロファイル {n} の未保存の変更は、キーボードの内容に置き換えられました。",
     L"프로필 {n}의 저장되지 않은 변경 내용이 키보드의 내용으로 바뀌었습니다.",
     L"Несохранённые изменения профилей {n} заменены содержимым клавиатуры."},
    // kMacroFilesNotSaved
    {L"The macros could not be written to their files in the profile folder. They are kept in the window; "
     L"the keyboard is not affected.",
     L"無法將巨集寫入設定檔資料夾中的檔案。巨集保留在視窗中；鍵盤不受影響。",
     L"无法将宏写入配置文件夹中的文件。宏保留在窗口中；键盘不受影响。",
     L"Die Makros konnten nicht in ihre Dateien im Profilordner geschrieben werden. Sie bleiben im Fenster "
     L"erhalten; die Tastatur ist nicht betroffen.",
     L"マクロをプロファイル フォルダーのファイルに書き込めませんでした。マクロはウィンドウに残っています。"
     L"キーボードには影響しません。",
     L"매크로를 프로필 폴더의 파일에 쓸 수 없습니다. 매크로는 창에 남아 있으며 키보드에는 영향이 없습니다.",
     L"Не удалось записать макросы в их файлы в папке профилей. Они сохраняются в окне; клавиатура не "
     L"затронута."},
    // kExportNotWritten
    {L"The macros could not be exported to the chosen file. Nothing else changed.",
     L"無法將巨集匯出到所選的檔案。其他內容沒有變更。", L"无法将宏导出到所选的文件。其他内容没有更改。",
     L"Die Makros konnten nicht in die gewählte Datei exportiert werden. Sonst hat sich nichts geändert.",
     L"選択したファイルにマクロをエクスポートできませんでした。ほかには何も変わっていません。",
     L"선택한 파일로 매크로를 내보낼 수 없습니다. 다른 것은 바뀌지 않았습니다.",
     L"Не удалось экспортировать макросы в выбранный файл. Больше ничего не изменилось."},
    // kUnsavedTitle
    {L"Unsaved changes", L"未儲存的變更", L"未保存的更改", L"Nicht gespeicherte Änderungen", L"未保存の変更",
     L"저장되지 않은 변경 내용", L"Несохранённые изменения"},
    // kUnsavedQuestion
    {L"Profile {n} has changes that are not on the keyboard. Save them to the keyboard before closing?",
     L"設定檔 {n} 有尚未寫入鍵盤的變更。關閉前要將它們儲存到鍵盤嗎？",
     L"配置文件 {n} 有尚未写入键盘的更改。关闭前要将它们保存到键盘吗？",
     L"Profil {n} hat Änderungen, die nicht auf der Tastatur sind. Vor dem Schließen auf der Tastatur "
     L"speichern?",
     L"プロファイル {n} にキーボードにない変更があります。閉じる前にキーボードに保存しますか?",
     L"프로필 {n}에 키보드에 없는 변경 내용이 있습니다. 닫기 전에 키보드에 저장하시겠습니까?",
     L"В профиле {n} есть изменения, которых нет на клавиатуре. Сохранить их на клавиатуре перед закрытием?"},
    // kUnsavedQuestionMany
    {L"Profiles {n} have changes that are not on the keyboard. Save them to the keyboard before closing?",
     L"設定檔 {n} 有尚未寫入鍵盤的變更。關閉前要將它們儲存到鍵盤嗎？",
     L"配置文件 {n} 有尚未写入键盘的更改。关闭前要将它们保存到键盘吗？",
     L"Die Profile {n} haben Änderungen, die nicht auf der Tastatur sind. Vor dem Schließen auf der Tastatur "
     L"speichern?",
     L"プロファイル {n} にキーボードにない変更があります。閉じる前にキーボードに保存しますか?",
     L"프로필 {n}에 키보드에 없는 변경 내용이 있습니다. 닫기 전에 키보드에 저장하시겠습니까?",
     L"В профилях {n} есть изменения, которых нет на клавиатуре. Сохранить их на клавиатуре перед "
     L"закрытием?"},
    // kSaveButton
    {L"Save", L"儲存", L"保存", L"Speichern", L"保存", L"저장", L"Сохранить"},
    // kDiscardButton
    {L"Discard", L"捨棄", L"放弃", L"Verwerfen", L"破棄", L"버리기", L"Отменить изменения"},
    // kCancelButton
    {L"Cancel", L"取消", L"取消", L"Abbrechen", L"キャンセル", L"취소", L"Отмена"},
    // kWritingTitle
    {L"Writing to the keyboard…", L"正在寫入鍵盤…", L"正在写入键盘…", L"Schreiben auf die Tastatur …",
     L"キーボードに書き込んでいます…", L"키보드에 쓰는 중…", L"Запись на клавиатуру…"},
    // kReadingTitle
    {L"Reading the keyboard…", L"正在讀取鍵盤…", L"正在读取键盘…", L"Lesen der Tastatur …",
     L"キーボードを読み取っています…", L"키보드를 읽는 중…", L"Чтение клавиатуры…"},
    // kSecondsLeft
    {L"{n} s left", L"剩餘 {n} 秒", L"剩余 {n} 秒", L"noch {n} s", L"残り {n} 秒", L"{n}초 남음",
     L"осталось {n} с"},
    // kSaveBusy
    {L"Profile {n} was not saved: the keyboard is busy with another program. The window keeps your changes; "
     L"save again once the other program is done.",
     L"設定檔 {n} 未儲存：鍵盤正由另一個程式使用中。視窗保留您的變更；該程式完成後請再儲存一次。",
     L"配置文件 {n} 未保存：键盘正被另一个程序使用。窗口保留您的更改；该程序完成后请再保存一次。",
     L"Profil {n} wurde nicht gespeichert: Die Tastatur ist mit einem anderen Programm beschäftigt. Das "
     L"Fenster behält Ihre Änderungen; speichern Sie erneut, sobald das andere Programm fertig ist.",
     L"プロファイル {n} "
     L"は保存されませんでした。キーボードは別のプログラムが使用中です。変更はウィンドウに残っています。"
     L"そのプログラムが終わったらもう一度保存してください。",
     L"프로필 {n}이(가) 저장되지 않았습니다. 키보드를 다른 프로그램이 사용 중입니다. 변경 내용은 창에 남아 "
     L"있습니다. 다른 프로그램이 끝나면 다시 저장하십시오.",
     L"Профиль {n} не сохранён: клавиатура занята другой программой. Окно сохраняет ваши изменения; "
     L"сохраните ещё раз, когда другая программа закончит."},
    // kDefaultBusy
    {L"Profile {n} did not get its defaults: the keyboard is busy with another program. The profile keeps "
     L"its "
     L"settings.",
     L"設定檔 {n} 未恢復預設值：鍵盤正由另一個程式使用中。設定檔保留原有設定。",
     L"配置文件 {n} 未恢复默认值：键盘正被另一个程序使用。配置文件保留原有设置。",
     L"Profil {n} wurde nicht auf die Standardwerte gesetzt: Die Tastatur ist mit einem anderen Programm "
     L"beschäftigt. Das Profil behält seine Einstellungen.",
     L"プロファイル {n} "
     L"は初期設定に戻りませんでした。キーボードは別のプログラムが使用中です。プロファイルの設定はそのままです"
     L"。",
     L"프로필 {n}이(가) 기본값으로 돌아가지 않았습니다. 키보드를 다른 프로그램이 사용 중입니다. 프로필 "
     L"설정은 "
     L"그대로 유지됩니다.",
     L"Профиль {n} не получил значения по умолчанию: клавиатура занята другой программой. Профиль "
     L"сохраняет свои настройки."},
};
static_assert(std::size(kTexts) == static_cast<size_t>(WriteText::kDefaultBusy) + 1);

}  // namespace

std::wstring WriteTextOf(WriteText text, uint8_t language, std::wstring_view what) {
    const Texts& texts = kTexts[static_cast<size_t>(text)];
    std::wstring result = texts[language < texts.size() ? language : 0];
    constexpr std::wstring_view kPlace = L"{n}";
    for (size_t at = result.find(kPlace); at != std::wstring::npos;
         at = result.find(kPlace, at + what.size()))
        result.replace(at, kPlace.size(), what);
    return result;
}

std::wstring ProfilesTextOf(WriteText one, uint8_t language, uint8_t profileMask) {
    const bool several = (profileMask & (profileMask - 1)) != 0;
    const bool hasMany = one == WriteText::kReadBackFailed || one == WriteText::kChangesReplaced ||
                         one == WriteText::kUnsavedQuestion;
    const WriteText text = several && hasMany ? static_cast<WriteText>(static_cast<uint8_t>(one) + 1) : one;
    return WriteTextOf(text, language, ProfileNumbers(profileMask));
}

std::wstring ProfileNumbers(uint8_t profileMask) {
    std::wstring numbers;
    for (int p = 0; p < 8; ++p) {
        if ((profileMask & (1u << p)) == 0) continue;
        if (!numbers.empty()) numbers += L", ";
        numbers += std::to_wstring(p + 1);
    }
    return numbers;
}

}  // namespace corvane
