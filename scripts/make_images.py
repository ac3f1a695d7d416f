#!/usr/bin/env python3
"""Draws the application's pictures and writes them into resources/.

Every picture is made here from simple geometry, so the script is their source: edit it and run
it again (python3 scripts/make_images.py) to change them. Only the standard library is needed.

Written files:
  resources/icons/*.svg               the ":/ui/<name>" icons (24 x 24 grid, stroke drawings that read
                                      on the light and on the dark theme alike)
  resources/images/smith_chart.svg    Smith chart background: the unit circle fills the square
  resources/images/polar_chart.svg    polar chart background: the unit circle fills the square
  resources/images/logo.png           ":/logo_pic", 240 x 52
  resources/images/app_icon.png       ":/app_icon", 128 x 128
  resources/images/arrangement/charts_*.png   chart arrangement pictures, 64 x 64
  resources/icons.qrc                 the bundle of all of the above
"""
import argparse
import math
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "resources"

# ---------------------------------------------------------------------------------------------
# A small anti-aliased rasteriser: shapes are paths of closed contours, filled even-odd within a
# path; the paths handed to one fill are united. Coverage is sampled on a sub-pixel grid.

SUBSAMPLES = 4


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        # premultiplied red, green, blue, alpha per pixel
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def fill(self, paths, colour, opacity=1.0):
        red, green, blue = hex_colour(colour)
        edges = []
        for path_index, path in enumerate(paths):
            for contour in path:
                for i, (x0, y0) in enumerate(contour):
                    x1, y1 = contour[(i + 1) % len(contour)]
                    if y0 != y1:
                        edges.append((path_index, x0, y0, x1, y1))
        ss = SUBSAMPLES
        sub_width = self.width * ss
        full = float(ss * ss)
        for py in range(self.height):
            diff = [0] * (sub_width + 1)
            for sy in range(ss):
                yc = py + (sy + 0.5) / ss
                crossings = {}
                for path_index, x0, y0, x1, y1 in edges:
                    if (y0 <= yc < y1) or (y1 <= yc < y0):
                        x = x0 + (yc - y0) * (x1 - x0) / (y1 - y0)
                        crossings.setdefault(path_index, []).append(x)
                spans = []
                for xs in crossings.values():
                    xs.sort()
                    spans.extend(zip(xs[0::2], xs[1::2]))
                for start, end in merge_spans(spans):
                    first = max(0, math.ceil(start * ss - 0.5))
                    last = min(sub_width, math.ceil(end * ss - 0.5))
                    if last > first:
                        diff[first] += 1
                        diff[last] -= 1
            running = 0
            counts = [0] * self.width
            for sx in range(sub_width):
                running += diff[sx]
                counts[sx // ss] += running
            for px, count in enumerate(counts):
                if count:
                    alpha = opacity * count / full
                    pixel = self.pixels[py * self.width + px]
                    keep = 1.0 - alpha
                    pixel[0] = red * alpha + pixel[0] * keep
                    pixel[1] = green * alpha + pixel[1] * keep
                    pixel[2] = blue * alpha + pixel[2] * keep
                    pixel[3] = alpha + pixel[3] * keep

    def stroke(self, polylines, width, colour, closed=False):
        paths = []
        for points in polylines:
            paths.extend(stroke_paths(points, width, closed))
        self.fill(paths, colour)

    def png(self):
        rows = bytearray()
        for py in range(self.height):
            rows.append(0)
            for px in range(self.width):
                red, green, blue, alpha = self.pixels[py * self.width + px]
                if alpha > 0:
                    red, green, blue = red / alpha, green / alpha, blue / alpha
                rows.extend(round(min(1.0, max(0.0, c)) * 255) for c in (red, green, blue, alpha))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


def merge_spans(spans):
    merged = []
    for start, end in sorted(spans):
        if merged and start <= merged[-1][1]:
            merged[-1][1] = max(merged[-1][1], end)
        else:
            merged.append([start, end])
    return merged


def circle(cx, cy, r, segments=64):
    return [(cx + r * math.cos(2 * math.pi * k / segments), cy + r * math.sin(2 * math.pi * k / segments))
            for k in range(segments)]


def ellipse_arc(cx, cy, rx, ry, start_deg, end_deg, steps=40):
    return [(cx + rx * math.cos(math.radians(start_deg + (end_deg - start_deg) * k / steps)),
             cy + ry * math.sin(math.radians(start_deg + (end_deg - start_deg) * k / steps)))
            for k in range(steps + 1)]


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def rounded_rect(x0, y0, x1, y1, r):
    points = []
    for cx, cy, start in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        points.extend(ellipse_arc(cx, cy, r, r, start, start + 90, 8))
    return points


def stroke_paths(points, width, closed):
    """Round-joined, round-capped stroke of a polyline as paths to be united."""
    half = width / 2.0
    paths = []
    count = len(points)
    segments = count if closed else count - 1
    for i in range(segments):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % count]
        length = math.hypot(x1 - x0, y1 - y0)
        if length == 0:
            continue
        nx, ny = -(y1 - y0) / length * half, (x1 - x0) / length * half
        paths.append([[(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]])
    for x, y in points:
        paths.append([circle(x, y, half, 16)])
    return paths


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as out:
        out.write(data)


# ---------------------------------------------------------------------------------------------
# Chart backgrounds. The square is 1000 units wide; the unit circle of reflection coefficients
# touches its edges, so the chart maps +/-1 onto the picture's edges.

GRID = "#808080"
SIDE = 1000.0
UNIT = SIDE / 2.0


def to_svg(gx, gy):
    # reflection plane (imaginary part up) to picture coordinates (y down)
    return UNIT + gx * UNIT, UNIT - gy * UNIT


def svg_document(body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIDE:g}" height="{SIDE:g}" '
            f'viewBox="0 0 {SIDE:g} {SIDE:g}">\n'
            f'<g fill="none" stroke="{GRID}" stroke-width="2">\n{body}</g>\n</svg>\n')


