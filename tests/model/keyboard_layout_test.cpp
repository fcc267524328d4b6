#include "model/keyboard_layout.h"

#include <gtest/gtest.h>

#include "model/relabelling.h"

namespace corvane {
namespace {

struct PlacementCase {
    LayoutGroup layout;
    int slot;
    KeyRect window;
};

const PlacementCase kPlacementCases[] = {
    {kLayoutUs, 0, {70, 158, 90, 179}},            // ESC
    {kLayoutUs, 93, {164, 295, 310, 316}},         // Space
    {kLayoutGerman, 114, {386, 245, 406, 266}},    // German "#" beside Enter
    {kLayoutJapanese, 50, {386, 245, 406, 266}},   // Japanese key beside Enter
    {kLayoutGerman, 74, {70, 270, 96, 291}},       // German short left Shift
    {kLayoutJapanese, 29, {415, 198, 437, 219}},   // Japanese BackSpace
    {kLayoutJapanese, 113, {162, 295, 188, 316}},  // Japanese 無變換
    {kLayoutUs, 115, {18, 104, 18, 104}},          // empty slot
};

TEST(PlaceKeyRectangles, MovesLayoutRectanglesIntoTheWindow) {
    for (const PlacementCase& c : kPlacementCases) {
        SCOPED_TRACE(::testing::Message() << "layout " << int(c.layout) << " slot " << c.slot);
        KeyTable table = ShippedKeyTable();
        PlaceKeyRectangles(table, c.layout);
        const KeyRect& r = table[c.slot].rect;
        EXPECT_EQ(r.left, c.window.left);
        EXPECT_EQ(r.top, c.window.top);
        EXPECT_EQ(r.right, c.window.right);
        EXPECT_EQ(r.bottom, c.window.bottom);
    }
}

TEST(HitTest, SkipsTheKeysTheLayoutHides) {
    KeyTable table = ShippedKeyTable();
    PlaceKeyRectangles(table, kLayoutUs);
    EXPECT_EQ(HitTestKey(table, kLayoutUs, 103, 310), kNoSlot);  // inside the hidden M1 only
    EXPECT_EQ(HitTestKey(table, kLayoutUs, 311, 300), kNoSlot);  // the US layout's hidden key right of Space
    EXPECT_EQ(HitTestKey(table, kLayoutUs, 300, 300), 93);       // Space, over that hidden key
    EXPECT_EQ(HitTestKey(table, kLayoutUs, 70, 158), 0);         // left and top inclusive
    EXPECT_EQ(HitTestKey(table, kLayoutUs, 90, 158), kNoSlot);   // right exclusive
    const KeyRect alt = table[94].rect;
    EXPECT_EQ(HitTestKey(table, kLayoutUs, alt.left, alt.top), 94);
    PlaceKeyRectangles(table, kLayoutJapanese);
    const KeyRect katakana = table[110].rect;
    EXPECT_EQ(HitTestKey(table, kLayoutJapanese, katakana.left, katakana.top), 110);
    EXPECT_NE(HitTestKey(table, kLayoutJapanese, alt.left, alt.top), 94);
    EXPECT_EQ(HitTestKey(table, kLayoutJapanese, 390, 250), 50);
    PlaceKeyRectangles(table, kLayoutGerman);
    EXPECT_EQ(HitTestKey(table, kLayoutGerman, 390, 250), 114) << "the German board's own key beside Enter";
}

TEST(KeyButtons, LayoutSpecificKeysFollowTheLayout) {
    const struct {
        int slot;
        bool us, german, japanese;
    } cases[] = {
        {94, true, true, false},    {108, false, true, false},  {111, false, false, true},
        {113, false, false, true},  {50, true, false, true},    {114, false, true, false},
        {103, false, false, false}, {107, false, false, false}, {115, false, false, false},
        {58, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(KeyButtonShown(kLayoutUs, c.slot), c.us);
        EXPECT_EQ(KeyButtonShown(kLayoutGerman, c.slot), c.german);
        EXPECT_EQ(KeyButtonShown(kLayoutJapanese, c.slot), c.japanese);
    }
}

TEST(ShownLayout, FollowsTheLanguageUnlessOneIsChosen) {
    const struct {
        uint8_t language, choice;
        LayoutGroup shown;
    } cases[] = {
        {0, 0, kLayoutUs},       {3, 0, kLayoutGerman}, {4, 0, kLayoutJapanese},
        {5, 0, kLayoutUs},       {0, 2, kLayoutGerman}, {3, 1, kLayoutUs},
        {6, 3, kLayoutJapanese}, {3, 4, kLayoutGerman}, {4, 255, kLayoutJapanese},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownLayout(c.language, c.choice), c.shown) << int(c.language) << " " << int(c.choice);
}

// Keys by their position: what a host's key message or raw input reports
// for the key, whatever the host's keyboard layout makes of it.
struct PressCase {
    LayoutGroup layout;
    KeyPress press;
    uint8_t slot;
};

constexpr KeyPress Scan(uint16_t code, uint8_t virtualKey = 0, bool extended = false) {
    return KeyPress{code, extended, virtualKey};
}

const PressCase kPressCases[] = {
    // The German board's upper-row "Z" (a German host's VK_Z) is slot 43, its bottom-row "Y" 75.
    {kLayoutGerman, Scan(0x15, 'Z'), 43},
    {kLayoutGerman, Scan(0x2C, 'Y'), 75},
    {kLayoutUs, Scan(0x15, 'Y'), 43},
    // ö ä ü ß ´ ^ # < - + by position, with the codes a German host gives them.
    {kLayoutGerman, Scan(0x27, 0xC0), 67},
    {kLayoutGerman, Scan(0x28, 0xDE), 68},
    {kLayoutGerman, Scan(0x1A, 0xBA), 48},
    {kLayoutGerman, Scan(0x0C, 0xDB), 27},
    {kLayoutGerman, Scan(0x0D, 0xDD), 28},
    {kLayoutGerman, Scan(0x29, 0xDC), 16},
    {kLayoutGerman, Scan(0x2B, 0xBF), 114},
    {kLayoutGerman, Scan(0x56, 0xE2), 108},
    {kLayoutGerman, Scan(0x35, 0xBD), 84},
    {kLayoutGerman, Scan(0x1B, 0xBB), 49},
    {kLayoutGerman, Scan(0x32, 'M'), 81},
    // The one code of two positions: the backslash key above Enter elsewhere.
    {kLayoutUs, Scan(0x2B, 0xDC), 50},
    {kLayoutJapanese, Scan(0x2B, 0xDC), 50},
    // Japanese keys.
    {kLayoutJapanese, Scan(0x73, 0xC1), 109},
    {kLayoutJapanese, Scan(0x70, 0xF2), 110},
    {kLayoutJapanese, Scan(0x7D, 0xDC), 111},
    {kLayoutJapanese, Scan(0x79, 0x1C), 112},
    {kLayoutJapanese, Scan(0x7B, 0x1D), 113},
    // Extended codes tell the right hand and the navigation keys from the keypad.
    {kLayoutUs, Scan(0x1D, 0x11), 90},
    {kLayoutUs, Scan(0x1D, 0x11, true), 96},
    {kLayoutUs, Scan(0x38, 0x12, true), 94},
    {kLayoutUs, Scan(0x36, 0x10), 85},
    {kLayoutUs, Scan(0x49, 0x21, true), 32},
    {kLayoutUs, Scan(0x49, 0x21), 56},  // keypad 9 without NumLock is still keypad 9
    {kLayoutUs, Scan(0x1C, 0x0D, true), 102},
    {kLayoutUs, Scan(0x1C, 0x0D), 69},
    {kLayoutUs, Scan(0x37, 0x2C, true), 13},
    {kLayoutUs, Scan(0x45, 0x90, true), 33},
    {kLayoutUs, Scan(0x45, 0x90), 33},
    {kLayoutUs, Scan(0x1D, 0x13), 15},  // Pause comes as Ctrl's code behind its own prefix
    {kLayoutUs, Scan(0x5B, 0x5B, true), 91},
    // Without a position the virtual-key code decides; codes of no key find nothing.
    {kLayoutGerman, Scan(0, 'Y'), 43},
    {kLayoutUs, Scan(0, 0), kNoSlot},
    {kLayoutUs, Scan(0x2A, 0xFF, true), kNoSlot},
    {kLayoutUs, Scan(0x5C, 0x5C, true), kNoSlot},  // right Windows key: no slot
    {kLayoutUs, Scan(0x7F, 0x41), kNoSlot},
    {kLayoutUs, Scan(0x1FF, 0x41), kNoSlot},
};

TEST(KeyPresses, AreTheKeyAtTheirPositionInEveryLayout) {
    KeyTable table = ShippedKeyTable();
    for (const PressCase& c : kPressCases) {
        RelabelForLayout(table, c.layout);
        EXPECT_EQ(SlotOfKeyPress(table, c.layout, c.press), c.slot)
            << "layout " << int(c.layout) << " scan 0x" << std::hex << c.press.scanCode
            << (c.press.extended ? " extended" : "") << " vk 0x" << int(c.press.virtualKey);
    }
}

TEST(KeyPresses, EveryShownKeyHasAPositionThatFindsIt) {
    // Each key the layout shows, except the keyboard's own reserved ones the
    // host sees the same way, is reachable by some make code.
    for (LayoutGroup layout : {kLayoutUs, kLayoutGerman, kLayoutJapanese}) {
        KeyTable table = ShippedKeyTable();
        RelabelForLayout(table, layout);
        bool found[kSlotCount] = {};
        for (uint16_t code = 1; code < 0x80; ++code) {
            for (bool extended : {false, true}) {
                const uint8_t slot = SlotOfKeyPress(table, layout, Scan(code, 0, extended));
                if (slot != kNoSlot) found[slot] = true;
            }
        }
        found[15] = SlotOfKeyPress(table, layout, Scan(0x1D, 0x13)) == 15;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!KeyButtonShown(layout, slot)) continue;
            EXPECT_TRUE(found[slot]) << "layout " << int(layout) << " slot " << slot;
        }
    }
}

}  // namespace
}  // namespace corvane
