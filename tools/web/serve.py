#!/usr/bin/env python3
"""Serves the browser build's site the way a phone should get it: compressed (gzip, for every
file that shrinks), versioned files cached for good, and the page, its manifest and its service
worker checked on every visit so a new version is seen at once. Python's standard library only.

usage: serve.py SITE_DIR [--port PORT] [--bind ADDRESS]
Prints "serving http://ADDRESS:PORT/" once it listens (port 0 picks a free one). With
SORTIE_SERVE_LOG=1 it notes every request, and the bytes of each answer, on standard error.
"""
import argparse
import gzip
import http.server
import os
import re
import sys
import threading

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".wasm": "application/wasm", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml", ".png": "image/png",
         ".ttf": "font/ttf", ".ogg": "audio/ogg", ".json": "application/json", ".txt": "text/plain; charset=utf-8"}
# Already compressed: gzip would only cost time.
STORED = {".png", ".ogg"}
# name.0123456789.ext: the name changes whenever the content does.
VERSIONED = re.compile(r"\.[0-9a-f]{10}\.[a-z]+$")
# SORTIE_SERVE_LOG=1: a line for every request on standard error, with the bytes each answer sent.
LOG = bool(os.environ.get("SORTIE_SERVE_LOG"))


class Site:
    """The files of one folder, each read and compressed once per change on disk."""

    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.lock = threading.Lock()
        self.cache = {}

    def get(self, path):
        full = os.path.realpath(os.path.join(self.root, path.lstrip("/") or "index.html"))
        if not full.startswith(self.root + os.sep) or not os.path.isfile(full):
            return None
        stat = os.stat(full)
        key = (full, stat.st_mtime_ns, stat.st_size)
        with self.lock:
            entry = self.cache.get(full)
            if entry and entry[0] == key:
                return entry[1]
        with open(full, "rb") as f:
            body = f.read()
        ext = os.path.splitext(full)[1]
        packed = None if ext in STORED else gzip.compress(body, 9, mtime=0)
        if packed is not None and len(packed) >= len(body):
            packed = None
        value = (os.path.basename(full), ext, body, packed)
        with self.lock:
            self.cache[full] = (key, value)
        return value


def handler_for(site):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            self.answer(with_body=True)

        def do_HEAD(self):
            self.answer(with_body=False)

        def answer(self, with_body):
            path = self.path.split("?", 1)[0].split("#", 1)[0]
            found = site.get(path)
            if found is None:
                self.send_error(404, "not found")
                return
            name, ext, body, packed = found
            gzip_ok = packed is not None and "gzip" in self.headers.get("Accept-Encoding", "")
            payload = packed if gzip_ok else body
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
            self.send_header("Content-Length", str(len(payload)))
            if gzip_ok:
                self.send_header("Content-Encoding", "gzip")
            self.send_header("Vary", "Accept-Encoding")
            if VERSIONED.search(name):
                self.send_header("Cache-Control", "public, max-age=31536000, immutable")
            else:
                self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            if with_body:
                self.wfile.write(payload)
                if LOG:
                    sys.stderr.write("serve: sent %s %d\n" % (path, len(payload)))

        def log_message(self, fmt, *args):
            if LOG:
                sys.stderr.write("serve: " + fmt % args + "\n")

    return Handler


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("site")
    args.add_argument("--port", type=int, default=8080)
    args.add_argument("--bind", default="127.0.0.1")
    a = args.parse_args()
    if not os.path.isfile(os.path.join(a.site, "index.html")):
        sys.exit("serve: %s has no index.html: build the web preset first" % a.site)
    server = http.server.ThreadingHTTPServer((a.bind, a.port), handler_for(Site(a.site)))
    server.daemon_threads = True
    print("serving http://%s:%d/" % (a.bind, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
