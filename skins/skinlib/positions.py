"""Positions the program gives some controls per language (parent-relative "pos" rectangles).

The layouts hold the positions of languages 0, 1 and 2; the pictures of the other skins draw
captions and faces where the program moves these controls.
"""

_BY_LANGUAGE = {
    "macronamecombo": {4: (140, 76, 350, 99), 5: (140, 76, 350, 99)},
    "macrorenamebtn": {4: (349, 74, 459, 97), 5: (349, 74, 459, 97)},
    "ignoredelayoption": {6: (29, 74, 49, 94)},
    "insertdelayoption": {6: (29, 105, 49, 125)},
    "defaultdelaytimeedit": {3: (276, 106, 407, 128), 6: (286, 106, 417, 128)},
    "en_tsr_option": {6: (361, 304, 379, 322)},
    "ambient_light_20s_option": {6: (144, 296, 162, 314)},
    "ambient_light_60s_option": {6: (234, 296, 252, 314)},
}

_SAVE_GERMAN = ((135, 501, 206, 533), (316, 501, 387, 533), (497, 501, 568, 533), (678, 501, 749, 533))
_DEFAULT_GERMAN = ((209, 501, 307, 533), (390, 501, 488, 533), (571, 501, 669, 533), (751, 501, 849, 533))
for _n in range(4):
    _BY_LANGUAGE[f"kprofile{_n + 1}savebtn"] = {3: _SAVE_GERMAN[_n], 6: _SAVE_GERMAN[_n]}
    _BY_LANGUAGE[f"kprofile{_n + 1}defaultbtn"] = {3: _DEFAULT_GERMAN[_n], 6: _DEFAULT_GERMAN[_n]}

# The container each of these controls floats in.
PARENTS = {
    "macronamecombo": "macrolibrarypanel", "macrorenamebtn": "macrolibrarypanel",
    "ignoredelayoption": "recordingpanel", "insertdelayoption": "recordingpanel",
    "defaultdelaytimeedit": "recordingpanel",
}


def window_rect(rects, page_origin, name, lang):
    """The window rectangle of control `name` as the program places it for language `lang`."""
    override = _BY_LANGUAGE.get(name, {}).get(lang)
    if override is None:
        return rects[name]
    parent = PARENTS.get(name)
    ox, oy = (rects[parent][0], rects[parent][1]) if parent else page_origin
    left, top, right, bottom = override
    return (ox + left, oy + top, ox + right, oy + bottom)


def default_button_width(lang):
    left, _, right, _ = _BY_LANGUAGE["kprofile1defaultbtn"].get(lang, (222, 500, 293, 532))
    return right - left
