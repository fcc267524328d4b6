"""Checks of the window layouts and the skin folders drawn for them.

    check_skins.py <layout folder> <program folder with the skin folders> <skin generator>
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

from PIL import Image

LAYOUTS, PROGRAM, GENERATOR = sys.argv[1:4]
sys.dont_write_bytecode = True  # the source tree stays free of caches
sys.path.insert(0, os.path.dirname(GENERATOR))

from skinlib import keyboards, positions, window  # noqa: E402
from skinlib.geometry import Layouts, control_rects  # noqa: E402

SKINS = ["TalvernSkin"] + [f"TalvernSkin{n}" for n in range(1, 7)]
# The subfolders with the pictures at 1.5 and 2 times their size, and the factors.
SCALE_FOLDERS = {"150": 1.5, "200": 2}
# Pictures that come at their own size only: the masks (the program scales the shapes) and the
# profile display's, which the kit does not draw.
UNSCALED = {"Background_mask.bmp", "OX_Part_Mask.bmp", "MessageBack.bmp", "MessageBackMask.bmp"}


def pictures_in(folder):
    """The files of a folder, without its subfolders."""
    return {name for name in os.listdir(folder) if os.path.isfile(os.path.join(folder, name))}


def own_pictures(skin):
    """The pictures of a skin at its own size, without the decoded copies of its PNGs and JPEGs."""
    return {n for n in pictures_in(os.path.join(PROGRAM, skin)) if not n.endswith(".argb.bmp")}


def scaled_name(name):
    """A picture's name in a scale folder: bitmaps are kept as PNG there."""
    return name[:-4] + ".png" if name.lower().endswith(".bmp") else name


def scaled_length(length, factor):
    """A length in pixels at a scale, halves rounded up (as the kit rounds)."""
    return int(length * factor + 0.5)


LAYOUT_IDS = (148, 153, 154, 155, 156, 157, 158, 160, 162, 163, 164, 165, 166, 167)
ROOT_SIZES = {162: (1025, 701), 154: (1022, 540), 155: (1022, 540), 156: (1022, 540), 157: (199, 206),
              158: (627, 296), 160: (658, 294), 163: (200, 104), 164: (305, 206), 153: (660, 294), 148: (660, 294),
              165: (520, 410), 166: (440, 132), 167: (520, 214)}
IMAGE_ATTRIBUTES = ("bkimage", "normalimage", "hotimage", "pushedimage", "selectedimage", "disabledimage",
                    "focusedimage", "selectedhotimage", "itemhotimage", "itemselectedimage")

