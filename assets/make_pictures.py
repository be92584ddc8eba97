#!/usr/bin/env python3
"""Makes the four built-in background pictures in assets/pictures/.

    1.jpg  a calm dusk over a lake; progressive JPEG, 3 components, 8 bits
    2.png  a dusk gradient; 8-bit palette PNG of 60 colours whose transparency
           chunk gives the first 59 alphas from 2 to 248, the last colour opaque
    3.jpg  rain on a window at night; progressive JPEG with Exif and XMP
    4.png  an aurora over a snowy ridge; 8-bit palette PNG of 256 colours,
           no transparency chunk

All are 1920 x 1080. The scenes are drawn by ImageMagick's convert from shapes
that this script places with a seeded generator; the gradient's PNG is written
here byte by byte, because its palette and transparency chunk must be exact.
Run it again and it writes the same bytes (with the same ImageMagick).

Usage: assets/make_pictures.py [output folder [picture names...]]
(default: assets/pictures, all four)
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

WIDTH, HEIGHT = 1920, 1080
SIZE = f"{WIDTH}x{HEIGHT}"
# One thread: the output must not depend on how the work was split.
ENVIRONMENT = dict(os.environ, MAGICK_THREAD_LIMIT="1", MAGICK_THROTTLE="0")


def convert(*arguments):
    subprocess.run(["convert", *map(str, arguments)], check=True, env=ENVIRONMENT)


def progressive_jpeg(source, target, quality):
    """A progressive JPEG with its JFIF header only, three 8-bit components."""
    convert(source, "-strip", "-colorspace", "sRGB", "-type", "TrueColor", "-sampling-factor", "2x2,1x1,1x1",
            "-interlace", "JPEG", "-quality", quality, target)


def ridge(rng, left, right, base, height, waves, step=8):
    """Points of a hill line from sums of sines with seeded phases."""
    phases = [(rng.uniform(0, math.tau), rng.uniform(0.6, 1.0)) for _ in range(waves)]
    points = []
    for x in range(left, right + step, step):
        u = x / WIDTH
        y = base - height * sum(a * math.sin(u * math.pi * (k + 1) * 1.7 + p)
                                for k, (p, a) in enumerate(phases)) / waves
        points.append((x, round(y)))
    return points


def polygon(points):
    return "polygon " + " ".join(f"{x},{y}" for x, y in points)


# --- 1: a calm dusk over a lake -------------------------------------------------------

def dusk_landscape(work, target):
    rng = random.Random(1)
    horizon = 650
    sky = work / "sky.png"
    convert("-size", f"{WIDTH}x420", "gradient:#1b1a44-#74406f",
            "-size", f"{WIDTH}x{horizon - 420}", "gradient:#74406f-#f7b36a", "-append", "+repage", sky)
    glow = work / "glow.png"
    convert("-size", f"{WIDTH}x{horizon}", "xc:black", "-fill", "#ffcf8f",
            "-draw", "circle 1240,600 1240,820", "-blur", "0x90",
            "-fill", "#fff3d6", "-draw", "circle 1240,612 1240,660", "-blur", "0x3", glow)
    clouds = work / "clouds.png"
    cloud_draws = []
    for _ in range(16):
        x, y = rng.randrange(-200, WIDTH + 200), rng.randrange(120, 520)
        warmth = y / 520
        colour = (round(150 + 100 * warmth), round(90 + 70 * warmth), round(120 - 10 * warmth))
        alpha = rng.randrange(70, 170)
        cloud_draws += ["-fill", "#%02x%02x%02x%02x" % (*colour, alpha),
                        "-draw", f"ellipse {x},{y} {rng.randrange(180, 520)},{rng.randrange(5, 14)} 0,360"]
    convert("-size", f"{WIDTH}x{horizon}", "xc:none", *cloud_draws,
            "-blur", "0x6", "-motion-blur", "0x40+0", clouds)
    stars = work / "stars.png"
    star_draws = []
    for _ in range(90):
        x, y = rng.randrange(0, WIDTH), rng.randrange(0, 260)
        star_draws += ["-draw", f"point {x},{y}"]
    convert("-size", f"{WIDTH}x{horizon}", "xc:none", "-fill", "#fff8e8b0", *star_draws, stars)
    far = ridge(rng, 0, WIDTH, horizon - 35, 60, 5)
    near = ridge(rng, 0, WIDTH, horizon - 8, 45, 4)
    land = work / "land.png"
    convert(sky, stars, "-compose", "over", "-composite", glow, "-compose", "screen", "-composite",
            clouds, "-compose", "over", "-composite",
            "-fill", "#6b4466", "-draw", polygon(far + [(WIDTH, horizon), (0, horizon)]),
            "-fill", "#3e2a4a", "-draw", polygon(near + [(WIDTH, horizon), (0, horizon)]), land)
    # The lake mirrors the land, darker and broken into horizontal ripples.
    ripples = work / "ripples.png"
    convert("-size", f"{WIDTH}x{HEIGHT - horizon}", "xc:gray50", "-seed", "11", "+noise", "Random",
            "-colorspace", "gray", "-motion-blur", "0x60+0", "-level", "35%,65%", ripples)
    lake = work / "lake.png"
    convert(land, "-flip", "-crop", f"{WIDTH}x{HEIGHT - horizon}+0+0", "+repage",
            ripples, "-compose", "displace", "-set", "option:compose:args", "0x10", "-composite",
            "-fill", "#1b1638", "-colorize", "38%", lake)
    sparkle_draws = []
    for _ in range(110):
        y = rng.randrange(0, HEIGHT - horizon)
        spread = 30 + y * 0.45
        x = 1240 + rng.gauss(0, spread * 0.5)
        length = rng.randrange(10, 50)
        sparkle_draws += ["-draw", f"line {x - length:.0f},{y} {x + length:.0f},{y}"]
    sparkles = work / "sparkles.png"
    convert("-size", f"{WIDTH}x{HEIGHT - horizon}", "xc:none", "-fill", "#ffe2b080", "-stroke", "#ffe2b080",
            *sparkle_draws, "-blur", "0x1.6", sparkles)
    # A low bank in the left corner with reeds leaning in the evening air.
    def bank(x):
        return HEIGHT - 250 * (1 - x / 1150) ** 1.6 + 6 * math.sin(x / 37.0)
    shore = [(x, round(bank(x))) for x in range(0, 1151, 10)] + [(1150, HEIGHT), (0, HEIGHT)]
    reed_draws = []
    for _ in range(110):
        x = min(rng.betavariate(1.2, 3.0) * 1000, 1100)
        base = bank(x) + 4
        height = rng.uniform(0.5, 1.0) * (60 + 260 * (1 - x / 1150))
        lean = rng.gauss(18, 10)
        top = (x + lean, base - height)
        middle = (x + lean * 0.2, base - height * 0.5)
        reed_draws += ["-strokewidth", f"{rng.uniform(1.5, 3.2):.1f}",
                       "-draw", f"bezier {x:.0f},{base:.0f} {middle[0]:.0f},{middle[1]:.0f} {top[0]:.0f},{top[1]:.0f}"]
        if rng.random() < 0.35:
            reed_draws += ["-strokewidth", "1", "-draw",
                           f"ellipse {top[0]:.0f},{top[1] + 14:.0f} 4,15 0,360"]
    scene = work / "scene1.png"
    convert(land, lake, "-append", "+repage", sparkles, "-geometry", f"+0+{horizon}", "-compose", "screen", "-composite",
            "-fill", "#140e1e", "-stroke", "none", "-draw", polygon(shore),
            "-stroke", "#140e1e", *reed_draws, scene)
    progressive_jpeg(scene, target, 82)


# --- 2: a dusk gradient with graded transparency -------------------------------------

GRADIENT_STOPS = [(0.0, (27, 26, 68)), (0.45, (116, 64, 111)), (0.8, (232, 128, 96)), (1.0, (247, 179, 106))]
# 8 x 8 ordered-dither thresholds: the 59 graded colours blend into a smooth ramp
# and the repeating pattern keeps the file small.
BAYER = [[0, 32, 8, 40, 2, 34, 10, 42], [48, 16, 56, 24, 50, 18, 58, 26],
         [12, 44, 4, 36, 14, 46, 6, 38], [60, 28, 52, 20, 62, 30, 54, 22],
         [3, 35, 11, 43, 1, 33, 9, 41], [51, 19, 59, 27, 49, 17, 57, 25],
         [15, 47, 7, 39, 13, 45, 5, 37], [63, 31, 55, 23, 61, 29, 53, 21]]


def ramp_colour(t):
    for (t0, c0), (t1, c1) in zip(GRADIENT_STOPS, GRADIENT_STOPS[1:]):
        if t <= t1:
            f = (t - t0) / (t1 - t0)
            return tuple(round(a + (b - a) * f) for a, b in zip(c0, c1))
    return GRADIENT_STOPS[-1][1]


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def dusk_gradient(work, target):
    graded = 59
    palette = [ramp_colour(i / (graded - 1)) for i in range(graded)] + [(255, 242, 214)]
    alphas = [2 + round(246 * i / (graded - 1)) for i in range(graded)]  # 2 .. 248; the last colour opaque
    sun_x, sun_y, sun_radius = 1240, 700, 58
    rows = bytearray()
    for y in range(HEIGHT):
        rows.append(0)  # no filter
        thresholds = BAYER[y % 8]
        for x in range(WIDTH):
            d2 = (x - sun_x) ** 2 + (y - sun_y) ** 2
            if d2 <= sun_radius * sun_radius:
                rows.append(graded)
                continue
            # Below the sun the ramp reaches its last graded colour.
            t = min(0.9 * y / (HEIGHT - 1) + 0.35 * math.exp(-d2 / 200000.0), 1.0)
            level = t * (graded - 1) + (thresholds[x % 8] + 0.5) / 64 - 0.5
            rows.append(min(max(round(level), 0), graded - 1))
    png = b"\x89PNG\r\n\x1a\n"
    png += png_chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 3, 0, 0, 0))
    png += png_chunk(b"PLTE", bytes(channel for colour in palette for channel in colour))
    png += png_chunk(b"tRNS", bytes(alphas))
    png += png_chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += png_chunk(b"IEND", b"")
    target.write_bytes(png)


# --- 3: rain on a window at night --------------------------------------------------------

def rain_on_glass(work, target):
    rng = random.Random(3)
    bokeh_draws = []
    for _ in range(70):
        x, y = rng.randrange(0, WIDTH), rng.randrange(250, HEIGHT)
        radius = rng.randrange(18, 95)
        colour = rng.choice(["#ffb347", "#ffd27a", "#ff7b54", "#7fc8ff", "#b6e3ff", "#ff9bd2"])
        bokeh_draws += ["-fill", colour + "%02x" % rng.randrange(50, 150),
                        "-draw", f"circle {x},{y} {x + radius},{y}"]
    street = work / "street.png"
    convert("-size", SIZE, "gradient:#0a1226-#1d2a44", *bokeh_draws, "-blur", "0x22", street)
    drop_draws = []
    for _ in range(900):
        x, y = rng.randrange(0, WIDTH), rng.randrange(0, HEIGHT)
        radius = max(1.5, rng.expovariate(1 / 5.0))
        if radius > 16:
            radius = 16
        drop_draws += ["-fill", "#c8dcff28", "-stroke", "#05081260", "-strokewidth", "1.5",
                       "-draw", f"ellipse {x},{y} {radius:.1f},{radius * 1.1:.1f} 0,360",
                       "-stroke", "none", "-fill", "#ffffffb0",
                       "-draw", f"circle {x - radius * 0.35:.1f},{y - radius * 0.4:.1f} "
                                f"{x - radius * 0.35 + max(0.8, radius * 0.22):.1f},{y - radius * 0.4:.1f}"]
    for _ in range(18):
        x, y = rng.randrange(0, WIDTH), rng.randrange(0, HEIGHT // 2)
        length = rng.randrange(200, 700)
        width = rng.uniform(2.5, 5.0)
        trail = []
        for step in range(0, length, 12):
            x += rng.uniform(-2.5, 2.5)
            trail.append(f"{x:.0f},{y + step}")
        end = y + length
        drop_draws += ["-fill", "none", "-stroke", "#c8dcff2c", "-strokewidth", f"{width:.1f}",
                       "-draw", "polyline " + " ".join(trail),
                       "-fill", "#c8dcff48", "-stroke", "#05081270", "-strokewidth", "1.5",
                       "-draw", f"ellipse {x:.0f},{end} {width * 2.4:.1f},{width * 2.9:.1f} 0,360",
                       "-stroke", "none", "-fill", "#ffffffc0",
                       "-draw", f"circle {x - width:.0f},{end - width:.0f} {x - width + 2.2:.0f},{end - width:.0f}"]
    drops = work / "drops.png"
    convert("-size", SIZE, "xc:none", *drop_draws, "-blur", "0x0.7", drops)
    mist = work / "mist.png"
    convert("-size", SIZE, "xc:gray50", "-seed", "33", "+noise", "Random", "-colorspace", "gray",
            "-blur", "0x30", "-level", "45%,55%", "-alpha", "copy", "-fill", "#9fb4d8", "-colorize", "100%",
            "-channel", "A", "-evaluate", "multiply", "0.18", "+channel", mist)
    scene = work / "scene3.png"
    convert(street, mist, "-compose", "over", "-composite", drops, "-composite", scene)
    plain = work / "plain3.jpg"
    progressive_jpeg(scene, plain, 85)
    target.write_bytes(with_metadata(plain.read_bytes(), "Rain on glass",
                                     "Raindrops on a window, street lights out of focus behind."))


def exif_segment(description):
    """An APP1 Exif segment: a little-endian TIFF block with IFD0 and an Exif IFD."""
    text = description.encode("ascii") + b"\0"
    software = b"Duskpane make_pictures.py\0"
    when = b"2024:11:02 18:40:00\0"
    ifd0_entries = 5
    ifd0_size = 2 + ifd0_entries * 12 + 4
    exif_entries = 4
    exif_size = 2 + exif_entries * 12 + 4
    data_at = 8 + ifd0_size + exif_size
    blobs = bytearray()

    def place(blob):
        offset = data_at + len(blobs)
        blobs.extend(blob)
        if len(blobs) % 2:
            blobs.append(0)
        return offset

    def entry(tag, kind, count, value):
        return struct.pack("<HHII", tag, kind, count, value)

    ASCII, SHORT, LONG, UNDEFINED = 2, 3, 4, 7
    exif_at = 8 + ifd0_size
    ifd0 = struct.pack("<H", ifd0_entries)
    ifd0 += entry(0x010E, ASCII, len(text), place(text))           # ImageDescription
    ifd0 += entry(0x0131, ASCII, len(software), place(software))   # Software
    ifd0 += entry(0x0132, ASCII, len(when), place(when))           # DateTime
    ifd0 += entry(0x0213, SHORT, 1, 1)                              # YCbCrPositioning: centred
    ifd0 += entry(0x8769, LONG, 1, exif_at)                         # the Exif IFD
    ifd0 += struct.pack("<I", 0)
    exif = struct.pack("<H", exif_entries)
    exif += entry(0x9000, UNDEFINED, 4, struct.unpack("<I", b"0231")[0])  # ExifVersion
    exif += entry(0xA001, SHORT, 1, 1)                                     # ColorSpace: sRGB
    exif += entry(0xA002, LONG, 1, WIDTH)                                  # PixelXDimension
    exif += entry(0xA003, LONG, 1, HEIGHT)                                 # PixelYDimension
    exif += struct.pack("<I", 0)
    payload = b"Exif\0\0" + b"II*\0" + struct.pack("<I", 8) + ifd0 + exif + bytes(blobs)
    return b"\xff\xe1" + struct.pack(">H", len(payload) + 2) + payload


def xmp_segment(title, description):
    packet = (
        '<?xpacket begin="\ufeff" id="W5M0MpCehiHzreSzNTczkc9d"?>\n'
        '<x:xmpmeta xmlns:x="adobe:ns:meta/">\n'
        ' <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">\n'
        '  <rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/">\n'
        f'   <dc:title><rdf:Alt><rdf:li xml:lang="x-default">{title}</rdf:li></rdf:Alt></dc:title>\n'
        f'   <dc:description><rdf:Alt><rdf:li xml:lang="x-default">{description}</rdf:li></rdf:Alt>'
        '</dc:description>\n'
        '  </rdf:Description>\n'
        ' </rdf:RDF>\n'
        '</x:xmpmeta>\n'
        '<?xpacket end="w"?>'
    ).encode("utf-8")
    payload = b"http://ns.adobe.com/xap/1.0/\0" + packet
    return b"\xff\xe1" + struct.pack(">H", len(payload) + 2) + payload


def with_metadata(jpeg, title, description):
    """The JPEG with Exif and XMP segments placed right after its JFIF header."""
    assert jpeg[:4] == b"\xff\xd8\xff\xe0", "expected SOI then the JFIF APP0 segment"
    after_jfif = 4 + struct.unpack(">H", jpeg[4:6])[0]
    return jpeg[:after_jfif] + exif_segment(description) + xmp_segment(title, description) + jpeg[after_jfif:]


# --- 4: an aurora over a snowy ridge ---------------------------------------------------

def aurora(work, target):
    rng = random.Random(4)
    star_draws = []
    for _ in range(900):
        x, y = rng.randrange(0, WIDTH), rng.randrange(0, 760)
        star_draws += ["-fill", "#ffffff%02x" % rng.randrange(40, 230), "-draw", f"point {x},{y}"]
    for _ in range(40):
        x, y = rng.randrange(0, WIDTH), rng.randrange(0, 700)
        star_draws += ["-fill", "#fffbe8", "-draw", f"circle {x},{y} {x + 1.4:.1f},{y}"]
    sky = work / "night.png"
    convert("-size", SIZE, "gradient:#030a1c-#123049", *star_draws, sky)
    curtain_draws = []
    for band in range(4):
        base = 260 + band * 70 + rng.randrange(-30, 30)
        phases = [rng.uniform(0, math.tau) for _ in range(3)]
        points = []
        for x in range(-100, WIDTH + 101, 20):
            u = x / WIDTH
            y = base + 90 * math.sin(u * 5.1 + phases[0]) + 45 * math.sin(u * 11.3 + phases[1]) \
                + 20 * math.sin(u * 23.0 + phases[2])
            points.append(f"{x},{y:.0f}")
        colour = ["#38f2a2", "#2fd6b0", "#5cf07a", "#44e0c8"][band]
        curtain_draws += ["-stroke", colour + "b0", "-strokewidth", str(rng.randrange(50, 110)),
                          "-draw", "polyline " + " ".join(points)]
    glow = work / "curtains.png"
    convert("-size", SIZE, "xc:none", "-fill", "none", *curtain_draws, "-blur", "0x28", glow)
    # Vertical rays: one row of noise stretched down the whole height.
    rays = work / "rays.png"
    convert("-size", f"{WIDTH}x1", "xc:gray50", "-seed", "44", "+noise", "Random", "-colorspace", "gray",
            "-blur", "0x2", "-scale", f"{SIZE}!", "-level", "20%,80%", rays)
    lit = work / "aurora.png"
    # The rays thin the curtains out; a violet fringe hangs above each one.
    convert(glow, "(", "+clone", "-alpha", "extract", rays, "-compose", "multiply", "-composite", ")",
            "-alpha", "off", "-compose", "copy_opacity", "-composite",
            "(", "+clone", "-roll", "+0-80", "-fill", "#b04cd8", "-colorize", "100%",
            "-channel", "A", "-evaluate", "multiply", "0.4", "+channel", ")",
            "-compose", "dst-over", "-composite", lit)
    far = ridge(rng, 0, WIDTH, 800, 170, 6)
    near = ridge(rng, 0, WIDTH, 905, 110, 5)
    tree_draws = []
    for _ in range(120):
        x = rng.randrange(-20, WIDTH + 20)
        base = HEIGHT - rng.randrange(0, 90)
        height = rng.randrange(70, 200)
        half = height * rng.uniform(0.2, 0.26)
        for tier in range(3):  # three stacked tiers make a fir
            bottom = base - height * tier * 0.28
            top = bottom - height * (0.55 - tier * 0.08)
            width = half * (1 - tier * 0.25)
            tree_draws += ["-draw", f"polygon {x},{top:.0f} {x - width:.0f},{bottom:.0f} {x + width:.0f},{bottom:.0f}"]
    scene = work / "scene4.png"
    convert(sky, lit, "-compose", "screen", "-composite",
            "-fill", "#9db1cf", "-draw", polygon(far + [(WIDTH, HEIGHT), (0, HEIGHT)]),
            "-fill", "#5d6f8f", "-draw", polygon(near + [(WIDTH, HEIGHT), (0, HEIGHT)]),
            "-fill", "#06101a", *tree_draws, scene)
    # PNG8 with no transparency in the source writes no transparency chunk.
    convert(scene, "-strip", "-dither", "FloydSteinberg", "-colors", "256",
            "-define", "png:exclude-chunks=date,time", "PNG8:" + str(target))


PICTURES = {"1.jpg": dusk_landscape, "2.png": dusk_gradient, "3.jpg": rain_on_glass, "4.png": aurora}


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent / "pictures"
    folder.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as temporary:
        for name, make in PICTURES.items():
            if len(sys.argv) > 2 and name not in sys.argv[2:]:
                continue
            make(Path(temporary), folder / name)
            print(f"{folder / name}: {(folder / name).stat().st_size} bytes")


if __name__ == "__main__":
    main()
