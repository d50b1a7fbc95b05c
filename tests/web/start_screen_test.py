#!/usr/bin/env python3
"""The web build in headless Chromium: the page loads, the game draws its start screen
(a real picture, not a blank or one-colour canvas), its music plays once the player has
clicked (browsers hold a page's audio until then), and the canvas follows the window's
size and the device pixel ratio."""
import sys

import page

page.require_tools()
folder = page.page_folder()

FIRST_FRAME_TIMEOUT = 60

with page.serve(folder) as address, page.browser(960, 540, scale=2) as driver:
    driver.get(address)
    first_frame_ms = page.wait_for(
        driver, "return window.ninefoldPage && (window.ninefoldPage.problems.length ? -1 "
                ": window.ninefoldPage.firstFrameMs)", FIRST_FRAME_TIMEOUT, "no frame was drawn")
    problems = driver.execute_script("return window.ninefoldPage.problems")
    assert first_frame_ms > 0 and not problems, f"the page met problems: {problems}\n{page.page_log(driver)}"
    print(f"first frame drawn {first_frame_ms:.0f} ms after navigation")

    # The canvas holds the window's CSS size in device pixels.
    size = driver.execute_script(
        "const c = document.getElementById('canvas');"
        "return [c.width, c.height, window.innerWidth, window.innerHeight, window.devicePixelRatio]")
    width, height, css_width, css_height, ratio = size
    assert ratio == 2, f"the browser did not take the device pixel ratio: {size}"
    assert (width, height) == (round(css_width * ratio), round(css_height * ratio)), f"canvas {size}"

    # Let the start screen settle (its title fades in), then look at it.
    page.wait_for(driver, "return performance.now() - window.ninefoldPage.firstFrameMs > 2500", 30,
                  "the page stopped")
    w, h, rgb = page.decode_png(driver.get_screenshot_as_png())
    pixels = w * h
    colours = set()
    lit = 0
    total = 0
    for i in range(0, len(rgb), 3 * 7):
        r, g, b = rgb[i], rgb[i + 1], rgb[i + 2]
        colours.add((r >> 3, g >> 3, b >> 3))
        brightness = (r + g + b) / 3
        total += brightness
        lit += brightness > 12
    samples = len(range(0, len(rgb), 3 * 7))
    mean = total / samples
    print(f"screenshot {w}x{h}: {len(colours)} colours (5-bit), mean brightness {mean:.1f}, "
          f"{100 * lit / samples:.0f} % lit")
    assert len(colours) > 200, "the start screen is nearly one colour: nothing was drawn"
    assert 15 < mean < 200, "the start screen is blank"
    assert lit / samples > 0.3, "most of the window is black: the canvas does not fill it"

    # The page's audio waits for a gesture; after a click the start screen's music plays.
    AUDIO = ("try { const c = AL.currentCtx; return [c.audioCtx.state,"
             " Object.values(c.sources).filter((s) => s.state === 0x1012).length]; }"
             " catch (e) { return ['none: ' + e, 0]; }")
    from selenium.webdriver.common.action_chains import ActionChains
    ActionChains(driver).move_by_offset(css_width // 2, css_height // 6).click().perform()
    state, playing = page.wait_for(
        driver, f"const a = (() => {{ {AUDIO} }})(); return a[0] === 'running' && a[1] > 0 ? a : null",
        10, "no sound plays after a click")
    print(f"audio {state}, {playing} voice(s) playing after the first click")

    # A smaller window: the canvas follows it.
    driver.set_window_size(800, 600)
    page.wait_for(
        driver, "const c = document.getElementById('canvas');"
                "return c.width === Math.round(window.innerWidth * devicePixelRatio) &&"
                " c.height === Math.round(window.innerHeight * devicePixelRatio) && c.width < 1920",
        10, "the canvas did not follow the window's new size")
    problems = driver.execute_script("return window.ninefoldPage.problems")
    assert not problems, f"the page met problems: {problems}"

sys.exit(0)
