# SPDX-License-Identifier: MIT
"""Debian's chromium, headless, with the page open, driven as a person would.

Clicks and keys go in as the browser's own input events, through its DevTools protocol;
pictures are its screenshots of the page, one CSS pixel a pixel. A script put into the page
before it loads writes down when the page's pictures reach the screen (`uploads`), so that a
test can time what the program draws without watching it.
"""

import base64
import io
import json
import os
import pathlib
import subprocess
import tempfile
import time
import urllib.request

import websocket
from PIL import Image

# Every upload of pixels into a texture, as the program's windows reach the screen through
# WebGL: (the page's time in ms, x, y, width, height). The pointer's last release, when.
WATCH_UPLOADS = """
window.vindrelUploads = [];
window.vindrelLastRelease = null;
addEventListener("pointerup", e => { window.vindrelLastRelease = e.timeStamp; }, true);
for (const context of [WebGLRenderingContext, WebGL2RenderingContext]) {
  const upload = context.prototype.texSubImage2D;
  context.prototype.texSubImage2D = function (...a) {
    window.vindrelUploads.push([performance.now(), a[2], a[3], a[4], a[5]]);
    return upload.apply(this, a);
  };
}
"""

# The keys a test presses by name: DOM key, DOM code and Windows key code.
KEYS = {
    "Return": ("Enter", "Enter", 13),
    "Tab": ("Tab", "Tab", 9),
    "ctrl+a": ("a", "KeyA", 65),
}


class Chromium:
    """One headless chromium with one page, `size` CSS pixels, the device pixel ratio 1;
    `flags`, more of chromium's command line (to turn off what the page needs)."""

    def __init__(self, size=(1024, 768), flags=()):
        # chromium's helpers may still write there as it is ended.
        self.profile = tempfile.TemporaryDirectory(ignore_cleanup_errors=True)
        self.log = tempfile.TemporaryFile()
        command = [
            "chromium", "--headless=new", "--remote-debugging-port=0", f"--user-data-dir={self.profile.name}",
            f"--window-size={size[0]},{size[1]}", "--force-device-scale-factor=1", "--hide-scrollbars",
            "--no-first-run", "--no-default-browser-check",
            # Nothing but the page: no updates, sync or other calls home, which a machine
            # without a network refuses, many at a time.
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-quic",
            # WebGL in software, which headless chromium gives only when asked.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            *flags,
            "about:blank",
        ]
        # chromium's sandbox refuses root.
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(command, stdout=self.log, stderr=self.log)
        port_file = pathlib.Path(self.profile.name, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while not port_file.exists() or not port_file.read_text().strip():
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("chromium did not start:\n" + self.output())
            time.sleep(0.05)
        port = port_file.read_text().split()[0]
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json") as answer:
            page = next(t for t in json.load(answer) if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.events = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH_UPLOADS)

    def call(self, method, **params):
        """Sends one command and returns its result; events that come meanwhile are kept."""
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message["result"]
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", a.get("description"))) for a in message["params"]["args"]))
            elif "method" in message:
                self.events.append(message["method"])

    def evaluate(self, expression, wait=False):
        """The expression's value; with `wait`, the value of the promise it gives."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=wait)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def open(self, url):
        """Opens the page and returns once it has loaded."""
        self.events.clear()
        self.call("Page.navigate", url=url)
        while "Page.loadEventFired" not in self.events:
            self.call("Runtime.evaluate", expression="0")
            time.sleep(0.05)

    def screenshot(self, **clip):
        """The page as it shows: (width, height, RGB bytes); with `clip` (x, y, width, height
        and scale, in CSS pixels of the page), that part of it."""
        more = {"clip": clip} if clip else {}
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png", **more)["data"])
        image = Image.open(io.BytesIO(data)).convert("RGB")
        return image.width, image.height, image.tobytes()

    def mouse(self, kind, x, y, **more):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, **more)

    def click(self, x, y, times=1):
        """Moves the pointer there, rests, and clicks with the left button, `times` times as
        fast as the clicks go in."""
        self.mouse("mouseMoved", x, y)
        time.sleep(0.05)
        for _ in range(times):
            self.mouse("mousePressed", x, y, button="left", buttons=1, clickCount=1)
            self.mouse("mouseReleased", x, y, button="left", buttons=0, clickCount=1)

    def tap(self, x, y):
        """A finger down and up at a point of the page, in its CSS pixels, however far the page
        is zoomed."""
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def key(self, name):
        """Presses a key and lets it go; with Control held for "ctrl+…", pressed first and let
        go last, as a person does."""
        key, code, number = KEYS[name]
        control = name.startswith("ctrl+")
        modifiers = 2 if control else 0  # 2: Control
        if control:
            self.call("Input.dispatchKeyEvent", type="rawKeyDown", key="Control", code="ControlLeft",
                      windowsVirtualKeyCode=17, modifiers=2)
        down = dict(key=key, code=code, windowsVirtualKeyCode=number, modifiers=modifiers)
        if name == "Return":
            down["text"] = "\r"
        self.call("Input.dispatchKeyEvent", type="keyDown", **down)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code, windowsVirtualKeyCode=number,
                  modifiers=modifiers)
        if control:
            self.call("Input.dispatchKeyEvent", type="keyUp", key="Control", code="ControlLeft",
                      windowsVirtualKeyCode=17, modifiers=0)

    def type(self, text):
        """Types the text a character at a time, as keys that give those characters."""
        for character in text:
            self.call("Input.dispatchKeyEvent", type="keyDown", key=character, text=character,
                      unmodifiedText=character)
            self.call("Input.dispatchKeyEvent", type="keyUp", key=character)
            time.sleep(0.01)

    def output(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.kill()
            self.process.wait(10)
            self.log.close()
            self.profile.cleanup()


def crop(picture, left, top, width, height):
    """A rectangle of a picture, as (width, height, RGB bytes)."""
    picture_width, _, pixels = picture
    rows = (pixels[3 * ((top + y) * picture_width + left):3 * ((top + y) * picture_width + left + width)]
            for y in range(height))
    return width, height, b"".join(rows)
