"""The browser build in headless Chromium: the page shows the home screen, the first touch
opens the sound, a tap and a drag start and steer a run, a won run's level survives a reload, a
hidden tab pauses the game and stores the profile, phones of three shapes are covered edge to
edge with the UI inside their safe area, the page can be installed and reloads and plays
without a network, a new build replaces the old without losing the profile, the download stays
small, and the console holds no errors, warnings or notes on retiring web APIs.

    python3 tests/web/page_test.py BUILD_WEB_DIR
"""
import base64
import json
import os
import urllib.parse
import shutil
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

SITE = None
SHOTS = os.environ.get("GATEFALL_WEB_SHOTS")  # a folder for the phones' screenshots, to look at
TRACE = "/trace.jsonl"
START_TIMEOUT = 120  # swiftshader compiles the shaders slowly on a busy machine
RUN_TIMEOUT = 240
# Phones as CSS pixels, pixel ratio and the insets of their notch and home bar.
PHONES = (
    ("390x844x3", 390, 844, 3, {"top": 47, "bottom": 34, "left": 0, "right": 0}),
    ("360x800x3", 360, 800, 3, {"top": 24, "bottom": 0, "left": 0, "right": 0}),
    ("412x915x2.625", 412, 915, 2.625, {"top": 32, "bottom": 16, "left": 0, "right": 0}),
)
BAR_COLOUR = (18, 20, 28)  # the renderer's letterbox bars, 0.07 0.08 0.11
# Compressed as served: what a phone fetches before the home screen shows, and all of the game.
FIRST_DOWNLOAD_LIMIT = 5e6
WHOLE_GAME_LIMIT = 8e6
PAGE_FILES = ("gatefall.html", "gatefall.js", "gatefall.wasm", "gatefall.data")
SOUNDS = [name for name in os.listdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets",
                                                   "Sounds")) if name.endswith((".wav", ".ogg"))]


