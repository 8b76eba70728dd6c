"""The browser build in headless Chromium: the page shows the home screen, a tap and a drag
start and steer a run, a won run's level survives a reload, a hidden tab pauses the game and
stores the profile, a phone's screen is covered at its pixel ratio, and the console holds no
errors.

    python3 tests/web/page_test.py BUILD_WEB_DIR
"""
import json
import os
import struct
import sys
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

SITE = None
TRACE = "/trace.jsonl"
START_TIMEOUT = 120  # swiftshader compiles the shaders slowly on a busy machine
RUN_TIMEOUT = 240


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

    def test_5_phone_screen(self):
        """A portrait phone: the canvas covers the screen at the device's pixel ratio."""
        self.browser.page("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3,
                          mobile=True)
        try:
            self.open_page()
            self.browser.pump(0.5)
            size = self.browser.evaluate("[Module.canvas.width, Module.canvas.height, innerWidth, innerHeight]")
            self.assertEqual(size, [390 * 3, 844 * 3, 390, 844])
            self.assertGreater(len(distinct_colours(self.browser.screenshot())), 40, "the canvas looks blank")
        finally:
            self.browser.page("Emulation.clearDeviceMetricsOverride")

    def set_hidden(self, hidden):
        """The page's visibility as a background tab shows it, with the event browsers send."""
        state = "hidden" if hidden else "visible"
        self.browser.evaluate(
            f"Object.defineProperty(document, 'hidden', {{value: {str(hidden).lower()}, configurable: true}});"
            f"Object.defineProperty(document, 'visibilityState', {{value: '{state}', configurable: true}});"
            "document.dispatchEvent(new Event('visibilitychange')); true")

    def test_9_console_has_no_errors(self):
        self.browser.pump(0.5)
        errors = [text for level, text in self.browser.console if level == "error"]
        self.assertEqual(errors, [], "\n".join(errors))


if __name__ == "__main__":
    SITE = os.path.abspath(sys.argv.pop(1))
    if not devtools.find_chromium():
        print("web: no chromium on PATH; skipped")
        sys.exit(77)
    unittest.main(verbosity=2)
