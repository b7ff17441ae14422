#!/usr/bin/env python3
"""Puts the browser build's site together: every file the page loads gets its content's hash in
its name (so it can be cached for good), the page, the web app manifest and the service worker
are written with those names, and the version is the hash of them all. The folder is the whole
site, as any static host serves it: HOSTING.txt in it says which headers a host should send.

usage: make_site.py --build BUILD_DIR --web WEB_DIR --out SITE_DIR --release VERSION --shots DIR
  BUILD_DIR: the web preset's build folder (index.js, index.wasm, index.data, icons/, assets/fonts/,
             and assets/sounds/*.ogg, the second download, which index.data leaves out)
  WEB_DIR:   the page's sources (index.html, page.js, updates.js, install.js, sw.js, manifest.webmanifest, HOSTING.txt)
  VERSION:   the game's release, as players see it ("Updated to 0.2.0")
  DIR:       the screenshots the manifest offers an install dialog (web_title.png, web_flight.png)
"""
import argparse
import glob
import hashlib
import json
import os
import re
import shutil
import struct
import sys


# The manifest's icons are fetched by the browser when it installs the game, and kept by the
# phone's home screen: offline play needs none of them, so the service worker does not keep them.
# (The page's own icons, the SVG and the apple-touch-icon, it keeps.)
INSTALL_ONLY = ("icon-192.png", "icon-512.png", "icon-maskable.png")

# The game's font, where the game reads it in its folder: one download serves the page's cards
# and the game, which the page hands it before it starts.
FONT_PLACE = "/assets/fonts/DejaVuSans-Bold.ttf"


def versioned(path, out_dir, name):
    """Copies a file into the site under NAME with its hash; returns the new name."""
    with open(path, "rb") as f:
        body = f.read()
    stem, dot, ext = name.rpartition(".")
    hashed = "%s.%s.%s" % (stem, hashlib.sha256(body).hexdigest()[:10], ext)
    with open(os.path.join(out_dir, hashed), "wb") as f:
        f.write(body)
    return hashed, len(body)


