"""The notice's pictures, drawn here as blocks of plain colours (so that a test finds them on
the screen by their colours) and encoded as PNG and GIF without any imaging library."""

import struct
import zlib

# name -> (content type, width, height, bands): each band is (first row, colour per column
# range) and runs to the next band; a colour is (r, g, b, alpha).
LOGO_LEFT = (0xD0, 0x20, 0x80, 255)
LOGO_RIGHT = (0x20, 0x90, 0xD0, 255)
CLEAR = (0, 0, 0, 0)
GIF_TOP = (0xE0, 0x60, 0x10, 255)
GIF_BOTTOM = (0x10, 0xA0, 0x40, 255)
BANNER = (0x70, 0x30, 0xC0, 255)
POSTER = (0x30, 0xA0, 0x70, 255)
# The large picture of the repeated notice (`http notice repeat <n>`).
POSTER_SIZE = (600, 600)


def _rows(width, height, colour_at):
    return [[colour_at(x, y) for x in range(width)] for y in range(height)]


def png(width, height, colour_at):
    """An RGBA PNG of width x height whose pixel (x, y) is colour_at(x, y)."""
    raw = b"".join(b"\x00" + bytes(channel for pixel in row for channel in pixel)
                   for row in _rows(width, height, colour_at))
    return png_from_rows(width, height, raw)


def solid_png(width, height, colour):
    """An RGBA PNG of width x height in one colour, made without a pixel-by-pixel walk."""
    row = b"\x00" + bytes(colour) * width
    return png_from_rows(width, height, row * height)


def png_from_rows(width, height, raw):
    """A PNG of RGBA rows, each already prefixed with its filter byte."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw))
            + chunk(b"IEND", b""))


def gif(width, height, colour_at):
    """A GIF of width x height with an opaque palette of the colours colour_at gives."""
    rows = _rows(width, height, colour_at)
    palette = []
    for row in rows:
        for pixel in row:
            if pixel[:3] not in palette:
                palette.append(pixel[:3])
    bits = max(2, (len(palette) - 1).bit_length())
    if bits > 8:
        raise ValueError("a GIF holds at most 256 colours")
    table = b"".join(bytes(colour) for colour in palette) + b"\x00" * (3 * ((1 << bits) - len(palette)))
    indexes = [palette.index(pixel[:3]) for row in rows for pixel in row]
    return (b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF0 | (bits - 1), 0, 0) + table
            + b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
            + bytes([bits]) + _sub_blocks(_lzw(indexes, bits)) + b"\x3B")


def _lzw(indexes, minimum):
    """The GIF flavour of LZW: codes grow from minimum + 1 bits up to 12, and the table
    starts again with a clear code when it is full."""
    clear, end = 1 << minimum, (1 << minimum) + 1
    codes = []   # (code, width)

    def fresh():
        return {(index,): index for index in range(clear)}, end + 1, minimum + 1

    table, next_code, width = fresh()
    codes.append((clear, width))
    run = ()
    for index in indexes:
        longer = run + (index,)
        if longer in table:
            run = longer
            continue
        codes.append((table[run], width))
        if next_code < 4096:
            table[longer] = next_code
            next_code += 1
            # The reader adds each entry one code later: it reads the next code one bit
            # wider once the table holds 2 ** width entries.
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            codes.append((clear, width))
            table, next_code, width = fresh()
        run = (index,)
    codes.append((table[run], width))
    codes.append((end, width))
    bits, count, out = 0, 0, bytearray()
    for code, size in codes:
        bits |= code << count
        count += size
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        out.append(bits & 0xFF)
    return bytes(out)


def _sub_blocks(data):
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255]
                      for i in range(0, len(data), 255))
    return blocks + b"\x00"


def _logo(x, y):
    if y >= 24:
        return CLEAR           # a transparent band: the page shows through
    return LOGO_LEFT if x < 24 else LOGO_RIGHT


def _arrow(x, y):
    return GIF_TOP if y < 12 else GIF_BOTTOM


# The pictures the simulator serves under /notice/images/.
PICTURES = {
    "logo.png": ("image/png", png(48, 32, _logo)),
    "up.gif": ("image/gif", gif(32, 24, _arrow)),
    "banner.png": ("image/png", png(64, 16, lambda x, y: BANNER)),
    "poster.png": ("image/png", solid_png(POSTER_SIZE[0], POSTER_SIZE[1], POSTER)),
}
