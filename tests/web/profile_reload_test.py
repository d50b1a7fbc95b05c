#!/usr/bin/env python3
"""The web build keeps the player's profile across a reload: the page mounts the profile
folder on IndexedDB before the game starts and writes it back while the game runs."""
import time

import page

page.require_tools()
folder = page.page_folder()

READ_PREFS = ("try { return new TextDecoder().decode(FS.readFile('/profile/prefs')); }"
              " catch (e) { return null; }")

with page.serve(folder) as address, page.browser(960, 540) as driver:
    driver.get(address)
    page.wait_for(driver, "return window.ninefoldPage && window.ninefoldPage.firstFrameMs", 60,
                  "no frame was drawn")
    assert "no prefs file" in page.page_log(driver), "a new browser profile should start from defaults"
    # The game writes its profile within a second or so; the page saves it every 2 s.
    page.wait_for(driver, READ_PREFS, 20, "the game wrote no profile")
    time.sleep(2.5)
    before = driver.execute_script(READ_PREFS)
    assert before, "the profile went away"

    driver.refresh()
    page.wait_for(driver, "return window.ninefoldPage && window.ninefoldPage.firstFrameMs", 60,
                  "no frame was drawn after the reload")
    after = driver.execute_script(READ_PREFS)
    log = page.page_log(driver)
    assert "no prefs file" not in log, "after a reload the game started from defaults again:\n" + log
    assert after is not None, "the profile was not there after the reload"
    # What was saved before the reload is what the game found (it may have added to it since).
    kept = [line for line in before.splitlines() if line and not line.startswith("#")]
    missing = [line for line in kept if line not in after.splitlines()]
    assert not missing, f"lines of the profile lost in the reload: {missing}"
    print(f"profile of {len(kept)} lines kept across a reload")