def svg_circle(gx, gy, radius, extra=""):
    x, y = to_svg(gx, gy)
    return f'  <circle cx="{x:.2f}" cy="{y:.2f}" r="{radius * UNIT:.2f}"{extra}/>\n'


def svg_polyline(points):
    text = " ".join("%.2f,%.2f" % to_svg(gx, gy) for gx, gy in points)
    return f'  <polyline points="{text}"/>\n'


def outer_circle():
    # drawn just inside the edge so that the whole stroke stays visible
    return svg_circle(0.0, 0.0, 1.0 - 2.0 / UNIT, ' stroke-width="3"')


def smith_chart():
    body = outer_circle()
    body += svg_polyline([(-1.0, 0.0), (1.0, 0.0)])
    # constant resistance r: centre (r / (1 + r), 0), radius 1 / (1 + r)
    for r in (0.2, 0.5, 1.0, 2.0, 5.0):
        body += svg_circle(r / (1.0 + r), 0.0, 1.0 / (1.0 + r))
    # constant reactance x: centre (1, 1 / x), radius 1 / |x|, from the point (1, 0) to where it
    # meets the unit circle at ((x^2 - 1) / (x^2 + 1), 2x / (x^2 + 1))
    for x in (0.2, 0.5, 1.0, 2.0, 5.0):
        for sign in (1.0, -1.0):
            reactance = sign * x
            cy, radius = 1.0 / reactance, 1.0 / x
            end_x, end_y = (x * x - 1.0) / (x * x + 1.0), 2.0 * reactance / (x * x + 1.0)
            start_angle = math.atan2(0.0 - cy, 0.0)
            end_angle = math.atan2(end_y - cy, end_x - 1.0)
            delta = end_angle - start_angle
            if delta > math.pi:
                delta -= 2 * math.pi
            elif delta < -math.pi:
                delta += 2 * math.pi
            steps = 96
            points = [(1.0 + radius * math.cos(start_angle + delta * k / steps),
                       cy + radius * math.sin(start_angle + delta * k / steps)) for k in range(steps + 1)]
            body += svg_polyline(points)
    return svg_document(body)


