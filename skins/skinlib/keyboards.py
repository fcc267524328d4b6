"""The three keyboard pictures: key rectangles, visible keys and legends per layout.

Rectangles are in key-page coordinates (left, top, right, bottom). The program puts a key's
rectangle into window coordinates by adding KEY_OFFSET, and cuts exactly that rectangle out of
the four full-window key pictures, so the pictures must draw every key inside its window rectangle.
"""

KEY_OFFSET = (18, 104)

# Slot -> button name, in slot order (0..114; slot 114 is the German board's key beside Enter).
BUTTON_NAMES = (
    ["km_ESC_option"] + [f"km_F{i}_option" for i in range(1, 13)]
    + ["km_Print_Screen_option", "km_Scroll_Lock_option", "km_Pause_Break_option", "km_`_option"]
    + [f"km_{d}_option" for d in "1234567890"]
    + ["km_-_option", "km_=_option", "km_BackSpace_option", "km_Ins_option", "km_Home_option",
       "km_PageUp_option", "km_NumLock_option", "km_Num_/_option", "km_Num_*_option", "km_Num_-_option",
       "km_Tab_option"]
    + [f"km_{c}_option" for c in "QWERTYUIOP"]
    + ["km_[_option", "km_]_option", "km_\\_option", "km_Delete_option", "km_End_option",
       "km_PageDown_option", "km_Num_7_option", "km_Num_8_option", "km_Num_9_option", "km_CapsLock_option"]
    + [f"km_{c}_option" for c in "ASDFGHJKL"]
    + ["km_;_option", "km_quote_option", "km_Enter_option", "km_Num_4_option", "km_Num_5_option",
       "km_Num_6_option", "km_Num_+_option", "km_L_Shift_option"]
    + [f"km_{c}_option" for c in "ZXCVBNM"]
    + ["km_,_option", "km_._option", "km_/_option", "km_R_Shift_option", "km_Up_option",
       "km_Num_1_option", "km_Num_2_option", "km_Num_3_option", "km_L_Ctrl_option", "km_L_Win_option",
       "km_L_Alt_option", "km_Space_option", "km_R_Alt_option", "km_APP_option", "km_R_Ctrl_option",
       "km_Left_option", "km_Down_option", "km_Right_option", "km_Num_0_option", "km_Num_._option",
       "km_Num_Enter_option"]
    + [f"km_M{i}_option" for i in range(1, 6)]
    + ["km_Europe2_option", "km_code_87_option", "km_code_88_option", "km_code_89_option",
       "km_code_8a_option", "km_code_8b_option", "km_Europe1_option"]
)
assert len(BUTTON_NAMES) == 115

US_RECTS = (
    (52, 54, 72, 75), (103, 54, 123, 74), (127, 54, 147, 74), (152, 54, 172, 74), (176, 54, 196, 74),
    (213, 54, 233, 74), (238, 54, 258, 74), (262, 54, 282, 74), (287, 54, 307, 74), (324, 54, 344, 74),
    (348, 54, 368, 74), (372, 54, 392, 74), (398, 54, 418, 74), (431, 54, 451, 74), (455, 54, 475, 74),
    (480, 54, 500, 74), (52, 94, 73, 115), (78, 94, 98, 115), (102, 94, 122, 115), (127, 94, 147, 115),
    (152, 94, 173, 115), (176, 94, 196, 115), (201, 94, 221, 115), (226, 94, 246, 115),
    (250, 94, 270, 115), (275, 94, 295, 115), (299, 94, 319, 115), (324, 94, 344, 115),
    (349, 94, 369, 115), (373, 94, 417, 115), (430, 94, 451, 115), (455, 94, 476, 115),
    (480, 94, 501, 115), (513, 93, 533, 114), (538, 93, 558, 114), (562, 93, 583, 114),
    (588, 93, 608, 114), (52, 118, 86, 139), (90, 118, 111, 139), (114, 118, 135, 139),
    (139, 118, 160, 139), (164, 118, 185, 139), (188, 118, 209, 139), (213, 118, 234, 139),
    (237, 118, 258, 139), (262, 118, 283, 139), (287, 118, 308, 139), (311, 118, 332, 139),
    (336, 118, 357, 139), (361, 118, 382, 139), (386, 118, 416, 139), (430, 118, 451, 139),
    (455, 118, 476, 139), (479, 118, 500, 139), (512, 117, 533, 138), (536, 117, 557, 138),
    (561, 117, 582, 138), (52, 141, 91, 163), (96, 141, 117, 162), (121, 141, 142, 162),
    (145, 141, 166, 162), (170, 141, 191, 162), (194, 141, 215, 162), (219, 141, 240, 162),
    (243, 141, 264, 162), (268, 141, 289, 162), (293, 141, 314, 162), (317, 141, 338, 162),
    (342, 141, 363, 162), (368, 141, 415, 162), (512, 141, 533, 162), (537, 141, 558, 162),
    (561, 141, 582, 162), (588, 120, 610, 163), (52, 166, 104, 187), (108, 166, 129, 187),
    (132, 166, 153, 187), (158, 166, 179, 187), (182, 166, 203, 187), (207, 166, 228, 187),
    (231, 166, 252, 187), (256, 166, 277, 187), (281, 166, 302, 187), (305, 166, 326, 187),
    (330, 166, 351, 187), (355, 166, 416, 187), (454, 166, 475, 187), (512, 165, 533, 186),
    (537, 165, 558, 186), (562, 165, 583, 186), (52, 191, 82, 212), (86, 191, 107, 212),
    (115, 191, 141, 212), (146, 191, 292, 212), (300, 191, 325, 212), (360, 191, 385, 212),
    (392, 191, 418, 212), (430, 191, 451, 212), (455, 191, 476, 212), (479, 191, 500, 212),
    (514, 190, 557, 211), (563, 190, 584, 211), (588, 169, 610, 212), (84, 196, 102, 215),
    (84, 217, 102, 236), (84, 239, 102, 258), (84, 261, 102, 280), (83, 283, 101, 302),
    (102, 270, 122, 291), (355, 166, 375, 187), (263, 191, 295, 212), (373, 94, 393, 115),
    (226, 191, 258, 212), (147, 191, 173, 212), (368, 141, 388, 162),
)
assert len(US_RECTS) == 115

