#!/usr/bin/env python3
"""Puts the browser build's site together: every file the page loads gets its content's hash in
its name (so it can be cached for good), the page, the web app manifest and the service worker
are written with those names, and the version is the hash of them all.

usage: make_site.py --build BUILD_DIR --web WEB_DIR --out SITE_DIR
  BUILD_DIR: the web preset's build folder (index.js, index.wasm, index.data, icons/, assets/fonts/)
  WEB_DIR:   the page's sources (index.html, page.js, sw.js, manifest.webmanifest)
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import sys


def versioned(path, out_dir, name):
    """Copies a file into the site under NAME with its hash; returns the new name."""
    with open(path, "rb") as f:
        body = f.read()
    stem, dot, ext = name.rpartition(".")
    hashed = "%s.%s.%s" % (stem, hashlib.sha256(body).hexdigest()[:10], ext)
    with open(os.path.join(out_dir, hashed), "wb") as f:
        f.write(body)
    return hashed, len(body)


def fill(text, values):
    for key, value in values.items():
        text = text.replace("@%s@" % key, value)
    left = re.search(r"@[A-Z_0-9]+@", text)
    if left:
        raise SystemExit("make_site: nothing to fill in for %s" % left.group(0))
    return text


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--build", required=True)
    args.add_argument("--web", required=True)
    args.add_argument("--out", required=True)
    a = args.parse_args()

    sources = {
        "index.js": os.path.join(a.build, "index.js"),
        "index.wasm": os.path.join(a.build, "index.wasm"),
        "index.data": os.path.join(a.build, "index.data"),
        "page.js": os.path.join(a.web, "page.js"),
        "icon.svg": os.path.join(a.build, "icon.svg"),
        "icon-192.png": os.path.join(a.build, "icons", "icon-192.png"),
        "icon-512.png": os.path.join(a.build, "icons", "icon-512.png"),
        "icon-maskable.png": os.path.join(a.build, "icons", "icon-maskable.png"),
        "apple-touch-icon.png": os.path.join(a.build, "icons", "apple-touch-icon.png"),
        "sortie-sans.ttf": os.path.join(a.build, "assets", "fonts", "DejaVuSans-Bold.ttf"),
    }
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

    build = {"version": version,
             "files": {k: names[k] for k in ("index.js", "index.wasm", "index.data")},
             "sizes": {k: sizes[k] for k in ("index.wasm", "index.data")}}
    values = {
        "BUILD": json.dumps(build, sort_keys=True),
        "PAGE_JS": names["page.js"], "FONT": names["sortie-sans.ttf"],
        "ICON_SVG": names["icon.svg"], "ICON_APPLE": names["apple-touch-icon.png"],
        "ICON_192": names["icon-192.png"], "ICON_512": names["icon-512.png"],
        "ICON_MASKABLE": names["icon-maskable.png"],
        "VERSION": version,
        "FILES": json.dumps(["./", "manifest.webmanifest"] + sorted(names.values())),
    }
    for page in ("index.html", "manifest.webmanifest", "sw.js"):
        with open(os.path.join(a.web, page), encoding="utf-8") as f:
            text = fill(f.read(), values)
        with open(os.path.join(part, page), "w", encoding="utf-8") as f:
            f.write(text)

    shutil.rmtree(a.out, ignore_errors=True)
    os.rename(part, a.out)
    print("make_site: version %s in %s" % (version, a.out))


if __name__ == "__main__":
    main()
