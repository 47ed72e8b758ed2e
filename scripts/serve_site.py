#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""serve_site.py FOLDER [PORT]: serves a folder of static files on 127.0.0.1 (`make web-run`),
as a web server set up for the page serves it: where the browser accepts brotli or gzip and
FILE.br or FILE.gz lies beside FILE (scripts/compress-site.sh), that copy goes out, with its
Content-Encoding and the type of FILE; `.wasm` as application/wasm."""

import functools
import http.server
import os
import sys
import threading

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isfile(path):
            accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
            for encoding, suffix in ENCODINGS:
                if encoding in accepted and os.path.isfile(path + suffix):
                    return self.send_copy(path, path + suffix, encoding)
        return super().send_head()

    def send_copy(self, path, copy, encoding):
        data = open(copy, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(data.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return data

    def log_message(self, *_):
        pass


def serve(folder, port=0):
    """Serves the folder from a thread of its own; returns the server and its address."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_port}/"


if __name__ == "__main__":
    server, address = serve(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8000)
    print(f"Serving {sys.argv[1]} at {address} (Control-C ends it)", flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()
