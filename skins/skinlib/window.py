"""The main window's full-window pictures.

KMBox.bmp is the window background with the key page; KMBoxSelect, KMBoxClick and KMBoxMouseOver
are the same picture with every key (and the key-function checks) in the assigned, clicked and
hover look, so any key rectangle cut from them shows exactly that key in that state. MMBox.bmp and
SUPBox.bmp hold the macro and support pages; SUPBoxHot.bmp the hot tabs. Tabs: normal in KMBox,
hot in SUPBoxHot, selected in KMBoxSelect, MMBox and SUPBox.
"""
from typing import NamedTuple

from . import fonts, glyphs, keyboards, positions, widgets
from . import palette as P
from .draw import Canvas
from .texts import KEYBOARD_OF_LANGUAGE, text

WIDTH, HEIGHT = 1025, 701
CHAMFER = 18


def window_shape():
    w, h, c = WIDTH, HEIGHT, CHAMFER
    return [(c, 0), (w - 10, 0), (w, 10), (w, h - c), (w - c, h), (10, h), (0, h - 10), (0, c)]


FUNCTION_ROWS = (("restoredefaultoption", "fn_restore"), ("singlekeyoption", "fn_single"),
                 ("multimediaoption", "fn_multimedia"), ("callmacrooption", "fn_macro"),
                 ("lauchprogramoption", "fn_launch"), ("disablekeyoption", "fn_disable"))
TABS = (("keysmanagebtn", "tab_keys"), ("macromanagebtn", "tab_macros"), ("techsupportbtn", "tab_support"))


class Caption(NamedTuple):
    """A text drawn beside a control: the box it may fill, at the size it is meant to have."""
    control: str
    box: tuple
    text: str
    size: float


