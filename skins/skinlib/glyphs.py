"""Small vector symbols drawn into a box: used on buttons and in the key information icons."""


def _centre(box):
    left, top, right, bottom = box
    return (left + right) / 2, (top + bottom) / 2, (right - left), (bottom - top)


def globe(canvas, box, color):
    cx, cy, w, h = _centre(box)
    r = min(w, h) / 2 - 0.5
    ring = (cx - r, cy - r, cx + r, cy + r)
    canvas.outline(ring, color, width=1.2, radius=r)
    canvas.outline((cx - r * 0.45, cy - r, cx + r * 0.45, cy + r), color, width=1, radius=r * 0.45)
    canvas.fill((cx - r, cy - 0.5, cx + r, cy + 0.5), color)
    canvas.fill((cx - r * 0.85, cy - r * 0.5 - 0.4, cx + r * 0.85, cy - r * 0.5 + 0.4), color)
    canvas.fill((cx - r * 0.85, cy + r * 0.5 - 0.4, cx + r * 0.85, cy + r * 0.5 + 0.4), color)


def people(canvas, box, color):
    cx, cy, w, h = _centre(box)
    r = min(w, h) / 2
    for dx, scale in ((-r * 0.42, 0.85), (r * 0.42, 0.85), (0, 1.0)):
        head = r * 0.26 * scale
        canvas.fill((cx + dx - head, cy - r * 0.62, cx + dx + head, cy - r * 0.62 + 2 * head), color, radius=head)
        canvas.fill((cx + dx - r * 0.42 * scale, cy - r * 0.02, cx + dx + r * 0.42 * scale, cy + r * 0.72),
                    color, radius=r * 0.3 * scale)


def play(canvas, box, color):
    cx, cy, w, h = _centre(box)
    s = min(w, h) / 2
    canvas.fill(None, color, polygon=[(cx - s * 0.6, cy - s * 0.8), (cx + s * 0.8, cy), (cx - s * 0.6, cy + s * 0.8)])


def stop(canvas, box, color):
    cx, cy, w, h = _centre(box)
    s = min(w, h) / 2 * 0.72
    canvas.fill((cx - s, cy - s, cx + s, cy + s), color, radius=1)


def record(canvas, box, color):
    cx, cy, w, h = _centre(box)
    s = min(w, h) / 2 * 0.8
    canvas.fill((cx - s, cy - s, cx + s, cy + s), color, radius=s)


def to_first(canvas, box, color):
    cx, cy, w, h = _centre(box)
    s = min(w, h) / 2
    canvas.fill((cx - s * 0.8, cy - s * 0.85, cx + s * 0.8, cy - s * 0.6), color)
    canvas.fill(None, color, polygon=[(cx - s * 0.8, cy + s * 0.1), (cx, cy - s * 0.55), (cx + s * 0.8, cy + s * 0.1)])
    canvas.fill(None, color, polygon=[(cx - s * 0.8, cy + s * 0.8), (cx, cy + s * 0.15), (cx + s * 0.8, cy + s * 0.8)])


def to_last(canvas, box, color):
    cx, cy, w, h = _centre(box)
    s = min(w, h) / 2
    canvas.fill((cx - s * 0.8, cy + s * 0.6, cx + s * 0.8, cy + s * 0.85), color)
    canvas.fill(None, color, polygon=[(cx - s * 0.8, cy - s * 0.1), (cx, cy + s * 0.55), (cx + s * 0.8, cy - s * 0.1)])
    canvas.fill(None, color, polygon=[(cx - s * 0.8, cy - s * 0.8), (cx, cy - s * 0.15), (cx + s * 0.8, cy - s * 0.8)])


def arrow_down(canvas, box, color):
    cx, cy, w, h = _centre(box)
    s = min(w, h) / 2
    canvas.fill(None, color, polygon=[(cx - s * 0.8, cy - s * 0.45), (cx + s * 0.8, cy - s * 0.45), (cx, cy + s * 0.65)])


def arrow_up(canvas, box, color):
    cx, cy, w, h = _centre(box)
    s = min(w, h) / 2
    canvas.fill(None, color, polygon=[(cx - s * 0.8, cy + s * 0.45), (cx + s * 0.8, cy + s * 0.45), (cx, cy - s * 0.65)])


def arrow_left(canvas, box, color):
    cx, cy, w, h = _centre(box)
    s = min(w, h) / 2
    canvas.fill(None, color, polygon=[(cx + s * 0.55, cy - s * 0.75), (cx + s * 0.55, cy + s * 0.75), (cx - s * 0.7, cy)])


def clock(canvas, box, color):
    cx, cy, w, h = _centre(box)
    r = min(w, h) / 2 - 0.5
    canvas.outline((cx - r, cy - r, cx + r, cy + r), color, width=1.2, radius=r)
    canvas.line([(cx, cy - r * 0.6), (cx, cy), (cx + r * 0.5, cy + r * 0.2)], color, width=1.1)


def grid(canvas, box, color):
    left, top, right, bottom = box
    w, h = (right - left) / 4, (bottom - top) / 3
    for row in range(3):
        for col in range(4):
            canvas.fill((left + col * w + 0.6, top + row * h + 0.6, left + (col + 1) * w - 0.6, top + (row + 1) * h - 0.6),
                        color, radius=0.8)


def export(canvas, box, color):
    cx, cy, w, h = _centre(box)
    s = min(w, h) / 2
    canvas.fill((cx - s * 0.8, cy + s * 0.45, cx + s * 0.8, cy + s * 0.75), color)
    canvas.fill((cx - s * 0.16, cy - s * 0.3, cx + s * 0.16, cy + s * 0.35), color)
    canvas.fill(None, color, polygon=[(cx - s * 0.55, cy - s * 0.2), (cx, cy - s * 0.85), (cx + s * 0.55, cy - s * 0.2)])


def import_(canvas, box, color):
    cx, cy, w, h = _centre(box)
    s = min(w, h) / 2
    canvas.fill((cx - s * 0.8, cy + s * 0.45, cx + s * 0.8, cy + s * 0.75), color)
    canvas.fill((cx - s * 0.16, cy - s * 0.85, cx + s * 0.16, cy - s * 0.2), color)
    canvas.fill(None, color, polygon=[(cx - s * 0.55, cy - s * 0.3), (cx, cy + s * 0.35), (cx + s * 0.55, cy - s * 0.3)])


def plus(canvas, box, color):
    cx, cy, w, h = _centre(box)
    s = min(w, h) / 2 * 0.75
    canvas.fill((cx - s, cy - 0.9, cx + s, cy + 0.9), color)
    canvas.fill((cx - 0.9, cy - s, cx + 0.9, cy + s), color)


def cross(canvas, box, color):
    left, top, right, bottom = box
    pad = (right - left) * 0.22
    canvas.line([(left + pad, top + pad), (right - pad, bottom - pad)], color, width=1.6)
    canvas.line([(right - pad, top + pad), (left + pad, bottom - pad)], color, width=1.6)


def pencil(canvas, box, color):
    cx, cy, w, h = _centre(box)
    s = min(w, h) / 2
    canvas.fill(None, color, polygon=[(cx + s * 0.45, cy - s * 0.85), (cx + s * 0.85, cy - s * 0.45),
                                      (cx - s * 0.35, cy + s * 0.75), (cx - s * 0.75, cy + s * 0.35)])
    canvas.fill(None, color, polygon=[(cx - s * 0.75, cy + s * 0.5), (cx - s * 0.5, cy + s * 0.75),
                                      (cx - s * 0.85, cy + s * 0.85)])
