"""The drawn parts every picture is made of: panels, keycaps, check boxes, button faces."""
from PIL import Image, ImageDraw, ImageFilter

from . import palette as P
from . import draw as surface
from .draw import mix


def panel(canvas, box, title=None, lang=0, accent=True):
    """A raised dark panel with a red corner accent and an optional header."""
    left, top, right, bottom = box
    canvas.fill((left - 1, top - 1, right + 1, bottom + 1), (0, 0, 0, 120), radius=7)
    canvas.gradient(box, P.PANEL_TOP, P.PANEL, radius=6)
    canvas.outline(box, P.PANEL_EDGE, radius=6)
    if accent:
        canvas.fill((left + 1, top + 6, left + 3, top + 30), P.RED)
    if title:
        canvas.text((left + 14, top + 10, right - 14, top + 34), title, lang, 13, P.LABEL_RED, bold=True,
                    condensed=True)
        canvas.fill((left + 14, top + 38, right - 14, top + 39), (255, 255, 255, 18))


def section(canvas, box, string, lang):
    """A small red section title with a hairline to its right."""
    left, top, right, bottom = box
    canvas.text(box, string, lang, 10.5, P.LABEL_RED, bold=True, condensed=True)
    width = canvas.text_width(string, lang, 10.5, bold=True)
    if left + width + 10 < right:
        middle = (top + bottom) / 2
        canvas.fill((left + width + 8, middle, right, middle + 1), (255, 60, 60, 60))


KEY_STATES = {
    "normal": (P.KEY_TOP, P.KEY_BOTTOM, P.KEY_EDGE, P.KEY_LEGEND),
    "assigned": (P.ASSIGNED_TOP, P.ASSIGNED_BOTTOM, P.ASSIGNED_EDGE, P.WHITE),
    "clicked": (P.CLICKED_TOP, P.CLICKED_BOTTOM, P.CLICKED_EDGE, P.WHITE),
    "hover": (P.HOVER_TOP, P.HOVER_BOTTOM, P.HOVER_EDGE, P.WHITE),
}


def keycap(canvas, rect, state, legend, face):
    """One key drawn inside its rectangle: a bevelled cap, lit from above, with its legend."""
    top_colour, bottom_colour, edge, ink = KEY_STATES[state]
    left, top, right, bottom = rect
    canvas.fill(rect, (6, 6, 8), radius=3)
    inner = (left + 1, top + 1, right - 1, bottom - 1)
    canvas.gradient(inner, top_colour, bottom_colour, radius=2.5)
    canvas.outline(inner, edge, width=0.75, radius=2.5)
    canvas.fill((left + 2.5, top + 1.5, right - 2.5, top + 2.25), (255, 255, 255, 40 if state != "clicked" else 90))
    if state == "assigned":
        canvas.fill((right - 5, top + 3, right - 3, top + 5), P.RED_BRIGHT, radius=1)
    if legend == "Win":
        _window_logo(canvas, rect, ink)
    elif legend:
        width = right - left
        size = 9 if len(legend) <= 1 else (7.5 if len(legend) <= 3 else 6.5)
        if width >= 40 and len(legend) > 3:
            size = 7.5
        canvas.text((left + 2, top + 1, right - 2, bottom - 1), legend, 0, size, ink, align="center",
                    face=face(legend), min_size=5)


def _window_logo(canvas, rect, ink):
    left, top, right, bottom = rect
    cx, cy = (left + right) / 2, (top + bottom) / 2
    size, gap = 3.4, 0.8
    for dx in (-1, 1):
        for dy in (-1, 1):
            x0 = cx + (gap / 2 if dx > 0 else -gap / 2 - size)
            y0 = cy + (gap / 2 if dy > 0 else -gap / 2 - size)
            canvas.fill((x0, y0, x0 + size, y0 + size), ink)


def checkbox(canvas, box, state):
    """The square check of options: 'off', 'on', 'hot', 'hot_on' or 'disabled'."""
    left, top, right, bottom = box
    canvas.fill(box, (5, 5, 7), radius=3)
    inner = (left + 1, top + 1, right - 1, bottom - 1)
    if state == "disabled":
        canvas.gradient(inner, (30, 30, 34), (24, 24, 28), radius=2.5)
        canvas.outline(inner, (52, 52, 58), width=0.75, radius=2.5)
        return
    edge = P.RED_BRIGHT if state in ("hot", "hot_on") else (92, 92, 104)
    canvas.gradient(inner, (40, 40, 46), (24, 24, 28), radius=2.5)
    canvas.outline(inner, edge, width=0.75, radius=2.5)
    if state in ("on", "hot_on"):
        w, h = right - left, bottom - top
        canvas.glow((left + w * 0.3, top + h * 0.3, right - w * 0.3, bottom - h * 0.3), P.RED, spread=2, strength=0.9)
        canvas.gradient((left + w * 0.24, top + h * 0.24, right - w * 0.24, bottom - h * 0.24), P.RED_BRIGHT,
                        (190, 22, 30), radius=1.5)


