"""Fonts per language: Noto Sans CJK for the Chinese, Japanese and Korean skins (the face of each
script, so shared characters take their local forms), DejaVu for Latin and Cyrillic."""
from functools import lru_cache

from PIL import ImageFont

_CJK_REGULAR = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
_CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
_LATIN_REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
_LATIN_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
_LATIN_CONDENSED_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"

# Face index inside the Noto CJK collections, by language index.
_CJK_FACE = {1: 3, 2: 2, 4: 0, 5: 1}


_PACKAGE_OF = {_CJK_REGULAR: "fonts-noto-cjk", _CJK_BOLD: "fonts-noto-cjk", _LATIN_REGULAR: "fonts-dejavu-core",
               _LATIN_BOLD: "fonts-dejavu-core", _LATIN_CONDENSED_BOLD: "fonts-dejavu-extra"}


def _load(path, size, index=0):
    try:
        return ImageFont.truetype(path, size, index=index)
    except OSError as missing:
        raise SystemExit(f"skins: font {path} is missing (Debian package {_PACKAGE_OF[path]})") from missing


@lru_cache(maxsize=None)
def font(lang, size, bold=False, condensed=False):
    """A font of `size` pixels for the texts of language `lang` (0..6)."""
    if lang in _CJK_FACE:
        return _load(_CJK_BOLD if bold else _CJK_REGULAR, size, index=_CJK_FACE[lang])
    if bold and condensed:
        return _load(_LATIN_CONDENSED_BOLD, size)
    return _load(_LATIN_BOLD if bold else _LATIN_REGULAR, size)


@lru_cache(maxsize=None)
def symbol_font(size, bold=False):
    """Arrows and other symbols that every skin draws the same way."""
    return _load(_LATIN_BOLD if bold else _LATIN_REGULAR, size)


@lru_cache(maxsize=None)
def japanese_font(size, bold=False):
    return _load(_CJK_BOLD if bold else _CJK_REGULAR, size, index=0)
