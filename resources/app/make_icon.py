"""Draws the program's icon: a red keycap with a white crest on black.

Usage: make_icon.py OUT.ico
"""
import sys

from PIL import Image, ImageDraw


def draw(size):
    scale = 4
    big = size * scale
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    m = big // 16
    d.rounded_rectangle([m, m, big - m, big - m], radius=big // 5, fill=(18, 18, 20, 255),
                        outline=(255, 60, 60, 255), width=max(scale, big // 20))
    inner = big // 4
    d.rounded_rectangle([inner, inner, big - inner, big - inner], radius=big // 10, fill=(200, 28, 36, 255))
    cx = big // 2
    d.polygon([(cx, inner + big // 16), (big - inner - big // 16, cx), (cx, big - inner - big // 16),
               (inner + big // 16, cx)], fill=(255, 255, 255, 255))
    return image.resize((size, size), Image.LANCZOS)


def main():
    sizes = [16, 24, 32, 48, 64, 256]
    images = [draw(s) for s in sizes]
    images[-1].save(sys.argv[1], format="ICO", sizes=[(s, s) for s in sizes], append_images=images[:-1])


if __name__ == "__main__":
    main()
