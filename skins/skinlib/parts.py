"""The parts window: its picture in three looks (normal, hot, selected), cut per part by the
layout, and its shape."""
from PIL import Image, ImageDraw

from . import fonts, glyphs, widgets
from . import palette as P
from .draw import Canvas
from .texts import text

WIDTH, HEIGHT = 199, 206
PART_ROWS = (27, 65, 112, 138, 164)
PART_COLUMNS = (55, 81, 107, 133)
HIDE_TAB = (1, 2, 35, 161)


def _shape(draw, fill):
    draw.rounded_rectangle((0, 0, WIDTH - 1, HEIGHT - 1), radius=9, fill=fill)


def _base(lang, tab_state):
    c = Canvas(WIDTH, HEIGHT, P.WINDOW)
    widgets.texture(c, (0, 0, WIDTH, HEIGHT), P.WINDOW)
    c.gradient((0, 0, WIDTH, 21), (30, 30, 35), (18, 18, 21), radius=9)
    c.fill((0, 19, WIDTH, 21), P.RED_DEEP)
    c.text((40, 2, 196, 19), text("parts_title", lang), lang, 10.5, P.LABEL_RED, bold=True, align="center",
           condensed=True)
    c.gradient((44, 23, 170, 196), (26, 26, 31), (16, 16, 19), radius=6)
    c.outline((44, 23, 170, 196), P.PLATE_EDGE, radius=6)
    c.fill((50, 100, 164, 101), (255, 60, 60, 90))
    c.outline((0, 0, WIDTH, HEIGHT), (110, 26, 32), radius=9)
    left, top, right, bottom = HIDE_TAB
    hot = tab_state != "normal"
    c.gradient((left + 2, top + 20, right - 2, bottom - 4), (70, 20, 25) if hot else (38, 38, 44),
               (40, 12, 15) if hot else (22, 22, 26), radius=5)
    c.outline((left + 2, top + 20, right - 2, bottom - 4), P.RED_BRIGHT if hot else (80, 80, 90), radius=5)
    glyphs.arrow_left(c, (left + 9, 80, right - 9, 100), P.WHITE if tab_state == "selected" else P.RED_BRIGHT)
    return c


def _parts(c, state):
    number = 1
    for top in PART_ROWS:
        for left in PART_COLUMNS:
            widgets.keycap(c, (left, top, left + 25, top + 25), state, str(number),
                           lambda legend: (lambda px: fonts.symbol_font(px, bold=True)))
            number += 1


def pictures(lang):
    result = {}
    for name, key_state, tab_state in (("OX_Part.bmp", "normal", "normal"), ("OX_Part_Hot.bmp", "hover", "hot"),
                                       ("OX_Part_Select.bmp", "clicked", "selected")):
        c = _base(lang, tab_state)
        _parts(c, key_state)
        result[name] = (c.result(), "bmp", P.WINDOW)
    mask = Image.new("RGB", (WIDTH, HEIGHT), P.WHITE)
    _shape(ImageDraw.Draw(mask), P.BLACK)
    result["OX_Part_Mask.bmp"] = (mask, "bmp", P.WHITE)
    return result
