"""Writing pictures in the formats their names promise, byte for byte the same on every run."""
import os
import struct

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


def decoded_name(name):
    """The name of a compressed picture's decoded copy: `Combo_bk.png` -> `Combo_bk.argb.bmp`."""
    return os.path.splitext(name)[0] + ".argb.bmp"


def save_decoded(image, folder, name):
    """The pixels of a PNG or JPEG picture as the window draws them, so that no decoder runs when the
    program starts: a top-down 32-bit BMP without compression, blue, green, red and straight (not
    premultiplied) alpha per pixel."""
    rgba = image.convert("RGBA")
    width, height = rgba.size
    red, green, blue, alpha = rgba.split()
    pixels = Image.merge("RGBA", (blue, green, red, alpha)).tobytes()
    header_size = 14 + 40
    info = struct.pack("<IiiHHIIiiII", 40, width, -height, 1, 32, 0, len(pixels), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    with open(os.path.join(folder, decoded_name(name)), "wb") as out:
        out.write(file_header + info + pixels)


def save_png(image, folder, name, decoded=True):
    rgba = image.convert("RGBA")
    rgba.save(os.path.join(folder, name), format="PNG", optimize=False)
    if decoded:
        save_decoded(rgba, folder, name)


def save_jpg(image, folder, name, background=palette.WINDOW, decoded=True):
    path = os.path.join(folder, name)
    _flatten(image, background).save(path, format="JPEG", quality=94, subsampling=0)
    if decoded:
        # The decoded copy holds what the JPEG decodes to, not the picture before compression.
        with Image.open(path) as written:
            save_decoded(written, folder, name)
