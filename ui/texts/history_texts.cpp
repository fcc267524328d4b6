#include "ui/texts/history_texts.h"

#include <array>

#include "ui/texts/filled_text.h"

namespace corvane {
namespace {

using Texts = std::array<const wchar_t*, 7>;

constexpr Texts kTexts[] = {
    // kNotKept
    {L"Nothing was written to the keyboard: what it holds could not be kept in the history in the "
     L"program's folder, so the change could not be undone. The window keeps your changes.",
     L"未寫入鍵盤：無法將鍵盤目前的內容保存到程式資料夾的歷史記錄中，變更將無法復原。視窗保留您的變更。",
     L"未写入键盘：无法将键盘当前的内容保存到程序文件夹的历史记录中，更改将无法撤销。窗口保留您的更改。",
     L"Nichts wurde auf die Tastatur geschrieben: Ihr Inhalt konnte nicht im Verlauf im Programmordner "
     L"aufbewahrt werden, die Änderung wäre also nicht rückgängig zu machen. Das Fenster behält Ihre "
     L"Änderungen.",
     L"キーボードには何も書き込まれていません。キーボードの内容をプログラムフォルダーの履歴に保存できず、"
     L"変更を元に戻せなくなるためです。変更はウィンドウに残っています。",
     L"키보드에 아무것도 쓰지 않았습니다. 키보드의 현재 내용을 프로그램 폴더의 기록에 보관할 수 없어 변경을 "
     L"되돌릴 수 없기 때문입니다. 변경 내용은 창에 남아 있습니다.",
     L"На клавиатуру ничего не записано: её содержимое не удалось сохранить в истории в папке программы, и "
     L"изменение нельзя было бы отменить. Окно сохраняет ваши изменения."},
    // kKeyboardNotRead
    {L"Nothing was changed: the keyboard did not return what it holds.",
     L"未做任何變更：鍵盤沒有傳回其內容。", L"未做任何更改：键盘没有返回其内容。",
     L"Nichts wurde geändert: Die Tastatur hat ihren Inhalt nicht zurückgegeben.",
     L"何も変更されていません。キーボードが内容を返しませんでした。",
     L"아무것도 변경되지 않았습니다. 키보드가 내용을 돌려주지 않았습니다.",
     L"Ничего не изменено: клавиатура не вернула своё содержимое."},
    // kUndoItem
    {L"Undo last save", L"復原上次儲存", L"撤销上次保存", L"Letztes Speichern rückgängig machen",
     L"最後の保存を元に戻す", L"마지막 저장 취소", L"Отменить последнее сохранение"},
    // kUndoQuestion
    {L"Put profile {1} back as it was before its last save? What it holds now is kept in the history.",
     L"要將設定檔 {1} 恢復為上次儲存前的狀態嗎？目前的內容會保存在歷史記錄中。",
     L"要将配置文件 {1} 恢复为上次保存前的状态吗？当前的内容会保存在历史记录中。",
     L"Profil {1} so wiederherstellen, wie es vor dem letzten Speichern war? Sein jetziger Inhalt bleibt im "
     L"Verlauf.",
     L"プロファイル {1} を最後の保存の前の状態に戻しますか？現在の内容は履歴に残ります。",
     L"프로필 {1}을(를) 마지막 저장 전 상태로 되돌리시겠습니까? 현재 내용은 기록에 보관됩니다.",
     L"Вернуть профиль {1} к состоянию до последнего сохранения? Его текущее содержимое останется в "
     L"истории."},
    // kNothingToUndo
    {L"Profile {1} has no save to undo.", L"設定檔 {1} 沒有可復原的儲存。",
     L"配置文件 {1} 没有可撤销的保存。",
     L"Für Profil {1} gibt es kein Speichern, das sich rückgängig machen ließe.",
     L"プロファイル {1} には元に戻せる保存がありません。", L"프로필 {1}에는 취소할 저장이 없습니다.",
     L"У профиля {1} нет сохранения, которое можно отменить."},
    // kUndoNotReached
    {L"Profile {1} was not put back: the keyboard did not take it and holds what it held before.",
     L"設定檔 {1} 未恢復：鍵盤沒有接受，仍保留原有內容。",
     L"配置文件 {1} 未恢复：键盘没有接受，仍保留原有内容。",
     L"Profil {1} wurde nicht wiederhergestellt: Die Tastatur hat es nicht angenommen und behält ihren "
     L"bisherigen Inhalt.",
     L"プロファイル {1} は戻りませんでした。キーボードが受け付けず、以前の内容のままです。",
     L"프로필 {1}을(를) 되돌리지 못했습니다. 키보드가 받아들이지 않아 이전 내용을 그대로 유지합니다.",
     L"Профиль {1} не возвращён: клавиатура его не приняла и хранит прежнее содержимое."},
    // kFilesNotWritten
    {L"The keyboard took it, but some of the program's files could not be written.",
     L"鍵盤已接受，但程式的部分檔案無法寫入。", L"键盘已接受，但程序的部分文件无法写入。",
     L"Die Tastatur hat es angenommen, aber einige Dateien des Programms konnten nicht geschrieben werden.",
     L"キーボードは受け付けましたが、プログラムのファイルの一部を書き込めませんでした。",
     L"키보드는 받아들였지만 프로그램 파일 일부를 쓸 수 없었습니다.",
     L"Клавиатура приняла изменения, но некоторые файлы программы записать не удалось."},
    // kExportItem
    {L"Export setup...", L"匯出設定...", L"导出设置...", L"Einrichtung exportieren...",
     L"設定のエクスポート...", L"설정 내보내기...", L"Экспорт настроек..."},
    // kImportItem
    {L"Import setup...", L"匯入設定...", L"导入设置...", L"Einrichtung importieren...",
     L"設定のインポート...", L"설정 가져오기...", L"Импорт настроек..."},
    // kExported
    {L"The four profiles and the program's settings were exported to {1}.",
     L"四個設定檔與程式設定已匯出至 {1}。", L"四个配置文件与程序设置已导出至 {1}。",
     L"Die vier Profile und die Einstellungen des Programms wurden nach {1} exportiert.",
     L"4 つのプロファイルとプログラムの設定を {1} にエクスポートしました。",
     L"네 개의 프로필과 프로그램 설정을 {1}(으)로 내보냈습니다.",
     L"Четыре профиля и настройки программы экспортированы в {1}."},
    // kExportNotWritten
    {L"{1} could not be written; nothing was exported.", L"無法寫入 {1}；未匯出任何內容。",
     L"无法写入 {1}；未导出任何内容。", L"{1} konnte nicht geschrieben werden; nichts wurde exportiert.",
     L"{1} を書き込めませんでした。何もエクスポートされていません。",
     L"{1}을(를) 쓸 수 없습니다. 아무것도 내보내지 않았습니다.",
     L"Не удалось записать {1}; ничего не экспортировано."},
    // kImportNotRead
    {L"{1} could not be read; nothing was changed.", L"無法讀取 {1}；未做任何變更。",
     L"无法读取 {1}；未做任何更改。", L"{1} konnte nicht gelesen werden; nichts wurde geändert.",
     L"{1} を読み取れませんでした。何も変更されていません。",
     L"{1}을(를) 읽을 수 없습니다. 아무것도 변경되지 않았습니다.",
     L"Не удалось прочитать {1}; ничего не изменено."},
    // kImportNotASetup
    {L"{1} is not a Corvane SE setup file; nothing was changed.",
     L"{1} 不是 Corvane SE 設定檔案；未做任何變更。", L"{1} 不是 Corvane SE 设置文件；未做任何更改。",
     L"{1} ist keine Einrichtungsdatei von Corvane SE; nichts wurde geändert.",
     L"{1} は Corvane SE の設定ファイルではありません。何も変更されていません。",
     L"{1}은(는) Corvane SE 설정 파일이 아닙니다. 아무것도 변경되지 않았습니다.",
     L"{1} не является файлом настроек Corvane SE; ничего не изменено."},
    // kImportNewer
    {L"{1} was written by a newer version of the program; update the program to import it. Nothing was "
     L"changed.",
     L"{1} 由較新版本的程式寫入；請更新程式後再匯入。未做任何變更。",
     L"{1} 由较新版本的程序写入；请更新程序后再导入。未做任何更改。",
     L"{1} wurde von einer neueren Version des Programms geschrieben; aktualisieren Sie das Programm, um "
     L"sie zu importieren. Nichts wurde geändert.",
     L"{1} は新しいバージョンのプログラムで書き込まれています。インポートするにはプログラムを更新して"
     L"ください。何も変更されていません。",
     L"{1}은(는) 더 새로운 버전의 프로그램이 쓴 파일입니다. 가져오려면 프로그램을 업데이트하십시오. "
     L"아무것도 변경되지 않았습니다.",
     L"{1} записан более новой версией программы; обновите программу, чтобы импортировать его. Ничего не "
     L"изменено."},
    // kImportDamaged
    {L"{1} is damaged (cut off or changed); nothing was changed.",
     L"{1} 已損壞（被截斷或遭修改）；未做任何變更。", L"{1} 已损坏（被截断或遭修改）；未做任何更改。",
     L"{1} ist beschädigt (abgeschnitten oder verändert); nichts wurde geändert.",
     L"{1} は壊れています（途中で切れているか変更されています）。何も変更されていません。",
     L"{1}이(가) 손상되었습니다(잘렸거나 변경됨). 아무것도 변경되지 않았습니다.",
     L"{1} повреждён (обрезан или изменён); ничего не изменено."},
    // kImportNotReached
    {L"The setup was not imported: the keyboard did not take it and holds what it held before.",
     L"設定未匯入：鍵盤沒有接受，仍保留原有內容。", L"设置未导入：键盘没有接受，仍保留原有内容。",
     L"Die Einrichtung wurde nicht importiert: Die Tastatur hat sie nicht angenommen und behält ihren "
     L"bisherigen Inhalt.",
     L"設定はインポートされませんでした。キーボードが受け付けず、以前の内容のままです。",
     L"설정을 가져오지 못했습니다. 키보드가 받아들이지 않아 이전 내용을 그대로 유지합니다.",
     L"Настройки не импортированы: клавиатура их не приняла и хранит прежнее содержимое."},
    // kImported
    {L"The setup in {1} was imported; what was there before is kept in the history.",
     L"已匯入 {1} 中的設定；先前的內容保存在歷史記錄中。",
     L"已导入 {1} 中的设置；先前的内容保存在历史记录中。",
     L"Die Einrichtung aus {1} wurde importiert; der vorherige Stand bleibt im Verlauf.",
     L"{1} の設定をインポートしました。以前の内容は履歴に残っています。",
     L"{1}의 설정을 가져왔습니다. 이전 내용은 기록에 보관됩니다.",
     L"Настройки из {1} импортированы; прежнее состояние сохранено в истории."},
    // kSetupFileFilter
    {L"Corvane SE setup (*.cvsetup)|*.cvsetup|All files (*.*)|*.*||",
     L"Corvane SE 設定 (*.cvsetup)|*.cvsetup|所有檔案 (*.*)|*.*||",
     L"Corvane SE 设置 (*.cvsetup)|*.cvsetup|所有文件 (*.*)|*.*||",
     L"Corvane SE-Einrichtung (*.cvsetup)|*.cvsetup|Alle Dateien (*.*)|*.*||",
     L"Corvane SE の設定 (*.cvsetup)|*.cvsetup|すべてのファイル (*.*)|*.*||",
     L"Corvane SE 설정 (*.cvsetup)|*.cvsetup|모든 파일 (*.*)|*.*||",
     L"Настройки Corvane SE (*.cvsetup)|*.cvsetup|Все файлы (*.*)|*.*||"},
};

static_assert(std::size(kTexts) == static_cast<std::size_t>(HistoryText::kSetupFileFilter) + 1);

}  // namespace

std::wstring HistoryTextOf(HistoryText text, uint8_t language, std::wstring_view what) {
    const Texts& texts = kTexts[static_cast<std::size_t>(text)];
    return FillIn(texts[language < texts.size() ? language : 0], {what});
}

}  // namespace corvane
