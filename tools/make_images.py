#!/usr/bin/env python3
"""Draws the game's UI sprites into assets/Images/ and the browser page's app icons into
engine/platform/web/icons/, as RGBA PNGs.

Every shape is a signed distance field (negative inside, in pixels), so edges are
anti-aliased by coverage and shadows and outlines come from the same function.
Images are stretched over their UI rectangles, so each one is drawn at the aspect
ratio of the elements that use it.

    python3 tools/make_images.py [sprites folder [icons folder]]
"""

import math
import os
import struct
import sys
import zlib


# --- PNG --------------------------------------------------------------------------


def write_png(path, width, height, pixels):
    """pixels: a flat list of straight-alpha floats r, g, b, a in 0..1."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        start = y * width * 4
        for v in pixels[start:start + width * 4]:
            rows.append(max(0, min(255, int(round(v * 255)))))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        out.write(chunk(b"IEND", b""))


# --- Shapes (signed distances in pixels) -----------------------------------------------


def rounded_rect(cx, cy, half_w, half_h, radius):
    def sdf(x, y):
        qx = abs(x - cx) - half_w + radius
        qy = abs(y - cy) - half_h + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    sdf.bounds = (cx - half_w, cy - half_h, cx + half_w, cy + half_h)
    return sdf


def circle(cx, cy, radius):
    def sdf(x, y):
        return math.hypot(x - cx, y - cy) - radius
    sdf.bounds = (cx - radius, cy - radius, cx + radius, cy + radius)
    return sdf


def capsule(ax, ay, bx, by, radius):
    """A line from a to b with round ends."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9

    def sdf(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - radius
    sdf.bounds = (min(ax, bx) - radius, min(ay, by) - radius, max(ax, bx) + radius, max(ay, by) + radius)
    return sdf


def polygon(points):
    def sdf(x, y):
        best = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / (by - ay):
                inside = not inside
        return -best if inside else best
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    sdf.bounds = (min(xs), min(ys), max(xs), max(ys))
    return sdf


def union(*shapes):
    def sdf(x, y):
        return min(s(x, y) for s in shapes)
    sdf.bounds = (min(s.bounds[0] for s in shapes), min(s.bounds[1] for s in shapes),
                  max(s.bounds[2] for s in shapes), max(s.bounds[3] for s in shapes))
    return sdf


def subtract(shape, hole):
    def sdf(x, y):
        return max(shape(x, y), -hole(x, y))
    sdf.bounds = shape.bounds
    return sdf


def ring(cx, cy, radius, thickness):
    def sdf(x, y):
        return abs(math.hypot(x - cx, y - cy) - radius) - thickness / 2
    r = radius + thickness
    sdf.bounds = (cx - r, cy - r, cx + r, cy + r)
    return sdf


def arc(cx, cy, radius, thickness, start_deg, end_deg):
    """A ring cut to the angles between start and end (degrees, 0 = right, counter-clockwise, y down)."""
    a0, a1 = math.radians(start_deg), math.radians(end_deg)
    ends = [(cx + radius * math.cos(a), cy - radius * math.sin(a)) for a in (a0, a1)]

    def sdf(x, y):
        angle = math.atan2(cy - y, x - cx)
        if a0 <= angle <= a1:
            return abs(math.hypot(x - cx, y - cy) - radius) - thickness / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - thickness / 2
    r = radius + thickness
    sdf.bounds = (cx - r, cy - r, cx + r, cy + r)
    return sdf


def offset(shape, amount):
    """Grows (positive) or shrinks the shape."""
    def sdf(x, y):
        return shape(x, y) - amount
    b = shape.bounds
    sdf.bounds = (b[0] - amount, b[1] - amount, b[2] + amount, b[3] + amount)
    return sdf


def moved(shape, dx, dy):
    def sdf(x, y):
        return shape(x - dx, y - dy)
    b = shape.bounds
    sdf.bounds = (b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy)
    return sdf


# --- Paints -----------------------------------------------------------------------------


def hex_color(text, alpha=1.0):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4)) + (alpha,)


def solid(color):
    return lambda x, y: color