_FUNCTIONS = ("restorekey", "singlekey", "multimediakey", "macrokey", "lauchprogram", "disablekey")
REQUIRED_NAMES = {
    162: ["ledlightonoffoption", "closebtn", "maxbtn", "restorebtn", "minbtn", "selectlanguagecmb",
          "find_language_btn", "keysmanagebtn", "macromanagebtn", "techsupportbtn", "Tabs", "masterresetbtn",
          "quitbtn"],
    154: list(keyboards.BUTTON_NAMES)
    + ["keyinfo_textlabel", "keyinfo_iconlabel", "keyinfo1_iconlabel", "keyinfo2_iconlabel", "multimediakeycombo",
       "ox_part_btn", "restoredefaultoption", "singlekeyoption", "multimediaoption", "callmacrooption",
       "lauchprogramoption", "disablekeyoption", "usbrate125option", "usbrate250option", "usbrate500option",
       "usbrate1000option", "ambient_light_no_option", "ambient_light_20s_option", "ambient_light_60s_option",
       "led_ripple_mode_option", "led_save_mode_option", "en_osd_option", "en_tsr_option"]
    + [f"key_{f}_btn" for f in _FUNCTIONS] + [f"key_{f}_btn_title" for f in _FUNCTIONS]
    + [f"kprofile{n}{kind}" for n in range(1, 5) for kind in ("option", "savebtn", "defaultbtn")],
    155: ["macronamecombo", "macroitemlist", "basiccommandcombo", "additionalcommandcombo", "insertbasiccmdbtn",
          "insertadditioncmdbtn", "insertdelaytimebtn", "insertdelaytimeedit", "defaultdelaytimeedit",
          "ignoredelayoption", "insertdelayoption", "ignoredelayoption_title", "insertdelayoption_title",
          "macrorenamebtn", "macronewbtn", "macrodeletebtn", "macroimportbtn", "macroexportbtn", "mr_backward_btn",
          "mr_forward_btn", "mr_record_btn", "mr_stop_btn", "mr_play_btn"],
    156: ["apversionlabel", "fwversionlabel", "update_app_btn", "update_fw_btn", "websitelinkbtn", "link_website_btn",
          "socialnetworklinkbtn", "link_socialnetwork_btn"],
    157: ["hide_part_btn", "parts_no_attach_label"] + [f"parts_{r}_{c}_option" for r in range(1, 6) for c in range(1, 5)],
    158: ["keysmessagetitlelabel", "inputmessagelabel", "keyspopup_name_edit", "keyspopup_macro_combo",
          "singlekeyshiftlabel", "singlekeyctrllabel", "singlekeyaltlabel", "macrokeyplayoptionlabel",
          "macrokey_repeattime_label", "macrokey_playonce_option", "macrokey_playmultiple_option",
          "macrokey_playwhilepressdown_option", "macrokey_playuntilpressdown_option", "macrokey_playtimes_edit",
          "keyspopup_ok_btn", "keyspopup_cancel_btn"],
    160: ["macrolisttitlelabel", "keyspopup_macro_combo", "macroplay_close_btn", "macroplaybacktitlelabel",
          "macro_playback_combo", "macro_repeattimes_label", "macro_repeattimes_edit", "macroplay_ok_btn",
          "macroplay_cancel_btn"],
    163: ["menu_InsertDefalutDelay", "menu_Edit", "menu_Delete"],
    164: ["msgbox_macrorepeat1_99_label", "msgbox_close_btn", "msgbox_ok_btn"],
    153: ["popup_message_close_btn", "applynewsettinglabel", "resetallsettinglabel", "exitprogramlabel",
          "keyboardnotdetectedlabel", "popup_message_cancel_btn", "popup_message_ok_btn"],
    148: ["createnewmacrolabel", "renamemacrolabel", "deletemacrolabel", "macropopup_newname_edit",
          "createrenamemacronamelabel", "createrenamemacroblacklabel", "todeletemacronamelabel", "macropopup_ok_btn",
          "macropopup_cancel_btn", "macropopup_close_btn"],
    165: ["autoprofiles_title_label", "autoprofiles_close_btn", "autoprofiles_switch_option",
          "autoprofiles_program_header_label", "autoprofiles_profile_header_label", "autoprofiles_rule_list",
          "autoprofiles_add_btn", "autoprofiles_remove_btn", "autoprofiles_rule_profile_label",
          "autoprofiles_rule_profile_combo", "autoprofiles_default_label", "autoprofiles_default_combo",
          "autoprofiles_done_btn"],
    166: ["writeprogress_title_label", "writeprogress_track", "writeprogress_bar", "writeprogress_time_label"],
    167: ["unsaved_title_label", "unsaved_close_btn", "unsaved_text_label", "unsaved_save_btn",
          "unsaved_discard_btn", "unsaved_cancel_btn"],
}