_GERMAN_CHANGES = {
    50: (368, 141, 388, 162), 69: (387, 117, 417, 160), 74: (52, 166, 78, 187),
    103: (61, 91, 80, 112), 104: (61, 114, 80, 135), 105: (62, 137, 81, 158), 106: (63, 159, 82, 180),
    107: (63, 181, 82, 202), 108: (83, 166, 104, 187),
}
_JAPANESE_CHANGES = {
    29: (397, 94, 419, 115), 50: (368, 141, 388, 162), 69: (387, 117, 417, 160),
    85: (375, 166, 418, 187), 91: (93, 191, 114, 212), 92: (117, 191, 143, 212),
    93: (173, 191, 275, 212), 95: (357, 191, 382, 212), 96: (385, 191, 415, 212),
    103: (61, 91, 80, 112), 104: (61, 114, 80, 135), 105: (62, 137, 81, 158), 106: (63, 159, 82, 180),
    107: (63, 181, 82, 202), 108: (83, 166, 104, 187), 109: (352, 166, 372, 187),
    110: (308, 191, 330, 212), 112: (279, 191, 305, 212), 113: (144, 191, 170, 212),
}


def _with_changes(changes):
    return tuple(changes.get(slot, rect) for slot, rect in enumerate(US_RECTS))


RECTS = {"us": US_RECTS, "de": _with_changes(_GERMAN_CHANGES), "jp": _with_changes(_JAPANESE_CHANGES)}

_MACRO_KEYS = set(range(103, 108))
_HIDDEN = {
    "us": _MACRO_KEYS | set(range(108, 115)),
    "de": _MACRO_KEYS | set(range(109, 114)) | {50},
    "jp": _MACRO_KEYS | {94, 108, 114},
}


def visible_slots(layout):
    return [slot for slot in range(115) if slot not in _HIDDEN[layout]]


def window_rect(layout, slot):
    left, top, right, bottom = RECTS[layout][slot]
    dx, dy = KEY_OFFSET
    return (left + dx, top + dy, right + dx, bottom + dy)


# Legends as printed on the keycaps. Long names are shortened the way keycaps print them.
_US_LEGENDS = (
    ["Esc"] + [f"F{i}" for i in range(1, 13)] + ["PrtSc", "ScrLk", "Pause", "`"]
    + list("1234567890") + ["-", "=", "Backspace", "Ins", "Home", "PgUp", "Num", "/", "*", "-", "Tab"]
    + list("QWERTYUIOP") + ["[", "]", "\\", "Del", "End", "PgDn", "7", "8", "9", "Caps"]
    + list("ASDFGHJKL") + [";", "'", "Enter", "4", "5", "6", "+", "Shift"] + list("ZXCVBNM")
    + [",", ".", "/", "Shift", "\u2191", "1", "2", "3", "Ctrl", "Win", "Alt", "", "Alt", "Menu", "Ctrl",
       "\u2190", "\u2193", "\u2192", "0", ".", "Enter"]
    + [f"M{i}" for i in range(1, 6)] + ["<", "\\", "\u30ab\u30ca", "\u00a5", "\u5909\u63db", "\u7121\u5909\u63db"]
    + ["#"]
)
assert len(_US_LEGENDS) == 115

_GERMAN_LEGENDS = {
    13: "Druck", 14: "Rollen", 15: "Pause", 16: "^", 27: "\u00df", 28: "\u00b4", 29: "\u27f5", 30: "Einfg",
    31: "Pos1", 32: "Bild\u2191", 33: "Num", 37: "\u21e5", 43: "Z", 48: "\u00dc", 49: "+",
    51: "Entf", 52: "Ende", 53: "Bild\u2193", 57: "\u21ea", 67: "\u00d6", 68: "\u00c4", 69: "\u21b5",
    74: "\u21e7", 75: "Y", 84: "-", 85: "\u21e7", 90: "Strg", 94: "AltGr", 96: "Strg", 102: "\u21b5",
}
_JAPANESE_LEGENDS = {
    16: "\u534a/\u5168", 28: "^", 29: "BS", 48: "@", 49: "[", 50: "]", 57: "\u82f1\u6570", 68: ":",
    93: "", 95: "Menu",
}


def legend(layout, slot):
    if layout == "de":
        return _GERMAN_LEGENDS.get(slot, _US_LEGENDS[slot])
    if layout == "jp":
        return _JAPANESE_LEGENDS.get(slot, _US_LEGENDS[slot])
    return _US_LEGENDS[slot]
