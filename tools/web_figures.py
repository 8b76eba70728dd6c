#!/usr/bin/env python3
"""Figures of the browser build (after scripts/web): each file's size plain and as served
(Brotli, else gzip), the time to the first frame in headless Chromium from localhost (median
of 5 cold loads, each in a fresh browser profile: nothing cached, no offline worker; opened as
the browser starts, and again once its GPU process is up, as in a browser already in use), the
game's work per frame during an autoplay run's frames 50-399, the frames
`gatefall --screenshot --frames 400 --autoplay` measures natively, and the longest wait between
frames after the first touch, which opens the sound.

    python3 tools/web_figures.py [BUILD_WEB_DIR]
"""
import json
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import devtools  # noqa: E402

FIRST, LAST = 50, 400
COLD_LOADS = 5
FIRST_FRAME = "typeof Module !== 'undefined' && Module.gatefallFrames && Module.gatefallFrames.firstFrameMs"


def served(site, name):
    for suffix in (".br", ".gz", ""):
        if os.path.isfile(os.path.join(site, name + suffix)):
            return os.path.getsize(os.path.join(site, name + suffix)), suffix or "plain"
    raise FileNotFoundError(os.path.join(site, name))


def sizes(site):
    with open(os.path.join(site, "sw.js"), encoding="utf-8") as worker:
        files = json.loads(worker.read().split("const FILES = ")[1].split(";")[0])
    total = packed = 0
    for name in files:
        plain = os.path.getsize(os.path.join(site, name))
        size, how = served(site, name)
        total, packed = total + plain, packed + size
        print(f"{name:26} {plain / 1e6:7.3f} MB  served {size / 1e6:6.3f} MB ({how})")
    print(f"{'the whole game':26} {total / 1e6:7.3f} MB  served {packed / 1e6:6.3f} MB")


def first_frame(url, gpu_running=False):
    """A cold load: a fresh browser profile. With `gpu_running` the browser has first drawn with
    WebGL on a blank page, so its GPU process is up, as in a browser a player already uses;
    otherwise the page is opened the moment the browser has started."""
    with devtools.Browser(width=540, height=960) as browser:
        if gpu_running:
            browser.evaluate("!!document.createElement('canvas').getContext('webgl2')")
        browser.navigate(url)
        return browser.wait_for(FIRST_FRAME, 120)


def run_frames(url):
    with devtools.Browser(width=540, height=960) as browser:
        browser.navigate(f"{url}?--autoplay")
        browser.wait_for(f"{FIRST_FRAME} && Module.gatefallFrames.workMs.length >= {LAST}", 240)
        work = browser.evaluate(f"Module.gatefallFrames.workMs.slice({FIRST}, {LAST})")
        intervals = browser.evaluate(f"Module.gatefallFrames.intervalMs.slice({FIRST}, {LAST})")
        print(f"run frame       {statistics.median(work):7.2f} ms of the game's work (median of frames "
              f"{FIRST}-{LAST - 1}), a frame every {statistics.median(intervals):.1f} ms")


def first_touch(url):
    """The longest wait between frames in the second around the first touch, which opens the sound."""
    with devtools.Browser(width=540, height=960) as browser:
        browser.navigate(url)
        browser.wait_for(FIRST_FRAME, 120)
        browser.pump(2.0)
        before = browser.evaluate("Module.gatefallFrames.intervalMs.length")
        browser.touch("touchStart", 270, 430)
        browser.pump(0.1)
        browser.touch("touchEnd", 270, 430)
        browser.pump(1.0)
        after = browser.evaluate(f"Module.gatefallFrames.intervalMs.slice({before})")
        calm = browser.evaluate(f"Module.gatefallFrames.intervalMs.slice({max(0, before - 30)}, {before})")
        print(f"first touch     {max(after):7.0f} ms the longest wait between frames in the second after it "
              f"({max(calm):.0f} ms in the half second before)")


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    sizes(site)
    server = devtools.serve(site)
    url = f"http://127.0.0.1:{server.server_address[1]}/gatefall.html"
    try:
        for gpu_running, when in ((False, "as the browser starts"), (True, "with the GPU process up")):
            loads = [first_frame(url, gpu_running) for _ in range(COLD_LOADS)]
            print(f"first frame     {statistics.median(loads):7.0f} ms after the page was opened {when} (median "
                  f"of {COLD_LOADS} cold loads: {', '.join(f'{ms:.0f}' for ms in loads)})")
        run_frames(url)
        first_touch(url)
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
