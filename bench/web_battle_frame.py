#!/usr/bin/env python3
"""The battle scene of the web build in headless Chromium with SwiftShader at 1280x720 (device
pixel ratio 1), a solo match playing itself with the stored settings' defaults (shadows and
the screen effect on, full resolution): the time per frame as the median and 99th percentile
of the game's own frame on the page (the engine's RunFrame, then a pixel read back, so the
drawing SwiftShader does on the browser's GPU thread counts) and of the intervals between
animation frames (what a player sees; never under the display's 60 Hz).
Run it beside bench_battle_frame (the desktop build on llvmpipe) on the same machine:
  bench/web_battle_frame.py [frames=600] [seed=26]
It reads the web build in build/web (NINEFOLD_WEB_BUILD chooses another)."""
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import page  # noqa: E402

WARM_UP_FRAMES = 60


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(p * (len(ordered) - 1) + 0.5))]


def main():
    frames = int(sys.argv[1]) if len(sys.argv) > 1 else 600
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 26
    os.environ.setdefault("NINEFOLD_WEB_BUILD", os.path.join(HERE, "..", "build", "web"))
    page.require_tools()
    folder = page.page_folder()
    with page.serve(folder) as address, page.browser(1280, 720) as driver:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 1280, "height": 720, "deviceScaleFactor": 1, "mobile": False})
        started = time.monotonic()
        driver.get(address + f"?solo&autoplay&seed={seed}")
        page.wait_for(driver, "return window.ninefoldPage && window.ninefoldPage.firstFrameMs", 120,
                      "no frame was drawn")
        first_frame_s = time.monotonic() - started
        size = driver.execute_script("const c = document.getElementById('canvas'); return [c.width, c.height]")
        driver.execute_script("window.ninefoldPage.probe = true")
        page.wait_for(driver, "const p = window.ninefoldPage.probed; return p && p.scene === '2.MainScene'", 60,
                      "the battle did not start")
        driver.execute_script(f"""
            window.benchIntervals = [];
            let last = null, seen = 0;
            const step = (now) => {{
              if (last !== null && ++seen > {WARM_UP_FRAMES}) window.benchIntervals.push(now - last);
              last = now;
              if (window.benchIntervals.length < {frames}) requestAnimationFrame(step);
            }};
            requestAnimationFrame(step);
            setTimeout(() => {{ Module.frameTimes = []; }}, 0);""")
        page.wait_for(driver, f"return window.benchIntervals.length >= {frames}", 60 + frames, "too few frames")
        intervals = driver.execute_script("return window.benchIntervals")
        own = driver.execute_script("return Module.frameTimes")
        scene = driver.execute_script("return window.ninefoldPage.probed && window.ninefoldPage.probed.scene")
        problems = driver.execute_script("return window.ninefoldPage.problems")
    if problems:
        print(f"web_battle_frame: the page met problems: {problems}")
        return 1
    if scene != "2.MainScene":
        print(f"web_battle_frame: the page left the battle (scene {scene}); measure fewer frames")
        return 1
    print(f"web build, battle scene at {size[0]}x{size[1]}, SwiftShader, {len(intervals)} frames, seed {seed}")
    print(f"{'':24} {'median':>8} {'p99':>8} {'mean':>8}")
    for name, values in (("frame interval ms", intervals), ("page-thread frame ms", own[WARM_UP_FRAMES:])):
        print(f"{name:24} {statistics.median(values):8.2f} {percentile(values, 0.99):8.2f} "
              f"{statistics.fmean(values):8.2f}")
    print(f"page opened to the first drawn frame: {first_frame_s * 1000:.0f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
