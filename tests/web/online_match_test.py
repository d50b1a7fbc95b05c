#!/usr/bin/env python3
"""A browser and a desktop game play one online match against each other through one
ninefold-server: the page comes from the server's own WebSocket port (--web-root) and finds
both servers there (servers.json), the browser plays over WebSockets and the desktop game
(headless, --autoplay) over TCP. They meet in the matchmaking lobby's user list, invite each
other, play the whole match, and their battle logs, the browser's mirrored, agree line for
line. Every wait is shortened four times (server --pace, both games' --rate)."""
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

import page

page.require_tools()
folder = page.page_folder()

RATE = "4"
MATCH_TIMEOUT = 150
BROWSER_LOG = "/battle.jsonl"


def program(name):
    path = os.path.join(os.environ.get("NINEFOLD_BIN", ""), name)
    if not os.access(path, os.X_OK):
        print(f"FAIL: {path} is not built (NINEFOLD_BIN names the build's bin folder)")
        sys.exit(1)
    return path


def wait_for_text(path, pattern, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        with open(path, encoding="utf-8", errors="replace") as log:
            found = re.search(pattern, log.read())
        if found:
            return found
        time.sleep(0.05)
    with open(path, encoding="utf-8", errors="replace") as log:
        raise AssertionError(f"{what} within {timeout} s; server log:\n{log.read()}")


def mirrored(event):
    """An event as the other device logs it: teams and boards swapped, the result turned, no gold."""
    if isinstance(event, list):
        return [mirrored(item) for item in event]
    if not isinstance(event, dict):
        return event
    out = {}
    for key, value in event.items():
        if key == "gold":
            continue
        if key in ("team", "board") and isinstance(value, int) and not isinstance(value, bool):
            out[key] = 1 - value
        elif key == "win" and isinstance(value, bool):
            out[key] = not value
        else:
            out[key] = mirrored(value)
    return out


def hero_set(start):
    return sorted(json.dumps(hero, sort_keys=True) for hero in start.get("heroes", []))


def check_mirrored(desktop, browser):
    assert len(desktop) == len(browser), f"{len(desktop)} lines on the desktop, {len(browser)} in the browser"
    differences = []
    for number, (mine, theirs) in enumerate(zip(desktop, browser), start=1):
        own = {key: value for key, value in mine.items() if key != "gold"}
        other = mirrored(theirs)
        if mine.get("ev") == "start" and theirs.get("ev") == "start":
            if own.get("mode") != other.get("mode") or hero_set(own) != hero_set(other):
                differences.append(f"line {number}: the start lines differ\n{mine}\n{theirs}")
        elif own != other:
            differences.append(f"line {number} differs once mirrored\n{mine}\n{theirs}")
    assert not differences, "\n".join(differences[:5])


def read_lines(text):
    return [json.loads(line) for line in text.splitlines() if line.strip()]


with tempfile.TemporaryDirectory(prefix="ninefold-web-online-") as scratch:
    server_log_path = os.path.join(scratch, "server.log")
    server_log = open(server_log_path, "w", encoding="utf-8")
    server = subprocess.Popen(
        [program("ninefold-server"), "--db", os.path.join(scratch, "server.db"), "--bind", "127.0.0.1",
         "--lobby-port", "0", "--match-port", "0", "--lobby-ws-port", "0", "--match-ws-port", "0",
         "--web-root", folder, "--pace", RATE],
        stdout=subprocess.DEVNULL, stderr=server_log)
    desktop = None
    try:
        wait_for_text(server_log_path, r"\] ready", 20, "the server did not start")
        with open(server_log_path, encoding="utf-8") as log:
            text = log.read()
        ports = {}
        for name in ("lobby", "match"):
            found = re.search(name + r" server listening on 127\.0\.0\.1:(\d+), WebSocket on 127\.0\.0\.1:(\d+)", text)
            assert found, f"the {name} server's ports are not in its log:\n{text}"
            ports[name] = (int(found.group(1)), int(found.group(2)))

        desktop_log = os.path.join(scratch, "desktop.jsonl")
        desktop_out = open(os.path.join(scratch, "desktop.out"), "w", encoding="utf-8")
        desktop = subprocess.Popen(
            [program("ninefold"), "--headless", "--autoplay", "--online", "--matches", "1",
             "--profile", os.path.join(scratch, "desktop-profile"), "--name", "Desk", "--seed", "1",
             "--rate", RATE, "--invite", "Webby", "--log", desktop_log,
             "--lobby", f"127.0.0.1:{ports['lobby'][0]}", "--match", f"127.0.0.1:{ports['match'][0]}"],
            stdout=desktop_out, stderr=subprocess.STDOUT)

        address = (f"http://127.0.0.1:{ports['match'][1]}/index.html"
                   f"?autoplay&online&name=Webby&invite=Desk&seed=2&rate={RATE}&lang=en&log={BROWSER_LOG}")
        with page.browser(640, 360) as driver:
            driver.get(address)
            page.wait_for(driver, "return window.ninefoldPage && window.ninefoldPage.firstFrameMs", 60,
                          "no frame was drawn")
            wait_for_text(server_log_path, r"match 1 started: ", MATCH_TIMEOUT / 2,
                          "the browser and the desktop game were not paired")
            read_log = ("try { return FS.readFile('" + BROWSER_LOG + "', {encoding: 'utf8'}); }"
                        " catch (e) { return ''; }")
            deadline = time.monotonic() + MATCH_TIMEOUT
            browser_text = ""
            while time.monotonic() < deadline:
                browser_text = driver.execute_script(read_log)
                lines = read_lines(browser_text)
                if lines and lines[-1].get("ev") == "end":
                    break
                time.sleep(0.25)
            else:
                raise AssertionError("the browser's match did not end; page log:\n" + page.page_log(driver))
            problems = driver.execute_script("return window.ninefoldPage.problems")
            assert not problems, f"the page met problems: {problems}"

        assert desktop.wait(timeout=60) == 0, "the desktop game did not end well"
        with open(desktop_log, encoding="utf-8") as log:
            desktop_lines = read_lines(log.read())
        browser_lines = read_lines(browser_text)
        assert desktop_lines[0].get("mode") == "online" and browser_lines[0].get("mode") == "online"
        assert desktop_lines[-1].get("ev") == "end" and browser_lines[-1].get("ev") == "end"
        assert desktop_lines[-1].get("win") != browser_lines[-1].get("win"), "both sides won or lost"
        check_mirrored(desktop_lines, browser_lines)

        with open(server_log_path, encoding="utf-8") as log:
            text = log.read()
        # The browser reached both servers over WebSockets, the desktop over TCP.
        assert re.search(r"lobby: connection \d+ from 127\.0\.0\.1:\d+ opened \(WebSocket\)", text), text
        assert re.search(r"match: connection \d+ from 127\.0\.0\.1:\d+ opened \(WebSocket\)", text), text
        assert re.search(r"match: connection \d+ from 127\.0\.0\.1:\d+ opened\n", text), text
        assert "desync" not in text, text
        assert re.search(r"match 1 ended: ", text), text
        print(f"one match of {len(desktop_lines)} log lines, the same on both sides once mirrored "
              f"({'desktop' if desktop_lines[-1].get('win') else 'browser'} won)")
    finally:
        if desktop and desktop.poll() is None:
            desktop.kill()
            desktop.wait()
        server.send_signal(signal.SIGTERM)
        try:
            server.wait(timeout=20)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
        server_log.close()
sys.exit(0)
