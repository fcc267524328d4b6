#include "model/relabelling.h"

#include "model/text_field.h"

namespace corvane {
namespace {

struct GermanLabel {
    uint8_t slot;
    const char16_t* label;
};

// In the order the records are applied; the US and Japanese tables list the
// same slots with their shipped names. The German board's "#" beside Enter
// is a key of its own (slot 114), named as shipped.
constexpr GermanLabel kGermanLabels[] = {
    {16, u" ^ "},     {28, u" ´ "},     {84, u" - "},     {32, u"Bild↑"},       {53, u"Bild↓"},
    {90, u"L_Strg "}, {67, u"Ö  "},     {94, u"AltGr "},  {27, u"ß  "},         {48, u"Ü  "},
    {68, u"Ä  "},     {49, u"+  "},     {96, u"R_Strg "}, {13, u"Druck S-Abf"}, {30, u"Elnfg "},
    {51, u"Entf  "},  {14, u"Rollen "}, {31, u"Pos 1 "},  {52, u"Ende  "},      {15, u"Pause Untbr"},
    {43, u" Z "},     {75, u" Y "},
};
static_assert(std::size(kGermanLabels) == kRelabelRecordCount);

RelabelTable ShippedRelabelTable() {
    const KeyTable shipped = ShippedKeyTable();
    RelabelTable table{};
    for (int i = 0; i < kRelabelRecordCount; ++i) {
        const uint8_t slot = kGermanLabels[i].slot;
        SetText(table[i].label, TextOf(shipped[slot].name));
        table[i].targetSlot = slot;
    }
    return table;
}

RelabelTable GermanRelabelTable() {
    RelabelTable table = ShippedRelabelTable();
    for (int i = 0; i < kRelabelRecordCount; ++i) SetText(table[i].label, kGermanLabels[i].label);
    return table;
}

}  // namespace

const RelabelTable& RelabelTableOf(LayoutGroup group) {
    static const RelabelTable shipped = ShippedRelabelTable();
    static const RelabelTable german = GermanRelabelTable();
    return group == kLayoutGerman ? german : shipped;
}

void RelabelForLayout(KeyTable& table, LayoutGroup group) {
    for (const RelabelRecord& record : RelabelTableOf(group)) {
        SetText(table[record.targetSlot].name, TextOf(record.label));
    }
}

}  // namespace corvane
