"""`make run` as a new user sees it: the program runs under the test bed with Notepad in front,
and its screenshot shows the masks around Notepad. Notepad stays clear (its white page white),
and the screen around it is darker than the screen was before the program started."""
import os
import struct
import subprocess
import unittest
import zlib
from pathlib import Path

TOP = Path(__file__).resolve().parents[2]
EXE = Path(os.environ.get("DUSKPANE_EXE", TOP / "build" / "win32" / "Duskpane.exe"))
SHOTS = TOP / "build" / "screenshots"
# Long enough for Notepad to open where 32-bit code runs through qemu-i386.
RUN_SECONDS = os.environ.get("DUSKPANE_RUN_SECONDS", "15")


def read_png_rgb(path):
    """(width, height, rows of bytes R G B ...) of an 8-bit RGB PNG without interlacing."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is no PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 2, 0):
        raise ValueError(f"{path}: depth {depth}, colour type {colour}, interlace {interlace}; 8-bit RGB expected")
    raw = zlib.decompress(idat)
    stride, rows, previous = width * 3, [], bytearray(width * 3)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 3] if x >= 3 else 0
            up = previous[x]
            corner = previous[x - 3] if x >= 3 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def pixel(picture, x, y):
    rows = picture[2]
    return tuple(rows[y][3 * x:3 * x + 3])


def brightness(rgb):
    return sum(rgb) / 3


class RunProgram(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not EXE.exists():
            raise FileNotFoundError(f"{EXE} is missing: build the program first")
        env = dict(os.environ, DUSKPANE_RUN_SECONDS=RUN_SECONDS)
        cls.run_output = subprocess.run([str(TOP / "tools" / "run_program.sh"), str(EXE)], cwd=TOP, env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=600)
        if cls.run_output.returncode != 0:
            raise RuntimeError(f"make run's script failed:\n{cls.run_output.stdout[-3000:]}")
        cls.shown = read_png_rgb(SHOTS / "run.png")
        cls.bare = read_png_rgb(SHOTS / "run-bare.png")
        fields = dict(line.split("=", 1) for line in (SHOTS / "run-window.txt").read_text().split() if "=" in line)
        cls.window = tuple(int(fields[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def test_the_screenshot_path_is_printed(self):
        self.assertIn(f"Screenshot: {SHOTS / 'run.png'}", self.run_output.stdout)

    def test_notepad_stands_clear_and_the_rest_is_dimmed(self):
        width, height, _ = self.shown
        self.assertEqual((width, height), self.bare[:2])
        left, top, window_width, window_height = self.window
        self.assertGreater(window_width, 100, f"Notepad at {self.window}")
        # The middle of Notepad's page: white where nothing lies over it.
        middle = pixel(self.shown, left + window_width // 2, top + window_height // 2)
        self.assertGreaterEqual(brightness(middle), 240, f"Notepad's page reads {middle}: it lies under a mask")

        # Points in every part of the screen outside Notepad, clear of Wine's small tray
        # window in the top left corner.
        outside = [(x, y) for x in range(width // 16, width, width // 8) for y in range(height // 16, height, height // 8)
                   if not (left - 20 <= x < left + window_width + 20 and top - 20 <= y < top + window_height + 20)
                   and not (x < 100 and y < 100)]
        self.assertGreater(len(outside), 20)
        for x, y in outside:
            seen, before = pixel(self.shown, x, y), pixel(self.bare, x, y)
            self.assertLess(brightness(seen), brightness(before) - 20,
                            f"at {x},{y} the screen reads {seen} with the program, {before} before it started: "
                            "not dimmed")


if __name__ == "__main__":
    unittest.main()
