"""Pictures of single controls: check boxes, buttons, combo and scroll-bar parts, the close mark,
the profile bar's buttons, the quit and record buttons, and the step list's context menu.

Each entry is (picture, format) with format "bmp", "bmp-white" (white outside the shape),
"bmp-black" (black outside), "png" or "png-masked" (a PNG that is also drawn with the white mask,
so it holds no pure white pixel)."""
from . import glyphs, positions, widgets
from . import palette as P
from .draw import Canvas
from .texts import text


def _picture(width, height, draw, fill=(0, 0, 0, 0)):
    c = Canvas(width, height, fill)
    draw(c)
    return c.result()


def check_boxes():
    states = {"CheckBox0.bmp": "disabled", "CheckBox1.bmp": "off", "CheckBox2.bmp": "hot", "CheckBox3.bmp": "on"}
    return {name: (_picture(18, 18, lambda c, s=state: widgets.checkbox(c, (0, 0, 18, 18), s), P.PANEL + (255,)),
                   "bmp") for name, state in states.items()}


def overlays():
    """Translucent hot and pushed looks laid over faces that the page pictures draw."""
    def hot(c):
        c.fill((0, 0, 24, 24), (255, 50, 56, 46), radius=5)
        c.outline((0, 0, 24, 24), (255, 70, 70, 230), width=1, radius=5)

    def pushed(c):
        c.fill((0, 0, 24, 24), (0, 0, 0, 90), radius=5)
        c.outline((0, 0, 24, 24), (200, 30, 36, 255), width=1, radius=5)
    return {"ButtonHot.png": (_picture(24, 24, hot), "png"), "ButtonPushed.png": (_picture(24, 24, pushed), "png")}


def combo_parts():
    def combo(c, hot):
        c.fill((0, 0, 60, 24), (4, 4, 6), radius=5)
        c.gradient((1, 1, 59, 23), (34, 34, 40) if not hot else (54, 18, 22), (20, 20, 24), radius=4)
        c.outline((1, 1, 59, 23), (80, 80, 90) if not hot else P.RED_BRIGHT, width=0.75, radius=4)
        c.fill((36, 5, 37, 19), (255, 255, 255, 26))
        glyphs.arrow_down(c, (41, 7, 53, 17), P.RED_BRIGHT if hot else (200, 200, 208))
    return {"Combo_bk.png": (_picture(60, 24, lambda c: combo(c, False)), "png"),
            "Combo_hot.png": (_picture(60, 24, lambda c: combo(c, True)), "png")}


def scroll_parts():
    def thumb(c, hot):
        c.fill((1, 0, 9, 40), (150, 28, 34) if hot else (70, 70, 80), radius=4)
    return {"ScrollThumb.png": (_picture(10, 40, lambda c: thumb(c, False)), "png"),
            "ScrollThumbHot.png": (_picture(10, 40, lambda c: thumb(c, True)), "png")}


def close_buttons():
    def close(c, hot):
        c.fill((0, 0, 17, 18), (22, 22, 26))
        if hot:
            c.fill((0, 0, 17, 18), P.RED, radius=3)
        glyphs.cross(c, (1, 1.5, 16, 16.5), P.WHITE if hot else (190, 190, 198))
    return {"CloseWindow.bmp": (_picture(17, 18, lambda c: close(c, False)), "bmp"),
            "CloseWindow2.bmp": (_picture(17, 18, lambda c: close(c, True)), "bmp")}


def dialog_buttons(lang):
    def button(c, label, state, w=131, h=34):
        widgets.button_face(c, (0, 0, w, h), label, lang, state, size=14)
    ok, cancel = text("ok", lang), text("cancel", lang)
    return {
        "Dialog_OKButton1.png": (_picture(131, 34, lambda c: _ok_normal(c, ok, lang)), "png"),
        "Dialog_OKButton3.png": (_picture(131, 34, lambda c: button(c, ok, "red")), "png"),
        "Dialog_CancelButton1.png": (_picture(131, 34, lambda c: button(c, cancel, "normal")), "png"),
        "Dialog_CancelButton3.png": (_picture(131, 34, lambda c: button(c, cancel, "hot")), "png"),
    }


def _ok_normal(c, label, lang):
    widgets.button_face(c, (0, 0, 131, 34), label, lang, "hot", size=14)


