#!/usr/bin/env python3
"""Serves the browser build on localhost as a web host should: each file with its type, the
compressed copy beside it (NAME.br, NAME.gz) to a browser that takes it, and every answer
checked again with the server on the next load, so a new build is seen at once.

    python3 tools/web_server.py BUILD_WEB_DIR [PORT]
"""
import functools
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
}
# Best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def accepted_encodings(self):
        header = self.headers.get("Accept-Encoding", "")
        return {part.split(";")[0].strip() for part in header.split(",")}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) or not os.path.isfile(path):
            return super().send_head()
        kind = TYPES.get(os.path.splitext(path)[1], "application/octet-stream")
        accepted = self.accepted_encodings()
        encoding, served = None, path
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                encoding, served = name, path + suffix
                break
        stat = os.stat(served)
        if self.headers.get("If-Modified-Since") == self.date_time_string(int(stat.st_mtime)):
            self.send_response(304)
            self.end_headers()
            return None
        body = open(served, "rb")
        self.send_response(200)
        self.send_header("Content-Type", kind)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return body


def serve(folder, port=0, in_thread=True):
    """Serves the folder on localhost (a free port for 0); returns the server."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    if in_thread:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: web_server.py BUILD_WEB_DIR [PORT]")
    server = serve(os.path.abspath(sys.argv[1]), int(sys.argv[2]) if len(sys.argv) == 3 else 8080, in_thread=False)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
