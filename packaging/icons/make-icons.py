#!/usr/bin/python3
"""Draws the three programs' icons from their own screenshots in docs/images.

Each icon is a crop of one picture, stretched to the 4:3 shape the window
gives the mode (square pixels), enlarged by whole pixels and then reduced with
area averaging to 48, 64 and 128 pixels; the scalable icon draws the same
crop's pixels as squares of an SVG file. Run from the repository root:

    /usr/bin/python3 packaging/icons/make-icons.py

and commit the PNG files it writes into packaging/icons/SIZE/ and the SVG
files in packaging/icons/scalable/.
"""
import os
import sys

from PIL import Image, ImageDraw

SIZES = (48, 64, 128)
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def picture(name):
    return Image.open(os.path.join(ROOT, "docs", "images", name)).convert("RGB")


def square_pixels(crop, mode_height):
    """Stretches a crop of a 640-wide mode as the window shows it at 4:3."""
    factor = 480 / mode_height
    w, h = crop.size
    big = crop.resize((w * 8, round(h * 8 * factor)), Image.NEAREST)
    return big


def fit(image, size, margin):
    """Centres the image on a black square of SIZE with MARGIN pixels free."""
    inner = size - 2 * margin
    w, h = image.size
    scale = inner / max(w, h)
    small = image.resize((max(1, round(w * scale)), max(1, round(h * scale))), Image.BOX)
    out = Image.new("RGBA", (size, size), (0, 0, 0, 255))
    out.paste(small, ((size - small.width) // 2, (size - small.height) // 2))
    return out


def rounded(image, radius_ratio=0.16):
    """Rounds the corners of a square icon (transparent outside)."""
    size = image.width
    mask = Image.new("L", (size * 4, size * 4), 0)
    ImageDraw.Draw(mask).rounded_rectangle(
        (0, 0, size * 4 - 1, size * 4 - 1), radius=round(size * 4 * radius_ratio), fill=255)
    image.putalpha(mask.resize((size, size), Image.BOX))
    return image


def zetstat(size):
    # The pie chart of the VGA picture (square pixels), centre (188, 268);
    # outside its circle the icon is transparent, so the labels stay out.
    cx, cy, r = 188, 268, 78
    crop = picture("zetstat-pie-vga.png").crop((cx - r, cy - r, cx + r + 1, cy + r + 1))
    big = crop.resize((crop.width * 8, crop.height * 8), Image.NEAREST).convert("RGBA")
    mask = Image.new("L", big.size, 0)
    ImageDraw.Draw(mask).ellipse((0, 0, big.width - 1, big.height - 1), fill=255)
    big.putalpha(mask)
    inner = size - 2 * max(1, size // 24)
    small = big.resize((inner, inner), Image.BOX)
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.paste(small, ((size - inner) // 2, (size - inner) // 2))
    return out


def starduel(size):
    # The right player's ship at the start of a match (640 x 400 mode) with
    # the stars around it.
    crop = picture("starduel-match-start.png").crop((470, 280, 490, 298))
    return rounded(fit(square_pixels(crop, 400), size, max(2, size // 10)))


def cometraiders(size):
    # An attacker of the top row (640 x 200 mode).
    crop = picture("cometraiders-game.png").crop((53, 79, 91, 96))
    return rounded(fit(square_pixels(crop, 200), size, max(3, size // 8)))


# --- the scalable icons: the crop's pixels as rectangles -------------------

SVG_SIZE = 128


def pixel_runs(crop, keep):
    """Runs of equal colour along each row: (x, y, length, (r, g, b)), for the
    pixels keep(x, y) accepts and that are not black."""
    runs = []
    for y in range(crop.height):
        x = 0
        while x < crop.width:
            colour = crop.getpixel((x, y))[:3]
            end = x + 1
            while end < crop.width and crop.getpixel((end, y))[:3] == colour and keep(end, y):
                end += 1
            if colour != (0, 0, 0) and keep(x, y):
                runs.append((x, y, end - x, colour))
            x = end
    return runs


def svg(runs, crop_size, pixel_height, box, background, clip):
    """An SVG icon of SVG_SIZE units: the runs of a crop of CROP_SIZE pixels,
    each PIXEL_HEIGHT pixels tall, fitted into BOX (x, y, side) on BACKGROUND
    (None: transparent) inside the CLIP element."""
    w, h = crop_size[0], crop_size[1] * pixel_height
    x0, y0, side = box
    scale = side / max(w, h)
    ox, oy = x0 + (side - w * scale) / 2, y0 + (side - h * scale) / 2
    lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (SVG_SIZE, SVG_SIZE, SVG_SIZE, SVG_SIZE),
             '<clipPath id="shape">%s</clipPath>' % clip,
             '<g clip-path="url(#shape)">']
    if background:
        lines.append('<rect width="%d" height="%d" fill="%s"/>' % (SVG_SIZE, SVG_SIZE, background))
    lines.append('<g transform="translate(%.4g %.4g) scale(%.6g %.6g)" shape-rendering="crispEdges">'
                 % (ox, oy, scale, scale * pixel_height))
    # One path per colour, a unit-high rectangle per run.
    paths = {}
    for x, y, length, colour in runs:
        paths.setdefault(colour, []).append("M%d %dh%dv1h-%dz" % (x, y, length, length))
    for colour in sorted(paths):
        lines.append('<path fill="#%02x%02x%02x" d="%s"/>' % (colour + ("".join(paths[colour]),)))
    lines += ['</g>', '</g>', '</svg>', '']
    return "\n".join(lines)


def zetstat_svg():
    cx, cy, r = 188, 268, 78
    crop = picture("zetstat-pie-vga.png").crop((cx - r, cy - r, cx + r + 1, cy + r + 1))
    inside = lambda x, y: (x - r) ** 2 + (y - r) ** 2 <= (r + 0.5) ** 2
    margin = SVG_SIZE / 24
    side = SVG_SIZE - 2 * margin
    clip = '<circle cx="%g" cy="%g" r="%g"/>' % (SVG_SIZE / 2, SVG_SIZE / 2, side / 2)
    return svg(pixel_runs(crop, inside), crop.size, 1, (margin, margin, side), "#000000", clip)


def game_svg(crop, mode_height, margin):
    corner = SVG_SIZE * 0.16
    clip = '<rect width="%d" height="%d" rx="%g"/>' % (SVG_SIZE, SVG_SIZE, corner)
    side = SVG_SIZE - 2 * margin
    return svg(pixel_runs(crop, lambda x, y: True), crop.size, 480 / mode_height,
               (margin, margin, side), "#000000", clip)


def starduel_svg():
    crop = picture("starduel-match-start.png").crop((470, 280, 490, 298))
    return game_svg(crop, 400, SVG_SIZE // 10)


def cometraiders_svg():
    crop = picture("cometraiders-game.png").crop((53, 79, 91, 96))
    return game_svg(crop, 200, SVG_SIZE // 8)


def main():
    for size in SIZES:
        folder = os.path.join(HERE, str(size))
        os.makedirs(folder, exist_ok=True)
        for name, draw in (("zetstat", zetstat), ("starduel", starduel), ("cometraiders", cometraiders)):
            icon = draw(size)
            assert icon.size == (size, size)
            icon.save(os.path.join(folder, name + ".png"), optimize=True)
    folder = os.path.join(HERE, "scalable")
    os.makedirs(folder, exist_ok=True)
    for name, draw in (("zetstat", zetstat_svg), ("starduel", starduel_svg), ("cometraiders", cometraiders_svg)):
        with open(os.path.join(folder, name + ".svg"), "w") as out:
            out.write(draw())
    return 0


if __name__ == "__main__":
    sys.exit(main())