# Window rectangles the program relies on (hit tests, defaults when a control is missing, cut-outs).
FIXED_WINDOW_RECTS = {
    "closebtn": (996, 11, 1014, 29), "quitbtn": (801, 645, 955, 686), "mr_stop_btn": (318, 576, 403, 599),
    "callmacrooption": (689, 303, 710, 324), "macronamecombo": (167, 191, 377, 214),
}
POPUP_RECTS = {
    153: {"popup_message_close_btn": (633, 11, 649, 27), "applynewsettinglabel": (0, 81, 580, 130),
          "resetallsettinglabel": (0, 81, 620, 130), "exitprogramlabel": (0, 81, 640, 130),
          "keyboardnotdetectedlabel": (0, 67, 652, 142), "popup_message_cancel_btn": (366, 182, 497, 216),
          "popup_message_ok_btn": (163, 183, 294, 217)},
    164: {"msgbox_macrorepeat1_99_label": (39, 48, 279, 98), "msgbox_close_btn": (279, 8, 296, 26),
          "msgbox_ok_btn": (87, 129, 217, 164)},
    160: {"keyspopup_macro_combo": (93, 66, 565, 87), "macro_playback_combo": (93, 149, 565, 170),
          "macroplay_close_btn": (629, 8, 646, 26)},
    148: {"createnewmacrolabel": (206, 55, 474, 88), "renamemacrolabel": (206, 55, 474, 88),
          "deletemacrolabel": (206, 55, 474, 88)},
    157: {"hide_part_btn": (1, 2, 35, 161), "parts_1_1_option": (55, 27, 80, 52), "parts_3_4_option": (133, 112, 158, 137),
          "parts_5_4_option": (133, 164, 158, 189)},
}
FONTS = {162: [("Verdana", 14), ("Verdana", 12), ("Microsoft JhengHei", 14), ("微软雅黑", 14), ("Verdana", 11)],
         158: [("Zero Threes", 14), ("Zero Threes", 16)], 148: [("Zero Threes", 14), ("Zero Threes", 16)],
         160: [("Verdana", 14), ("Verdana", 13), ("Zero Threes", 13), ("Zero Threes", 16), ("Verdana", 11)]}

_WHITE_MASK_PICTURES = (
    [f"ProfileButton{n}-{k}.png" for n in range(1, 5) for k in range(1, 4)]
    + ["ProfileSavebutton1.png", "ProfileSavebutton2.png", "ProfileDefaultbutton1.png", "ProfileDefaultbutton2.png",
       "QuitButton3.png", "RecordButtonNormal.png", "RecordButtonNon.bmp", "RecordButtonClick.bmp", "SingleKey.bmp",
       "SwitchKey.bmp", "MacroKey.bmp", "Play1KeyClick.bmp", "PlayNKeyClick.bmp", "PlayUntilReleasedKeyClick.bmp",
       "PlayUntilPressDownClick.bmp", "ActionKey.bmp", "StopKey.bmp", "DefaultKey.bmp"])
_BLACK_MASK_PICTURES = ["KeyLeftArrow.bmp", "MacroSignTimer.bmp"]
# Pictures the program names in its own code, with the rectangles it cuts from them.
PROGRAM_PICTURES = {name: [] for name in _WHITE_MASK_PICTURES + _BLACK_MASK_PICTURES + [
    "CheckBox0.bmp", "CheckBox1.bmp", "CheckBox3.bmp", "MacroSignDown.bmp", "MacroSignUp.bmp"]}
PROGRAM_PICTURES["QuitButton3.png"] = [(0, 0, 154, 41)]
for _picture in ("KMBox.bmp", "KMBoxSelect.bmp", "KMBoxClick.bmp", "KMBoxMouseOver.bmp"):
    PROGRAM_PICTURES[_picture] = [(689, 303, 710, 324)] + [
        keyboards.window_rect(layout, slot) for layout in ("us", "de", "jp") for slot in range(115)]
FOLDER_PICTURES = {"TalvernSkin": ("Background_mask.bmp", "MessageBack.bmp", "MessageBackMask.bmp"),
                   "TalvernSkin1": ("OX_Part_Mask.bmp",)}


def layout_path(layout_id):
    return os.path.join(LAYOUTS, f"{layout_id}.xml")


