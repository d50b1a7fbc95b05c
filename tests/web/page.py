"""Serving the web build on loopback and driving it in headless Chromium, for the page tests.

A test that cannot run here exits with SKIP (77) only when what it needs is not
installed (emscripten, chromium, chromedriver, selenium); a missing build is a failure.
"""
import contextlib
import functools
import http.server
import os
import shutil
import socket
import struct
import sys
import threading
import time
import zlib

SKIP = 77


def skip(reason):
    print(f"SKIP: {reason}")
    sys.exit(SKIP)


def require_tools():
    if not shutil.which("emcc"):
        skip("emscripten is not installed (scripts/setup installs it)")
    for tool in ("chromium", "chromedriver"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed (scripts/setup installs it)")
    try:
        import selenium  # noqa: F401
    except ImportError:
        skip("python3-selenium is not installed (scripts/setup installs it)")


def page_folder():
    folder = os.environ.get("NINEFOLD_WEB_BUILD", "")
    if not folder or not os.path.isfile(os.path.join(folder, "index.html")):
        print(f"FAIL: no web build at '{folder}': build the web preset first "
              "(cmake --preset web && cmake --build --preset web; scripts/test does)")
        sys.exit(1)
    return folder


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass


@contextlib.contextmanager
def serve(folder):
    """The folder on a free loopback port; yields the page's address."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/index.html"
    finally:
        server.shutdown()
        server.server_close()


@contextlib.contextmanager
def browser(width, height, scale=1.0, extra_arguments=()):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    for argument in ("--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--no-sandbox", "--disable-dev-shm-usage", "--no-first-run",
                     f"--window-size={width},{height}", f"--force-device-scale-factor={scale}",
                     *extra_arguments):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
    try:
        fit_viewport(driver, width, height)
        yield driver
    finally:
        driver.quit()


def fit_viewport(driver, width, height):
    """Grows the window by what its frame takes, so that the page itself is width x height CSS px
    (a headless window's size includes a frame of its own, and a phone's screen has none)."""
    inner_size = "return [window.innerWidth, window.innerHeight]"
    inner = driver.execute_script(inner_size)
    deadline = time.monotonic() + 10
    while inner != [width, height] and time.monotonic() < deadline:
        size = driver.get_window_size()
        driver.set_window_size(size["width"] + width - inner[0], size["height"] + height - inner[1])
        # The page learns its new size a moment after the window has it.
        settle = time.monotonic() + 1
        while driver.execute_script(inner_size) == inner and time.monotonic() < settle:
            time.sleep(0.02)
        inner = driver.execute_script(inner_size)
    assert inner == [width, height], f"the page is {inner[0]}x{inner[1]} CSS px, not {width}x{height}"


def wait_for(driver, script, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"{what} within {timeout} s; page log:\n" + page_log(driver))


def touch_screen(driver):
    """Touches as a phone's screen makes them, and no mouse events of the browser's own."""
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    # Clicks the page might make of its own would count as taps: none may reach the game.
    driver.execute_cdp_cmd("Emulation.setEmitTouchEventsForMouse", {"enabled": False})


def tap(driver, x, y):
    """One finger's tap at CSS pixels from the page's top left, through the DevTools protocol."""
    point = {"x": x, "y": y, "radiusX": 6, "radiusY": 6, "force": 1, "id": 1}
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
    time.sleep(0.06)  # a finger's tap lasts a little
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def probed(driver):
    """What the game's page probe last wrote (the test sets ninefoldPage.probe first)."""
    return driver.execute_script("return window.ninefoldPage.probed || null")


def centre(control):
    return control["x"] + control["width"] / 2, control["y"] + control["height"] / 2


def shown(state, name):
    """The probe's shown controls of that name, in the scene's order."""
    return [c for c in state["controls"] if c["name"] == name]


def page_log(driver):
    return "\n".join(entry["message"] for entry in driver.get_log("browser"))


def decode_png(data):
    """RGB rows of a PNG (8-bit RGB or RGBA, not interlaced) as (width, height, bytes)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, f"unexpected PNG form {header}"
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = bytearray(), bytearray(stride)
    pos = 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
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
        previous = line
        if channels == 4:
            rows += bytes(b for j, b in enumerate(line) if j % 4 != 3)
        else:
            rows += line
    return width, height, bytes(rows)