def polar_chart():
    body = outer_circle()
    for radius in (0.2, 0.4, 0.6, 0.8):
        body += svg_circle(0.0, 0.0, radius)
    for degrees in range(0, 180, 30):
        angle = math.radians(degrees)
        dx, dy = math.cos(angle), math.sin(angle)
        body += svg_polyline([(-dx, -dy), (dx, dy)])
    return svg_document(body)


# ---------------------------------------------------------------------------------------------
# Icons: stroke drawings on a 24 x 24 grid. One picture serves both themes: a dark stroke inside a
# light halo. The dark stroke carries the drawing on light buttons, the halo outlines it on dark ones,
# and the pair stays apart on the coloured state buttons as well.
# In a body "%(c)s" is the colour of the layer being drawn and "%(w)s" a heavier stroke's width.

ICON_COLOUR = "#2b2b2b"
HALO_COLOUR = "#f2f2f2"
STROKE = 2.0
HEAVY_STROKE = 3.0
HALO = 1.25  # halo width on either side of a stroke

ICONS = {
    "add": '<path d="M12 5v14M5 12h14"/>',
    "remove": '<path d="M5 12h14"/>',
    "remove_all": '<path d="M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13M10 11v6M14 11v6"/>',
    "clear": '<circle cx="12" cy="12" r="9"/><path d="M9 9l6 6M15 9l-6 6"/>',
    "cancel": '<path d="M6 6l12 12M18 6L6 18"/>',
    "apply": '<path d="M5 12l5 5 9-10"/>',
    "finish": '<path d="M5 21V4h12l-2.5 4 2.5 4H5"/>',
    "save": '<path d="M5 3h11l3 3v15H5z"/><path d="M8 3v5h7V3M8 21v-7h8v7"/>',
    "temp_save": '<path d="M5 8V3h4M14 3h2l3 3v2M19 16v5h-4M9 21H5v-5"/><path d="M9 21v-7h6v7"/>',
    "shown": '<path d="M2 12s4-7 10-7 10 7 10 7-4 7-10 7S2 12 2 12z"/><circle cx="12" cy="12" r="3"/>',
    "hidden": '<path d="M2 12s4-7 10-7 10 7 10 7-4 7-10 7S2 12 2 12z"/><circle cx="12" cy="12" r="3"/>'
              '<path d="M3 3l18 18"/>',
    "resume_scan": '<path d="M7 5v14l12-7z" fill="%(c)s"/>',
    "pause_scan": '<path d="M8 5v14M16 5v14" stroke-width="%(w)s"/>',
    "configure": None,  # drawn below: a gear
    "connected": '<path d="M9 2v5M15 2v5M6 7h12v4a6 6 0 0 1-12 0zM12 17v5"/>',
    "disconnected": '<path d="M9 2v5M15 2v5M6 7h12v4a6 6 0 0 1-12 0zM12 17v5M3 3l18 18"/>',
    "menu_drawer": '<path d="M4 6h16M4 12h16M4 18h16"/>',
    "bug_report": '<ellipse cx="12" cy="14" rx="5" ry="6"/><path d="M12 8v12M9 5l1.5 3M15 5l-1.5 3'
                  'M7 11H3M7 15H3M7.5 18.5L4 21M17 11h4M17 15h4M16.5 18.5L20 21"/>',
    "open_log": '<path d="M6 2h9l5 5v15H6z"/><path d="M14 2v6h6M9 13h8M9 17h8M9 9h3"/>',
    "download": '<path d="M12 3v12M7 10l5 5 5-5M4 20h16"/>',
    "upload": '<path d="M12 15V3M7 8l5-5 5 5M4 20h16"/>',
    "arrow_left": '<path d="M15 5l-7 7 7 7"/>',
    "arrow_right": '<path d="M9 5l7 7-7 7"/>',
    "refresh": '<path d="M20 12a8 8 0 1 1-2.34-5.66M20 4v5h-5"/>',
    "appdata_folder": '<path d="M3 6h6l2 2h10v11H3z"/>',
    "open_file": '<path d="M3 19V6h6l2 2h8v3M3 19h15l3-8H7z"/>',
    "feedback": '<path d="M4 4h16v12H9l-5 4z"/><path d="M8 8h8M8 12h5"/>',
    "screenshot": '<path d="M3 8h4l2-3h6l2 3h4v11H3z"/><circle cx="12" cy="13" r="4"/>',
    "copy_clipboard": '<path d="M8 8h12v12H8z"/><path d="M16 8V4H4v12h4"/>',
}


