/*
 * Picks a text about starting with Windows from a constant table, the StartWithWindowsText value
 * choosing the row and the language index the column. Rows must follow the enum's order, and
 * kStartWithWindowsTextCount must grow with it. The two failure texts end in a colon because the
 * caller appends the error code.
 */
#include "ui/texts/start_with_windows_texts.h"

#include <array>

namespace corvane {
namespace {

// Row width and language bound in one, so a new language also needs a string in each row.
constexpr int kLanguages = 7;

using Row = std::array<const wchar_t*, kLanguages>;

// One row per text, one column per language.
constexpr std::array<Row, kStartWithWindowsTextCount> kTexts = {{
    {L"Start with Windows", L"隨 Windows 啟動", L"随 Windows 启动", L"Mit Windows starten",
     L"Windows と同時に起動", L"Windows 시작 시 실행", L"Запускать вместе с Windows"},
    {L"Corvane SE could not be set to start with Windows. The Task Scheduler answered:",
     L"無法設定 Corvane SE 隨 Windows 啟動。工作排程器的回應：",
     L"无法设置 Corvane SE 随 Windows 启动。任务计划程序的回应：",
     L"Corvane SE konnte nicht so eingestellt werden, dass es mit Windows startet. Die Aufgabenplanung "
     L"antwortete:",
     L"Corvane SE を Windows と同時に起動するよう設定できませんでした。タスク スケジューラの応答：",
     L"Corvane SE를 Windows 시작 시 실행되도록 설정하지 못했습니다. 작업 스케줄러의 응답:",
     L"Не удалось настроить запуск Corvane SE вместе с Windows. Ответ планировщика заданий:"},
    {L"Corvane SE could not be kept from starting with Windows. The Task Scheduler answered:",
     L"無法取消 Corvane SE 隨 Windows 啟動。工作排程器的回應：",
     L"无法取消 Corvane SE 随 Windows 启动。任务计划程序的回应：",
     L"Der Start von Corvane SE mit Windows konnte nicht abgeschaltet werden. Die Aufgabenplanung "
     L"antwortete:",
     L"Corvane SE の Windows と同時の起動を解除できませんでした。タスク スケジューラの応答：",
     L"Corvane SE가 Windows 시작 시 실행되지 않도록 하지 못했습니다. 작업 스케줄러의 응답:",
     L"Не удалось отключить запуск Corvane SE вместе с Windows. Ответ планировщика заданий:"},
}};

}  // namespace

const wchar_t* StartWithWindowsTextOf(StartWithWindowsText text, uint8_t language) {
    // An index of 7 or more takes column 0; kNotRemoved with 3 gives row 2, the German text.
    return kTexts[static_cast<int>(text)][language < kLanguages ? language : 0];
}

}  // namespace corvane
