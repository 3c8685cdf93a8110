#!/usr/bin/python3
"""Serves the browser build as a web host should (tools/web --serve runs it).

  serve.py DIR [--bind ADDRESS] [--port N] [--quiet]

Each file goes out packed as the browser accepts it, from the .br or .gz beside it, with its
Content-Encoding. Files named by their content's hash may be kept for good (immutable); the
rest (the page, its service worker, the manifest) are revalidated on every load, by ETag. Each
answer is logged with its status, encoding and bytes sent (headers and body), unless --quiet.
"""
import argparse
import email.utils
import hashlib
import http.server
import re
import sys
from pathlib import Path

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".jsonl": "text/plain; charset=utf-8",
}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")


def accepted(header):
    """The encodings the request accepts, by name."""
    names = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q=") and float(q[2:] or 0) == 0:
            continue
        names.add(name.strip().lower())
    return names


class Handler(http.server.BaseHTTPRequestHandler):
    root = Path(".")
    quiet = False
    server_version = "pomelo"

    def log_request(self, code="-", size="-"):
        pass  # answer() logs each answer once, with its encoding and size

    def log_message(self, format, *args):
        if not self.quiet:
            sys.stderr.write("%s %s\n" % (self.address_string(), format % args))

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        file = (self.root / path.lstrip("/")).resolve()
        if self.root not in file.parents or not file.is_file():
            self.send_error(404)
            return
        encodings = accepted(self.headers.get("Accept-Encoding"))
        sent, encoding = file, None
        for name, suffix in (("br", ".br"), ("gzip", ".gz")):
            packed = file.with_name(file.name + suffix)
            if name in encodings and packed.is_file():
                sent, encoding = packed, name
                break
        data = sent.read_bytes()
        etag = '"%s"' % hashlib.sha256(data).hexdigest()[:20]
        hashed = HASHED.search(file.name) is not None
        status = 304 if self.headers.get("If-None-Match") == etag else 200
        self.send_response(status)
        self.send_header("Content-Type", TYPES.get(file.suffix, "application/octet-stream"))
        self.send_header("Cache-Control",
                         "public, max-age=31536000, immutable" if hashed else "no-cache")
        self.send_header("ETag", etag)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", email.utils.formatdate(file.stat().st_mtime, usegmt=True))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if status == 304:
            self.end_headers()
            self.log_message('"%s" %d - %d', self.requestline, status, self.sent_headers)
            return
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)
        self.log_message('"%s" %d %s %d', self.requestline, status, encoding or "-",
                         self.sent_headers + (len(data) if body else 0))

    def end_headers(self):
        # What goes over the wire is the headers too: counted for the log line.
        self.sent_headers = sum(len(line) for line in self._headers_buffer) + 2
        super().end_headers()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    Handler.root = Path(args.dir).resolve()
    Handler.quiet = args.quiet
    server = http.server.ThreadingHTTPServer((args.bind, args.port), Handler)
    print(f"serving {Handler.root} on http://{args.bind}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
