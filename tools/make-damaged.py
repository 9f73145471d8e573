#!/usr/bin/env python3
"""Writes a corpus of damaged pictures and sounds, the kind a user copies in.

Usage: tools/make-damaged.py GAMES_FOLDER OUT_FOLDER

Made from the sample games and from headers written here: files cut short, single
flipped bits, header fields at and past the edges of what they may hold, picture
bombs (a progressive JPEG claiming 30000 x 30000 pixels, bitmaps of huge sizes),
a pipe, a 2 GB sparse file, a link to /dev/zero, a folder, a link loop. Pictures
go to OUT/pictures, sounds to OUT/sounds. A file whose name starts with "ok-" is
undamaged and must load. The same seed gives the same corpus every time; the one
progressive JPEG is made from a sample by ImageMagick's convert.
"""
import os
import random
import struct
import subprocess
import sys

SEED = 13


class Corpus:
    def __init__(self, out):
        self.out = out
        self.count = 0

    def write(self, kind, name, data):
        with open(os.path.join(self.out, kind, name), "wb") as f:
            f.write(data)
        self.count += 1

    def special(self, kind, name, make):
        make(os.path.join(self.out, kind, name))
        self.count += 1


def put(data, at, fmt, value):
    """A copy of `data` with the little- or big-endian field `fmt` at `at` set."""
    out = bytearray(data)
    struct.pack_into(fmt, out, at, value)
    return bytes(out)


