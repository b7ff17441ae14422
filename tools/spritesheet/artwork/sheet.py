"""The sprite index: every sprite's size and animations, and the SVG files its frames name.

Builders add sprites here; nothing touches the disk until the whole sheet is written, so the
same sheet can be written over the committed assets or into a scratch folder to compare.
"""

import json
import os


class SpriteSheet:
    def __init__(self):
        self.index = {}   # sprite name: {"size": [w, h], "animations": {...}}, in the order added
        self.files = {}   # path under sprites/: SVG text

    def add_sprite(self, name, size, animations):
        """animations: {anim: (fps, loop, [(relpath, svgtext), ...])}"""
        anims = {}
        for anim, (fps, loop, frames) in animations.items():
            for rel, text in frames:
                self.files[rel] = text
            anims[anim] = {"fps": fps, "loop": loop, "frames": [rel for rel, _ in frames]}
        self.index[name] = {"size": list(size), "animations": anims}

    def index_text(self):
        return json.dumps({"sprites": self.index}, indent=2) + "\n"

    def write(self, assets):
        """Writes sprites/ and sprites.json into the assets folder."""
        for rel, text in self.files.items():
            full = os.path.join(assets, "sprites", rel)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        with open(os.path.join(assets, "sprites.json"), "w", encoding="utf-8") as f:
            f.write(self.index_text())


# The animations of the usual sprites: one still picture, or numbered frames in a folder.

def single(rel, text):
    return {"normal": (1, True, [(rel, text)])}


def idle(rel, text):
    return {"idle": (1, True, [(rel, text)])}


def frames(name, anim, fps, loop, texts):
    return {anim: (fps, loop, [(f"{name}/{anim}_{i}.svg", t) for i, t in enumerate(texts)])}
