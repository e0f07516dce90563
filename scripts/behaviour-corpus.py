#!/usr/bin/env python3
"""Writes a fixed mixed corpus of Windows bitmaps into a folder: every header and depth the reader
takes (core, info, V4 and V5 headers; 1 to 32 bits; RLE4 and RLE8; bit-field masks; bottom-up and
top-down), the three input extensions, nested subfolders, and damaged files. The bytes depend on
nothing but this script, so two runs give the same corpus.

Usage: behaviour-corpus.py FOLDER
"""
import os
import struct
import sys


def pixel(x, y, w, h):
    """A colourful test pattern: neighbours differ, so flips, shifts and swapped channels show."""
    return ((x * 255) // max(w - 1, 1), (y * 255) // max(h - 1, 1), ((x + y) * 127) // max(w + h - 2, 1))


def palette(count):
    return [((i * 53) % 256, (i * 97 + 40) % 256, (i * 151 + 90) % 256) for i in range(count)]


def index_at(x, y, count):
    return (x // 3 + y // 2 * 5 + (x * y) % 7) % count


def pad(row):
    return row + b"\0" * (-len(row) % 4)


def pack_indices(indices, bits):
    out = bytearray()
    per = 8 // bits
    for i in range(0, len(indices), per):
        byte = 0
        for j, v in enumerate(indices[i:i + per]):
            byte |= v << (8 - bits * (j + 1))
        out.append(byte)
    return bytes(out)


def rows(w, h, bits, masks=None):
    """Image rows from the top, packed for `bits`."""
    out = []
    for y in range(h):
        if bits <= 8:
            out.append(pad(pack_indices([index_at(x, y, 1 << bits) for x in range(w)], bits)))
            continue
        row = bytearray()
        for x in range(w):
            r, g, b = pixel(x, y, w, h)
            if bits == 24:
                row += bytes((b, g, r))
            elif bits == 16:
                rm, gm, bm = masks or (0x7C00, 0x03E0, 0x001F)
                row += struct.pack("<H", scale(r, rm) | scale(g, gm) | scale(b, bm))
            else:  # 32
                a = (x * 37 + y * 11) % 256 if masks else 0
                row += bytes((b, g, r, a))
        out.append(pad(bytes(row)))
    return out


def scale(value, mask):
    shift = (mask & -mask).bit_length() - 1
    top = mask >> shift
    return ((value * top) // 255) << shift


def rle(w, h, bits):
    """RLE8 or RLE4 data, bottom-up: runs, literal stretches and end-of-line codes."""
    count = 1 << bits
    data = bytearray()
    for y in reversed(range(h)):
        line = [index_at(x, y, count) if x < w // 2 else (y // 3) % count for x in range(w)]
        x = 0
        while x < w:
            run = 1
            while x + run < w and line[x + run] == line[x] and run < 255:
                run += 1
            if run >= 3 or w - x < 3:
                value = line[x] if bits == 8 else (line[x] << 4) | line[x]
                data += bytes((run, value))
                x += run
                continue
            n = min(w - x, 40)
            stretch = line[x:x + n]
            packed = bytes(stretch) if bits == 8 else pack_indices(stretch, 4)
            data += bytes((0, n)) + packed + (b"\0" if len(packed) % 2 else b"")
            x += n
        data += b"\0\0"
    data += b"\0\1"
    return bytes(data)


def bitmap(w, h, bits, header=40, compression=0, masks=None, top_down=False):
    colours = palette(1 << bits) if bits <= 8 else []
    if compression in (1, 2):
        pixels = rle(w, h, 8 if compression == 1 else 4)
    else:
        ordered = rows(w, h, bits, masks)
        pixels = b"".join(ordered if top_down else list(reversed(ordered)))
    if header == 12:
        info = struct.pack("<IHHHH", 12, w, h, 1, bits)
        table = b"".join(bytes((b, g, r)) for r, g, b in colours)
    else:
        info = struct.pack("<IiiHHIIiiII", header, w, -h if top_down else h, 1, bits, compression,
                           len(pixels), 2835, 2835, len(colours), 0)
        if header >= 56 or compression == 3:
            m = masks or (0, 0, 0)
            alpha = 0xFF000000 if bits == 32 and header >= 56 else 0
            extra = struct.pack("<IIII", m[0], m[1], m[2], alpha)
            info += extra if header >= 56 else extra[:12]
        if header >= 108:
            info += struct.pack("<I", 0x73524742) + b"\0" * 48  # sRGB, no end points or gamma
        if header >= 124:
            info += struct.pack("<IIII", 4, 0, 0, 0)
        table = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    offset = 14 + len(info) + len(table)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + table + pixels


def corpus():
    yield "core-1bit.bmp", bitmap(33, 17, 1, header=12)
    yield "core-24bit.bmp", bitmap(21, 14, 24, header=12)
    yield "info-1bit.bmp", bitmap(45, 30, 1)
    yield "info-4bit.bmp", bitmap(37, 23, 4)
    yield "info-8bit.bmp", bitmap(64, 48, 8)
    yield "info-16bit-555.bmp", bitmap(40, 30, 16)
    yield "info-24bit.bmp", bitmap(96, 64, 24)
    yield "info-24bit-top-down.bmp", bitmap(50, 31, 24, top_down=True)
    yield "info-32bit.bmp", bitmap(48, 36, 32)
    yield "bitfields-16bit-565.bmp", bitmap(41, 29, 16, compression=3, masks=(0xF800, 0x07E0, 0x001F))
    yield "bitfields-32bit.bmp", bitmap(30, 20, 32, compression=3, masks=(0xFF0000, 0x00FF00, 0x0000FF))
    yield "v4-24bit.bmp", bitmap(28, 19, 24, header=108)
    yield "v5-32bit-alpha.bmp", bitmap(64, 64, 32, header=124, compression=3,
                                       masks=(0xFF0000, 0x00FF00, 0x0000FF))
    yield "rle8.rle", bitmap(70, 45, 8, compression=1)
    yield "rle4.bmp", bitmap(51, 33, 4, compression=2)
    yield "photo.dib", bitmap(120, 80, 24)
    yield "UPPER.BMP", bitmap(16, 16, 8)
    yield "tiny-1x1.bmp", bitmap(1, 1, 24)
    yield "sub/one/deep-8bit.bmp", bitmap(25, 40, 8)
    yield "sub/one/deep-24bit.bmp", bitmap(60, 20, 24)
    yield "sub/two/tall-24bit.bmp", bitmap(12, 90, 24)
    yield "sub/two/wide.rle", bitmap(90, 12, 8, compression=1)
    whole = bitmap(40, 40, 24)
    yield "damaged/truncated.bmp", whole[:len(whole) // 2]
    yield "damaged/empty.bmp", b""
    yield "damaged/text.bmp", b"this is not a bitmap\n"
    yield "damaged/header-only.bmp", whole[:54]
    yield "damaged/huge-size.bmp", whole[:18] + struct.pack("<ii", 400000, 400000) + whole[26:]
    rle_damaged = bytearray(bitmap(30, 30, 8, compression=1))
    rle_damaged[-40:] = b"\xff" * 40  # runs past the end of the image
    yield "damaged/rle8-overrun.bmp", bytes(rle_damaged)
    yield "not-an-image.txt", b"ignored by extension\n"


def main():
    folder = sys.argv[1]
    for name, data in corpus():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        # A fixed modification time: the runs that keep a source's time copy it to the output.
        os.utime(path, (1262304000, 1262304000))  # 2010-01-01 00:00:00 UTC


if __name__ == "__main__":
    main()