def cut_points(length, rng, header):
    """Where to cut a file: through its header, a few places in its data, its end."""
    points = {0, 1, 2, 3, 4, header // 2, header - 1, header, header + 1,
              length // 4, length // 2, 3 * length // 4, length - 2, length - 1}
    points.update(rng.randrange(header, length) for _ in range(4))
    return sorted(p for p in points if 0 <= p < length)


def damage(corpus, kind, stem, ext, data, rng, header):
    """Truncations, single bit flips (most in the header) and overwritten runs."""
    for cut in cut_points(len(data), rng, header):
        corpus.write(kind, f"{stem}-cut{cut}{ext}", data[:cut])
    for n in range(16):
        at = rng.randrange(min(len(data), 4 * header) if n < 12 else len(data))
        flipped = bytearray(data)
        flipped[at] ^= 1 << rng.randrange(8)
        corpus.write(kind, f"{stem}-flip{n}-at{at}{ext}", bytes(flipped))
    for n in range(4):
        run = rng.randrange(16, 256)
        at = rng.randrange(len(data) - run)
        garbled = bytearray(data)
        garbled[at:at + run] = bytes(rng.randrange(256) for _ in range(run))
        corpus.write(kind, f"{stem}-garbled{n}-at{at}{ext}", bytes(garbled))


# Pictures ---------------------------------------------------------------------

def jpeg_frame(data):
    """Offset of the first start-of-frame marker (baseline, extended or progressive)."""
    for marker in (b"\xff\xc0", b"\xff\xc1", b"\xff\xc2"):
        at = data.find(marker)
        if at >= 0:
            return at
    raise ValueError("no frame header")


def jpeg_edges(corpus, stem, data):
    frame = jpeg_frame(data)
    for height, width in [(0, 0), (1, 1), (0, 800), (600, 0), (65535, 65535), (30000, 30000),
                          (46000, 46000), (20000, 20000), (1, 65535), (65535, 1)]:
        edited = put(put(data, frame + 5, ">H", height), frame + 7, ">H", width)
        corpus.write("pictures", f"{stem}-size{width}x{height}.jpg", edited)
    for value, label in [(0, "precision0"), (12, "precision12"), (16, "precision16")]:
        corpus.write("pictures", f"{stem}-{label}.jpg", put(data, frame + 4, "B", value))
    for value in (0, 2, 4, 255):
        corpus.write("pictures", f"{stem}-components{value}.jpg", put(data, frame + 9, "B", value))
    # The first component's sampling factors: none, and more than a decoder allows.
    for value in (0x00, 0x55, 0xff):
        corpus.write("pictures", f"{stem}-sampling{value:02x}.jpg",
                     put(data, frame + 11, "B", value))
    corpus.write("pictures", f"{stem}-no-end.jpg", data[:-2])
    corpus.write("pictures", f"{stem}-twice.jpg", data + data)


def bitmap(width, height, bits, palette=b"", pixels=None):
    """A bitmap with a 40-byte info header; rows padded to four bytes."""
    row = (width * bits + 31) // 32 * 4
    if pixels is None:
        pixels = bytes((x * 7 + y * 3) & 0xff for y in range(height) for x in range(row))
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 2835, 2835,
                       len(palette) // 4, 0)
    return header + info + palette + pixels


# Fields of a bitmap's file and info headers: (offset, struct format, name, values).
BMP_FIELDS = [
    (2, "<I", "filesize", [0, 0xFFFFFFFF]),
    (10, "<I", "offset", [0, 14, 53, 0x7FFFFFFF, 0xFFFFFFFF]),
    (14, "<I", "infosize", [0, 12, 39, 41, 64, 108, 124, 0xFFFFFFFF]),
    (18, "<i", "width", [0, 1, -1, 30000, 65535, 0x7FFFFFFF, -0x80000000]),
    (22, "<i", "height", [0, 1, -1, 30000, -30000, 65535, 0x7FFFFFFF, -0x80000000]),
    (26, "<H", "planes", [0, 2, 0xFFFF]),
    (28, "<H", "bits", [0, 1, 2, 4, 8, 16, 24, 32, 48, 64, 0xFFFF]),
    (30, "<I", "compression", [0, 1, 2, 3, 4, 5, 6, 0xFFFFFFFF]),
    (34, "<I", "imagesize", [0, 1, 0xFFFFFFFF]),
    (46, "<I", "colours", [1, 257, 0x7FFFFFFF, 0xFFFFFFFF]),
]


def bmp_edges(corpus, stem, data):
    for at, fmt, name, values in BMP_FIELDS:
        for value in values:
            label = f"{value:x}" if value >= 0 else f"minus{-value:x}"
            corpus.write("pictures", f"{stem}-{name}-{label}.bmp", put(data, at, fmt, value))
    # Huge sizes with the pixel data missing, and one whose data is all there.
    for width, height in [(30000, 30000), (65535, 65535), (100000, 1), (1, 100000)]:
        edited = put(put(data, 18, "<i", width), 22, "<i", height)
        corpus.write("pictures", f"{stem}-huge{width}x{height}.bmp", edited)


def pictures(corpus, games, work, rng):
    photo_path = os.path.join(games, "Djur", "Husdjur", "Katt.jpg")
    with open(photo_path, "rb") as f:
        photo = f.read()
    progressive_path = os.path.join(work, "progressive.jpg")
    subprocess.run(["convert", photo_path, "-interlace", "JPEG", "-strip", "JPEG:" +
                    progressive_path], check=True)
    with open(progressive_path, "rb") as f:
        progressive = f.read()
    os.remove(progressive_path)
    with open(os.path.join(games, "Former", "Cirkel.bmp"), "rb") as f:
        rle = f.read()
    grey = bytes(b for i in range(256) for b in (i, i, i, 0))
    sources = [
        ("baseline", ".jpg", photo, 700),
        ("progressive", ".jpg", progressive, 700),
        ("rle8", ".bmp", rle, 54 + 1024),
        ("rgb24", ".bmp", bitmap(64, 48, 24), 54),
        ("pal8", ".bmp", bitmap(61, 47, 8, grey), 54 + 1024),
    ]
    for stem, ext, data, header in sources:
        corpus.write("pictures", f"ok-{stem}{ext}", data)
        damage(corpus, "pictures", stem, ext, data, rng, header)
        if ext == ".jpg":
            jpeg_edges(corpus, stem, data)
        else:
            bmp_edges(corpus, stem, data)
    corpus.write("pictures", "empty.jpg", b"")
    corpus.write("pictures", "empty.bmp", b"")
    corpus.write("pictures", "only-start.jpg", b"\xff\xd8")
    corpus.write("pictures", "bmp-named.jpg", sources[3][2])
    corpus.write("pictures", "jpeg-named.bmp", photo)


# Sounds -----------------------------------------------------------------------

def wav(samples=b"\0\0" * 2205, tag=1, channels=1, rate=22050, bits=16, align=None,
        fmt_size=16, data_size=None, riff_size=None, before_data=b"", extra=b""):
    """A WAV file with every header field given; the format chunk is padded or cut
    to `fmt_size` when that is small enough to write."""
    align = (channels * bits // 8) & 0xFFFF if align is None else align
    fmt = struct.pack("<HHIIHH", tag, channels, rate, (rate * align) & 0xFFFFFFFF, align, bits)
    body = (fmt + extra + b"\0" * 64)[:fmt_size] if fmt_size <= 128 else fmt + extra
    data_size = len(samples) if data_size is None else data_size
    chunks = (b"fmt " + struct.pack("<I", fmt_size) + body + before_data + b"data" +
              struct.pack("<I", data_size) + samples)
    riff_size = 4 + len(chunks) if riff_size is None else riff_size
    return b"RIFF" + struct.pack("<I", riff_size) + b"WAVE" + chunks


def extensible(sub_format, bits=16, valid=16):
    extra = struct.pack("<HHI", 22, valid, 0x4) + struct.pack("<H", sub_format) + \
        b"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71"
    return wav(tag=0xFFFE, bits=bits, fmt_size=40, extra=extra)


def sounds(corpus, games, rng):
    with open(os.path.join(games, "Djur", "Husdjur", "Katt.wav"), "rb") as f:
        katt = f.read()
    corpus.write("sounds", "ok-Katt.wav", katt)
    corpus.write("sounds", "ok-8bit.wav", wav(samples=b"\x80" * 4000, bits=8, rate=8000))
    corpus.write("sounds", "ok-stereo.wav", wav(channels=2, rate=44100))
    damage(corpus, "sounds", "Katt", ".wav", katt, rng, 44)
    for rate in (0, 1, 2, 32, 7999, 8000, 192000, 192001, 0xFFFFFFFF):
        corpus.write("sounds", f"rate{rate}.wav", wav(rate=rate))
    for channels in (0, 3, 8, 0xFFFF):
        corpus.write("sounds", f"channels{channels}.wav", wav(channels=channels))
        corpus.write("sounds", f"channels{channels}-align2.wav", wav(channels=channels, align=2))
    for bits in (0, 1, 8, 12, 24, 32, 64):
        corpus.write("sounds", f"bits{bits}.wav", wav(bits=bits))
        corpus.write("sounds", f"bits{bits}-align2.wav", wav(bits=bits, align=2))
    for tag, bits in [(0, 16), (2, 4), (3, 16), (3, 32), (3, 64), (6, 8), (7, 8), (0x55, 16),
                      (0xFFFF, 16)]:
        corpus.write("sounds", f"tag{tag:x}-bits{bits}.wav", wav(tag=tag, bits=bits))
    for sub_format in (1, 3, 0x55):
        corpus.write("sounds", f"extensible{sub_format:x}.wav", extensible(sub_format))
    corpus.write("sounds", "extensible-bits24.wav", extensible(1, bits=24, valid=24))
    for size in (0, 1, 3, 7, 15, 0xFFFE, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF):
        corpus.write("sounds", f"datasize{size:x}.wav", wav(data_size=size))
    for size in (0, 14, 15, 17, 18, 24, 40, 64, 65, 0xFFFF, 0xFFFFFFFF):
        corpus.write("sounds", f"fmtsize{size:x}.wav", wav(fmt_size=size))
    for size in (0, 4, 0xFFFFFFFF):
        corpus.write("sounds", f"riffsize{size:x}.wav", wav(riff_size=size))
    corpus.write("sounds", "align0.wav", wav(align=0))
    corpus.write("sounds", "odd-data.wav", wav(samples=b"\0" * 4411))
    corpus.write("sounds", "list-huge.wav",
                 wav(before_data=b"LIST" + struct.pack("<I", 0xFFFFFFF0) + b"INFO"))
    corpus.write("sounds", "list-odd.wav", wav(before_data=b"LIST\x03\0\0\0abc"))
    corpus.write("sounds", "two-fmt.wav", wav(before_data=b"fmt " + struct.pack(
        "<IHHIIHH", 16, 1, 8, 1, 16, 16, 16)))
    no_data = wav()
    corpus.write("sounds", "no-data.wav", no_data[:no_data.find(b"data")])
    corpus.write("sounds", "no-fmt.wav", b"RIFF" + struct.pack("<I", 12 + 4410) + b"WAVE" +
                 b"data" + struct.pack("<I", 4410) + b"\0" * 4410)
    corpus.write("sounds", "empty.wav", b"")
    corpus.write("sounds", "jpeg-named.wav", b"\xff\xd8\xff\xe0" + b"\0" * 100)
    corpus.write("sounds", "riff-only.wav", b"RIFF\x04\0\0\0WAVE")


def sparse(header, size):
    def make(path):
        with open(path, "wb") as f:
            f.write(header)
            f.truncate(size)
    return make


def specials(corpus):
    two_gb = 2 << 30
    for kind, ext in (("pictures", ".jpg"), ("pictures", ".bmp"), ("sounds", ".wav")):
        corpus.special(kind, "fifo" + ext, os.mkfifo)
        corpus.special(kind, "zero" + ext, lambda path: os.symlink("/dev/zero", path))
        corpus.special(kind, "folder" + ext, os.mkdir)
        corpus.special(kind, "loop" + ext, lambda path: os.symlink(os.path.basename(path), path))
        corpus.special(kind, "dangling" + ext, lambda path: os.symlink("nowhere", path))
    corpus.special("pictures", "sparse.jpg", sparse(b"", two_gb))
    corpus.special("pictures", "sparse-header.jpg", sparse(b"\xff\xd8\xff\xc0", two_gb))
    corpus.special("pictures", "sparse-header.bmp",
                   sparse(put(bitmap(30000, 23000, 24, pixels=b""), 2, "<I", 0), two_gb))
    corpus.special("sounds", "sparse.wav", sparse(b"", two_gb))
    # Headers that say the data fills the file: 16-bit streams from the file, 8-bit
    # goes to the decoder.
    corpus.special("sounds", "sparse-16bit.wav",
                   sparse(wav(samples=b"", data_size=two_gb - 44, riff_size=two_gb - 8), two_gb))
    corpus.special("sounds", "sparse-8bit.wav",
                   sparse(wav(samples=b"", bits=8, rate=8000, data_size=two_gb - 44,
                              riff_size=two_gb - 8), two_gb))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    games, out = sys.argv[1], sys.argv[2]
    for kind in ("pictures", "sounds"):
        os.makedirs(os.path.join(out, kind), exist_ok=False)
    corpus = Corpus(out)
    rng = random.Random(SEED)
    pictures(corpus, games, out, rng)
    sounds(corpus, games, rng)
    specials(corpus)
    print(f"{corpus.count} files in {out}")


if __name__ == "__main__":
    main()
