// What the key information panel says about a key: a text and the pictures
// of its three icon labels (keyinfo_iconlabel, keyinfo1_iconlabel on its
// left, keyinfo2_iconlabel the arrow), from the key's record in the current
// profile and the current language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/key_record.h"
#include "model/key_table.h"

namespace corvane {

struct KeyInformation {
    std::wstring text;
    // The "bkimage" of each label; none leaves the label as it was.
    std::optional<std::wstring> mainIcon;
    std::optional<std::wstring> extraIcon;
    std::optional<std::wstring> arrow;
};

KeyInformation DescribeKey(const KeyTable& table, uint8_t key, const KeyRecord& record, uint8_t language);

// The pictures of an empty panel.
inline constexpr const wchar_t* kNoMainIcon = L"file='' mask='0xffffffff' ";
inline constexpr const wchar_t* kNoIcon = L"file='' mask='0xff000000' ";

}  // namespace corvane
