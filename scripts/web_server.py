#!/usr/bin/env python3
"""Serves the browser build's site folder on the loopback address only, as a real host would:
the brotli or gzip file the browser accepts (made at build time, never on the fly), content-named
files cached for a year, the page, its service worker and manifest checked at every visit.
Usage: web_server.py SITE_DIR [PORT]   (port 0: any free one; the address is printed)"""
import email.utils
import http.server
import os
import pathlib
import re
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]
# Files whose name carries their content's hash never change under that name.
FOREVER = "public, max-age=31536000, immutable"
CHECK = "no-cache"
HASHED_NAME = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")


def accepted(header):
    """The codings the request accepts (a q of 0 refuses one)."""
    codings = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        if params.strip().replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
            continue
        if name:
            codings.add(name.strip().lower())
    return codings


class Handler(http.server.BaseHTTPRequestHandler):
    # Kept-alive connections: a first visit over a slow link does not wait a round trip a file.
    protocol_version = "HTTP/1.1"
    server_version = "stackstep-web"
    sys_version = ""
    site = pathlib.Path(".")

    def do_HEAD(self):
        self.serve(body=False)

    def do_GET(self):
        self.serve(body=True)

    def serve(self, body):
        path = urllib.parse.unquote(self.path.split("?", 1)[0].split("#", 1)[0])
        name = path.lstrip("/") or "index.html"
        if name.endswith("/"):
            name += "index.html"
        target = (self.site / name).resolve()
        suffix = target.suffix
        if (self.site not in target.parents or not target.is_file() or suffix not in TYPES):
            self.send_error(404)
            return
        chosen, coding = target, None
        wanted = accepted(self.headers.get("Accept-Encoding"))
        for token, ending in ENCODINGS:
            variant = target.with_name(target.name + ending)
            if token in wanted and variant.is_file():
                chosen, coding = variant, token
                break
        stat = chosen.stat()
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        tag = '"%x-%x%s"' % (int(stat.st_mtime), stat.st_size, "-" + coding if coding else "")
        hashed = HASHED_NAME.search(target.name) is not None
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.common_headers(tag, modified, hashed, coding)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES[suffix])
        self.send_header("Content-Length", str(stat.st_size))
        self.common_headers(tag, modified, hashed, coding)
        self.end_headers()
        if body:
            with open(chosen, "rb") as f:
                self.wfile.write(f.read())

    def common_headers(self, tag, modified, hashed, coding):
        self.send_header("Cache-Control", FOREVER if hashed else CHECK)
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")
        if coding:
            self.send_header("Content-Encoding", coding)

    def log_message(self, fmt, *args):
        if os.environ.get("STACKSTEP_WEB_LOG"):
            super().log_message(fmt, *args)


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    Handler.site = pathlib.Path(sys.argv[1]).resolve()
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8000
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    print(f"Serving Stackstep on http://127.0.0.1:{server.server_port}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