def button_face(canvas, box, string, lang, state="normal", size=11.5, icon=None):
    """A slim dark button with its caption; 'hot' lights the frame, 'pressed' sinks it."""
    left, top, right, bottom = box
    radius = min(5, (bottom - top) / 2 - 1)
    canvas.fill(box, (4, 4, 6), radius=radius + 1)
    inner = (left + 1, top + 1, right - 1, bottom - 1)
    if state == "hot":
        canvas.gradient(inner, (96, 18, 24), (56, 10, 14), radius=radius)
        canvas.outline(inner, P.RED_BRIGHT, width=1, radius=radius)
        ink = P.WHITE
    elif state == "red":
        canvas.gradient(inner, (214, 36, 44), (148, 16, 24), radius=radius)
        canvas.outline(inner, (255, 110, 110), width=0.75, radius=radius)
        ink = P.WHITE
    else:
        canvas.gradient(inner, (44, 44, 50), (28, 28, 33), radius=radius)
        canvas.outline(inner, (74, 74, 84), width=0.75, radius=radius)
        ink = P.TEXT
    canvas.fill((left + 4, top + 1.5, right - 4, top + 2), (255, 255, 255, 30))
    text_left = left + 6
    if icon:
        icon(canvas, (left + 6, top + (bottom - top) / 2 - 6, left + 18, top + (bottom - top) / 2 + 6), ink)
        text_left = left + 20
    canvas.text((text_left, top, right - 6, bottom), string, lang, size, ink, align="center", bold=True,
                condensed=True)


def close_mark(canvas, box, color):
    left, top, right, bottom = box
    pad = (right - left) * 0.28
    canvas.line([(left + pad, top + pad), (right - pad, bottom - pad)], color, width=1.6)
    canvas.line([(right - pad, top + pad), (left + pad, bottom - pad)], color, width=1.6)


def texture(canvas, box, base, step=3):
    """A fine diagonal weave over `box`, built from one tile."""
    tile_size = step * 2 * surface.SCALE
    tile = Image.new("RGBA", (tile_size, tile_size), tuple(base) + (255,))
    light = mix(base, (255, 255, 255), 0.04)
    dark = mix(base, (0, 0, 0), 0.25)
    draw = ImageDraw.Draw(tile)
    half = tile_size // 2
    draw.rectangle((0, 0, half - 1, half // 2 - 1), fill=light + (255,))
    draw.rectangle((half, half, tile_size - 1, half + half // 2 - 1), fill=light + (255,))
    draw.rectangle((0, half - 1, half - 1, half - 1), fill=dark + (255,))
    draw.rectangle((half, tile_size - 1, tile_size - 1, tile_size - 1), fill=dark + (255,))
    left, top, right, bottom = (round(v * surface.SCALE) for v in box)
    strip = Image.new("RGBA", (right - left, tile_size))
    for x in range(0, right - left, tile_size):
        strip.paste(tile, (x, 0))
    for y in range(top, bottom, tile_size):
        piece = strip if y + tile_size <= bottom else strip.crop((0, 0, right - left, bottom - y))
        canvas.image.paste(piece, (left, y))


def vignette(canvas, box, strength=110):
    """Darkens the edges of `box` a little, so the middle reads brighter."""
    left, top, right, bottom = (round(v * surface.SCALE) for v in box)
    w, h = right - left, bottom - top
    mask = Image.new("L", (w // 8, h // 8), strength)
    ImageDraw.Draw(mask).ellipse((-w // 40, -h // 30, w // 8 + w // 40, h // 8 + h // 30), fill=0)
    mask = mask.filter(ImageFilter.GaussianBlur(w // 60)).resize((w, h))
    shade = Image.new("RGBA", (w, h), (0, 0, 0, 255))
    shade.putalpha(mask)
    canvas.image.alpha_composite(shade, (left, top))
