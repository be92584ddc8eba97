"""The release zip as a Windows user unpacks it: every file there, each sum right, and the
texts shown right by Notepad (CR LF; the readme in UTF-8 with a byte-order mark, or GBK)."""
import codecs
import hashlib
import os
import unittest
import zipfile
from pathlib import Path

TOP = Path(__file__).resolve().parents[2]
ZIP = Path(os.environ.get("DUSKPANE_DIST_ZIP", TOP / "dist" / "Duskpane-2.1-win32.zip"))
SUMS = "SHA256SUMS.txt"
SUMMED = ["Duskpane.exe", "APlayerCaller.dll", "readme.txt", "LICENSE.txt"]
# What the user sees in the tray menu, as the program shows it.
MENU_CAPTIONS = ["总开关", "临时禁用", "重新启用", "功能配置", "重载效果", "编辑配置", "重启程序", "关于程序",
                 "退出程序"]
I386 = 0x14C
IMAGE_FILE_DLL = 0x2000


def portable_executable(data):
    """(machine, is a DLL) of a Windows program or library."""
    if data[:2] != b"MZ":
        return None
    header = int.from_bytes(data[0x3C:0x40], "little")
    if data[header:header + 4] != b"PE\0\0":
        return None
    machine = int.from_bytes(data[header + 4:header + 6], "little")
    characteristics = int.from_bytes(data[header + 22:header + 24], "little")
    return machine, bool(characteristics & IMAGE_FILE_DLL)


def settings_keys():
    """The section and the keys of the settings file the program writes (GBK)."""
    lines = (TOP / "assets" / "Duskpane.ini").read_bytes().decode("gbk").split("\r\n")
    section = lines[0].strip("[]")
    return [section] + [line.split("=", 1)[0] for line in lines[1:] if "=" in line and not line.startswith("#")]


def notepad_text(data):
    """The text Notepad shows for these bytes: UTF-8 after its byte-order mark, or else GBK."""
    if data.startswith(codecs.BOM_UTF8):
        return data[len(codecs.BOM_UTF8):].decode("utf-8")
    return data.decode("gbk")


class ReleaseZip(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not ZIP.exists():
            raise FileNotFoundError(f"{ZIP} is missing: run make dist first")
        with zipfile.ZipFile(ZIP) as archive:
            cls.names = archive.namelist()
            cls.files = {name: archive.read(name) for name in cls.names}

    def assert_cr_lf(self, name):
        data = self.files[name]
        self.assertEqual(data.count(b"\n"), data.count(b"\r\n"), f"{name} has a line feed without CR")
        self.assertEqual(data.count(b"\r"), data.count(b"\r\n"), f"{name} has a CR without line feed")
        self.assertIn(b"\r\n", data, f"{name} has no line break")

    def test_holds_exactly_the_release_files(self):
        self.assertCountEqual(self.names, SUMMED + [SUMS])

    def test_program_and_library_are_32_bit_windows_files(self):
        self.assertEqual(portable_executable(self.files["Duskpane.exe"]), (I386, False))
        self.assertEqual(portable_executable(self.files["APlayerCaller.dll"]), (I386, True))

    def test_sums_cover_every_other_file_and_match(self):
        self.assert_cr_lf(SUMS)
        listed = {}
        for line in self.files[SUMS].decode("ascii").splitlines():
            digest, name = line.split("  ", 1)
            listed[name] = digest
        self.assertCountEqual(listed, SUMMED)
        for name, digest in listed.items():
            self.assertEqual(digest, hashlib.sha256(self.files[name]).hexdigest(), name)

    def test_readme_shows_right_in_notepad_and_names_what_the_program_shows(self):
        self.assert_cr_lf("readme.txt")
        text = notepad_text(self.files["readme.txt"])
        for word in MENU_CAPTIONS + settings_keys() + ["开机启动=0", "HKEY_LOCAL_MACHINE", "LICENSE.txt"]:
            self.assertIn(word, text)

    def test_licence_is_the_repository_one_with_cr_lf(self):
        self.assert_cr_lf("LICENSE.txt")
        self.assertEqual(self.files["LICENSE.txt"].replace(b"\r\n", b"\n"), (TOP / "LICENSE").read_bytes())
        self.assertIn(b"MIT License", self.files["LICENSE.txt"])


if __name__ == "__main__":
    unittest.main()
