"""Writing pictures in the formats their names promise, byte for byte the same on every run."""
import os

from PIL import Image

from . import palette


def _bitmap_format(name):
    """BMP, or PNG for a bitmap kept compressed under a .png name (the copies at other scales)."""
    return "PNG" if name.lower().endswith(".png") else "BMP"


def _flatten(image, background):
    base = Image.new("RGBA", image.size, tuple(background) + (255,))
    base.alpha_composite(image.convert("RGBA"))
    return base.convert("RGB")


def save_bmp(image, folder, name, background=palette.WINDOW):
    """24-bit BMP; transparent parts take the background colour."""
    _flatten(image, background).save(os.path.join(folder, name), format=_bitmap_format(name))


def save_masked_bmp(image, folder, name, key=palette.WHITE, edge=palette.PANEL, threshold=96):
    """24-bit BMP for a mask colour: pixels mostly outside the shape become exactly `key`; edge
    pixels are blended with `edge` (the colour the picture usually sits on), never with the key,
    so no light fringe shows around the shape."""
    rgba = image.convert("RGBA")
    flat = _flatten(rgba, edge)
    # Keep the key colour for the outside only: inside pixels are moved one step away from it.
    flat = flat.point(lambda v: min(v, 254) if key == palette.WHITE else max(v, 1))
    alpha = rgba.getchannel("A").point(lambda v: 255 if v >= threshold else 0)
    keyed = Image.new("RGB", rgba.size, tuple(key))
    keyed.paste(flat, (0, 0), alpha)
    keyed.save(os.path.join(folder, name), format=_bitmap_format(name))


def save_png(image, folder, name):
    image.convert("RGBA").save(os.path.join(folder, name), format="PNG", optimize=False)


def save_jpg(image, folder, name, background=palette.WINDOW):
    _flatten(image, background).save(os.path.join(folder, name), format="JPEG", quality=94, subsampling=0)
