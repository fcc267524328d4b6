"""Control rectangles read from the window layouts, so the pictures line up with the controls.

Only what the layouts use is understood: floating controls placed by "pos" inside their parent,
vertical and horizontal layouts stacking children of fixed size (with padding), and containers
that give a non-floating child their whole area.
"""
import xml.etree.ElementTree as ET


def _ints(text):
    return [int(part) for part in text.split(",")]


def _child_rect_float(element, parent):
    left, top, right, bottom = _ints(element.get("pos", "0,0,0,0"))
    width = int(element.get("width", "0")) or (right - left)
    height = int(element.get("height", "0")) or (bottom - top)
    x, y = parent[0] + left, parent[1] + top
    return (x, y, x + width, y + height)


def _stack(children, parent, vertical):
    rects = []
    cursor = parent[1] if vertical else parent[0]
    for child in children:
        pad = _ints(child.get("padding", "0,0,0,0"))
        if vertical:
            height = int(child.get("height", "0")) or (parent[3] - cursor)
            width = int(child.get("width", "0")) or (parent[2] - parent[0] - pad[0] - pad[2])
            top = cursor + pad[1]
            rects.append((parent[0] + pad[0], top, parent[0] + pad[0] + width, top + height))
            cursor = top + height + pad[3]
        else:
            width = int(child.get("width", "0")) or (parent[2] - cursor)
            height = int(child.get("height", "0")) or (parent[3] - parent[1] - pad[1] - pad[3])
            left = cursor + pad[0]
            rects.append((left, parent[1] + pad[1], left + width, parent[1] + pad[1] + height))
            cursor = left + width + pad[2]
    return rects


def _walk(element, rect, found):
    name = element.get("name")
    if name:
        found[name] = rect
    inset = _ints(element.get("inset", "0,0,0,0"))
    inner = (rect[0] + inset[0], rect[1] + inset[1], rect[2] - inset[2], rect[3] - inset[3])
    floating = [c for c in element if c.get("float", "false") == "true"]
    flowing = [c for c in element if c.get("float", "false") != "true" and c.tag not in ("Font", "Default")]
    tag = element.tag.lower()
    if tag in ("verticallayout", "horizontallayout", "list"):
        placed = _stack(flowing, inner, vertical=(tag != "horizontallayout"))
    else:
        placed = [inner] * len(flowing)
    for child, child_rect in zip(flowing, placed):
        _walk(child, child_rect, found)
    for child in floating:
        _walk(child, _child_rect_float(child, inner), found)


def control_rects(path, origin=(0, 0)):
    """Name -> (left, top, right, bottom) for every named control of a layout, offset by origin."""
    root = ET.parse(path).getroot()
    if root.tag == "Window":
        width, height = _ints(root.get("size"))
        body = [c for c in root if c.tag not in ("Font", "Default")][0]
        start = (origin[0], origin[1], origin[0] + width, origin[1] + height)
        bw = int(body.get("width", "0")) or width
        bh = int(body.get("height", "0")) or height
        found = {}
        _walk(body, (start[0], start[1], start[0] + bw, start[1] + bh), found)
        return found
    width, height = int(root.get("width")), int(root.get("height"))
    found = {}
    _walk(root, (origin[0], origin[1], origin[0] + width, origin[1] + height), found)
    return found


class Layouts:
    """The rectangles of every layout in window coordinates of the window that shows it."""

    def __init__(self, folder):
        self.folder = folder
        self.main = control_rects(f"{folder}/162.xml")
        page = self.main["Tabs"]
        self.page_origin = (page[0], page[1])
        self.keys_page = control_rects(f"{folder}/154.xml", self.page_origin)
        self.macro_page = control_rects(f"{folder}/155.xml", self.page_origin)
        self.support_page = control_rects(f"{folder}/156.xml", self.page_origin)
        self.parts = control_rects(f"{folder}/157.xml")
        self.key_popup = control_rects(f"{folder}/158.xml")
        self.play_option = control_rects(f"{folder}/160.xml")
        self.menu = control_rects(f"{folder}/163.xml")
        self.message_box = control_rects(f"{folder}/164.xml")
        self.confirmation = control_rects(f"{folder}/153.xml")
        self.macro_popup = control_rects(f"{folder}/148.xml")

    def window(self):
        return {**self.main, **self.keys_page, **self.macro_page, **self.support_page}
