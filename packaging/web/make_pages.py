# SPDX-License-Identifier: MIT
"""Writes the page's generated files into the folder given, from the page and the program:

- index.html, the page a web server serves, which knows the size of the wasm it shows coming;
- Vindrel.html, one file with the page, its script, its wasm and its icon, that runs when
  opened from a disk (browsers let a page opened from a disk fetch no other file);
- service-worker.js, named after the version of the files it keeps.

make_pages.py PAGE VINDREL_JS VINDREL_WASM ICON MANIFEST SERVICE_WORKER FOLDER
"""

import base64
import hashlib
import pathlib
import sys

SINGLE_FILE_MARK = "<!-- the program, in the single file -->"


def inline_script(text):
    """A script's text as a page's <script> element carries it, which must not close it early."""
    for breaks_out in ("</script", "<!--"):
        if breaks_out in text.lower():
            raise SystemExit(f"make_pages.py: the script holds {breaks_out!r}, which would end it in the page")
    return f"<script>\n{text}\n</script>"


def main(page, script, wasm, icon, manifest, service_worker, folder):
    page, script, service_worker = (pathlib.Path(p).read_text(encoding="utf-8") for p in (page, script, service_worker))
    wasm, icon, manifest = (pathlib.Path(p).read_bytes() for p in (wasm, icon, manifest))
    folder = pathlib.Path(folder)
    served = page.replace("@VINDREL_WASM_BYTES@", str(len(wasm)))
    (folder / "index.html").write_text(served, encoding="utf-8")

    single = served.replace('<link rel="manifest" href="manifest.webmanifest">\n', "")
    single = single.replace('href="org.vindrel.Vindrel.svg"',
                            'href="data:image/svg+xml;base64,' + base64.b64encode(icon).decode() + '"')
    program = (f'<script id="vindrel-wasm" type="application/octet-stream">{base64.b64encode(wasm).decode()}</script>\n'
               + inline_script(script))
    if SINGLE_FILE_MARK not in single:
        raise SystemExit("make_pages.py: the page has no place for the program")
    (folder / "Vindrel.html").write_text(single.replace(SINGLE_FILE_MARK, program), encoding="utf-8")

    version = hashlib.sha256()
    for kept in (served.encode(), script.encode(), wasm, icon, manifest):
        version.update(hashlib.sha256(kept).digest())
    (folder / "service-worker.js").write_text(service_worker.replace("@VINDREL_PAGE_VERSION@", version.hexdigest()[:16]),
                                              encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