def image_refs(layout_id):
    """(control name, attribute, file, source or None, has corner or dest) of every image a layout names."""
    found = []
    for element in ET.parse(layout_path(layout_id)).getroot().iter():
        values = [(key, value) for key, value in element.attrib.items() if key.lower() in IMAGE_ATTRIBUTES]
        if element.tag == "Default":
            values += re.findall(r'(\w*image)="([^"]*)"', element.get("value", ""))
        for key, value in values:
            if "file=" not in value:
                found.append((element.get("name"), key, value, None, False))
                continue
            name = re.search(r"file='([^']*)'", value).group(1)
            source = re.search(r"source='([^']*)'", value)
            rect = tuple(int(v) for v in source.group(1).split(",")) if source else None
            found.append((element.get("name"), key, name, rect, "corner=" in value or "dest=" in value))
    return [ref for ref in found if ref[2]]


def picture_size(skin, name):
    with Image.open(os.path.join(PROGRAM, skin, name)) as picture:
        return picture.size


class LayoutsAreWellFormed(unittest.TestCase):
    def test_each_layout_parses_and_has_its_root_size(self):
        for layout_id in LAYOUT_IDS:
            with self.subTest(layout=layout_id):
                root = ET.parse(layout_path(layout_id)).getroot()
                size = root.get("size") if root.tag == "Window" else f"{root.get('width')},{root.get('height')}"
                self.assertEqual(tuple(int(v) for v in size.split(",")), ROOT_SIZES[layout_id])

    def test_resource_script_lists_every_layout_as_xml(self):
        with open(os.path.join(LAYOUTS, "..", "layouts.rc"), encoding="utf-8") as rc:
            script = rc.read()
        for layout_id in LAYOUT_IDS:
            self.assertIn(f'{layout_id} XML "layouts/{layout_id}.xml"', script)

    def test_fonts_in_order(self):
        for layout_id, expected in FONTS.items():
            with self.subTest(layout=layout_id):
                fonts = [(f.get("name"), int(f.get("size"))) for f in ET.parse(layout_path(layout_id)).getroot()
                         .findall("Font")]
                self.assertEqual(fonts, expected)

    def test_main_window_attributes(self):
        root = ET.parse(layout_path(162)).getroot()
        self.assertEqual((root.get("caption"), root.get("sizebox")), ("0,0,180,40", "4,4,6,6"))
        tags = {element.tag for element in root.iter()}
        self.assertTrue({"CorvKeysManagement", "CorvaneMacro", "CorvaneSupport"} <= tags)


class EveryControlIsPresent(unittest.TestCase):
    def test_names_the_program_uses(self):
        for layout_id, names in REQUIRED_NAMES.items():
            present = {e.get("name") for e in ET.parse(layout_path(layout_id)).getroot().iter()}
            missing = [name for name in names if name not in present]
            with self.subTest(layout=layout_id):
                self.assertEqual(missing, [])

    def test_parts_layout_has_no_sixth_row(self):
        present = {e.get("name") for e in ET.parse(layout_path(157)).getroot().iter()}
        self.assertFalse({f"parts_6_{c}_option" for c in range(1, 5)} & present)

    def test_names_are_unique_within_a_window(self):
        for group in ((162, 154, 155, 156), (157,), (158,), (160,), (163,), (164,), (153,), (148,), (165,), (166,), (167,)):
            names = [e.get("name") for layout_id in group for e in ET.parse(layout_path(layout_id)).getroot().iter()
                     if e.get("name") and e.tag not in ("Font", "Default")]
            with self.subTest(window=group):
                self.assertEqual(sorted({n for n in names if names.count(n) > 1}), [])


