"""Headless Chromium driven through its DevTools protocol over a pipe (no packages needed)."""
import base64
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import web_server  # noqa: E402


def serve(folder):
    """Serves the folder on a free port of localhost in a thread, as scripts/web does; returns the server."""
    return web_server.serve(folder)


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    """One headless Chromium with one page; messages are JSON ended by a NUL byte."""

    def __init__(self, width=540, height=960, scale=1.0, extra_args=()):
        self.profile = tempfile.mkdtemp(prefix="gatefall-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        args = [find_chromium(), "--headless=new", "--remote-debugging-pipe", "--use-angle=swiftshader",
                "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                f"--force-device-scale-factor={scale}", *extra_args]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        args.append("about:blank")

        def pipes_on_3_and_4():
            # Through copies, so neither lands on itself and keeps its close-on-exec flag.
            reading, writing = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        # Python closes the child's other descriptors after preexec_fn, so 3 and 4 must stay open.
        self.process = subprocess.Popen(args, close_fds=False, preexec_fn=pipes_on_3_and_4,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        self.console = []  # (level, text)
        self.browser_notes = []  # (source, level, text) of what the browser itself logs
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.page(f"{domain}.enable")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        self.process.kill()
        self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def _send(self, message):
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")

    def _receive(self, timeout):
        deadline = time.monotonic() + timeout
        while b"\0" not in self._buffer:
            if time.monotonic() > deadline:
                raise TimeoutError("no answer from Chromium")
            ready, _, _ = select.select([self._from_browser], [], [], max(0.0, deadline - time.monotonic()))
            if ready:
                chunk = os.read(self._from_browser, 1 << 20)
                if not chunk:
                    raise RuntimeError("Chromium closed its pipe")
                self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def _note(self, message):
        method = message.get("method", "")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append((params.get("type"), text))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.console.append(("error", details.get("exception", {}).get("description", details.get("text", ""))))
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            self.console.append((entry.get("level"), entry.get("text", "")))
            self.browser_notes.append((entry.get("source"), entry.get("level"), entry.get("text", "")))
        self.events.append(message)

    def call(self, method, session=None, timeout=60, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self._send(message)
        while True:
            answer = self._receive(timeout)
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer.get("result", {})
            self._note(answer)

    def page(self, method, **params):
        return self.call(method, session=self.session, **params)

    def pump(self, seconds):
        """Takes the page's events for that long."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                self._note(self._receive(max(0.01, deadline - time.monotonic())))
            except TimeoutError:
                return

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            self.pump(0.1)
        return None

    def wait_for_console(self, matches, timeout):
        """The first console text (old or new) that matches, or None after `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while True:
            found = next((text for _, text in self.console if matches(text)), None)
            if found or time.monotonic() > deadline:
                return found
            self.pump(0.1)

    def navigate(self, url):
        self.page("Page.navigate", url=url)

    def screenshot(self):
        return base64.b64decode(self.page("Page.captureScreenshot", format="png")["data"])

    def touch(self, kind, x, y):
        points = [] if kind in ("touchEnd", "touchCancel") else [{"x": x, "y": y, "id": 1}]
        self.page("Input.dispatchTouchEvent", type=kind, touchPoints=points)
