#!/usr/bin/python3
"""Shows a screenshot as players with the three common colour-vision deficiencies see it.

    colour_vision.py SHOT.png OUT.png

OUT.png holds four copies side by side: as it is, then protanopia, deuteranopia and tritanopia
(full strength). The simulation is the one of Machado, Oliveira and Fernandes (2009): a 3x3
matrix per deficiency, applied to linear RGB. Look at the three right-hand pictures for things
that differ only by colour and become one: every kind of cell, the goals, the character in
control and its clones must still be told apart by shape or mark.
"""
import struct
import sys
import zlib

import numpy

MATRICES = {
    "protanopia": [[0.152286, 1.052583, -0.204868],
                   [0.114503, 0.786281, 0.099216],
                   [-0.003882, -0.048116, 1.051998]],
    "deuteranopia": [[0.367322, 0.860646, -0.227968],
                     [0.280085, 0.672501, 0.047413],
                     [-0.011820, 0.042940, 0.968881]],
    "tritanopia": [[1.255528, -0.076749, -0.178779],
                   [-0.078411, 0.930809, 0.147602],
                   [0.004733, 0.691367, 0.303900]],
}


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            channels = {2: 3, 6: 4}.get(colour, 0)
            if depth != 8 or not channels or interlace:
                sys.exit(f"{path}: only 8-bit RGB or RGBA, not interlaced")
        elif kind == b"IDAT":
            idat += body
    raw = numpy.frombuffer(zlib.decompress(idat), dtype=numpy.uint8)
    stride = width * channels
    rows = raw.reshape(height, stride + 1)
    out = numpy.zeros((height, stride), dtype=numpy.int32)
    previous = numpy.zeros(stride, dtype=numpy.int32)
    for y in range(height):
        kind, line = rows[y, 0], rows[y, 1:].astype(numpy.int32)
        if kind == 0:
            row = line
        elif kind == 2:
            row = (line + previous) & 0xFF
        else:  # Sub, Average and Paeth depend on the pixel to the left: one pixel at a time.
            row = numpy.zeros(stride, dtype=numpy.int32)
            for x in range(stride):
                left = row[x - channels] if x >= channels else 0
                up = previous[x]
                if kind == 1:
                    predictor = left
                elif kind == 3:
                    predictor = (left + up) // 2
                else:
                    corner = previous[x - channels] if x >= channels else 0
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                row[x] = (line[x] + predictor) & 0xFF
        out[y] = row
        previous = row
    return out.reshape(height, width, channels)[:, :, :3].astype(numpy.float64) / 255.0


def write_png(path, rgb):
    height, width, _ = rgb.shape
    pixels = (numpy.clip(rgb, 0.0, 1.0) * 255.0 + 0.5).astype(numpy.uint8)
    raw = b"".join(b"\x00" + pixels[y].tobytes() for y in range(height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def to_linear(c):
    return numpy.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def to_srgb(c):
    c = numpy.clip(c, 0.0, 1.0)
    return numpy.where(c <= 0.0031308, c * 12.92, 1.055 * c ** (1.0 / 2.4) - 0.055)


def simulate(rgb, matrix):
    return to_srgb(to_linear(rgb) @ numpy.array(matrix).T)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    rgb = read_png(sys.argv[1])
    pictures = [rgb] + [simulate(rgb, MATRICES[name]) for name in
                        ("protanopia", "deuteranopia", "tritanopia")]
    gap = numpy.ones((rgb.shape[0], 8, 3))
    row = [pictures[0]]
    for picture in pictures[1:]:
        row += [gap, picture]
    write_png(sys.argv[2], numpy.concatenate(row, axis=1))


if __name__ == "__main__":
    main()