def png_size(path):
    """The width and height a PNG's header gives."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("make_site: %s is not a PNG" % path)
    return struct.unpack(">II", head[16:24])


def fill(text, values):
    for key, value in values.items():
        text = text.replace("@%s@" % key, value)
    left = re.search(r"@[A-Z_0-9]+@", text)
    if left:
        raise SystemExit("make_site: nothing to fill in for %s" % left.group(0))
    return text


def page_words(assets, web):
    """The words tables' page rows, by language: {"en": {key: text}, "es": {...}}. Every key the
    page's scripts ask for (sortieWord('page.x')) must be in the English table."""
    words = {}
    for path in sorted(glob.glob(os.path.join(assets, "words*.tsv"))):
        name = os.path.basename(path)
        language = "en" if name == "words.tsv" else name[len("words."):-len(".tsv")]
        with open(path, encoding="utf-8-sig") as f:
            rows = [l.rstrip("\r\n") for l in f][1:]
        words[language] = dict(l.split("\t", 1) for l in rows if l and not l.startswith("#") and l.startswith("page."))
    if "en" not in words:
        sys.exit("make_site: no words.tsv in %s: build the web preset first" % assets)
    for script in sorted(glob.glob(os.path.join(web, "*.js"))):
        with open(script, encoding="utf-8") as f:
            for key in re.findall(r"sortieWord\('([a-z0-9_.]+)'", f.read()):
                if key not in words["en"]:
                    sys.exit("make_site: %s asks for '%s', which words.tsv lacks" % (os.path.basename(script), key))
    return words


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--build", required=True)
    args.add_argument("--web", required=True)
    args.add_argument("--out", required=True)
    args.add_argument("--release", required=True)
    args.add_argument("--shots", required=True)
    a = args.parse_args()
    if not re.fullmatch(r"[0-9A-Za-z.+~-]+", a.release):
        sys.exit("make_site: --release %r is not a version" % a.release)

    sources = {
        "index.js": os.path.join(a.build, "index.js"),
        "index.wasm": os.path.join(a.build, "index.wasm"),
        "index.data": os.path.join(a.build, "index.data"),
        "page.js": os.path.join(a.web, "page.js"),
        "updates.js": os.path.join(a.web, "updates.js"),
        "install.js": os.path.join(a.web, "install.js"),
        "icon.svg": os.path.join(a.build, "icon.svg"),
        "icon-192.png": os.path.join(a.build, "icons", "icon-192.png"),
        "icon-512.png": os.path.join(a.build, "icons", "icon-512.png"),
        "icon-maskable.png": os.path.join(a.build, "icons", "icon-maskable.png"),
        "apple-touch-icon.png": os.path.join(a.build, "icons", "apple-touch-icon.png"),
        "sortie-sans.ttf": os.path.join(a.build, FONT_PLACE.lstrip("/")),
    }
    # The second download: what the title does not need, fetched while the logo plays, each
    # file to the place in the game's folders it is read from.
    late = {"/assets/sounds/" + os.path.basename(path): path
            for path in sorted(glob.glob(os.path.join(a.build, "assets", "sounds", "*.ogg")))}
    if not any(os.path.basename(place).startswith("music") for place in late):
        sys.exit("make_site: no music in %s: build the web preset first" % os.path.join(a.build, "assets", "sounds"))
    sources.update({os.path.basename(place): path for place, path in late.items()})
    # Shown by a browser's install dialog only: the service worker does not keep them.
    screenshots = {
        "screen-title.png": (os.path.join(a.shots, "web_title.png"), "The title screen"),
        "screen-flight.png": (os.path.join(a.shots, "web_flight.png"), "A flight over land"),
    }
    sources.update({name: path for name, (path, _) in screenshots.items()})
    for name, path in sources.items():
        if not os.path.isfile(path):
            sys.exit("make_site: missing %s (%s): build the web preset first" % (name, path))

    # A fresh folder each time, so no file of an older version is left to be served.
    part = a.out.rstrip("/") + ".part"
    shutil.rmtree(part, ignore_errors=True)
    os.makedirs(part)
    names, sizes = {}, {}
    for name, path in sources.items():
        names[name], sizes[name] = versioned(path, part, name)
    version = hashlib.sha256(" ".join(sorted(names.values())).encode()).hexdigest()[:12]

    build = {"version": version, "release": a.release,
             "files": {k: names[k] for k in ("index.js", "index.wasm", "index.data")},
             "sizes": {k: sizes[k] for k in ("index.wasm", "index.data")},
             "font": {"place": FONT_PLACE, "file": names["sortie-sans.ttf"]},
             "late": {place: names[os.path.basename(place)] for place in late},
             "words": page_words(os.path.join(a.build, "assets"), a.web)}
    # The title's files are asked for from the page's first bytes, side by side, not one after
    # another as the page's script gets to them.
    preload = "\n".join([
        '<link rel="preload" href="%s" as="script">' % names["index.js"],
        '<link rel="preload" href="%s" as="fetch" crossorigin>' % names["index.wasm"],
        '<link rel="preload" href="%s" as="fetch" crossorigin>' % names["index.data"],
        '<link rel="preload" href="%s" as="fetch" crossorigin>' % names["sortie-sans.ttf"]])
    values = {
        "BUILD": json.dumps(build, sort_keys=True), "PRELOAD": preload,
        "PAGE_JS": names["page.js"],
        "ICON_SVG": names["icon.svg"], "ICON_APPLE": names["apple-touch-icon.png"],
        "ICON_192": names["icon-192.png"], "ICON_512": names["icon-512.png"],
        "ICON_MASKABLE": names["icon-maskable.png"],
        "UPDATES_JS": names["updates.js"], "INSTALL_JS": names["install.js"],
        "VERSION": version, "RELEASE": a.release,
        "SCREENSHOTS": json.dumps([
            {"src": names[name], "sizes": "%dx%d" % png_size(path), "type": "image/png",
             "form_factor": "narrow", "label": label}
            for name, (path, label) in screenshots.items()]),
        "FILES": json.dumps(["./", "manifest.webmanifest"] +
                            sorted(names[n] for n in names if n not in screenshots and n not in INSTALL_ONLY)),
    }
    for page in ("index.html", "manifest.webmanifest", "sw.js", "HOSTING.txt"):
        with open(os.path.join(a.web, page), encoding="utf-8") as f:
            text = fill(f.read(), values)
        with open(os.path.join(part, page), "w", encoding="utf-8") as f:
            f.write(text)

    shutil.rmtree(a.out, ignore_errors=True)
    os.rename(part, a.out)
    print("make_site: version %s (release %s) in %s" % (version, a.release, a.out))


if __name__ == "__main__":
    main()
