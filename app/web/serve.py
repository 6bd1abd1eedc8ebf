#!/usr/bin/env python3
"""Serves the built page on the loopback address as a real web server would: each file brotli- or
gzip-packed when the browser takes it (the build leaves FILE.br and FILE.gz beside FILE), with an
ETag and a Last-Modified date, so a reload asks "changed?" and gets a short "no" instead of the
whole game again.

    serve.py [--port N] [--bind ADDRESS] FOLDER
"""
import argparse
import email.utils
import errno
import functools
import hashlib
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
}

# Preferred first: brotli packs the game's code smaller than gzip.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    accepted = set()
    for part in header.split(","):
        name, _, quality = part.strip().partition(";")
        if quality.strip().replace(" ", "") in ("q=0", "q=0.0"):
            continue
        accepted.add(name.strip().lower())
    return accepted


def entity_tag(path, stat):
    # Size and modification time name a version of the file; the packed copies share it.
    return '"%s"' % hashlib.sha1(f"{path}:{stat.st_size}:{stat.st_mtime_ns}".encode()).hexdigest()[:20]


class PageHandler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path.split("?", 1)[0])
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        stat = os.stat(path)
        tag = entity_tag(path, stat)
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        if self.not_modified(tag, stat):
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Last-Modified", modified)
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return None
        encoding, served = None, path
        accepted = accepted_encodings(self.headers.get("Accept-Encoding", ""))
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                encoding, served = name, path + suffix
                break
        try:
            stream = open(served, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(stream.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        # Kept, but asked about each time: the page's files keep their names from build to build.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return stream

    def not_modified(self, tag, stat):
        match = self.headers.get("If-None-Match")
        if match is not None:
            return tag in [part.strip() for part in match.split(",")] or match.strip() == "*"
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                return int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError):
                return False
        return False

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))

    def log_message(self, format, *args):
        if os.environ.get("CARVE_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("folder")
    options = parser.parse_args()
    handler = functools.partial(PageHandler, directory=options.folder)
    try:
        server = http.server.ThreadingHTTPServer((options.bind, options.port), handler)
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            print(f"Port {options.port} on {options.bind} is taken (is the game already served there?); "
                  f"choose another with --port N, e.g. --port {options.port + 1}", file=sys.stderr)
        else:
            print(f"Cannot serve on {options.bind}:{options.port}: {error.strerror}", file=sys.stderr)
        return 1
    print(f"Serving the game on http://{options.bind}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
