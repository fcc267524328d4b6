#!/usr/bin/python3
"""Draws the seven skin folders (TalvernSkin, TalvernSkin1 ... TalvernSkin6) of the Talvern program.

Every picture is drawn from code, deterministically: the same sources give the same bytes. The
control rectangles come from the window layouts, so the pictures line up with the controls.

The pictures the window kit draws come again at 1.5 and 2 times their size, drawn at that size, in
the subfolders 150 and 200 of each skin folder, for monitors at 150 % and 200 %; their bitmaps are
kept as PNG files of the same name (lossless, a fraction of the size). The masks (window
shapes, which the program scales itself) and the profile display's pictures (drawn outside the
kit) come at their own size only.

    generate_skins.py --layouts resources/layouts --output build/windows/dist [--stamp FILE]
"""
import argparse
import multiprocessing
import os
import sys

sys.dont_write_bytecode = True  # the source tree stays free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

from skinlib import controls, dialogs, draw, icons, osd, output, parts, window  # noqa: E402
from skinlib import palette as P  # noqa: E402
from skinlib.geometry import Layouts  # noqa: E402
from skinlib.texts import SKIN_FOLDERS  # noqa: E402


# Output scales and the subfolders their pictures go to.
SCALES = ((1, ""), (1.5, "150"), (2, "200"))


def _kit_pictures(pictures):
    """The pictures the kit draws: every one but the masks and the profile display's."""
    unscaled = set(osd.pictures()) | {"Background_mask.bmp", "OX_Part_Mask.bmp"}
    return {name: entry for name, entry in pictures.items() if name not in unscaled}


def skin_pictures(lang, layouts):
    """Name -> (picture, format, background) of every picture of the skin of language `lang`
    at the current output scale (only those the kit draws when it is not 1)."""
    pictures = {}
    for name, picture in window.WindowPictures(lang, layouts).pictures().items():
        pictures[name] = (picture, "bmp", P.WINDOW)
    pictures["Background_mask.bmp"] = (osd.window_mask(window.window_shape(), (window.WIDTH, window.HEIGHT)),
                                       "bmp", P.WHITE)
    for group in (controls.all_controls(lang), dialogs.all_dialogs(lang)):
        for name, (picture, kind) in group.items():
            pictures[name] = (picture, kind, P.PANEL)
    for group in (icons.key_info_icons(), icons.step_icons(), parts.pictures(lang), osd.pictures()):
        pictures.update(group)
    return pictures if draw.OUTPUT_SCALE == 1 else _kit_pictures(pictures)


def _without_pure_white(picture):
    rgb = picture.convert("RGBA")
    red, green, blue, alpha = rgb.split()
    red, green, blue = (band.point(lambda v: min(v, 254)) for band in (red, green, blue))
    return Image.merge("RGBA", (red, green, blue, alpha))


def write_picture(folder, name, picture, kind, background, compressed=False):
    """Writes the picture; returns the file names it got. At the skin's own size a PNG or JPEG also
    gets its decoded copy, which the window draws from at start; the copies at other scales are
    read only on monitors of another density, and keep the folder small."""
    if compressed and kind.startswith("bmp"):
        # The kit reads a scaled bitmap from a PNG of the same name; the same pixels in a fraction
        # of the bytes of a BMP at 2x.
        name = name[:-4] + ".png"
    if kind == "bmp":
        output.save_bmp(picture, folder, name, background)
    elif kind == "bmp-white":
        output.save_masked_bmp(picture, folder, name, key=P.WHITE, edge=background)
    elif kind == "bmp-black":
        output.save_masked_bmp(picture, folder, name, key=P.BLACK, edge=background)
    elif kind == "png":
        output.save_png(picture, folder, name, decoded=not compressed)
    elif kind == "png-masked":
        output.save_png(_without_pure_white(picture), folder, name, decoded=not compressed)
    elif kind == "jpg":
        output.save_jpg(picture, folder, name, decoded=not compressed)
    else:
        raise ValueError(f"unknown picture format {kind} for {name}")
    if not compressed and kind in ("png", "png-masked", "jpg"):
        return [name, output.decoded_name(name)]
    return [name]


def build_skin(job):
    lang, scale, subfolder, layouts_folder, output_folder = job
    draw.set_output_scale(scale)
    skin = SKIN_FOLDERS[lang] + ("/" + subfolder if subfolder else "")
    folder = os.path.join(output_folder, SKIN_FOLDERS[lang], subfolder)
    os.makedirs(folder, exist_ok=True)
    layouts = Layouts(layouts_folder)
    written = []
    for name, (picture, kind, background) in sorted(skin_pictures(lang, layouts).items()):
        written.extend(write_picture(folder, name, picture, kind, background, compressed=scale != 1))
    return skin, written


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--layouts", required=True, help="folder of the window layouts (148.xml ...)")
    parser.add_argument("--output", required=True, help="program folder that receives the skin folders")
    parser.add_argument("--stamp", help="file written when every skin is complete")
    parser.add_argument("--jobs", type=int, default=min(7, os.cpu_count() or 1))
    parser.add_argument("--languages", type=int, nargs="*", default=list(range(len(SKIN_FOLDERS))),
                        help="language indexes whose skins are drawn (all by default)")
    parser.add_argument("--scales", type=float, nargs="*", default=[scale for scale, _ in SCALES],
                        help="output scales drawn (1, 1.5 and 2 by default)")
    args = parser.parse_args()
    # The largest pictures first, so the pool ends with small jobs.
    jobs = [(lang, scale, subfolder, args.layouts, args.output)
            for scale, subfolder in reversed(SCALES) if scale in args.scales for lang in args.languages]
    if args.jobs > 1:
        with multiprocessing.Pool(args.jobs) as pool:
            results = pool.map(build_skin, jobs)
    else:
        results = [build_skin(job) for job in jobs]
    for folder, names in results:
        print(f"{folder}: {len(names)} pictures")
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as stamp:
            for folder, names in results:
                stamp.writelines(f"{folder}/{name}\n" for name in names)


if __name__ == "__main__":
    main()
