"""Compares a freshly drawn assets folder with the committed one, file by file."""

import os


def asset_files(assets):
    """Every file the generator owns in an assets folder (sprites/ and sprites.json), by path
    relative to it, with '/' between folders whatever the system."""
    found = set()
    if os.path.isfile(os.path.join(assets, "sprites.json")):
        found.add("sprites.json")
    for folder, _, names in os.walk(os.path.join(assets, "sprites")):
        for name in names:
            rel = os.path.relpath(os.path.join(folder, name), assets)
            found.add(rel.replace(os.sep, "/"))
    return found


def read_bytes(assets, rel):
    with open(os.path.join(assets, *rel.split("/")), "rb") as f:
        return f.read()


def differences(drawn, committed):
    """(differ, missing, extra): files whose bytes differ, files drawn but not committed, and
    files committed that the generator no longer draws; each sorted."""
    new, old = asset_files(drawn), asset_files(committed)
    differ = sorted(rel for rel in new & old if read_bytes(drawn, rel) != read_bytes(committed, rel))
    return differ, sorted(new - old), sorted(old - new)
