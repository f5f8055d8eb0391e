"""Pillow, as image programs use it, reads the GIMP palette and the picture that vantrel-table
exports as the same colours that the .hex export lists.

Usage: pillow_reads_palette.py TOOL TABLE
"""
import pathlib
import subprocess
import sys
import tempfile

from PIL import Image
from PIL.GimpPaletteFile import GimpPaletteFile

SQUARE = 16


def main(tool, table):
    with tempfile.TemporaryDirectory() as scratch:
        folder = pathlib.Path(scratch)
        # Pillow reads the first 256 lines after the header: a few uniforms fit.
        small = folder / "small.txt"
        small.write_bytes(b"".join(pathlib.Path(table).read_bytes().splitlines(True)[:8]))
        for suffix in ("gpl", "hex", "PNG"):
            subprocess.run([tool, "export", str(small), str(folder / f"small.{suffix}")], check=True)
        expected = [bytes.fromhex(line) for line in (folder / "small.hex").read_text().split()]
        with open(folder / "small.gpl", "rb") as palette:
            colours, mode = GimpPaletteFile(palette).getpalette()
        # Its header's Name, Columns and # lines take the first three places.
        read = [colours[3 * n:3 * n + 3] for n in range(3, 3 + len(expected))]
        if mode != "RGB" or not expected or read != expected:
            print(f"Pillow read {mode} {[c.hex() for c in read]}, not {[c.hex() for c in expected]}")
            return 1
        # The picture: a row of squares per uniform, every pixel of a square in its colour.
        with Image.open(folder / "small.PNG") as picture:
            picture.load()
            pixels = picture.convert("RGB")
        size = (8 * SQUARE, len(expected) // 8 * SQUARE)
        squares = []
        for n in range(len(expected)):
            left, top = n % 8 * SQUARE, n // 8 * SQUARE
            colours = {pixels.getpixel((x, y)) for x in range(left, left + SQUARE)
                       for y in range(top, top + SQUARE)}
            squares.append(bytes(colours.pop()) if len(colours) == 1 else b"")
        if picture.format != "PNG" or picture.size != size or squares != expected:
            print(f"Pillow read a {picture.format} of {picture.size}, squares "
                  f"{[c.hex() for c in squares]}, not {size} of {[c.hex() for c in expected]}")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
