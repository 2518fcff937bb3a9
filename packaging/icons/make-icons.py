#!/usr/bin/python3
"""Draws the three programs' icons from their own screenshots in docs/images.

Each icon is a crop of one picture, stretched to the 4:3 shape the window
gives the mode (square pixels), enlarged by whole pixels and then reduced with
area averaging to 48, 64 and 128 pixels. Run from the repository root:

    /usr/bin/python3 packaging/icons/make-icons.py

and commit the PNG files it writes into packaging/icons/SIZE/.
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


def main():
    for size in SIZES:
        folder = os.path.join(HERE, str(size))
        os.makedirs(folder, exist_ok=True)
        for name, draw in (("zetstat", zetstat), ("starduel", starduel), ("cometraiders", cometraiders)):
            icon = draw(size)
            assert icon.size == (size, size)
            icon.save(os.path.join(folder, name + ".png"), optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