class ControlsSitWhereTheProgramExpects(unittest.TestCase):
    def setUp(self):
        self.layouts = Layouts(LAYOUTS)
        self.window = self.layouts.window()

    def test_key_buttons_cover_their_window_rectangles(self):
        for slot, name in enumerate(keyboards.BUTTON_NAMES):
            with self.subTest(key=name):
                self.assertEqual(self.window[name], keyboards.window_rect("us", slot))

    def test_fixed_window_rectangles(self):
        for name, rect in FIXED_WINDOW_RECTS.items():
            with self.subTest(control=name):
                self.assertEqual(self.window[name], rect)

    def test_popup_rectangles(self):
        for layout_id, expected in POPUP_RECTS.items():
            rects = control_rects(layout_path(layout_id))
            for name, rect in expected.items():
                with self.subTest(layout=layout_id, control=name):
                    self.assertEqual(rects[name], rect)

    def test_language_zero_positions_of_the_key_page(self):
        page = control_rects(layout_path(154))
        expected = {"kprofile1savebtn": (146, 500, 217, 532), "kprofile4defaultbtn": (765, 500, 836, 532),
                    "en_tsr_option": (361, 297, 379, 315), "ambient_light_60s_option": (245, 296, 263, 314)}
        for name, rect in expected.items():
            with self.subTest(control=name):
                self.assertEqual(page[name], rect)

    def test_cut_outs_have_the_size_of_their_control(self):
        # A source rectangle drawn into a control of another size would be stretched.
        for layout_id in LAYOUT_IDS:
            rects = self.window if layout_id in (162, 154, 155, 156) else control_rects(layout_path(layout_id))
            for name, attribute, _, source, fitted in image_refs(layout_id):
                if source is None or fitted or name not in rects or not any(source):
                    continue
                left, top, right, bottom = rects[name]
                with self.subTest(layout=layout_id, control=name, attribute=attribute):
                    self.assertEqual((source[2] - source[0], source[3] - source[1]), (right - left, bottom - top))


