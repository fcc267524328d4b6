"""The profile display that slides up above the taskbar: its picture and shape. The program
writes the profile text in red into the rectangle (14,28)-(250,78)."""
from PIL import Image, ImageDraw

from . import widgets
from . import palette as P
from .draw import Canvas

WIDTH, HEIGHT = 264, 92
CUT = 12


def _shape():
    w, h, c = WIDTH - 1, HEIGHT - 1, CUT
    return [(c, 0), (w, 0), (w, h - c), (w - c, h), (0, h), (0, c)]


def pictures():
    c = Canvas(WIDTH, HEIGHT, P.WINDOW)
    c.gradient((0, 0, WIDTH, HEIGHT), (30, 30, 35), (12, 12, 15), polygon=_shape())
    widgets.texture(c, (0, 24, WIDTH, HEIGHT), (16, 16, 19))
    c.gradient((0, 0, WIDTH, 22), (36, 36, 42), (22, 22, 26), polygon=[(CUT, 0), (WIDTH, 0), (WIDTH, 22), (0, 22), (0, CUT)])
    c.fill((0, 22, WIDTH, 24), P.RED)
    c.glow((0, 22, WIDTH, 24), P.RED, spread=4, strength=0.5)
    c.text((20, 3, 250, 20), "T A L V E R N", 0, 10, P.TEXT, bold=True)
    c.fill((10, 34, 12, 70), P.RED)
    c.outline(None, (150, 30, 36), width=1, polygon=_shape())
    mask = Image.new("RGB", (WIDTH, HEIGHT), P.WHITE)
    ImageDraw.Draw(mask).polygon(_shape(), fill=P.BLACK)
    return {"MessageBack.bmp": (c.result(), "bmp", P.WINDOW), "MessageBackMask.bmp": (mask, "bmp", P.WHITE)}


def window_mask(shape, size):
    mask = Image.new("RGB", size, P.WHITE)
    ImageDraw.Draw(mask).polygon(shape, fill=P.BLACK)
    return mask
