#!/usr/bin/env python3
"""Finishes the browser build after the link: puts the app manifest, its icons and the offline
worker beside the page, the worker naming this build's files and version, and writes every text
and binary file also compressed (NAME.gz, and NAME.br where Debian's `brotli` is installed), for
a server that sends those to browsers that take them (tools/web_server.py).

    python3 tools/web_package.py BUILD_WEB_DIR
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WEB = os.path.join(ROOT, "engine", "platform", "web")
PAGE = ("gatefall.html", "gatefall.js", "gatefall.wasm", "gatefall.data")
ICONS = ("icon-192.png", "icon-512.png", "icon-maskable-512.png")
MANIFEST = "manifest.webmanifest"
WORKER = "sw.js"
# PNGs are compressed already.
COMPRESSED = (*PAGE, MANIFEST, WORKER)


def offline_files(site):
    for name in PAGE:
        if not os.path.isfile(os.path.join(site, name)):
            sys.exit(f"web_package: {os.path.join(site, name)} is missing (expected the linked page)")
    os.makedirs(os.path.join(site, "icons"), exist_ok=True)
    for icon in ICONS:
        shutil.copyfile(os.path.join(WEB, "icons", icon), os.path.join(site, "icons", icon))
    shutil.copyfile(os.path.join(WEB, MANIFEST), os.path.join(site, MANIFEST))
    return [*PAGE, MANIFEST, *(f"icons/{icon}" for icon in ICONS)]


def write_worker(site, files):
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(site, name), "rb") as data:
            digest.update(data.read())
    version = digest.hexdigest()[:16]
    with open(os.path.join(WEB, "service_worker.js"), encoding="utf-8") as template:
        text = template.read().replace("@VERSION@", version).replace("@FILES@", json.dumps(files))
    with open(os.path.join(site, WORKER), "w", encoding="utf-8") as out:
        out.write(text)
    return version


def compress(site):
    brotli = shutil.which("brotli")
    for name in COMPRESSED:
        path = os.path.join(site, name)
        with open(path, "rb") as data, open(path + ".gz", "wb") as out:
            # No name or time in the header: the same build gives the same bytes.
            with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9, mtime=0) as packed:
                packed.write(data.read())
        if brotli:
            subprocess.run([brotli, "--force", "--best", f"--output={path}.br", path], check=True)
        elif os.path.exists(path + ".br"):
            os.remove(path + ".br")  # from a build that had brotli; now older than its file


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: web_package.py BUILD_WEB_DIR")
    site = sys.argv[1]
    version = write_worker(site, offline_files(site))
    compress(site)
    print(f"web_package: version {version}, compressed {', '.join(COMPRESSED)}")


if __name__ == "__main__":
    main()