class EverySkinHasEveryPicture(unittest.TestCase):
    def test_files_the_layouts_name_exist_and_are_big_enough(self):
        for layout_id in LAYOUT_IDS:
            for name, attribute, picture, source, _ in image_refs(layout_id):
                for skin in SKINS:
                    with self.subTest(layout=layout_id, control=name, picture=picture, skin=skin):
                        width, height = picture_size(skin, picture)
                        if source:
                            self.assertLessEqual((source[2], source[3]), (width, height))
                            self.assertTrue(source[2] <= width and source[3] <= height)

    def test_files_the_program_names_exist_and_are_big_enough(self):
        for picture, sources in PROGRAM_PICTURES.items():
            for skin in SKINS:
                with self.subTest(picture=picture, skin=skin):
                    width, height = picture_size(skin, picture)
                    for source in sources:
                        self.assertTrue(source[2] <= width and source[3] <= height, source)
        for skin, pictures in FOLDER_PICTURES.items():
            for picture in pictures:
                with self.subTest(picture=picture, skin=skin):
                    self.assertTrue(os.path.isfile(os.path.join(PROGRAM, skin, picture)))

    def test_whole_pictures_fit_their_controls(self):
        # Pictures drawn over a whole control match its size (one pixel of slack), per language.
        layouts = Layouts(LAYOUTS)
        window = layouts.window()
        for skin_index, skin in enumerate(SKINS):
            for layout_id in LAYOUT_IDS:
                in_main = layout_id in (162, 154, 155, 156)
                rects = window if in_main else control_rects(layout_path(layout_id))
                for name, attribute, picture, source, fitted in image_refs(layout_id):
                    if source is not None or fitted or name not in rects:
                        continue
                    rect = positions.window_rect(rects, layouts.page_origin, name, skin_index) if in_main else rects[name]
                    width, height = picture_size(skin, picture)
                    with self.subTest(skin=skin, control=name, picture=picture):
                        self.assertLessEqual(abs(width - (rect[2] - rect[0])), 1)
                        self.assertLessEqual(abs(height - (rect[3] - rect[1])), 1)

    def test_formats_match_the_names(self):
        folders = [skin for skin in SKINS] + [os.path.join(skin, sub) for skin in SKINS for sub in SCALE_FOLDERS]
        for skin in folders:
            for picture in sorted(pictures_in(os.path.join(PROGRAM, skin))):
                with open(os.path.join(PROGRAM, skin, picture), "rb") as data:
                    head = data.read(32)
                with self.subTest(skin=skin, picture=picture):
                    if picture.endswith(".argb.bmp"):
                        self.assertEqual(head[:2], b"BM")
                        self.assertEqual(struct.unpack("<H", head[28:30])[0], 32)
                        self.assertLess(struct.unpack("<i", head[22:26])[0], 0, "top-down")
                    elif picture.lower().endswith(".bmp"):
                        self.assertEqual(head[:2], b"BM")
                        self.assertEqual(struct.unpack("<H", head[28:30])[0], 24)
                    elif picture.lower().endswith(".png"):
                        self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
                    else:
                        self.assertTrue(picture.endswith(".JPG"))
                        self.assertEqual(head[:3], b"\xff\xd8\xff")

    def test_every_picture_drawn_is_used(self):
        used = {ref[2] for layout_id in LAYOUT_IDS for ref in image_refs(layout_id)}
        used |= set(PROGRAM_PICTURES) | {p for pictures in FOLDER_PICTURES.values() for p in pictures}
        for skin in SKINS:
            with self.subTest(skin=skin):
                self.assertEqual(sorted(own_pictures(skin) - used), [])
                listed = {n for n in os.listdir(os.path.join(PROGRAM, skin)) if not n.endswith(".argb.bmp")}
                self.assertEqual(sorted(listed - used), sorted(SCALE_FOLDERS))

    def test_every_scale_has_every_picture_the_kit_draws_at_its_size(self):
        for skin in SKINS:
            own = own_pictures(skin)
            for sub, factor in SCALE_FOLDERS.items():
                folder = os.path.join(PROGRAM, skin, sub)
                with self.subTest(skin=skin, scale=sub):
                    self.assertEqual(sorted(pictures_in(folder)), sorted(scaled_name(n) for n in own - UNSCALED))
                for name in sorted(own - UNSCALED):
                    width, height = picture_size(skin, name)
                    with self.subTest(skin=skin, scale=sub, picture=name):
                        self.assertEqual(picture_size(os.path.join(skin, sub), scaled_name(name)),
                                         (scaled_length(width, factor), scaled_length(height, factor)))

    def test_every_compressed_picture_has_a_decoded_copy_with_its_pixels(self):
        for skin in SKINS:
            folder = os.path.join(PROGRAM, skin)
            names = pictures_in(folder)
            for picture in sorted(names):
                if os.path.splitext(picture)[1].lower() not in (".png", ".jpg"):
                    continue
                copy = os.path.splitext(picture)[0] + ".argb.bmp"
                with self.subTest(skin=skin, picture=picture):
                    self.assertIn(copy, names)
                    with Image.open(os.path.join(folder, picture)) as compressed:
                        expected = compressed.convert("RGBA")
                    with open(os.path.join(folder, copy), "rb") as data:
                        raw = data.read()
                    offset, = struct.unpack("<I", raw[10:14])
                    width, height = struct.unpack("<ii", raw[18:26])
                    self.assertEqual((width, -height), expected.size)
                    blue, green, red, alpha = Image.frombytes("RGBA", expected.size, raw[offset:]).split()
                    self.assertEqual(Image.merge("RGBA", (red, green, blue, alpha)).tobytes(), expected.tobytes())
            orphans = [n for n in names if n.endswith(".argb.bmp")
                       and not {n[:-len(".argb.bmp")] + ext for ext in (".png", ".JPG", ".jpg")} & names]
            self.assertEqual(orphans, [], skin)

    def test_message_box_background_keeps_its_blank(self):
        for skin in SKINS:
            self.assertTrue(os.path.isfile(os.path.join(PROGRAM, skin, "MessageBox_Dialog .png")))


