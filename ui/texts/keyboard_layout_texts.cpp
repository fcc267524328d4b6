#include "ui/texts/keyboard_layout_texts.h"

namespace corvane {
namespace {

constexpr int kLanguages = 7;

using Row = std::array<const wchar_t*, kLanguages>;

constexpr Row kLabel = {L"Keyboard layout",     L"鍵盤配置",       L"键盘布局",
                        L"Tastaturlayout",      L"キーボード配列", L"키보드 배열",
                        L"Раскладка клавиатуры"};

// One row per choice, one column per language.
constexpr std::array<Row, kKeyboardLayoutChoiceCount> kItems = {{
    {L"As the language", L"依介面語言", L"跟随界面语言", L"Wie die Sprache", L"表示言語に合わせる",
     L"표시 언어에 따름", L"Как язык программы"},
    {L"US (ANSI)", L"美式 (ANSI)", L"美式 (ANSI)", L"US (ANSI)", L"US (ANSI)", L"미국식 (ANSI)",
     L"США (ANSI)"},
    {L"German (ISO)", L"德文 (ISO)", L"德语 (ISO)", L"Deutsch (ISO)", L"ドイツ語 (ISO)", L"독일어 (ISO)",
     L"Немецкая (ISO)"},
    {L"Japanese (JIS)", L"日文 (JIS)", L"日语 (JIS)", L"Japanisch (JIS)", L"日本語 (JIS)", L"일본어 (JIS)",
     L"Японская (JIS)"},
}};

int Column(uint8_t language) {
    return language < kLanguages ? language : 0;
}

}  // namespace

const wchar_t* KeyboardLayoutLabel(uint8_t language) {
    return kLabel[Column(language)];
}

std::array<const wchar_t*, kKeyboardLayoutChoiceCount> KeyboardLayoutItems(uint8_t language) {
    std::array<const wchar_t*, kKeyboardLayoutChoiceCount> items{};
    for (int i = 0; i < kKeyboardLayoutChoiceCount; ++i) items[i] = kItems[i][Column(language)];
    return items;
}

}  // namespace corvane