class WindowPictures:
    def __init__(self, lang, layouts):
        self.lang = lang
        self.layout = KEYBOARD_OF_LANGUAGE[lang]
        self.L = layouts
        self.rects = layouts.window()
        # The key page's captions beside its controls, as drawn (checked against the controls).
        self.captions = []

    def rect(self, name):
        return positions.window_rect(self.rects, self.L.page_origin, name, self.lang)

    # ---- the frame shared by every picture ----------------------------------------------------
    def frame(self):
        c = Canvas(WIDTH, HEIGHT, P.WINDOW)
        widgets.texture(c, (0, 0, WIDTH, HEIGHT), P.WINDOW)
        widgets.vignette(c, (0, 105, WIDTH, 645), strength=90)
        self._title_strip(c)
        self._tab_strip(c)
        self._bottom_strip(c)
        shape = window_shape()
        c.outline(None, (70, 18, 22), width=1, polygon=shape)
        return c

    def _title_strip(self, c):
        lang = self.lang
        c.gradient((0, 0, WIDTH, 63), (26, 26, 31), (13, 13, 16))
        c.gradient((0, 61, WIDTH, 64), P.RED, P.RED_DEEP, horizontal=True)
        c.glow((0, 62, 520, 64), P.RED, spread=5, strength=0.5)
        # Emblem: three red slashes, then the wordmark.
        for i, shade in enumerate((P.RED_BRIGHT, P.RED, P.RED_DEEP)):
            x = 26 + i * 9
            c.fill(None, shade, polygon=[(x + 10, 16), (x + 16, 16), (x + 6, 48), (x, 48)])
        c.text((62, 10, 240, 22), "O R V E X", 0, 9, P.LABEL_RED, bold=True)
        c.text((60, 20, 260, 50), "TALVERN", 0, 27, P.TEXT, bold=True, condensed=True)
        c.fill((262, 20, 263, 46), (255, 255, 255, 40))
        c.text((276, 24, 700, 42), text("brand_sub", lang), lang, 11.5, P.TEXT_DIM, bold=True, condensed=True)
        glyphs.globe(c, _inset(self.rects["find_language_btn"], 4), P.TEXT_SOFT)

    def _tab_strip(self, c):
        c.fill((0, 65, WIDTH, 105), (12, 12, 15))
        c.fill((0, 103, WIDTH, 105), (40, 10, 13))
        for name, label in TABS:
            self.tab(c, name, label, "normal")
        # Slanted stripes fading towards the tabs close the strip on the right.
        for i in range(7):
            x = 990 - i * 13
            c.fill(None, (255, 50, 56, 150 - i * 20), polygon=[(x + 8, 74), (x + 13, 74), (x + 5, 96), (x, 96)])

    def tab(self, c, name, label, state):
        left, top, right, bottom = self.rects[name]
        shape = [(left + 14, top + 7), (right, top + 7), (right - 14, bottom - 2), (left, bottom - 2)]
        c.fill((left, top, right, bottom), (12, 12, 15))
        c.fill((left, bottom - 2, right, bottom), (40, 10, 13))
        if state == "selected":
            c.glow(None, P.RED, spread=5, strength=0.45, polygon=shape)
            c.gradient(None, (232, 46, 52), (150, 16, 24), polygon=shape)
            c.outline(None, (255, 120, 120), width=0.75, polygon=shape)
            ink = P.WHITE
            c.fill((left, bottom - 2, right, bottom), P.RED_BRIGHT)
        elif state == "hot":
            c.gradient(None, (70, 22, 27), (40, 12, 15), polygon=shape)
            c.outline(None, P.RED_BRIGHT, width=1, polygon=shape)
            ink = P.WHITE
        else:
            c.gradient(None, (36, 36, 42), (22, 22, 26), polygon=shape)
            c.outline(None, (64, 64, 72), width=0.75, polygon=shape)
            ink = P.TEXT_SOFT
        c.text((left + 18, top + 8, right - 18, bottom - 3), text(label, self.lang), self.lang, 13, ink,
               bold=True, align="center", condensed=True)

    def _bottom_strip(self, c):
        c.gradient((0, 645, WIDTH, 701), (15, 15, 18), (9, 9, 11))
        c.fill((0, 645, WIDTH, 646), (255, 255, 255, 14))
        c.text((30, 655, 400, 677), "ORVEX  ·  TALVERN SE", 0, 10, P.TEXT_FAINT, bold=True)
        widgets.button_face(c, self.rects["quitbtn"], text("exit", self.lang), self.lang, "normal", size=13)

    # ---- key page -----------------------------------------------------------------------------
    def key_page(self):
        c = self.frame()
        lang, r = self.lang, self.rect
        hint = text("keyboard_hint", lang)
        hint_left = 646 - c.text_width(hint, lang, 10)
        widgets.section(c, (40, 112, hint_left - 12, 130), text("keyboard_header", lang), lang)
        c.text((330, 112, 646, 130), hint, lang, 10, P.TEXT_DIM, align="right")
        # Keyboard plate with a lit edge.
        plate = (40, 136, 646, 334)
        c.fill((plate[0] - 2, plate[1] - 2, plate[2] + 2, plate[3] + 2), (0, 0, 0, 160), radius=10)
        c.gradient(plate, (30, 30, 35), (17, 17, 20), radius=9)
        c.outline(plate, P.PLATE_EDGE, radius=9)
        c.glow((60, 136, 626, 138), P.RED, spread=4, strength=0.7)
        c.fill((60, 136, 626, 137.5), P.RED)
        c.gradient((54, 148, 632, 322), (12, 12, 14), (16, 16, 19), radius=5)
        # Key information bar.
        info = (40, 338, 646, 378)
        c.gradient(info, (20, 20, 24), (14, 14, 17), radius=6)
        c.outline(info, P.PANEL_EDGE, radius=6)
        c.fill((41, 344, 43, 372), P.RED)
        # Settings.
        settings = (40, 382, 646, 532)
        widgets.panel(c, settings)
        self._caption_after(c, "ambient_light_no_option", "off")
        self._caption_after(c, "ambient_light_20s_option", "sec20")
        self._caption_after(c, "ambient_light_60s_option", "sec60")
        self._caption_after(c, "led_ripple_mode_option", "ripple")
        self._caption_after(c, "led_save_mode_option", "power_save")
        for name, rate in (("usbrate125option", 125), ("usbrate250option", 250), ("usbrate500option", 500),
                           ("usbrate1000option", 1000)):
            left, top, right, bottom = r(name)
            self._caption(c, name, (right + 6, top - 2, right + 90, bottom + 2), f"{rate} {text('hertz', lang)}",
                          11.5, P.TEXT_SOFT)
        self._caption_after(c, "en_tsr_option", "tsr", width=262)
        self._caption_after(c, "en_osd_option", "osd", width=262)
        self._section_above(c, "ambient_light_no_option", "ambient", 300)
        self._section_above(c, "led_ripple_mode_option", "led_mode", 300)
        self._section_above(c, "usbrate125option", "report_rate", 300)
        left, top = self.rects["en_tsr_option"][:2]
        widgets.section(c, (left, self.rects["ambient_light_no_option"][1] - 19, 634,
                            self.rects["ambient_light_no_option"][1] - 5), text("program", lang), lang)
        # Key function panel.
        widgets.panel(c, (655, 136, 1005, 532), text("key_function", lang), lang)
        for option, label in FUNCTION_ROWS:
            left, top, right, bottom = self.rects[option]
            self._caption(c, option, (right + 10, top - 3, 996, bottom + 3), text(label, lang), 12.5, P.TEXT)
        part = self.rects["ox_part_btn"]
        widgets.button_face(c, part, text("parts_button", lang), lang, "normal", size=12,
                            icon=lambda cv, box, ink: glyphs.grid(cv, box, P.RED_BRIGHT))
        # Profile bar.
        bar = (40, 538, 1005, 642)
        widgets.panel(c, bar, accent=True)
        c.text((50, 545, 140, 600), text("profiles", lang), lang, 12, P.LABEL_RED, bold=True, condensed=True,
               align="center")
        for n in range(4):
            left, top, right, bottom = self.rects[f"kprofile{n + 1}option"]
            c.fill((left + 8, 600, right - 8, 601), (255, 255, 255, 16))
        return c

    def _caption_after(self, c, option, label, width=84):
        left, top, right, bottom = self.rect(option)
        self._caption(c, option, (right + 6, top - 2, right + 6 + width, bottom + 2), text(label, self.lang), 11.5,
                      P.TEXT_SOFT)

    def _caption(self, c, control, box, string, size, color):
        self.captions.append(Caption(control, box, string, size))
        c.text(box, string, self.lang, size, color)

    def _section_above(self, c, first_option, label, width):
        left, top, _, _ = self.rect(first_option)
        widgets.section(c, (left, top - 19, left + width, top - 5), text(label, self.lang), self.lang)

    def keys(self, c, state):
        face = _legend_face
        for slot in keyboards.visible_slots(self.layout):
            keycap_rect = keyboards.window_rect(self.layout, slot)
            widgets.keycap(c, keycap_rect, state, keyboards.legend(self.layout, slot), face)

    def function_checks(self, c, state):
        for option, _ in FUNCTION_ROWS:
            widgets.checkbox(c, self.rects[option], state)

    # ---- macro page ---------------------------------------------------------------------------
    def macro_page(self):
        c = self.frame()
        lang, r = self.lang, self.rect
        library = self.rects["macrolibrarypanel"]
        widgets.panel(c, library, text("macro_library", lang), lang)
        combo = r("macronamecombo")
        c.text((library[0] + 20, combo[1], combo[0] - 8, combo[3]), text("macro_label", lang), lang, 12, P.TEXT_SOFT)
        widgets.button_face(c, r("macrorenamebtn"), text("rename", lang), lang,
                            icon=lambda cv, box, ink: glyphs.pencil(cv, box, P.RED_BRIGHT))
        for name, label, icon in (("macronewbtn", "new", glyphs.plus), ("macrodeletebtn", "delete", glyphs.cross),
                                  ("macroimportbtn", "import", glyphs.import_),
                                  ("macroexportbtn", "export", glyphs.export)):
            widgets.button_face(c, r(name), text(label, lang), lang,
                                icon=lambda cv, box, ink, g=icon: g(cv, box, P.RED_BRIGHT))
        recording = self.rects["recordingpanel"]
        widgets.panel(c, recording, text("recording", lang), lang)
        ignore, insert, edit = r("ignoredelayoption"), r("insertdelayoption"), r("defaultdelaytimeedit")
        c.text((ignore[2] + 8, ignore[1], recording[2] - 16, ignore[3]), text("ignore_delay", lang), lang, 12, P.TEXT_SOFT)
        c.text((insert[2] + 8, insert[1], edit[0] - 8, insert[3]), text("fixed_delay", lang), lang, 12, P.TEXT_SOFT)
        c.text((edit[2] + 8, edit[1], edit[2] + 40, edit[3]), text("ms", lang), lang, 12, P.TEXT_DIM)
        inserting = self.rects["insertpanel"]
        widgets.panel(c, inserting, text("insert_steps", lang), lang)
        for field, label in (("basiccommandcombo", "basic_cmd"), ("additionalcommandcombo", "more_cmd"),
                             ("insertdelaytimeedit", "delay")):
            box = r(field)
            c.text((inserting[0] + 20, box[1], box[0] - 8, box[3]), text(label, lang), lang, 12, P.TEXT_SOFT)
        for button in ("insertbasiccmdbtn", "insertadditioncmdbtn", "insertdelaytimebtn"):
            widgets.button_face(c, r(button), text("insert", lang), lang,
                                icon=lambda cv, box, ink: glyphs.plus(cv, box, P.RED_BRIGHT))
        widgets.button_face(c, r("mr_stop_btn"), text("stop", lang), lang,
                            icon=lambda cv, box, ink: glyphs.stop(cv, box, P.TEXT))
        widgets.button_face(c, r("mr_play_btn"), text("play", lang), lang,
                            icon=lambda cv, box, ink: glyphs.play(cv, box, P.RED_BRIGHT))
        steps = self.rects["steppanel"]
        widgets.panel(c, steps, text("steps", lang), lang)
        listbox = self.rects["macroitemlist"]
        c.fill((listbox[0] - 1, listbox[1] - 1, listbox[2] + 1, listbox[3] + 1), (6, 6, 8), radius=3)
        for name, glyph in (("mr_backward_btn", glyphs.to_first), ("mr_forward_btn", glyphs.to_last)):
            box = r(name)
            widgets.button_face(c, box, "", lang)
            glyph(c, _inset(box, 11), P.RED_BRIGHT)
        c.text((listbox[0], listbox[3] + 8, steps[2] - 14, listbox[3] + 26), text("steps_hint", lang), lang, 10.5,
               P.TEXT_DIM)
        return c

    # ---- support page -------------------------------------------------------------------------
    def support_page(self):
        c = self.frame()
        lang, r = self.lang, self.rect
        show = (20, 115, 500, 600)
        widgets.panel(c, show)
        c.glow((80, 260, 440, 330), P.RED, spread=30, strength=0.35)
        c.text((40, 160, 480, 190), "O R V E X", 0, 14, P.LABEL_RED, bold=True, align="center")
        c.text((40, 190, 480, 250), "TALVERN", 0, 54, P.TEXT, bold=True, condensed=True, align="center")
        c.text((40, 252, 480, 276), text("product_tag", lang), lang, 14, P.TEXT_SOFT, align="center")
        _mini_keyboard(c, (70, 310, 450, 450))
        c.text((40, 480, 480, 500), text("product_features", lang), lang, 12, P.TEXT_DIM, align="center")
        c.fill((140, 520, 380, 521), (255, 60, 60, 80))
        c.text((40, 530, 480, 548), "SE  ·  V2.00", 0, 11, P.TEXT_FAINT, align="center", bold=True)
        panel = self.rects["supportpanel"]
        widgets.panel(c, panel, text("versions", lang), lang)
        for label in ("apversionlabel", "fwversionlabel"):
            left, top, right, bottom = r(label)
            c.gradient((left - 6, top - 2, right, bottom + 2), (14, 14, 17), (18, 18, 21), radius=4)
        widgets.button_face(c, r("update_app_btn"), text("update_app", lang), lang,
                            icon=lambda cv, box, ink: glyphs.export(cv, box, P.RED_BRIGHT))
        widgets.button_face(c, r("update_fw_btn"), text("update_fw", lang), lang,
                            icon=lambda cv, box, ink: glyphs.export(cv, box, P.RED_BRIGHT))
        web = r("link_website_btn")
        widgets.section(c, (web[0], web[1] - 34, panel[2] - 14, web[1] - 16), text("online", lang), lang)
        for icon_button, link, glyph in (("link_website_btn", "websitelinkbtn", glyphs.globe),
                                         ("link_socialnetwork_btn", "socialnetworklinkbtn", glyphs.people)):
            box = r(icon_button)
            widgets.button_face(c, box, "", lang)
            glyph(c, _inset(box, 8), P.RED_BRIGHT)
            left, top, right, bottom = r(link)
            c.gradient((left, top, right, bottom), (14, 14, 17), (18, 18, 21), radius=4)
        return c

    # ---- the picture set ----------------------------------------------------------------------
    def pictures(self):
        """Name -> RGBA picture of every full-window picture of the skin."""
        page = self.key_page()
        result = {}
        for name, key_state, check_state, tab_state in (
                ("KMBox.bmp", "normal", "off", None),
                ("KMBoxSelect.bmp", "assigned", "disabled", "selected"),
                ("KMBoxClick.bmp", "clicked", "on", None),
                ("KMBoxMouseOver.bmp", "hover", "hot", None)):
            c = page.copy()
            self.keys(c, key_state)
            self.function_checks(c, check_state)
            if tab_state:
                self._all_tabs(c, tab_state)
            result[name] = c.result()
        hot = page.copy()
        self.keys(hot, "normal")
        self.function_checks(hot, "off")
        self._all_tabs(hot, "hot")
        result["SUPBoxHot.bmp"] = hot.result()
        macro = self.macro_page()
        self._all_tabs(macro, "selected")
        result["MMBox.bmp"] = macro.result()
        support = self.support_page()
        self._all_tabs(support, "selected")
        result["SUPBox.bmp"] = support.result()
        return result

    def _all_tabs(self, c, state):
        for name, label in TABS:
            self.tab(c, name, label, state)