class MasksAndMaskColours(unittest.TestCase):
    def test_window_mask_is_white_outside_and_holds_every_visible_control(self):
        mask = Image.open(os.path.join(PROGRAM, "TalvernSkin", "Background_mask.bmp")).convert("RGB")
        self.assertEqual(mask.size, ROOT_SIZES[162])
        self.assertEqual(mask.getpixel((0, 0)), (255, 255, 255))
        window = Layouts(LAYOUTS).window()
        for name in ("closebtn", "quitbtn", "selectlanguagecmb", "keysmanagebtn", "km_ESC_option", "kprofile4defaultbtn",
                     "mr_record_btn", "macroitemlist"):
            left, top, right, bottom = window[name]
            for point in ((left, top), (right - 1, top), (left, bottom - 1), (right - 1, bottom - 1)):
                with self.subTest(control=name, point=point):
                    self.assertNotEqual(mask.getpixel(point), (255, 255, 255))

    def test_parts_mask_holds_the_parts(self):
        mask = Image.open(os.path.join(PROGRAM, "TalvernSkin1", "OX_Part_Mask.bmp")).convert("RGB")
        self.assertEqual(mask.size, ROOT_SIZES[157])
        self.assertEqual(mask.getpixel((0, 0)), (255, 255, 255))
        rects = control_rects(layout_path(157))
        for name, (left, top, right, bottom) in rects.items():
            if name.startswith("parts_") and name.endswith("_option"):
                with self.subTest(control=name):
                    self.assertNotEqual(mask.getpixel((left, top)), (255, 255, 255))
                    self.assertNotEqual(mask.getpixel((right - 1, bottom - 1)), (255, 255, 255))
        left, top, right, bottom = rects["hide_part_btn"]
        self.assertNotEqual(mask.getpixel(((left + right) // 2, (top + bottom) // 2)), (255, 255, 255))

    def test_profile_display_shape_matches_its_picture_and_text_area(self):
        with Image.open(os.path.join(PROGRAM, "TalvernSkin", "MessageBack.bmp")) as back:
            back_size = back.size
        mask = Image.open(os.path.join(PROGRAM, "TalvernSkin", "MessageBackMask.bmp")).convert("RGB")
        self.assertEqual(back_size, mask.size)
        self.assertTrue(back_size[0] >= 250 and back_size[1] >= 78)
        self.assertNotEqual(mask.getpixel((20, 40)), (255, 255, 255))

    def test_pictures_drawn_with_a_mask_colour_keep_it_for_the_outside_only(self):
        for skin in SKINS:
            for picture, key in [(p, (255, 255, 255)) for p in _WHITE_MASK_PICTURES] + \
                                [(p, (0, 0, 0)) for p in _BLACK_MASK_PICTURES]:
                image = Image.open(os.path.join(PROGRAM, skin, picture)).convert("RGBA")
                width, height = image.size
                centre = image.getpixel((width // 2, height // 2))
                with self.subTest(skin=skin, picture=picture):
                    self.assertNotEqual(centre[:3], key)
                    if picture.endswith(".png"):
                        opaque_key = [p for p in image.getdata() if p[3] > 0 and p[:3] == key]
                        self.assertEqual(opaque_key, [])


class KeyPictures(unittest.TestCase):
    def test_each_key_state_differs_inside_keys_and_agrees_outside(self):
        for skin_index, skin in enumerate(SKINS):
            layout = ("us", "us", "us", "de", "jp", "us", "us")[skin_index]
            normal = Image.open(os.path.join(PROGRAM, skin, "KMBox.bmp")).convert("RGB")
            for state in ("KMBoxSelect.bmp", "KMBoxClick.bmp", "KMBoxMouseOver.bmp"):
                other = Image.open(os.path.join(PROGRAM, skin, state)).convert("RGB")
                for slot in keyboards.visible_slots(layout):
                    rect = keyboards.window_rect(layout, slot)
                    with self.subTest(skin=skin, state=state, key=keyboards.BUTTON_NAMES[slot]):
                        self.assertNotEqual(normal.crop(rect).tobytes(), other.crop(rect).tobytes())
                # Between the keys and around the keyboard the pictures are the same.
                for point in ((45, 200), (300, 140), (640, 330), (100, 360), (820, 250)):
                    with self.subTest(skin=skin, state=state, point=point):
                        self.assertEqual(normal.getpixel(point), other.getpixel(point))


class CaptionsKeepClearOfControls(unittest.TestCase):
    """The key page's captions beside its check boxes and options, in every language, at the size
    they are meant to have, end before the next control (a caption squeezed into its box, or
    running into the next check box, is the fault these catch)."""

    def setUp(self):
        self.layouts = Layouts(LAYOUTS)

    def test_captions_fit_their_boxes_and_touch_no_other_control(self):
        page = self.layouts.keys_page
        # The title buttons lie over the function captions on purpose; key buttons sit on the plate.
        others = [name for name in page if not name.endswith("_btn_title") and name not in keyboards.BUTTON_NAMES
                  and name != "keyboardarea"]
        for lang in range(len(SKINS)):
            pictures = window.WindowPictures(lang, self.layouts)
            canvas = pictures.key_page()
            for caption in pictures.captions:
                left, top, right, bottom = caption.box
                width = canvas.text_width(caption.text, lang, caption.size)
                with self.subTest(language=lang, caption=caption.text):
                    self.assertLessEqual(width, right - left, "squeezed into its box")
                    ink = (left, top, left + width, bottom)
                    touched = [name for name in others if name != caption.control
                               and _overlap(ink, pictures.rect(name))]
                    self.assertEqual(touched, [])

    def test_the_skins_draw_for_the_places_the_program_gives_its_controls(self):
        source = os.path.join(LAYOUTS, "..", "..", "ui", "keys", "language_positions.cpp")
        with open(source, encoding="utf-8") as f:
            rows = re.findall(r'\{L"(\w+)",\s*\{L"([\d,]+)",\s*L"([\d,]+)",\s*L"([\d,]+)",\s*L"([\d,]+)"\}',
                              f.read())
        self.assertGreater(len(rows), 0)
        window_rects = self.layouts.window()
        group_of_language = (0, 0, 0, 1, 2, 2, 3)
        for name, *places in rows:
            parent = positions.PARENTS.get(name)
            ox, oy = (window_rects[parent][0], window_rects[parent][1]) if parent else self.layouts.page_origin
            for lang, group in enumerate(group_of_language):
                l, t, r, b = (int(v) for v in places[group].split(","))
                with self.subTest(control=name, language=lang):
                    self.assertEqual(positions.window_rect(window_rects, self.layouts.page_origin, name, lang),
                                     (ox + l, oy + t, ox + r, oy + b))


def _overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class Generator(unittest.TestCase):
    def test_same_sources_give_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            for folder in (first, second):
                subprocess.run([sys.executable, GENERATOR, "--layouts", LAYOUTS, "--output", folder,
                                "--languages", "4", "--scales", "1", "1.5", "--jobs", "1"], check=True,
                               stdout=subprocess.DEVNULL)
            for skin in ("TalvernSkin4", os.path.join("TalvernSkin4", "150")):
                names = sorted(pictures_in(os.path.join(first, skin)))
                self.assertTrue(names, skin)
                self.assertEqual(names, sorted(pictures_in(os.path.join(second, skin))))
                for name in names:
                    with open(os.path.join(first, skin, name), "rb") as a, \
                            open(os.path.join(second, skin, name), "rb") as b:
                        self.assertEqual(a.read(), b.read(), name)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=1)
