#!/usr/bin/env python3
"""The web build keeps the player's profile across a reload. On a fresh browser profile a
finger types a name into the new player's name window and changes floors of the roster, as a
player at a phone would; once the page has saved the profile folder to IndexedDB the page is
reloaded, and the game must load the same name and roster (what it holds and shows, and what
its prefs file says), neither of them a fresh profile's defaults."""
import sys
import time

import page
from page import centre, probed, shown, tap

page.require_tools()
folder = page.page_folder()

PHONE = (844, 390)
# A letter beyond ASCII, so the name goes through the prefs file as UTF-8.
NAME = "Ædra"
# Floor: the hero type placed there afterwards (0: the floor is cleared), in the order done:
# a full roster takes a new hero only once a floor is free.
CHANGES = [(4, 0), (8, 3), (0, 17), (1, 5)]
FLOORS = 9

READ_PREFS = ("try { return new TextDecoder().decode(FS.readFile('/profile/prefs')); }"
              " catch (e) { return null; }")
FIRST_FRAME = "return window.ninefoldPage && window.ninefoldPage.firstFrameMs"


def wait_probe(driver, check, what, timeout=20):
    """The probe's state once check(state) holds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        state = probed(driver)
        if state and check(state):
            return state
        time.sleep(0.05)
    raise AssertionError(f"{what} within {timeout} s; last probe: {probed(driver)}\n" + page.page_log(driver))


def open_lobby(driver, address):
    driver.get(address)
    page.wait_for(driver, FIRST_FRAME, 60, "no frame was drawn")
    driver.execute_script("window.ninefoldPage.probe = true")
    def menu_shown(state):
        return state["scene"] == "1.Lobby" and state["profile"] and state["profile"]["shownName"]

    return wait_probe(driver, menu_shown, "the main menu did not show")


def type_text(driver, text):
    for letter in text:
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyDown", "key": letter, "text": letter})
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", "key": letter})


def tap_control(driver, state, name, index=0):
    controls = shown(state, name)
    assert len(controls) > index, f"no {name} shown: {[c['name'] for c in state['controls']]}"
    tap(driver, *centre(controls[index]))
    return controls[index]


def unescape(text):
    out, i = bytearray(), 0
    raw = text.encode()
    while i < len(raw):
        if raw[i] == ord("\\") and i + 1 < len(raw):
            kind = chr(raw[i + 1])
            if kind == "x":
                out.append(int(raw[i + 2:i + 4], 16))
                i += 4
                continue
            out += {"\\": b"\\", "t": b"\t", "n": b"\n", "r": b"\r"}[kind]
            i += 2
            continue
        out.append(raw[i])
        i += 1
    return out.decode()


def saved_profile(text):
    """The name and the nine roster floors the prefs file holds (the game's defaults where it has none)."""
    values = {}
    for line in (text or "").splitlines()[1:]:
        fields = line.split("\t")
        if len(fields) == 4:
            values[unescape(fields[1])] = unescape(fields[2])
    roster = [int(values.get(f"secure.EqH{floor}", "0") or 0) for floor in range(FLOORS)]
    return values.get("secure.ID", "??"), roster


def floor_texts(driver):
    state = wait_probe(driver, lambda s: shown(s, "Floor0"), "the roster window did not open")
    return [shown(state, f"Floor{floor}")[0]["text"] for floor in range(FLOORS)]


with page.serve(folder) as address, page.browser(*PHONE) as driver:
    page.touch_screen(driver)
    address += "?lang=en"
    state = open_lobby(driver, address)
    assert "no prefs file" in page.page_log(driver), "a new browser profile should start from defaults"
    fresh = state["profile"]
    assert fresh["name"] == "??" and shown(state, "NameField"), f"a new player is asked for a name: {state}"
    expected = list(fresh["roster"])
    for floor, hero in CHANGES:
        assert expected[floor] != hero, f"floor {floor} already holds {hero} in a fresh profile"
        expected[floor] = hero

    # The name, typed into the name window's field and confirmed with its button.
    tap_control(driver, state, "NameField")
    type_text(driver, NAME)
    state = wait_probe(driver, lambda s: shown(s, "NameField") and shown(s, "NameField")[0]["text"] == NAME,
                       "the name field did not show the typed name")
    tap_control(driver, state, "OK")
    state = wait_probe(driver, lambda s: s["profile"]["name"] == NAME and not shown(s, "NameField"),
                       "the typed name was not stored")
    assert state["profile"]["shownName"] == NAME, f"the main menu shows {state['profile']['shownName']!r}"

    # The roster: a floor that holds a hero is cleared by a tap; an empty one opens the picker,
    # whose entries are the hero types in ascending order.
    tap_control(driver, state, "Roster")
    wait_probe(driver, lambda s: shown(s, "Floor0"), "the roster window did not open")
    for floor, hero in CHANGES:
        control = f"Floor{floor}"
        if probed(driver)["profile"]["roster"][floor]:
            tap_control(driver, probed(driver), control)
            wait_probe(driver, lambda s: not s["profile"]["roster"][floor] and not shown(s, control)[0]["text"],
                       f"tapping floor {floor} left its hero")
        if hero:
            tap_control(driver, probed(driver), control)
            state = wait_probe(driver, lambda s: len(shown(s, "HeroPickerEntry")) == 17,
                               f"tapping the empty floor {floor} did not open the picker")
            entry = tap_control(driver, state, "HeroPickerEntry", hero - 1)
            wait_probe(driver, lambda s: s["profile"]["roster"][floor] == hero and not shown(s, entry["name"]),
                       f"the picked hero {hero} was not placed on floor {floor}")
            state = wait_probe(driver, lambda s: shown(s, control)[0]["text"] == entry["text"],
                               f"floor {floor} does not show the picked {entry['text']}")
    state = probed(driver)
    assert state["profile"]["roster"] == expected, f"roster {state['profile']['roster']}, wanted {expected}"
    shown_floors = floor_texts(driver)

    # The game writes its prefs file within a second; then a save of the page that began after
    # that has put the file in IndexedDB.
    deadline = time.monotonic() + 10
    while saved_profile(driver.execute_script(READ_PREFS)) != (NAME, expected):
        assert time.monotonic() < deadline, \
            "the game did not write the name and roster to its prefs file:\n" + str(driver.execute_script(READ_PREFS))
        time.sleep(0.1)
    written = driver.execute_script("return performance.now()")
    page.wait_for(driver, f"return window.ninefoldPage.savedFrom >= {written}", 10,
                  "the page did not save the profile")
    problems = driver.execute_script("return window.ninefoldPage.problems")
    assert not problems, f"the page met problems: {problems}"

    driver.refresh()
    state = open_lobby(driver, address)
    log = page.page_log(driver)
    assert "no prefs file" not in log, "after a reload the game started from defaults again:\n" + log
    loaded = state["profile"]
    assert (loaded["name"], loaded["roster"]) == (NAME, expected), \
        f"the game loaded {loaded}, wanted {NAME!r} and {expected}"
    assert loaded["shownName"] == NAME and not shown(state, "NameField"), \
        f"the main menu shows {loaded['shownName']!r}, name window shown: {bool(shown(state, 'NameField'))}"
    assert (loaded["name"], loaded["roster"]) != (fresh["name"], fresh["roster"])
    assert saved_profile(driver.execute_script(READ_PREFS)) == (NAME, expected), \
        "the prefs file after the reload:\n" + str(driver.execute_script(READ_PREFS))
    tap_control(driver, state, "Roster")
    assert floor_texts(driver) == shown_floors, "the roster window shows other heroes after the reload"
    problems = driver.execute_script("return window.ninefoldPage.problems")
    assert not problems, f"the page met problems: {problems}"
    print(f"name {NAME!r} and roster {expected} (fresh: {fresh['roster']}) kept across a reload")

sys.exit(0)