def png_pixels(data):
    """The RGB(A) rows of an 8-bit PNG, unfiltered."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = header[:4]
    assert depth == 8 and colour in (2, 6), f"unexpected PNG format {depth}/{colour}"
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def bar_lines(png):
    """Rows and columns of the picture that are letterbox bar from end to end."""
    width, height, channels, rows = png_pixels(png)

    def is_bar(pixel):
        return all(abs(a - b) <= 2 for a, b in zip(pixel, BAR_COLOUR))

    pixel = [[rows[y][x * channels:x * channels + 3] for x in range(width)] for y in range(height)]
    bar_rows = [y for y in range(height) if all(is_bar(p) for p in pixel[y])]
    bar_columns = [x for x in range(width) if all(is_bar(pixel[y][x]) for y in range(height))]
    return bar_rows, bar_columns


def served_size(site, name):
    """The bytes a browser that takes Brotli gets for the file."""
    for suffix in (".br", ".gz", ""):
        if os.path.isfile(os.path.join(site, name + suffix)):
            return os.path.getsize(os.path.join(site, name + suffix))
    raise FileNotFoundError(os.path.join(site, name))


def distinct_colours(png):
    width, height, channels, rows = png_pixels(png)
    return {row[x * channels:x * channels + 3] for row in rows[::8] for x in range(0, width, 8)}


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = devtools.serve(SITE)
        cls.url = f"http://127.0.0.1:{cls.server.server_address[1]}/gatefall.html"
        cls.browser = devtools.Browser(width=540, height=960)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.shutdown()

    def open_page(self, *arguments):
        query = "&".join(["--trace", TRACE, *arguments])
        self.browser.navigate(f"{self.url}?{query}")
        first = self.browser.wait_for(
            "typeof Module !== 'undefined' && Module.gatefallFrames && Module.gatefallFrames.firstFrameMs",
            START_TIMEOUT)
        self.assertTrue(first, "no frame was drawn")
        return first

    def trace(self):
        text = self.browser.evaluate(f"Module.FS.readFile('{TRACE}', {{encoding: 'utf8'}})")
        return [json.loads(line) for line in text.splitlines() if line]

    def wait_for_trace(self, check, timeout, what):
        found = self.browser.wait_for(
            f"(() => {{ const lines = Module.FS.readFile('{TRACE}', {{encoding: 'utf8'}}).trim().split('\\n');"
            f" const s = JSON.parse(lines[lines.length - 1] || '{{}}'); return {check}; }})()", timeout)
        self.assertTrue(found, f"{what} within {timeout} s")

    def run_lines(self):
        return [text for level, text in self.browser.console if text.startswith("level=")]

    def test_1_home_screen(self):
        self.open_page()
        self.browser.pump(1.0)
        state = self.trace()[-1]
        self.assertEqual(state["dialog"], "TopDialog")
        self.assertFalse(state["IS_PLAYING"])
        self.assertIn("TAP TO START", state["dialog_texts"].values())
        colours = distinct_colours(self.browser.screenshot())
        self.assertGreater(len(colours), 40, "the canvas looks blank")

    def test_2_first_touch_opens_the_sound(self):
        """Every sound is decoded before the first touch, which only opens the browser's audio."""
        self.open_page()
        self.assertTrue(self.browser.wait_for(f"Module.gatefallSound().decoded >= {len(SOUNDS)}", 20),
                        f"the sounds were not all decoded: {self.browser.evaluate('Module.gatefallSound()')}")
        self.browser.pump(0.5)
        self.assertEqual(self.browser.evaluate("Module.gatefallSound().state"), "closed",
                         "the sound opened before a gesture")
        self.browser.touch("touchStart", 270, 430)
        self.browser.pump(0.2)
        self.browser.touch("touchEnd", 270, 430)
        self.wait_for_trace("s.IS_PLAYING", 20, "the tap started no run")
        self.assertTrue(self.browser.wait_for("Module.gatefallSound().state === 'running'", 10),
                        "the first touch did not open the sound")
        self.assertTrue(self.browser.wait_for("Module.gatefallSound().played > 0", 20), "no effect was played")

    def test_2_tap_then_drag_steers(self):
        self.open_page()
        centre = (270, 430)
        self.browser.touch("touchStart", *centre)
        self.browser.pump(0.2)
        self.browser.touch("touchEnd", *centre)
        self.wait_for_trace("s.IS_PLAYING", 20, "the tap started no run")
        start_x = self.trace()[-1]["player_x"]
        self.browser.touch("touchStart", *centre)
        for step in range(1, 11):
            self.browser.pump(0.05)
            self.browser.touch("touchMove", centre[0] + 12 * step, centre[1])
        self.browser.pump(0.5)
        self.browser.touch("touchEnd", centre[0] + 120, centre[1])
        self.browser.pump(0.3)
        steered = self.trace()[-1]
        self.assertTrue(steered["IS_PLAYING"])
        self.assertGreater(steered["player_x"], start_x + 0.5, "a drag to the right did not steer the crowd")

    def test_3_won_level_survives_reload(self):
        self.open_page("--autoplay")
        won = self.browser.wait_for_console(lambda text: text.startswith("level=") and "result=won" in text,
                                            RUN_TIMEOUT)
        self.assertTrue(won, f"the bot won no run within {RUN_TIMEOUT} s: {self.run_lines()}")
        won_level = int(won.split()[0].split("=")[1])
        stored = self.browser.evaluate("Module.gatefallStored || 0")
        self.assertTrue(self.browser.wait_for(f"(Module.gatefallStored || 0) > {stored}", 10),
                        "the profile was not stored after the run")
        self.open_page()
        self.browser.pump(1.0)
        self.assertEqual(self.trace()[-1]["dialog_texts"].get("CurrentLevel"), f"LEVEL {won_level + 1}")

    def test_4_hidden_tab_pauses_and_stores(self):
        self.open_page()
        self.browser.pump(0.5)
        stored = self.browser.evaluate("Module.gatefallStored || 0")
        self.set_hidden(True)
        self.assertTrue(self.browser.wait_for(f"(Module.gatefallStored || 0) > {stored}", 10),
                        "hiding the tab did not store the profile")
        frames = len(self.trace())
        self.browser.pump(1.0)
        self.assertLessEqual(len(self.trace()) - frames, 1, "the game ran on in a hidden tab")
        self.set_hidden(False)
        self.browser.pump(1.0)
        self.assertGreater(len(self.trace()) - frames, 10, "the game did not resume in the shown tab")

    def test_5_phone_shapes(self):
        """Phones of today's shapes: the picture covers the screen, the UI keeps inside the safe area."""
        for name, width, height, ratio, insets in PHONES:
            with self.subTest(name):
                self.browser.page("Emulation.setDeviceMetricsOverride", width=width, height=height,
                                  deviceScaleFactor=ratio, mobile=True)
                self.browser.page("Emulation.setSafeAreaInsetsOverride", insets=insets)
                try:
                    self.check_phone(width, height, ratio, insets)
                finally:
                    self.browser.page("Emulation.setSafeAreaInsetsOverride", insets={})
                    self.browser.page("Emulation.clearDeviceMetricsOverride")

    def check_phone(self, width, height, ratio, insets):
        self.open_page()
        self.browser.pump(1.0)
        size = self.browser.evaluate("[Module.canvas.width, Module.canvas.height, innerWidth, innerHeight]")
        self.assertEqual(size[2:], [width, height])
        for got, css in zip(size, (width, height)):
            self.assertLessEqual(abs(got - css * ratio), 1, f"canvas {size[:2]} at ratio {ratio}")
        self.check_inside_safe_area(width, insets, "the home screen")
        shot = self.browser.page("Page.captureScreenshot", format="png",
                                 clip={"x": 0, "y": 0, "width": width, "height": height, "scale": 1 / ratio})["data"]
        png = base64.b64decode(shot)
        if SHOTS:
            with open(os.path.join(SHOTS, f"phone_{width}x{height}.png"), "wb") as out:
                out.write(png)
        bar_rows, bar_columns = bar_lines(png)
        self.assertEqual((bar_rows[:5], bar_columns[:5]), ([], []), "letterbox bars on the phone's screen")
        centre = (width // 2, height // 2)
        self.browser.touch("touchStart", *centre)
        self.browser.pump(0.2)
        self.browser.touch("touchEnd", *centre)
        self.wait_for_trace("s.IS_PLAYING", 20, "the tap started no run")
        self.browser.pump(1.0)
        self.check_inside_safe_area(width, insets, "the run's HUD")

    def check_inside_safe_area(self, width, insets, what):
        state = self.trace()[-1]
        per_css_pixel = 1080 / width
        screen_width, screen_height = state["screen"]
        expected = [insets["left"] * per_css_pixel, insets["bottom"] * per_css_pixel,
                    screen_width - insets["right"] * per_css_pixel, screen_height - insets["top"] * per_css_pixel]
        for got, wanted in zip(state["safe_area"], expected):
            self.assertAlmostEqual(got, wanted, delta=1.0, msg=f"{what}: safe area {state['safe_area']}")
        left, bottom, right, top = state["ui_bounds"]
        safe = state["safe_area"]
        self.assertTrue(left >= safe[0] - 0.5 and bottom >= safe[1] - 0.5 and right <= safe[2] + 0.5
                        and top <= safe[3] + 0.5, f"{what} draws at {state['ui_bounds']}, outside {safe}")

    def wait_for_offline_worker(self, browser):
        ready = browser.wait_for("navigator.serviceWorker.controller !== null", 60)
        self.assertTrue(ready, "no offline worker took the page")

    def test_6_installable(self):
        self.open_page()
        self.wait_for_offline_worker(self.browser)
        errors = self.browser.page("Page.getInstallabilityErrors")["installabilityErrors"]
        self.assertEqual(errors, [])
        with open(os.path.join(SITE, "manifest.webmanifest"), encoding="utf-8") as text:
            manifest = json.load(text)
        self.assertIn(manifest["display"], ("fullscreen", "standalone"))
        self.assertIn("maskable", [icon.get("purpose") for icon in manifest["icons"]])

    def test_7_offline_reload_plays(self):
        self.open_page()
        self.wait_for_offline_worker(self.browser)
        self.browser.page("Network.enable")
        self.browser.page("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                          uploadThroughput=-1)
        try:
            self.browser.events.clear()
            self.open_page()
            self.browser.pump(1.0)
            self.assertEqual(self.trace()[-1]["dialog"], "TopDialog")
            served = {os.path.basename(urllib.parse.urlparse(event["params"]["response"]["url"]).path):
                      event["params"]["response"].get("fromServiceWorker")
                      for event in self.browser.events if event.get("method") == "Network.responseReceived"}
            for name in PAGE_FILES:
                self.assertTrue(served.get(name), f"{name} did not come from the offline worker: {served}")
            self.browser.touch("touchStart", 270, 430)
            self.browser.pump(0.2)
            self.browser.touch("touchEnd", 270, 430)
            self.wait_for_trace("s.IS_PLAYING", 20, "the tap started no run offline")
            start_y = self.trace()[-1]["ball_y"]
            self.browser.pump(1.5)
            self.assertLess(self.trace()[-1]["ball_y"], start_y - 1.0, "the ball did not fall offline")
        finally:
            self.browser.page("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                              uploadThroughput=-1)
            self.browser.page("Network.disable")

    def test_8_new_version_keeps_the_profile(self):
        """A new build on the server replaces the kept one on the next load; IndexedDB stays."""
        with tempfile.TemporaryDirectory() as site:
            shutil.copytree(SITE, site, dirs_exist_ok=True)
            server = devtools.serve(site)
            browser = devtools.Browser(width=540, height=960)
            try:
                url = f"http://127.0.0.1:{server.server_address[1]}/gatefall.html"
                browser.navigate(url)
                self.assertTrue(browser.wait_for("typeof Module !== 'undefined' && Module.gatefallFrames"
                                                 " && Module.gatefallFrames.firstFrameMs", START_TIMEOUT))
                self.wait_for_offline_worker(browser)
                stored = browser.evaluate("Module.gatefallStored || 0")
                browser.evaluate("Module.FS.writeFile('/persistent/gatefall/kept.txt', 'kept');"
                                 " Module.gatefallSyncStorage(); true")
                self.assertTrue(browser.wait_for(f"(Module.gatefallStored || 0) > {stored}", 10))
                for name in ("gatefall.html", "sw.js"):
                    path = os.path.join(site, name)
                    with open(path, encoding="utf-8") as old:
                        text = old.read()
                    text = text.replace("const VERSION = '", "const VERSION = 'next-") if name == "sw.js" \
                        else text.replace("<title>", "<!-- the next build --><title>")
                    with open(path, "w", encoding="utf-8") as new:
                        new.write(text)
                    for suffix in (".br", ".gz"):
                        if os.path.exists(path + suffix):
                            os.remove(path + suffix)
                browser.navigate(url)
                self.assertTrue(browser.wait_for(
                    "caches.keys().then((names) => names.length === 1 && names[0].startsWith('gatefall-next-'))", 60),
                    "the new build's worker did not take over")
                browser.navigate(url)
                self.assertTrue(browser.wait_for("typeof Module !== 'undefined' && Module.gatefallFrames"
                                                 " && Module.gatefallFrames.firstFrameMs", START_TIMEOUT))
                self.assertIn("the next build", browser.evaluate("document.documentElement.outerHTML"))
                self.assertEqual(browser.evaluate(
                    "Module.FS.readFile('/persistent/gatefall/kept.txt', {encoding: 'utf8'})"), "kept")
                self.assertTrue(browser.evaluate("Module.FS.analyzePath('/persistent/gatefall/prefs.sqlite3').exists"))
            finally:
                browser.close()
                server.shutdown()

    def test_8_the_download_is_small(self):
        """A first visit, nothing kept: what comes before the first frame, compressed as served."""
        browser = devtools.Browser(width=390, height=844)
        try:
            browser.page("Network.enable")
            browser.navigate(self.url)
            self.assertTrue(browser.wait_for("typeof Module !== 'undefined' && Module.gatefallFrames"
                                             " && Module.gatefallFrames.firstFrameMs", START_TIMEOUT))
            first_frame_ms = browser.evaluate("Module.gatefallFrames.firstFrameMs")
            first = sum(event["params"]["encodedDataLength"] for event in browser.events
                        if event.get("method") == "Network.loadingFinished")
            encodings = {os.path.basename(urllib.parse.urlparse(event["params"]["response"]["url"]).path):
                         event["params"]["response"]["headers"].get("Content-Encoding", "none")
                         for event in browser.events if event.get("method") == "Network.responseReceived"}
        finally:
            browser.close()
        with open(os.path.join(SITE, "sw.js"), encoding="utf-8") as worker:
            kept = json.loads(worker.read().split("const FILES = ")[1].split(";")[0])
        whole = sum(served_size(SITE, name) for name in kept)
        print(f"\nweb: first download {first / 1e6:.2f} MB, the whole game {whole / 1e6:.2f} MB as served; "
              f"encodings {encodings}; first frame {first_frame_ms:.0f} ms after the page was opened "
              "(one cold load: tools/web_figures.py gives the median of 5)", file=sys.stderr)
        self.assertEqual(encodings.get("gatefall.wasm"), "br" if shutil.which("brotli") else "gzip")
        self.assertLessEqual(first, FIRST_DOWNLOAD_LIMIT)
        self.assertLessEqual(whole, WHOLE_GAME_LIMIT)

    def set_hidden(self, hidden):
        """The page's visibility as a background tab shows it, with the event browsers send."""
        state = "hidden" if hidden else "visible"
        self.browser.evaluate(
            f"Object.defineProperty(document, 'hidden', {{value: {str(hidden).lower()}, configurable: true}});"
            f"Object.defineProperty(document, 'visibilityState', {{value: '{state}', configurable: true}});"
            "document.dispatchEvent(new Event('visibilitychange')); true")

    def test_9_console_is_clean(self):
        """Over every load, run and reload above: no error or warning, and no note from the browser
        on a web API it means to retire."""
        self.browser.pump(0.5)
        noted = [f"{level}: {text}" for level, text in self.browser.console if level in ("error", "warning")]
        noted += [f"{source}: {text}" for source, _, text in self.browser.browser_notes if source == "deprecation"]
        self.assertEqual(noted, [], "\n".join(noted))

if __name__ == "__main__":
    SITE = os.path.abspath(sys.argv.pop(1))
    if not devtools.find_chromium():
        print("web: no chromium on PATH; skipped")
        sys.exit(77)
    unittest.main(verbosity=2)
