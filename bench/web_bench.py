# SPDX-License-Identifier: MIT
"""`make bench-web`: the page's weight and load time against the floor, a plain Qt Widgets
program built for browsers against the same Qt in the same run (bench/web_floor.cpp).

web_bench.py SITE FLOOR [--quick]: SITE is the page's folder, FLOOR a folder with the floor's
web_floor.html and what it loads, both with their compressed copies (scripts/compress-site.sh).
Prints one line per figure, "name value unit goal", then what it compared. The sizes are held
in every run, --quick too, as a byte count does not move with the machine's load; the load
times are medians of cold loads (a browser of its own each, its cache off) on a link
throttled to a school's Wi-Fi share, 5 Mbit/s and 40 ms, from a server that sends the
compressed copies (scripts/serve_site.py), and are held only in a full run, on an idle
machine. Exits with 1 when a figure held misses its goal.
"""

import os
import pathlib
import statistics
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "e2e"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "scripts"))
from browser import Chromium  # noqa: E402
from serve_site import serve  # noqa: E402

MEGABYTE = 1_000_000
# The plain floor as it was measured against Qt built with its own fonts and Qt's usual set of
# features: the page is to be no heavier than that.
FLOOR_RAW, FLOOR_BROTLI = 10.96 * MEGABYTE, 3.39 * MEGABYTE
RATIO = 1.05
LINK = dict(offline=False, latency=40, downloadThroughput=5_000_000 / 8, uploadThroughput=5_000_000 / 8)
COLD_LOADS = 10


def sizes(wasm):
    return [os.path.getsize(wasm + suffix) for suffix in ("", ".gz", ".br")]


def shown_after(address):
    """Seconds from the start of a cold load until the program's first picture reaches the
    screen, on the throttled link."""
    browser = Chromium()
    try:
        browser.call("Network.enable")
        browser.call("Network.setCacheDisabled", cacheDisabled=True)
        browser.call("Network.emulateNetworkConditions", **LINK)
        browser.call("Page.navigate", url=address)
        deadline = time.monotonic() + 120
        while not browser.evaluate("window.vindrelUploads && window.vindrelUploads.length > 0"):
            if time.monotonic() > deadline:
                raise RuntimeError(f"{address} showed nothing in 120 s")
            time.sleep(0.05)
        return browser.evaluate("window.vindrelUploads[0][0]") / 1000
    finally:
        browser.close()


def main():
    site, floor = sys.argv[1], sys.argv[2]
    quick = "--quick" in sys.argv[3:]
    page, plain = sizes(os.path.join(site, "vindrel.wasm")), sizes(os.path.join(floor, "web_floor.wasm"))
    figures = []  # (name, value, unit, goal, met, held, what)
    for i, kind in enumerate(("raw", "gzip", "brotli")):
        print(f"vindrel.wasm {kind}: {page[i] / MEGABYTE:.2f} MB; the floor's: {plain[i] / MEGABYTE:.2f} MB")
    figures.append(("page_wasm_raw", page[0] / MEGABYTE, "MB", f"<= {FLOOR_RAW / MEGABYTE:g}",
                    page[0] <= FLOOR_RAW, True, "vindrel.wasm against the plain floor with Qt's fonts and features"))
    figures.append(("page_wasm_brotli", page[2] / MEGABYTE, "MB", f"<= {FLOOR_BROTLI / MEGABYTE:g}",
                    page[2] <= FLOOR_BROTLI, True, "vindrel.wasm.br against the same floor's, with brotli"))
    for i, kind in ((0, "raw"), (2, "brotli")):
        ratio = page[i] / plain[i]
        figures.append((f"page_wasm_{kind}_ratio", ratio, "x", f"<= {RATIO:g}", ratio <= RATIO, True,
                        f"vindrel.wasm against web_floor.wasm, {kind}, the same Qt"))

    server, address = serve(site)
    floor_server, floor_address = serve(floor)
    try:
        loads = 1 if quick else COLD_LOADS
        page_times = [shown_after(address) for _ in range(loads)]
        floor_times = [shown_after(floor_address + "web_floor.html") for _ in range(loads)]
    finally:
        server.shutdown()
        floor_server.shutdown()
    page_time, floor_time = statistics.median(page_times), statistics.median(floor_times)
    figures.append(("page_shown_after", page_time, "s", f"<= {RATIO:g} x {floor_time:.2f}",
                    page_time <= RATIO * floor_time, not quick,
                    f"median of {loads} cold loads at 5 Mbit/s and 40 ms, with compression, against the floor's "
                    f"{floor_time:.2f} s"))

    missed = 0
    for name, value, unit, goal, met, held, what in figures:
        verdict = "" if met else (" MISSED" if held else " (missed; not held in a quick run)")
        print(f"{name} {value:.4g} {unit} {goal}{verdict}\n    {what}")
        missed += held and not met
    print(f"{len(figures) - missed} of {len(figures)} figures held meet their goals")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
