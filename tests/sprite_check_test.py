#!/usr/bin/env python3
"""The sprite generator's --check: on a copy of the committed pictures with one fault planted,
it must name exactly that file, in the right words, and fail; on an untouched copy it passes."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
GENERATOR = os.path.join(ROOT, "tools", "spritesheet", "make_sprites.py")


def change_a_byte(path):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    data[len(data) // 2] ^= 1
    with open(path, "wb") as f:
        f.write(data)


def add_file(path):
    with open(path, "w", encoding="utf-8") as f:
        f.write("<svg/>\n")


# (what is planted, the file, the line --check must print; None: nothing planted)
CASES = [
    (None, None, None),
    (change_a_byte, "sprites/bomb/fall.svg", "differs: sprites/bomb/fall.svg"),
    (change_a_byte, "sprites.json", "differs: sprites.json"),
    (os.remove, "sprites/bomber/cruise_0.svg", "missing: sprites/bomber/cruise_0.svg"),
    (add_file, "sprites/ackack/burst_99.svg", "extra: sprites/ackack/burst_99.svg"),
]


class SpriteCheckTest(unittest.TestCase):
    def test_names_exactly_the_planted_fault(self):
        for plant, rel, expected in CASES:
            with self.subTest(expected or "untouched"), tempfile.TemporaryDirectory() as assets:
                shutil.copytree(os.path.join(ROOT, "assets", "sprites"), os.path.join(assets, "sprites"))
                shutil.copy(os.path.join(ROOT, "assets", "sprites.json"), assets)
                if plant:
                    plant(os.path.join(assets, *rel.split("/")))
                run = subprocess.run([sys.executable, GENERATOR, "--check", "--assets", assets],
                                     capture_output=True, text=True)
                listed = [l.strip() for l in run.stderr.splitlines() if l.startswith("  ")]
                self.assertEqual(listed, [expected] if expected else [], run.stderr)
                self.assertEqual(run.returncode, 1 if expected else 0, run.stderr)

    def test_refuses_a_missing_assets_folder(self):
        run = subprocess.run([sys.executable, GENERATOR, "--check", "--assets", "/nonexistent/assets"],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 2)
        self.assertIn("no assets folder at /nonexistent/assets", run.stderr)


if __name__ == "__main__":
    unittest.main()
