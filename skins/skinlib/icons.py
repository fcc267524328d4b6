"""Icons of the key information panel and of the macro step list."""
from . import fonts, glyphs
from . import palette as P
from .draw import Canvas

INFO_PANEL = (17, 17, 20)
STEP_LIST = (14, 14, 16)


def _tile(c, accent=P.RED):
    c.gradient((1, 1, 27, 27), (46, 46, 52), (26, 26, 30), radius=5)
    c.outline((1, 1, 27, 27), accent, width=1, radius=5)


def _symbol(c, string, color, size=15, box=(1, 1, 27, 27)):
    c.text(box, string, 0, size, color, align="center", face=lambda px: fonts.symbol_font(px, bold=True))


def _icon(draw):
    c = Canvas(28, 28)
    draw(c)
    return c.result()


def _play_with(mark):
    def draw(c):
        _tile(c)
        glyphs.play(c, (4, 7, 16, 21), P.RED_BRIGHT)
        _symbol(c, mark, P.TEXT, size=10, box=(14, 8, 26, 22))
    return draw


def _launch(c):
    _tile(c)
    c.outline((6, 8, 20, 21), P.TEXT, width=1.2, radius=2)
    c.fill((6, 8, 20, 11), P.TEXT)
    c.line([(14, 15), (22, 6)], P.RED_BRIGHT, width=1.6)
    c.fill(None, P.RED_BRIGHT, polygon=[(17, 5), (23, 5), (23, 11)])


def _disabled(c):
    _tile(c, accent=(110, 110, 120))
    c.outline((6, 6, 22, 22), P.RED_BRIGHT, width=1.6, radius=8)
    c.line([(9, 19), (19, 9)], P.RED_BRIGHT, width=1.8)


def _single(c):
    _tile(c)
    c.gradient((7, 6, 21, 21), (70, 70, 80), (40, 40, 46), radius=2.5)
    c.outline((7, 6, 21, 21), (120, 120, 130), width=0.75, radius=2.5)
    _symbol(c, "A", P.TEXT, size=9, box=(7, 6, 21, 20))


def key_info_icons():
    draws = {
        "DefaultKey.bmp": lambda c: (_tile(c, (110, 110, 120)), _symbol(c, "\u21ba", P.TEXT, 16)),
        "SingleKey.bmp": _single,
        "SwitchKey.bmp": lambda c: (_tile(c), _symbol(c, "\u266b", P.RED_BRIGHT, 16)),
        "MacroKey.bmp": lambda c: (_tile(c), _symbol(c, "M", P.RED_BRIGHT, 14)),
        "Play1KeyClick.bmp": _play_with("1"),
        "PlayNKeyClick.bmp": _play_with("N"),
        "PlayUntilReleasedKeyClick.bmp": _play_with("\u21e9"),
        "PlayUntilPressDownClick.bmp": _play_with("\u21c4"),
        "ActionKey.bmp": _launch,
        "StopKey.bmp": _disabled,
    }
    result = {name: (_icon(draw), "bmp-white", INFO_PANEL) for name, draw in draws.items()}
    arrow = Canvas(20, 20)
    glyphs.arrow_left(arrow, (2, 3, 18, 17), P.RED_BRIGHT)
    result["KeyLeftArrow.bmp"] = (arrow.result(), "bmp-black", INFO_PANEL)
    return result


def step_icons():
    def sign(draw, fill=STEP_LIST + (255,)):
        c = Canvas(14, 14, fill)
        draw(c)
        return c.result()
    def badge(c, edge):
        # A small keycap, so the picture reads as a badge on any row colour.
        c.gradient((0, 0, 14, 14), (52, 52, 60), (30, 30, 35), radius=1.5)
        c.outline((0, 0, 14, 14), edge, width=0.75, radius=1.5)

    down = sign(lambda c: (badge(c, (200, 44, 50)), glyphs.arrow_down(c, (2, 3, 12, 12), P.RED_BRIGHT)))
    up = sign(lambda c: (badge(c, (96, 96, 108)), glyphs.arrow_up(c, (2, 2, 12, 11), (200, 200, 210))))
    timer = sign(lambda c: glyphs.clock(c, (1, 1, 13, 13), (255, 170, 60)), fill=(0, 0, 0, 0))
    return {"MacroSignDown.bmp": (down, "bmp", STEP_LIST), "MacroSignUp.bmp": (up, "bmp", STEP_LIST),
            "MacroSignTimer.bmp": (timer, "bmp-black", STEP_LIST)}
