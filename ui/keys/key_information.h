// What the key information panel says about a key: a text and the pictures
// of its three icon labels (keyinfo_iconlabel, keyinfo1_iconlabel on its
// left, keyinfo2_iconlabel the arrow), from the key's record in the current
// profile and the current language.
#pragma once

#include <cstdint>

#include "model/key_record.h"
#include "model/key_table.h"
#include "ui/frame/key_information_panel.h"

namespace corvane {

KeyInformation DescribeKey(const KeyTable& table, uint8_t key, const KeyRecord& record, uint8_t language);

}  // namespace corvane
