"""A drawing surface with twice the resolution of the picture it produces.

Shapes and texts are drawn at double size and the result is reduced by box filtering, which gives
smooth edges while every rectangle given in picture pixels still lands on whole pixels. Every
operation works on the small region it touches.

Coordinates are layout pixels. A picture for a monitor at 150 % or 200 % is drawn from the same
code at that output scale (`set_output_scale`): the surface has SUPERSAMPLE times as many pixels
as the picture, so its shapes and texts are as sharp as at 100 %, not stretched.
"""
from PIL import Image, ImageChops, ImageDraw, ImageFilter

from . import fonts

SUPERSAMPLE = 2
# The picture's pixels per layout pixel.
OUTPUT_SCALE = 1
# The surface's pixels per layout pixel.
SCALE = SUPERSAMPLE * OUTPUT_SCALE


def set_output_scale(scale):
    """Makes the pictures drawn from now on `scale` (1, 1.5 or 2) times their layout size."""
    global OUTPUT_SCALE, SCALE
    OUTPUT_SCALE = scale
    SCALE = round(SUPERSAMPLE * scale)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))


def _rgba(color):
    return tuple(color) if len(color) == 4 else tuple(color) + (255,)


class _Region:
    """A scaled, clipped window of the canvas with its own coordinate origin."""

    def __init__(self, canvas, box, margin=0):
        left, top, right, bottom = box
        self.x = max(0, int((left - margin) * SCALE))
        self.y = max(0, int((top - margin) * SCALE))
        self.r = min(canvas.image.width, int((right + margin) * SCALE + 0.999))
        self.b = min(canvas.image.height, int((bottom + margin) * SCALE + 0.999))
        self.size = (max(1, self.r - self.x), max(1, self.b - self.y))

    def local(self, x, y):
        return (x * SCALE - self.x, y * SCALE - self.y)


class Canvas:
    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.image = Image.new("RGBA", (width * SCALE, height * SCALE), _rgba(fill))

    # ---- shapes -------------------------------------------------------------------------------
    def _mask(self, region, box, radius, polygon):
        mask = Image.new("L", region.size, 0)
        draw = ImageDraw.Draw(mask)
        if polygon is not None:
            draw.polygon([region.local(x, y) for x, y in polygon], fill=255)
        else:
            left, top, right, bottom = box
            x0, y0 = region.local(left, top)
            x1, y1 = region.local(right, bottom)
            if radius:
                draw.rounded_rectangle((x0, y0, x1 - 1, y1 - 1), radius=radius * SCALE, fill=255)
            else:
                draw.rectangle((x0, y0, x1 - 1, y1 - 1), fill=255)
        return mask

    def _paint(self, region, mask, colour_layer):
        alpha = colour_layer.getchannel("A")
        colour_layer.putalpha(ImageChops.multiply(alpha, mask))
        self.image.alpha_composite(colour_layer, (region.x, region.y))

    def fill(self, box, color, radius=0, polygon=None):
        box = _bounds(box, polygon)
        region = _Region(self, box)
        self._paint(region, self._mask(region, box, radius, polygon), Image.new("RGBA", region.size, _rgba(color)))

    def gradient(self, box, top, bottom, radius=0, polygon=None, horizontal=False):
        box = _bounds(box, polygon)
        region = _Region(self, box)
        ramp = Image.linear_gradient("L")
        if horizontal:
            ramp = ramp.transpose(Image.Transpose.ROTATE_90).transpose(Image.Transpose.FLIP_LEFT_RIGHT)
        ramp = ramp.resize(region.size)
        colour = Image.composite(Image.new("RGBA", region.size, _rgba(bottom)),
                                 Image.new("RGBA", region.size, _rgba(top)), ramp)
        self._paint(region, self._mask(region, box, radius, polygon), colour)

    def outline(self, box, color, width=1, radius=0, polygon=None):
        box = _bounds(box, polygon)
        region = _Region(self, box, margin=1)
        outer = self._mask(region, box, radius, polygon)
        inner = outer.filter(ImageFilter.MinFilter(2 * round(width * SCALE) + 1))
        self._paint(region, ImageChops.subtract(outer, inner), Image.new("RGBA", region.size, _rgba(color)))

    def glow(self, box, color, spread=6, strength=0.6, radius=0, polygon=None):
        box = _bounds(box, polygon)
        region = _Region(self, box, margin=spread * 3)
        mask = self._mask(region, box, radius, polygon).filter(ImageFilter.GaussianBlur(spread * SCALE))
        mask = mask.point(lambda v: round(v * strength))
        self._paint(region, mask, Image.new("RGBA", region.size, _rgba(color)))

    def line(self, points, color, width=1):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        region = _Region(self, (min(xs), min(ys), max(xs), max(ys)), margin=width + 1)
        layer = Image.new("RGBA", region.size, (0, 0, 0, 0))
        ImageDraw.Draw(layer).line([region.local(x, y) for x, y in points], fill=_rgba(color),
                                   width=max(1, round(width * SCALE)), joint="curve")
        self.image.alpha_composite(layer, (region.x, region.y))

    def text(self, box, string, lang, size, color, bold=False, align="left", valign="center",
             condensed=False, face=None, min_size=6):
        """Draws `string` inside `box`, shrinking the font until the text fits the box's width."""
        if not string:
            return
        left, top, right, bottom = box
        while True:
            px = round(size * SCALE)
            font = face(px) if face else fonts.font(lang, px, bold, condensed)
            x0, y0, x1, y1 = font.getbbox(string)
            width = (x1 - x0) / SCALE
            if width <= (right - left) or size <= min_size:
                break
            size -= 0.5
        ascent, descent = font.getmetrics()
        # Centre on the ink of a capital-height line, which keeps mixed scripts on one baseline.
        cap_top, cap_bottom = font.getbbox("H")[1] / SCALE, font.getbbox("H")[3] / SCALE
        if align == "center":
            x = left + ((right - left) - width) / 2 - x0 / SCALE
        elif align == "right":
            x = right - width - x0 / SCALE
        else:
            x = left - x0 / SCALE
        ink = cap_bottom - cap_top
        if valign == "center":
            y = top + ((bottom - top) - ink) / 2 - cap_top
        elif valign == "bottom":
            y = bottom - cap_bottom
        else:
            y = top - cap_top
        region = _Region(self, (x, y, x + width + size, y + (ascent + descent) / SCALE), margin=2)
        layer = Image.new("RGBA", region.size, (0, 0, 0, 0))
        ImageDraw.Draw(layer).text(region.local(x, y), string, font=font, fill=_rgba(color))
        self.image.alpha_composite(layer, (region.x, region.y))

    def text_width(self, string, lang, size, bold=False):
        font = fonts.font(lang, round(size * SCALE), bold)
        x0, _, x1, _ = font.getbbox(string)
        return (x1 - x0) / SCALE

    # ---- composition --------------------------------------------------------------------------
    def paste(self, other, at=(0, 0)):
        self.image.alpha_composite(other.image, (round(at[0] * SCALE), round(at[1] * SCALE)))

    def copy(self):
        twin = Canvas.__new__(Canvas)
        twin.width, twin.height, twin.image = self.width, self.height, self.image.copy()
        return twin

    def result(self):
        """The finished picture at its real size, RGBA."""
        return self.image.reduce(SUPERSAMPLE)


def _bounds(box, polygon):
    if polygon is None:
        return box
    xs = [p[0] for p in polygon]
    ys = [p[1] for p in polygon]
    return (min(xs), min(ys), max(xs), max(ys))