def _legend_face(legend):
    if any(ord(ch) >= 0x2E80 for ch in legend):
        return lambda px: fonts.japanese_font(px, bold=True)
    return lambda px: fonts.symbol_font(px, bold=True)


def _inset(box, d):
    return (box[0] + d, box[1] + d, box[2] - d, box[3] - d)


def _mini_keyboard(c, box):
    """A stylised keyboard outline for the product panel."""
    left, top, right, bottom = box
    c.fill((left - 3, top - 3, right + 3, bottom + 3), (0, 0, 0, 140), radius=12)
    c.gradient(box, (40, 40, 46), (20, 20, 24), radius=10)
    c.outline(box, (86, 86, 96), radius=10)
    c.glow((left + 20, bottom - 3, right - 20, bottom), P.RED, spread=6, strength=0.8)
    # Key widths per row in units of a letter key; every row spans 15 units.
    rows = ((1,) * 13 + (2,), (1.5,) + (1,) * 12 + (1.5,), (1.75,) + (1,) * 11 + (2.25,),
            (2.25,) + (1,) * 10 + (2.75,), (1.25, 1.25, 1.25, 6.25, 1.25, 1.25, 1.25, 1.25))
    unit = (right - left - 24) / 15
    key_h = (bottom - top - 24) / len(rows)
    for row, widths in enumerate(rows):
        y = top + 12 + row * key_h
        x = left + 12
        for index, units in enumerate(widths):
            w = unit * units
            lit = (row, index) in ((1, 2), (2, 1), (2, 2), (2, 3))  # W, A, S, D
            c.gradient((x + 1, y + 1, x + w - 1, y + key_h - 1), (150, 30, 36) if lit else (58, 58, 66),
                       (90, 14, 20) if lit else (34, 34, 40), radius=2)
            x += w
