#!/usr/bin/env python3
"""A phone held upright: the game covers the screen with a notice asking to turn it, in
the game's language, and takes no input (taps, the back key) until it is turned back;
sideways at 16:9 and 21:9 the game fills the screen with no notice. The phone is emulated
(a touch screen whose screen size is turned between the two ways)."""
import sys
import time

import page

page.require_tools()
folder = page.page_folder()

LANDSCAPE = (844, 390)
UPRIGHT = (390, 844)
# The game's own caption in the chosen language (the page passes lang on).
LANGUAGE = "de"
EXPECTED_NOTICE = "Dreh dein Handy zum Spielen quer."


def hold(driver, size):
    width, height = size
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})


def probed(driver):
    return driver.execute_script("return window.ninefoldPage.probed || null")


def settled(driver, frames=6):
    """The probe after the game has run a few more frames."""
    start = probed(driver)["frame"]
    page.wait_for(driver, f"return window.ninefoldPage.probed.frame >= {start + frames}", 10,
                  "the game stopped drawing frames")
    return probed(driver)


def tap(driver, x, y):
    point = {"x": x, "y": y, "radiusX": 6, "radiusY": 6, "force": 1, "id": 1}
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
    time.sleep(0.06)
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def escape(driver):
    for kind in ("keyDown", "keyUp"):
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": kind, "key": "Escape", "code": "Escape",
                                                          "windowsVirtualKeyCode": 27})


def names(state):
    return {c["name"] for c in state["controls"]}


def skills(state):
    return [c for c in state["controls"] if c["name"] == "SkillButton"]


with page.serve(folder) as address, page.browser(*LANDSCAPE) as driver:
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    hold(driver, LANDSCAPE)
    driver.get(address + f"?solo&seed=6&lang={LANGUAGE}&rate=2")
    page.wait_for(driver, "return window.ninefoldPage && window.ninefoldPage.firstFrameMs", 60,
                  "no frame was drawn")
    driver.execute_script("window.ninefoldPage.probe = true")
    page.wait_for(driver, "const p = window.ninefoldPage.probed; return p && p.aiming &&"
                          " p.controls.some((c) => c.name === 'SkillButton')", 60,
                  "the player's turn did not come")
    state = settled(driver)
    assert state["turnPhone"] == "", f"a notice shows while the phone is sideways: {state['turnPhone']!r}"
    sideways_skills = skills(state)

    # Upright: the notice covers the game, in the game's language.
    hold(driver, UPRIGHT)
    page.wait_for(driver, "return window.ninefoldPage.probed.turnPhone !== ''", 10,
                  "no notice showed when the phone was held upright")
    state = settled(driver)
    assert state["turnPhone"] == EXPECTED_NOTICE, f"the notice reads {state['turnPhone']!r}"
    canvas = driver.execute_script("const c = document.getElementById('canvas'); return [c.clientWidth,"
                                   " c.clientHeight]")
    assert canvas == list(UPRIGHT), f"the canvas does not fill the upright screen: {canvas}"

    # Meanwhile nothing reaches the game: taps where the skills were and are, nor the back key.
    for skill in sideways_skills + skills(state):
        tap(driver, skill["x"] + skill["width"] / 2, skill["y"] + skill["height"] / 2)
    escape(driver)
    state = settled(driver)
    if state["aiming"]:
        assert not state["floors"], "a tap chose a skill while the phone was upright"
    assert "Continue" not in names(state), "the back key opened the battle options while the phone was upright"

    # Sideways at 16:9 and at 21:9 the game fills the screen, with no notice.
    for wide in ((693, 390), (910, 390)):
        hold(driver, wide)
        page.wait_for(driver, f"const p = window.ninefoldPage.probed; return p.screen[0] === {wide[0]} &&"
                              f" p.screen[1] === {wide[1]} && p.turnPhone === ''", 10,
                      f"the game does not fill a screen of {wide[0]}x{wide[1]}")

    # Turned back: the notice goes and the game takes input again.
    hold(driver, LANDSCAPE)
    page.wait_for(driver, "return window.ninefoldPage.probed.turnPhone === ''", 10,
                  "the notice stayed after the phone was turned back")
    escape(driver)
    page.wait_for(driver, "return window.ninefoldPage.probed.controls.some((c) => c.name === 'Continue')", 10,
                  "the back key did nothing once the phone was turned back")
    problems = driver.execute_script("return window.ninefoldPage.problems")
    assert not problems, f"the page met problems: {problems}"
    print("the notice showed upright and held input back; turned back, the game took input again")

sys.exit(0)
