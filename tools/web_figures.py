#!/usr/bin/env python3
"""Figures of the browser build (after scripts/web): the download's size, the time to the first
frame in headless Chromium, and the game's work per frame during an autoplay run's frames
50-399, the frames `gatefall --screenshot --frames 400 --autoplay` measures natively.

    python3 tools/web_figures.py [BUILD_WEB_DIR]
"""
import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import devtools  # noqa: E402

FILES = ("gatefall.html", "gatefall.js", "gatefall.wasm", "gatefall.data")
FIRST, LAST = 50, 400


def sizes(site):
    total = packed = 0
    for name in FILES:
        data = open(os.path.join(site, name), "rb").read()
        zipped = len(gzip.compress(data, 9))
        total, packed = total + len(data), packed + zipped
        print(f"{name:15} {len(data) / 1e6:7.2f} MB  gzip -9 {zipped / 1e6:6.2f} MB")
    print(f"{'download':15} {total / 1e6:7.2f} MB  gzip -9 {packed / 1e6:6.2f} MB")


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    sizes(site)
    server = devtools.serve(site)
    browser = devtools.Browser(width=540, height=960)
    try:
        browser.navigate(f"http://127.0.0.1:{server.server_address[1]}/gatefall.html?--autoplay")
        first = browser.wait_for("typeof Module !== 'undefined' && Module.gatefallFrames"
                                 " && Module.gatefallFrames.firstFrameMs", 120)
        print(f"first frame     {first:7.0f} ms after the page was opened")
        browser.wait_for(f"Module.gatefallFrames.workMs.length >= {LAST}", 120)
        work = browser.evaluate(f"Module.gatefallFrames.workMs.slice({FIRST}, {LAST})")
        intervals = browser.evaluate(f"Module.gatefallFrames.intervalMs.slice({FIRST}, {LAST})")
        print(f"run frame       {statistics.median(work):7.2f} ms of the game's work (median of frames "
              f"{FIRST}-{LAST - 1}), a frame every {statistics.median(intervals):.1f} ms")
    finally:
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    main()
