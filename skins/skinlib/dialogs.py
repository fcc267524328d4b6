"""Popup backgrounds and picture texts: the confirmation and macro popups, the play-option popup,
the small message box with its notice, and the key popup's frame."""
from . import widgets
from . import palette as P
from .draw import Canvas
from .texts import text

BODY = (20, 20, 24)


def _frame(width, height, title, lang, band=38, close_at=None):
    """Dark body (flat, so picture texts cut from sibling pictures fit in seamlessly), a caption
    band with the brand and a red rule, a thin red frame."""
    c = Canvas(width, height, BODY)
    c.gradient((0, 0, width, band), (32, 32, 38), (20, 20, 24))
    c.fill((0, band - 2, width, band), P.RED_DEEP)
    c.gradient((0, band - 2, width * 0.5, band), P.RED, P.RED_DEEP, horizontal=True)
    for i, shade in enumerate((P.RED_BRIGHT, P.RED, P.RED_DEEP)):
        x = 14 + i * 6
        c.fill(None, shade, polygon=[(x + 6, 10), (x + 10, 10), (x + 4, band - 10), (x, band - 10)])
    c.text((40, 4, width - 60, band - 6), title, lang, 12.5, P.TEXT, bold=True, condensed=True)
    c.fill((0, height - 3, width, height), P.RED_DEEP)
    c.outline((0, 0, width, height), (110, 26, 32), width=1)
    if close_at:
        widgets.close_mark(c, close_at, (200, 200, 208))
    return c


def confirmation_pictures(lang):
    close = (633, 11, 649, 27)
    result = {}
    for name, key, label_right in (("ApplySetting_Dialog.bmp", "q_apply", 580),
                                   ("MasterReset_Dialog.bmp", "q_reset", 620),
                                   ("ExitProgram_Dialog.bmp", "q_exit", 640)):
        c = _frame(660, 294, "TALVERN", lang, close_at=close)
        half = label_right - 330
        c.text((330 - half + 10, 81, 330 + half - 10, 130), text(key, lang), lang, 17, P.TEXT, bold=True,
               align="center")
        c.fill((300, 127, 360, 129), P.RED)
        result[name] = (c.result(), "bmp")
    c = _frame(660, 294, "TALVERN", lang, close_at=close)
    c.text((20, 46, 640, 78), text("q_detect", lang), lang, 18, P.LABEL_RED, bold=True, align="center")
    c.text((20, 80, 640, 108), text("q_detect2", lang), lang, 15, P.TEXT, align="center")
    result["APDetection_Dialog.bmp"] = (c.result(), "bmp")
    return result


def macro_popup_pictures(lang):
    close = (633, 11, 649, 27)
    result = {}
    for name, key, plate, caption in (("CreateNewMacro_Dialog.bmp", "new_macro", "field", "macro_name"),
                                      ("RenameMacro_Dialog.bmp", "rename_macro", "field", "macro_name"),
                                      ("DeleteMacro_Dialog.bmp", "delete_macro", "plate", None),
                                      ("TypeText_Dialog.bmp", "type_text", "field", "text_to_type")):
        c = _frame(660, 294, "TALVERN", lang, close_at=close)
        c.text((206, 55, 474, 88), text(key, lang), lang, 19, P.LABEL_RED, bold=True, align="center",
               condensed=True)
        if plate == "field":
            c.text((96, 132, 567, 148), text(caption, lang), lang, 11, P.TEXT_DIM)
            c.outline((95, 149, 568, 173), (138, 31, 37), width=1)
        else:
            c.gradient((88, 132, 591, 174), (10, 10, 12), (6, 6, 8), radius=5)
            c.outline((88, 132, 591, 174), (90, 20, 26), width=1, radius=5)
        result[name] = (c.result(), "bmp")
    return result


def play_option_picture(lang):
    c = _frame(658, 294, text("macro_key_setting", lang), lang, band=34)
    c.text((93, 40, 565, 64), text("select_macro", lang), lang, 12.5, P.LABEL_RED, bold=True)
    c.text((93, 123, 565, 147), text("play_option", lang), lang, 12.5, P.LABEL_RED, bold=True)
    c.fill((93, 104, 565, 105), (255, 255, 255, 18))
    return {"MacroPlaybackOption.png": (c.result(), "png")}


def message_box_pictures(lang):
    c = _frame(305, 206, text("notice", lang), lang, band=30)
    c.fill((38, 47, 280, 99), (14, 14, 17), radius=5)
    notice = Canvas(292, 150)
    words = text("repeat_notice", lang)
    split = _split_in_two(words)
    if len(split) == 1:
        notice.text((30, 50, 262, 100), words, lang, 13, P.TEXT, bold=True, align="center")
    else:
        notice.text((30, 52, 262, 75), split[0], lang, 12.5, P.TEXT, bold=True, align="center")
        notice.text((30, 75, 262, 98), split[1], lang, 12.5, P.TEXT, bold=True, align="center")
    return {"MessageBox_Dialog .png": (c.result(), "png"), "MacroRepeat1_99_box.png": (notice.result(), "png")}


def key_popup_frame(lang):
    c = _frame(627, 296, "TALVERN", lang, band=34)
    c.outline((59, 127, 568, 161), (138, 31, 37), width=1)
    return {"KM_MsgFrame.JPG": (c.result(), "jpg")}


def auto_profiles_pictures(lang):
    """The automatic profiles window: the frame without words (the window writes its own texts in
    every language) and a blank face for its buttons, stretched by its corners."""
    c = _frame(520, 410, "", lang, close_at=None)
    c.fill((20, 101, 500, 253), (90, 26, 32))
    c.fill((20, 296, 500, 297), (255, 255, 255, 18))
    result = {"AutoProfiles_Dialog.bmp": (c.result(), "bmp")}
    for name, state in (("AutoProfiles_Button1.png", "normal"), ("AutoProfiles_Button2.png", "hot")):
        face = Canvas(40, 28, (0, 0, 0, 0))
        widgets.button_face(face, (0, 0, 40, 28), "", lang, state)
        result[name] = (face.result(), "png")
    return result


def _split_in_two(words):
    if " " not in words.strip():
        return [words]
    parts = words.split(" ")
    best, best_diff = None, None
    for i in range(1, len(parts)):
        first, second = " ".join(parts[:i]), " ".join(parts[i:])
        diff = abs(len(first) - len(second))
        if best_diff is None or diff < best_diff:
            best, best_diff = [first, second], diff
    return best


def all_dialogs(lang):
    result = {}
    for part in (confirmation_pictures(lang), macro_popup_pictures(lang), play_option_picture(lang),
                 message_box_pictures(lang), key_popup_frame(lang), auto_profiles_pictures(lang)):
        result.update(part)
    return result