def gear_path():
    teeth = 8
    points = []
    for k in range(teeth * 4):
        angle = 2 * math.pi * k / (teeth * 4)
        radius = 9.0 if (k % 4) in (1, 2) else 6.8
        points.append("%.2f %.2f" % (12 + radius * math.cos(angle), 12 + radius * math.sin(angle)))
    return '<path d="M' + "L".join(points) + 'z"/><circle cx="12" cy="12" r="3"/>'


def icon_svg(body):
    def layer(colour, widen):
        return (f'<g fill="none" stroke="{colour}" stroke-width="{STROKE + widen:g}" stroke-linecap="round" '
                f'stroke-linejoin="round">{body % {"c": colour, "w": f"{HEAVY_STROKE + widen:g}"}}</g>\n')

    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n' +
            layer(HALO_COLOUR, 2 * HALO) + layer(ICON_COLOUR, 0) + '</svg>\n')


# ---------------------------------------------------------------------------------------------
# Raster pictures.

BLUE = "#2f7fc1"
ORANGE = "#e8782a"


def glyph(letter, x, baseline, height):
    """Stroke polylines of one capital letter; returns them and the advance."""
    top = baseline - height
    w = height * 0.62
    mid = top + height / 2

    def p(u, v):  # u across the glyph width, v down from the top, both 0..1
        return (x + u * w, top + v * height)

    if letter == "T":
        return [[p(0, 0), p(1, 0)], [p(0.5, 0), p(0.5, 1)]], w
    if letter == "O":
        return [ellipse_arc(x + w / 2, mid, w / 2, height / 2, 0, 360, 48)], w
    if letter == "V":
        return [[p(0, 0), p(0.5, 1), p(1, 0)]], w
    if letter == "E":
        return [[p(0.92, 0), p(0, 0), p(0, 1), p(0.92, 1)], [p(0, 0.5), p(0.75, 0.5)]], w
    if letter == "K":
        return [[p(0, 0), p(0, 1)], [p(0.95, 0), p(0, 0.58)], [p(0.32, 0.38), p(1, 1)]], w
    if letter == "R":
        bowl_r = height / 4
        bowl = [p(0, 1), p(0, 0)] + ellipse_arc(x + w - bowl_r - 1, top + bowl_r, bowl_r, bowl_r, -90, 90, 20) + \
            [p(0, 0.5)]
        return [bowl, [p(0.45, 0.5), p(1, 1)]], w
    if letter == "Q":
        return [ellipse_arc(x + w / 2, mid, w / 2, height / 2, 0, 360, 48), [p(0.55, 0.72), p(1.05, 1.08)]], w
    if letter == "S":
        upper = ellipse_arc(x + w / 2, top + height / 4, w / 2 - 0.5, height / 4, -25, -270, 30)
        lower = ellipse_arc(x + w / 2, top + 3 * height / 4, w / 2, height / 4, -90, 155, 30)
        return [upper + lower], w
    if letter == " ":
        return [], height * 0.3
    raise ValueError(letter)


def logo():
    canvas = Canvas(240, 52)
    canvas.fill([[circle(26, 26, 23, 96), circle(26, 26, 19.5, 96)]], BLUE)
    wave = [(8 + k * 36 / 48.0, 26 - 9 * math.sin(3 * math.pi * k / 48.0)) for k in range(49)]
    canvas.stroke([wave], 3.5, ORANGE)
    x = 60.0
    lines = []
    for letter in "TOVREK QS":
        strokes, advance = glyph(letter, x, 39.0, 26.0)
        lines.extend(strokes)
        x += advance + 4.5
    canvas.stroke(lines, 4.2, BLUE)
    return canvas.png()