def vertical(top, bottom, y0, y1):
    def paint(x, y):
        t = max(0.0, min(1.0, (y - y0) / ((y1 - y0) or 1)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return paint


def radial(inner, outer, cx, cy, radius):
    def paint(x, y):
        t = max(0.0, min(1.0, math.hypot(x - cx, y - cy) / radius))
        return tuple(a + (b - a) * t for a, b in zip(inner, outer))
    return paint


# --- Canvas -----------------------------------------------------------------------------


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [0.0] * (width * height * 4)

    def fill(self, shape, paint, softness=1.0):
        """Paints `shape` over what is there; softness > 1 blurs the edge (shadows, glows)."""
        x0, y0, x1, y1 = shape.bounds
        pad = softness + 1
        xa, xb = max(0, int(x0 - pad)), min(self.width, int(math.ceil(x1 + pad)))
        ya, yb = max(0, int(y0 - pad)), min(self.height, int(math.ceil(y1 + pad)))
        p = self.pixels
        for y in range(ya, yb):
            py = y + 0.5
            for x in range(xa, xb):
                px = x + 0.5
                d = shape(px, py)
                coverage = 0.5 - d / softness
                if coverage <= 0:
                    continue
                coverage = min(coverage, 1.0)
                r, g, b, a = paint(px, py)
                a *= coverage
                if a <= 0:
                    continue
                i = (y * self.width + x) * 4
                da = p[i + 3]
                out_a = a + da * (1 - a)
                for c, v in enumerate((r, g, b)):
                    p[i + c] = (v * a + p[i + c] * da * (1 - a)) / out_a
                p[i + 3] = out_a

    def save(self, path):
        write_png(path, self.width, self.height, self.pixels)


# --- The game's pieces ------------------------------------------------------------------------


def glossy_button(width, height, top, bottom, lip, outline):
    """A rounded, raised button: a darker lip below, a gradient face, a soft gloss on top."""
    c = Canvas(width, height)
    margin = height * 0.05
    radius = (height - 2 * margin) * 0.32
    lip_depth = height * 0.07
    half_w = width / 2 - margin
    half_h = (height - 2 * margin - lip_depth) / 2
    face_cy = margin + half_h
    c.fill(moved(rounded_rect(width / 2, face_cy, half_w, half_h, radius), 0, lip_depth + margin * 0.4),
           solid((0, 0, 0, 0.25)), softness=margin * 1.2)
    c.fill(moved(rounded_rect(width / 2, face_cy, half_w, half_h, radius), 0, lip_depth), solid(lip))
    c.fill(rounded_rect(width / 2, face_cy, half_w, half_h, radius), solid(outline))
    inner = offset(rounded_rect(width / 2, face_cy, half_w, half_h, radius), -height * 0.025)
    c.fill(inner, vertical(top, bottom, face_cy - half_h, face_cy + half_h))
    gloss_h = half_h * 0.42
    gloss = rounded_rect(width / 2, face_cy - half_h * 0.5, half_w - radius * 0.55, gloss_h, gloss_h * 0.9)
    c.fill(gloss, vertical((1, 1, 1, 0.45), (1, 1, 1, 0.08), face_cy - half_h * 0.5 - gloss_h,
                           face_cy - half_h * 0.5 + gloss_h))
    return c


def up_arrow(size, fill_top, fill_bottom, outline):
    c = Canvas(size, size)
    s = size
    head = [(s * 0.5, s * 0.08), (s * 0.9, s * 0.5), (s * 0.66, s * 0.5), (s * 0.66, s * 0.9),
            (s * 0.34, s * 0.9), (s * 0.34, s * 0.5), (s * 0.1, s * 0.5)]
    arrow = polygon(head)
    c.fill(moved(offset(arrow, s * 0.05), 0, s * 0.03), solid((0, 0, 0, 0.3)), softness=s * 0.03)
    c.fill(offset(arrow, s * 0.05), solid(outline))
    c.fill(arrow, vertical(fill_top, fill_bottom, s * 0.08, s * 0.9))
    shine = polygon([(s * 0.5, s * 0.16), (s * 0.78, s * 0.46), (s * 0.5, s * 0.46)])
    c.fill(shine, solid((1, 1, 1, 0.25)))
    return c


def phone(c, s, color, shake):
    body = subtract(rounded_rect(s * 0.5, s * 0.5, s * 0.17, s * 0.3, s * 0.06),
                    rounded_rect(s * 0.5, s * 0.47, s * 0.11, s * 0.21, s * 0.02))
    c.fill(body, solid(color))
    c.fill(circle(s * 0.5, s * 0.74, s * 0.025), solid(color))
    if not shake:
        return
    for k, radius in enumerate((0.27, 0.36)):
        right = arc(s * 0.5, s * 0.5, s * radius, s * 0.045, -35, 35)
        faded = solid(color[:3] + (color[3] * (1 - 0.3 * k),))
        for shape in (right, mirrored_x(right, s * 0.5)):
            c.fill(shape, faded)


def mirrored_x(shape, cx):
    def sdf(x, y):
        return shape(2 * cx - x, y)
    b = shape.bounds
    sdf.bounds = (2 * cx - b[2], b[1], 2 * cx - b[0], b[3])
    return sdf


def vibration_icon(size, on):
    c = Canvas(size, size)
    s = size
    shadow = (0, 0, 0, 0.25)
    color = (1, 1, 1, 1) if on else hex_color("#EEF0F4")
    # A drop shadow under the white glyph keeps it readable on any background.
    c.fill(moved(rounded_rect(s * 0.5, s * 0.5, s * 0.17, s * 0.3, s * 0.06), 0, s * 0.025), solid(shadow),
           softness=s * 0.03)
    phone(c, s, color, shake=on)
    if not on:
        slash = capsule(s * 0.2, s * 0.2, s * 0.8, s * 0.8, s * 0.045)
        c.fill(offset(slash, s * 0.025), solid(hex_color("#6A707C")))
        c.fill(slash, solid(hex_color("#FF5A5A")))
    return c


def sound_icon(size, on):
    c = Canvas(size, size)
    s = size
    color = (1, 1, 1, 1) if on else hex_color("#EEF0F4")
    speaker = union(rounded_rect(s * 0.27, s * 0.5, s * 0.08, s * 0.1, s * 0.02),
                    polygon([(s * 0.3, s * 0.4), (s * 0.5, s * 0.24), (s * 0.5, s * 0.76), (s * 0.3, s * 0.6)]))
    c.fill(moved(offset(speaker, s * 0.02), 0, s * 0.025), solid((0, 0, 0, 0.25)), softness=s * 0.03)
    c.fill(offset(speaker, s * 0.02), solid(color))
    if on:
        for k, radius in enumerate((0.14, 0.25)):
            c.fill(arc(s * 0.5, s * 0.5, s * radius, s * 0.045, -45, 45), solid(color[:3] + (1 - 0.3 * k,)))
    else:
        slash = capsule(s * 0.2, s * 0.2, s * 0.8, s * 0.8, s * 0.045)
        c.fill(offset(slash, s * 0.025), solid(hex_color("#6A707C")))
        c.fill(slash, solid(hex_color("#FF5A5A")))
    return c


def coin(size):
    c = Canvas(size, size)
    s = size
    c.fill(moved(circle(s * 0.5, s * 0.5, s * 0.44), 0, s * 0.03), solid((0, 0, 0, 0.25)), softness=s * 0.03)
    c.fill(circle(s * 0.5, s * 0.5, s * 0.44), solid(hex_color("#C77A00")))
    c.fill(circle(s * 0.5, s * 0.47, s * 0.41), vertical(hex_color("#FFE98A"), hex_color("#FFB300"), s * 0.06, s * 0.88))
    c.fill(ring(s * 0.5, s * 0.47, s * 0.31, s * 0.04), solid(hex_color("#E59A00")))
    star = []
    for k in range(10):
        r = s * (0.19 if k % 2 == 0 else 0.08)
        angle = math.radians(-90 + k * 36)
        star.append((s * 0.5 + r * math.cos(angle), s * 0.475 + r * math.sin(angle)))
    c.fill(polygon(star), solid(hex_color("#E08E00")))
    c.fill(moved(polygon(star), -s * 0.01, -s * 0.012), solid(hex_color("#FFF3C4")))
    return c


def person(c, cx, top, scale, color):
    c.fill(circle(cx, top + scale * 0.16, scale * 0.14), solid(color))
    c.fill(rounded_rect(cx, top + scale * 0.52, scale * 0.2, scale * 0.2, scale * 0.15), solid(color))


def crowd_icon(size):
    c = Canvas(size, size)
    s = size
    c.fill(circle(s * 0.5, s * 0.5, s * 0.46), vertical(hex_color("#7FD3FF"), hex_color("#2E8BFF"), 0, s))
    for cx, top, scale, color in ((0.3, 0.3, 0.42, "#BFE4FF"), (0.7, 0.3, 0.42, "#BFE4FF"), (0.5, 0.2, 0.55, "#FFFFFF")):
        person(c, s * cx, s * top, s * scale, hex_color(color))
    return c


def heart_icon(size):
    c = Canvas(size, size)
    s = size
    r = s * 0.2
    heart = union(circle(s * 0.34, s * 0.4, r), circle(s * 0.66, s * 0.4, r),
                  polygon([(s * 0.155, s * 0.47), (s * 0.845, s * 0.47), (s * 0.5, s * 0.84)]))
    c.fill(moved(offset(heart, s * 0.03), 0, s * 0.03), solid((0, 0, 0, 0.25)), softness=s * 0.03)
    c.fill(offset(heart, s * 0.03), solid(hex_color("#B3122E")))
    c.fill(heart, vertical(hex_color("#FF7A8A"), hex_color("#E8193C"), s * 0.2, s * 0.84))
    c.fill(circle(s * 0.33, s * 0.36, s * 0.07), solid((1, 1, 1, 0.55)))
    return c


def clock_icon(size):
    c = Canvas(size, size)
    s = size
    c.fill(moved(circle(s * 0.5, s * 0.5, s * 0.44), 0, s * 0.03), solid((0, 0, 0, 0.25)), softness=s * 0.03)
    c.fill(circle(s * 0.5, s * 0.5, s * 0.44), vertical(hex_color("#FFD45C"), hex_color("#F29A00"), 0, s))
    c.fill(circle(s * 0.5, s * 0.5, s * 0.34), solid(hex_color("#FFFDF2")))
    for k in range(12):
        a = math.radians(k * 30)
        r0, r1 = s * (0.27 if k % 3 else 0.24), s * 0.31
        c.fill(capsule(s * 0.5 + r0 * math.cos(a), s * 0.5 + r0 * math.sin(a),
                       s * 0.5 + r1 * math.cos(a), s * 0.5 + r1 * math.sin(a), s * 0.012), solid(hex_color("#C9A45A")))
    c.fill(capsule(s * 0.5, s * 0.5, s * 0.5, s * 0.28, s * 0.028), solid(hex_color("#5B4A2E")))
    c.fill(capsule(s * 0.5, s * 0.5, s * 0.66, s * 0.58, s * 0.028), solid(hex_color("#5B4A2E")))
    c.fill(circle(s * 0.5, s * 0.5, s * 0.04), solid(hex_color("#F29A00")))
    return c


def play_icon(size):
    c = Canvas(size, size)
    s = size
    c.fill(circle(s * 0.5, s * 0.5, s * 0.44), solid((1, 1, 1, 1)))
    c.fill(polygon([(s * 0.4, s * 0.3), (s * 0.72, s * 0.5), (s * 0.4, s * 0.7)]), solid(hex_color("#8A3CFF")))
    return c


def tap_icon(size):
    """A fingertip touching the screen: a dot with two ripples."""
    c = Canvas(size, size)
    s = size
    c.fill(ring(s * 0.5, s * 0.5, s * 0.4, s * 0.035), solid((1, 1, 1, 0.45)))
    c.fill(ring(s * 0.5, s * 0.5, s * 0.28, s * 0.045), solid((1, 1, 1, 0.75)))
    c.fill(circle(s * 0.5, s * 0.5, s * 0.15), radial((1, 1, 1, 1), hex_color("#DDEBFF"), s * 0.46, s * 0.46, s * 0.15))
    return c


def panel(width, height, top, bottom, border):
    c = Canvas(width, height)
    m = height * 0.04
    radius = min(width, height) * 0.14
    card = rounded_rect(width / 2, height / 2 - m * 0.3, width / 2 - m, height / 2 - m * 1.3, radius)
    c.fill(moved(card, 0, m * 0.6), solid((0, 0, 0, 0.22)), softness=m)
    c.fill(card, solid(border))
    c.fill(offset(card, -min(width, height) * 0.02), vertical(top, bottom, m, height - m))
    return c


def tray(width, height, top, bottom, rim):
    """The home screen's shelf under the upgrade cards: rounded at the top, running off the bottom."""
    c = Canvas(width, height)
    m = height * 0.04
    radius = height * 0.16
    shelf = rounded_rect(width / 2, height / 2 + radius, width / 2, height / 2 - m + radius, radius)
    c.fill(moved(shelf, 0, -m * 0.5), solid((0, 0, 0, 0.25)), softness=m)
    c.fill(shelf, solid(rim))
    c.fill(moved(shelf, 0, m * 0.5), vertical(top, bottom, m, height))
    return c


def pill(width, height, color):
    c = Canvas(width, height)
    m = height * 0.06
    c.fill(rounded_rect(width / 2, height / 2, width / 2 - m, height / 2 - m, height / 2 - m), solid(color))
    return c


def ribbon(width, height, top, bottom, tail):
    c = Canvas(width, height)
    w, h = width, height
    for side in (-1, 1):
        x_out = w * 0.5 + side * w * 0.49
        x_in = w * 0.5 + side * w * 0.36
        pts = [(x_in, h * 0.3), (x_out, h * 0.3), (w * 0.5 + side * w * 0.44, h * 0.6), (x_out, h * 0.9), (x_in, h * 0.9)]
        c.fill(polygon(pts), solid(tail))
    band = polygon([(w * 0.1, h * 0.1), (w * 0.9, h * 0.1), (w * 0.88, h * 0.78), (w * 0.12, h * 0.78)])
    c.fill(moved(band, 0, h * 0.04), solid((0, 0, 0, 0.25)), softness=h * 0.04)
    c.fill(band, vertical(top, bottom, h * 0.1, h * 0.78))
    c.fill(polygon([(w * 0.12, h * 0.14), (w * 0.88, h * 0.14), (w * 0.875, h * 0.36), (w * 0.125, h * 0.36)]),
           solid((1, 1, 1, 0.18)))
    return c


def glow(size, color):
    c = Canvas(size, size)
    s = size
    rays = []
    for k in range(12):
        a0 = math.radians(k * 30 - 6)
        a1 = math.radians(k * 30 + 6)
        rays.append(polygon([(s * 0.5, s * 0.5), (s * 0.5 + s * 0.5 * math.cos(a0), s * 0.5 + s * 0.5 * math.sin(a0)),
                             (s * 0.5 + s * 0.5 * math.cos(a1), s * 0.5 + s * 0.5 * math.sin(a1))]))
    fade = radial(color[:3] + (0.35,), color[:3] + (0.0,), s * 0.5, s * 0.5, s * 0.5)
    c.fill(union(*rays), fade)
    c.fill(circle(s * 0.5, s * 0.5, s * 0.3), radial(color[:3] + (0.6,), color[:3] + (0.0,), s * 0.5, s * 0.5, s * 0.3),
           softness=s * 0.1)
    return c


def gauge(width, height, top, bottom, back):
    c = Canvas(width, height)
    m = height * 0.1
    bar = rounded_rect(width / 2, height / 2, width / 2 - m, height / 2 - m, height / 2 - m)
    if back:
        c.fill(bar, solid(back))
        c.fill(offset(bar, -height * 0.1), solid((0, 0, 0, 0.35)))
    else:
        c.fill(offset(bar, -height * 0.14), vertical(top, bottom, m, height - m))
        c.fill(rounded_rect(width / 2, height * 0.38, width / 2 - m * 2.5, height * 0.1, height * 0.1),
               solid((1, 1, 1, 0.35)))
    return c


def app_icon(size, maskable):
    """A crowd falling onto a gate. A maskable icon runs to its edges and keeps the picture in the
    middle 70%, which every launcher's mask leaves whole; the plain one is a rounded square."""
    c = Canvas(size, size)
    s = size
    k = 0.7 if maskable else 0.92

    def at(v):
        return s * 0.5 + (v - 0.5) * s * k

    c.fill(rounded_rect(s * 0.5, s * 0.5, s * 0.5, s * 0.5, 0.01 if maskable else s * 0.22),
           vertical(hex_color("#6CC4FF"), hex_color("#2B4FB8"), 0, s))
    u = s * k
    gate = rounded_rect(s * 0.5, at(0.74), u * 0.44, u * 0.11, u * 0.07)
    c.fill(moved(gate, 0, u * 0.03), solid((0, 0, 0, 0.3)), softness=u * 0.03)
    c.fill(gate, vertical(hex_color("#7DEB5E"), hex_color("#1E8A2E"), at(0.63), at(0.85)))
    for dx in (-1, 1):
        c.fill(capsule(at(0.5) - u * 0.06, at(0.74) - u * 0.06 * dx, at(0.5) + u * 0.06, at(0.74) + u * 0.06 * dx,
                       u * 0.022), solid((1, 1, 1, 1)))
    c.fill(moved(circle(s * 0.5, at(0.42), u * 0.13), 0, u * 0.02), solid((0, 0, 0, 0.25)), softness=u * 0.03)
    c.fill(circle(s * 0.5, at(0.42), u * 0.13), radial((1, 1, 1, 1), hex_color("#C9D6EA"), at(0.46), at(0.38), u * 0.2))
    for cx, top, scale in ((0.22, 0.2, 0.2), (0.78, 0.18, 0.2), (0.3, 0.45, 0.16), (0.7, 0.44, 0.16),
                           (0.5, 0.06, 0.16)):
        person(c, at(cx), at(top), u * scale, hex_color("#FFD06B"))
    return c


def icons():
    """Name -> a function that draws it: the page's icons for a phone's home screen."""
    return {
        "icon-192": lambda: app_icon(192, False),
        "icon-512": lambda: app_icon(512, False),
        "icon-maskable-512": lambda: app_icon(512, True),
    }


def images():
    """Name -> a function that draws it."""
    green = (hex_color("#7DEB5E"), hex_color("#2DB43C"), hex_color("#1C7A2B"), hex_color("#1E8A2E"))
    grey = (hex_color("#C9CED6"), hex_color("#8E96A3"), hex_color("#5F6673"), hex_color("#6C7380"))
    orange = (hex_color("#FFD06B"), hex_color("#FF8A1F"), hex_color("#C25400"), hex_color("#D46300"))
    purple = (hex_color("#C28BFF"), hex_color("#7B35F0"), hex_color("#4A1C9E"), hex_color("#5624B0"))
    return {
        # Upgrade buttons and the vibration switch: 7:3.
        "button_positive": lambda: glossy_button(560, 240, *green),
        "button_negative": lambda: glossy_button(560, 240, *grey),
        # Collect and free buttons: 5:2.
        "button_collect": lambda: glossy_button(600, 240, *orange),
        "button_video": lambda: glossy_button(600, 240, *purple),
        "upgrade": lambda: up_arrow(160, hex_color("#FFF27A"), hex_color("#FFB800"), hex_color("#A35A00")),
        "upgrade_off": lambda: up_arrow(160, hex_color("#F2F3F5"), hex_color("#C3C8D0"), hex_color("#5F6673")),
        "vivelation_on": lambda: vibration_icon(192, True),
        "vivelation_off": lambda: vibration_icon(192, False),
        "sound_on": lambda: sound_icon(192, True),
        "sound_off": lambda: sound_icon(192, False),
        "coin": lambda: coin(160),
        "icon_power": lambda: crowd_icon(192),
        "icon_hp": lambda: heart_icon(192),
        "icon_earning": lambda: clock_icon(192),
        "icon_play": lambda: play_icon(128),
        "tap": lambda: tap_icon(256),
        # Upgrade cards: 3:4.
        "panel": lambda: panel(330, 440, hex_color("#FFFFFF"), hex_color("#E6EEF8"), hex_color("#BFD0E6")),
        # Result and resume cards: 5:4.
        "panel_large": lambda: panel(600, 480, hex_color("#FFFFFF"), hex_color("#E8F0FA"), hex_color("#9FB6D6")),
        # The shelf under the home screen's cards: 18:11.
        "tray": lambda: tray(540, 330, hex_color("#4F86F0"), hex_color("#2B4FB8"), hex_color("#A8C8FF")),
        # Money and level counters: 3:1.
        "pill": lambda: pill(360, 120, (0.05, 0.1, 0.2, 0.45)),
        # The start hint: 6:1.
        "pill_wide": lambda: pill(720, 120, (0.05, 0.1, 0.2, 0.5)),
        "ribbon": lambda: ribbon(700, 200, hex_color("#FFCF4A"), hex_color("#FF9900"), hex_color("#C96A00")),
        "ribbon_failed": lambda: ribbon(700, 200, hex_color("#B9C2CF"), hex_color("#7C8796"), hex_color("#545E6C")),
        "glow": lambda: glow(512, hex_color("#FFF4B0")),
        # Progress gauge of the run: 18:1.
        "gauge_back": lambda: gauge(1440, 80, None, None, (1, 1, 1, 0.9)),
        "gauge_fill": lambda: gauge(1440, 80, hex_color("#8CF06A"), hex_color("#2DB43C"), None),
    }


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    sprites = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Images")
    icon_folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "engine", "platform", "web", "icons")
    for folder, drawings in ((sprites, images()), (icon_folder, icons())):
        os.makedirs(folder, exist_ok=True)
        for name, draw in drawings.items():
            draw().save(os.path.join(folder, name + ".png"))
            print(name)


if __name__ == "__main__":
    main()
