/*
 * Checks where each keyboard layout puts its keys in the window, which key a point hits, and which
 * key buttons a layout shows. Placement writes rectangles into the key table and hit testing reads
 * them, so a table must be placed for a language before it is tested with that language. Placement
 * and hit testing take a language number, while button visibility takes the layout group derived
 * from it.
 */
#include "model/keyboard_layout.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The rectangle expected in window coordinates, as left, top, right, bottom.
struct PlacementCase {
    uint8_t language;
    int slot;
    KeyRect window;
};

// The empty slot comes out with no width or height, so left equals right and top equals bottom.
const PlacementCase kPlacementCases[] = {
    {0, 0, {70, 158, 90, 179}},                                   // ESC
    {6, 93, {164, 295, 310, 316}},                                // Space, US layout for Russian
    {3, 50, {386, 245, 406, 266}},                                // German backslash key below Enter
    {4, 50, {386, 245, 406, 266}},  {3, 74, {70, 270, 96, 291}},  // German short left Shift
    {4, 29, {415, 198, 437, 219}},                                // Japanese BackSpace
    {4, 113, {162, 295, 188, 316}},                               // Japanese 無變換
    {0, 114, {18, 104, 18, 104}},                                 // empty slot
};

TEST(PlaceKeyRectangles, MovesLayoutRectanglesIntoTheWindow) {
    for (const PlacementCase& c : kPlacementCases) {
        SCOPED_TRACE(::testing::Message() << "language " << int(c.language) << " slot " << c.slot);
        // A fresh table for each case, so no rectangle from an earlier language can make a case
        // pass.
        KeyTable table = ShippedKeyTable();
        PlaceKeyRectangles(table, c.language);
        const KeyRect& r = table[c.slot].rect;
        EXPECT_EQ(r.left, c.window.left);
        EXPECT_EQ(r.top, c.window.top);
        EXPECT_EQ(r.right, c.window.right);
        EXPECT_EQ(r.bottom, c.window.bottom);
    }
}

TEST(PlaceKeyRectangles, LanguageOutsideTheSevenLeavesRectangles) {
    KeyTable table = ShippedKeyTable();
    PlaceKeyRectangles(table, 3);
    // Language 7 is one past the last. Slot 74 must keep the right edge of 96 that language 3 has
    // just given it.
    PlaceKeyRectangles(table, 7);
    EXPECT_EQ(table[74].rect.right, 96);
}

TEST(HitTest, SkipsTheKeysTheLayoutHides) {
    KeyTable table = ShippedKeyTable();
    PlaceKeyRectangles(table, 0);
    // A point over nothing but hidden keys hits no key, and a hidden key does not block a visible
    // one beneath the same point.
    EXPECT_EQ(HitTestKey(table, 0, 103, 310), kNoSlot);  // inside the hidden M1 only
    EXPECT_EQ(HitTestKey(table, 0, 311, 300), kNoSlot);  // the US layout's hidden key right of Space
    EXPECT_EQ(HitTestKey(table, 0, 300, 300), 93);       // Space, over that hidden key
    PlaceKeyRectangles(table, 4);
    // Read after the table is placed for language 4, since the position depends on the layout.
    const KeyRect katakana = table[110].rect;
    EXPECT_EQ(HitTestKey(table, 4, katakana.left, katakana.top), 110);
    PlaceKeyRectangles(table, 0);
    EXPECT_EQ(HitTestKey(table, 0, 70, 158), 0);        // left and top inclusive
    // ESC spans 70 to 90, so x = 70 hits it and x = 90 already misses.
    EXPECT_EQ(HitTestKey(table, 0, 90, 158), kNoSlot);  // right exclusive
    // A copy, not a reference: the US position must outlast the next placement, which rewrites the
    // table.
    const KeyRect alt = table[94].rect;
    EXPECT_EQ(HitTestKey(table, 0, alt.left, alt.top), 94);
    PlaceKeyRectangles(table, 4);
    // Only slot 94 is ruled out; the point may hit another key of this layout.
    EXPECT_NE(HitTestKey(table, 4, alt.left, alt.top), 94);
}

TEST(KeyButtons, LayoutSpecificKeysFollowTheLayout) {
    EXPECT_TRUE(KeyButtonShown(kLayoutUs, 94));
    EXPECT_FALSE(KeyButtonShown(kLayoutUs, 108));
    EXPECT_FALSE(KeyButtonShown(kLayoutUs, 111));
    EXPECT_TRUE(KeyButtonShown(kLayoutGerman, 108));
    EXPECT_FALSE(KeyButtonShown(kLayoutGerman, 109));
    EXPECT_FALSE(KeyButtonShown(kLayoutJapanese, 94));
    EXPECT_TRUE(KeyButtonShown(kLayoutJapanese, 113));
    // M1 to M5 occupy slots 103 to 107.
    for (int slot = 103; slot <= 107; ++slot) EXPECT_FALSE(KeyButtonShown(kLayoutJapanese, slot));
    // Several languages share a group: 5 has no layout of its own and falls under the US one.
    EXPECT_EQ(LayoutGroupOfLanguage(5), kLayoutUs);
}

}  // namespace
}  // namespace corvane
