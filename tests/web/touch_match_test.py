#!/usr/bin/env python3
"""A solo match in the web build played to its end by touch alone, at a phone's size: on
each of the player's turns a finger taps a skill and then one of the floors it lights,
until the result window shows; its button, tapped, leads back to the lobby. Touches go in
through the DevTools protocol as a touch screen delivers them; where to tap is read from
what the game shows (the page's probe: its shown controls and lit floors)."""
import sys
import time

import page
from page import centre, probed, shown, tap

page.require_tools()
folder = page.page_folder()

# A seed whose match lasts about a hundred game seconds, played three times as fast.
ADDRESS_FLAGS = "?solo&seed=6&lang=en&rate=3"
MATCH_TIMEOUT = 90
PHONE = (844, 390)

with page.serve(folder) as address, page.browser(*PHONE) as driver:
    page.touch_screen(driver)
    driver.get(address + ADDRESS_FLAGS)
    page.wait_for(driver, "return window.ninefoldPage && window.ninefoldPage.firstFrameMs", 60,
                  "no frame was drawn")
    driver.execute_script("window.ninefoldPage.probe = true")
    driver.execute_script(
        "window.mouseEvents = 0; for (const kind of ['mousedown', 'mouseup', 'click'])"
        " document.getElementById('canvas').addEventListener(kind, () => { window.mouseEvents += 1; });")
    page.wait_for(driver, "const p = window.ninefoldPage.probed; return p && p.scene === '2.MainScene'", 30,
                  "the solo battle did not start")

    turns = aimed = timed_out = skill_taps = floor_taps = 0
    aiming = False
    last_frame = -1
    skill_tries = floor_tries = floor_taps_this_turn = 0
    deadline = time.monotonic() + MATCH_TIMEOUT
    state = probed(driver)
    while not state["result"]:
        assert time.monotonic() < deadline, f"the match did not end in {MATCH_TIMEOUT} s: {state}"
        assert not driver.execute_script("return window.ninefoldPage.problems.length"), page.page_log(driver)
        time.sleep(0.05)
        state = probed(driver)
        # After a tap the game takes a few frames to show what it did.
        if state["frame"] < last_frame + 4:
            continue
        if aiming and not state["aiming"]:
            aiming = False
            # The turn's wait is over: a tapped floor ended it, or its time ran out.
            if floor_taps_this_turn:
                aimed += 1
            else:
                timed_out += 1
        if not state["aiming"]:
            continue
        if not aiming:
            aiming = True
            turns += 1
            skill_tries = floor_tries = floor_taps_this_turn = 0
        if state["floors"]:
            floor = state["floors"][floor_tries % len(state["floors"])]
            floor_tries += 1
            tap(driver, floor["x"], floor["y"])
            floor_taps += 1
            floor_taps_this_turn += 1
        else:
            skills = shown(state, "SkillButton")
            if not skills:
                continue
            # The attack (the second button) first, then the others.
            tap(driver, *centre(skills[(1 + skill_tries) % len(skills)]))
            skill_tries += 1
            skill_taps += 1
        last_frame = probed(driver)["frame"]

    print(f"match over after {turns} turns of the player's: {aimed} aimed by touch, {timed_out} timed out; "
          f"{skill_taps} skill taps, {floor_taps} floor taps")
    assert turns > 0, "the player never had a turn"
    assert aimed == turns and timed_out == 0, "a turn of the player's ran out before a tapped floor ended it"
    mouse_events = driver.execute_script("return window.mouseEvents")
    assert mouse_events == 0, f"the browser made {mouse_events} mouse events of the touches"

    back = shown(state, "GotoLobby")
    assert back, f"the result window shows no way back: {state['controls']}"
    tap(driver, *centre(back[0]))
    page.wait_for(driver, "const p = window.ninefoldPage.probed; return p && p.scene === '1.Lobby'", 30,
                  "tapping the result window's button did not lead to the lobby")
    problems = driver.execute_script("return window.ninefoldPage.problems")
    assert not problems, f"the page met problems: {problems}"

sys.exit(0)