def profile_buttons(lang):
    result = {}
    for n in range(1, 5):
        label = text("profile_n", lang).format(n=n)
        for state, suffix in (("normal", 1), ("hot", 2), ("selected", 3)):
            result[f"ProfileButton{n}-{suffix}.png"] = (
                _picture(147, 52, lambda c, s=state, t=label, k=n: _profile_button(c, t, k, s, lang)), "png-masked")
    save, default = text("save", lang), text("default", lang)
    default_width = positions.default_button_width(lang)
    result["ProfileSavebutton1.png"] = (_picture(71, 32, lambda c: _small_button(c, 71, save, lang, False)), "png-masked")
    result["ProfileSavebutton2.png"] = (_picture(71, 32, lambda c: _small_button(c, 71, save, lang, True)), "png-masked")
    result["ProfileDefaultbutton1.png"] = (
        _picture(default_width, 32, lambda c: _small_button(c, default_width, default, lang, False)), "png-masked")
    result["ProfileDefaultbutton2.png"] = (
        _picture(default_width, 32, lambda c: _small_button(c, default_width, default, lang, True)), "png-masked")
    return result


def _profile_button(c, label, number, state, lang):
    box = (1, 1, 146, 51)
    if state == "selected":
        c.glow(box, P.RED, spread=3, strength=0.6, radius=7)
        c.gradient(box, (226, 42, 48), (132, 14, 22), radius=7)
        c.outline(box, (255, 140, 140), width=0.75, radius=7)
        ink, digit = P.WHITE, (255, 210, 210)
    elif state == "hot":
        c.gradient(box, (64, 20, 25), (34, 12, 15), radius=7)
        c.outline(box, P.RED_BRIGHT, width=1, radius=7)
        ink, digit = P.WHITE, P.RED_BRIGHT
    else:
        c.gradient(box, (40, 40, 46), (24, 24, 28), radius=7)
        c.outline(box, (78, 78, 88), width=0.75, radius=7)
        ink, digit = P.TEXT_SOFT, P.LABEL_RED
    c.fill((8, 2.5, 139, 3.2), (255, 255, 255, 40))
    c.text((10, 4, 46, 48), str(number), 0, 30, digit, bold=True, align="center")
    c.fill((50, 12, 51, 40), (255, 255, 255, 40))
    c.text((56, 6, 140, 46), label, lang, 13, ink, bold=True, condensed=True)


def _small_button(c, width, label, lang, hot):
    widgets.button_face(c, (0, 0, width, 32), label, lang, "red" if hot else "normal", size=11)


def quit_button(lang):
    return {"QuitButton3.png": (
        _picture(154, 41, lambda c: widgets.button_face(c, (0, 0, 154, 41), text("exit", lang), lang, "red", size=13)),
        "png-masked")}


def record_buttons(lang):
    label = text("record", lang)

    def rec(c, state):
        widgets.button_face(c, (0, 0, 85, 23), label, lang, {"idle": "normal", "lit": "red", "dim": "hot"}[state],
                            size=11, icon=lambda cv, box, ink: glyphs.record(
                                cv, box, P.WHITE if state == "lit" else P.RED_BRIGHT))
    return {"RecordButtonNon.bmp": (_picture(85, 23, lambda c: rec(c, "idle")), "bmp-white"),
            "RecordButtonNormal.png": (_picture(85, 23, lambda c: rec(c, "lit")), "png-masked"),
            "RecordButtonClick.bmp": (_picture(85, 23, lambda c: rec(c, "dim")), "bmp-white")}


def menu_pictures():
    def background(c):
        # Opaque to the corners: the menu window is cut by a 3 x 3 rounded region.
        c.gradient((0, 0, 200, 82), (30, 30, 35), (20, 20, 24), radius=3)
        c.outline((0, 0, 200, 82), (110, 26, 32), width=1, radius=3)
        c.fill((1, 6, 38, 76), (255, 255, 255, 8))
        c.fill((38, 8, 39, 74), (255, 255, 255, 20))
        for i in range(3):
            y = 8 + 22 * i + 11
            c.fill((17, y - 2, 21, y + 2), P.RED, radius=2)

    def hot(c):
        c.gradient((0, 0, 184, 22), (150, 24, 30, 230), (100, 14, 20, 230), radius=3)
    return {"menu_bk.png": (_picture(200, 82, background), "png"), "menu_hot_bk.png": (_picture(184, 22, hot), "png")}


def all_controls(lang):
    result = {}
    for part in (check_boxes(), overlays(), combo_parts(), scroll_parts(), close_buttons(), dialog_buttons(lang),
                 profile_buttons(lang), quit_button(lang), record_buttons(lang), menu_pictures()):
        result.update(part)
    return result
