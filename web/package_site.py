#!/usr/bin/env python3
"""Lays out the browser build as it is served: the module's files under content-named names
(cached for good), the page and the service worker that name them (checked at every visit),
and beside every file its brotli and gzip forms.  Usage: package_site.py BUILD_DIR WEB_DIR SITE_DIR"""
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

HASHED = ["stackstep.js", "stackstep.wasm", "stackstep.data"]
PLAIN = ["manifest.webmanifest", "icon-192.png", "icon-512.png"]


def content_name(path):
    digest = hashlib.sha256(path.read_bytes()).hexdigest()[:12]
    return f"{path.stem}.{digest}{path.suffix}"


def compress(path):
    data = path.read_bytes()
    # mtime 0: the same build gives the same bytes.
    path.with_name(path.name + ".gz").write_bytes(gzip.compress(data, 9, mtime=0))
    subprocess.run(["brotli", "-q", "11", "-f", "-k", "-o", str(path) + ".br", str(path)], check=True)


def main():
    build, web, site = (pathlib.Path(p) for p in sys.argv[1:4])
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)
    names = {}
    for name in HASHED:
        served = content_name(build / name)
        shutil.copyfile(build / name, site / served)
        names[name] = served
    for name in PLAIN:
        shutil.copyfile(build / name, site / name)

    page = (web / "index.html").read_text(encoding="utf-8")
    page = page.replace("/*STACKSTEP_FILES*/{}", json.dumps(names, sort_keys=True))
    # The module's files are asked for at once rather than each when the one before names it:
    # a first visit does not wait for the script before the module and the assets start.
    preload = "\n".join([
        f'<link rel="preload" href="{names["stackstep.wasm"]}" as="fetch" crossorigin>',
        f'<link rel="preload" href="{names["stackstep.data"]}" as="fetch" crossorigin>',
    ])
    page = page.replace("<!--STACKSTEP_PRELOAD-->", preload)
    (site / "index.html").write_text(page, encoding="utf-8")

    precache = ["index.html"] + PLAIN + [names[n] for n in HASHED]
    version = hashlib.sha256(
        "".join(hashlib.sha256((site / n).read_bytes()).hexdigest() for n in precache).encode()
    ).hexdigest()[:12]
    worker = (web / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("/*STACKSTEP_VERSION*/", version)
    worker = worker.replace("/*STACKSTEP_PRECACHE*/[]", json.dumps(precache))
    (site / "sw.js").write_text(worker, encoding="utf-8")

    for path in sorted(site.iterdir()):
        compress(path)


if __name__ == "__main__":
    main()