def app_icon():
    canvas = Canvas(128, 128)
    canvas.fill([[rounded_rect(4, 4, 124, 124, 24)]], "#1d5b8f")
    canvas.fill([[circle(64, 64, 44, 128), circle(64, 64, 38, 128)]], "#ffffff")
    canvas.fill([[circle(86, 64, 22, 96), circle(86, 64, 19, 96)]], "#ffffff", 0.7)
    canvas.fill([[rect(20, 62.5, 108, 65.5)]], "#ffffff", 0.7)
    trace = [(30 + k * 68 / 64.0, 64 - 20 * math.sin(2.5 * math.pi * k / 64.0) * (1 - k / 80.0)) for k in range(65)]
    canvas.stroke([trace], 6, ORANGE)
    return canvas.png()


# Panes of each arrangement as fractions (left, top, right, bottom) of the picture's area.
ARRANGEMENTS = {
    "charts_1": [(0, 0, 1, 1)],
    "charts_2": [(0, 0, 1, 0.5), (0, 0.5, 1, 1)],
    "charts_3": [(0, 0, 1, 1 / 3), (0, 1 / 3, 1, 2 / 3), (0, 2 / 3, 1, 1)],
    "charts_3_half": [(0, 0, 1, 0.5), (0, 0.5, 0.5, 1), (0.5, 0.5, 1, 1)],
    "charts_4": [(0, 0, 1, 0.25), (0, 0.25, 1, 0.5), (0, 0.5, 1, 0.75), (0, 0.75, 1, 1)],
    "charts_4_cross": [(0, 0, 0.5, 0.5), (0.5, 0, 1, 0.5), (0, 0.5, 0.5, 1), (0.5, 0.5, 1, 1)],
}


def arrangement(panes):
    canvas = Canvas(64, 64)
    origin, extent, gap, line = 4.0, 56.0, 4.0, 2.0
    paths = []
    for left, top, right, bottom in panes:
        x0 = origin + left * extent + (gap / 2 if left > 0 else 0)
        y0 = origin + top * extent + (gap / 2 if top > 0 else 0)
        x1 = origin + right * extent - (gap / 2 if right < 1 else 0)
        y1 = origin + bottom * extent - (gap / 2 if bottom < 1 else 0)
        paths.append([rect(x0, y0, x1, y1), rect(x0 + line, y0 + line, x1 - line, y1 - line)])
    canvas.fill(paths, "#707070")
    return canvas.png()


def qrc():
    lines = ['<RCC>',
             '    <!-- Every icon also under its name with the suffix: an icon loaded by a suffixed name skips',
             '         the content probing of its format. -->',
             '    <qresource prefix="/ui">']
    for name in sorted(ICONS):
        lines += [f'        <file alias="{name}">icons/{name}.svg</file>',
                  f'        <file alias="{name}.svg">icons/{name}.svg</file>']
    lines += ['    </qresource>', '    <qresource prefix="/">',
              '        <file alias="logo_pic">images/logo.png</file>',
              '        <file alias="app_icon">images/app_icon.png</file>',
              '        <file alias="app_icon.png">images/app_icon.png</file>',
              '        <file>images/smith_chart.svg</file>',
              '        <file>images/polar_chart.svg</file>',
              '    </qresource>', '    <qresource prefix="/arrange">']
    lines += [f'        <file>images/arrangement/{name}.png</file>' for name in sorted(ARRANGEMENTS)]
    lines += ['    </qresource>', '</RCC>', '']
    return "\n".join(lines)


def main():
    # --help prints the description above and exits before anything is written.
    argparse.ArgumentParser(description=__doc__,
                            formatter_class=argparse.RawDescriptionHelpFormatter).parse_args()
    for name, body in ICONS.items():
        drawing = body if body is not None else gear_path()
        write(ROOT / "icons" / f"{name}.svg", icon_svg(drawing))
    write(ROOT / "images" / "smith_chart.svg", smith_chart())
    write(ROOT / "images" / "polar_chart.svg", polar_chart())
    write(ROOT / "images" / "logo.png", logo())
    write(ROOT / "images" / "app_icon.png", app_icon())
    for name, panes in ARRANGEMENTS.items():
        write(ROOT / "images" / "arrangement" / f"{name}.png", arrangement(panes))
    write(ROOT / "icons.qrc", qrc())


if __name__ == "__main__":
    main()
