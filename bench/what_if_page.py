#!/usr/bin/env python3
"""What the standings page's what-if costs in headless Chromium.

The eight benchmark pools of 15 members (write_pools: bench/standings_bench.h's
shape; realistic or uniform picks, weights 1-32 or all 1, seeds 1 and 2)
after Rounds 1, 2 and 3 each get a page.
On each, a recount is timed by the page itself (from handing the state to
the worker to the figures back; the first on a page includes starting the
worker and compiling the module):
  - after Round 1, Reset after a choice: 31 games open;
  - after Round 2, one game chosen: 14 open; Reset: 15 open;
  - after Round 3, one game chosen: 6 open.
Every recount's figures are first checked against
`dribloto-standings --json --what-if ...` (to 1e-9); a wrong answer stops
the benchmark. Prints a table, the page sizes, and the targets: 15 or fewer
open under 0.3 s, 31 open under 10 s, the page at most 1.5 MB.

usage: what_if_page.py DRIBLOTO_STANDINGS WRITE_POOLS [REPEATS]
"""

import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
STANDINGS, WRITE_POOLS = sys.argv[1:3]
REPEATS = int(sys.argv[3]) if len(sys.argv) > 3 else 3
import what_if_browser as page_test  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402


def timed(driver, action):
    action()
    page_test.wait_done(driver, timeout=120)
    return float(driver.find_element(By.ID, "what-if-table").get_attribute("data-seconds"))


def open_game(driver, rng):
    games = [g for g in driver.find_elements(By.CSS_SELECTOR, "#what-if .wi-game")
             if len(g.find_elements(By.TAG_NAME, "button")) == 2]
    return rng.choice(rng.choice(games).find_elements(By.TAG_NAME, "button"))


def checked(driver, folder, teams):
    chosen = page_test.choices_in_address(driver)
    page_test.compare(page_test.chances_on_page(driver),
                      page_test.chances_by_cli(folder, chosen, teams), "bench %s" % chosen)
    return chosen


def measure(driver, page, folder, rng):
    """(open games, seconds) for each recount made on this page."""
    driver.get("file://" + page)
    teams = driver.execute_script("return WHAT_IF.teams")
    page_test.wait_done(driver)
    figures = []
    for _ in range(REPEATS):
        button = open_game(driver, rng)
        seconds = timed(driver, button.click)
        open_games = 63 - len(checked(driver, folder, teams)) - \
            sum(1 for w in driver.execute_script(
                "return WHAT_IF.state.slice(WHAT_IF.layout.winners, WHAT_IF.layout.winners + 63)")
                if w)
        figures.append((open_games, seconds))
        seconds = timed(driver, driver.find_element(By.ID, "what-if-reset").click)
        checked(driver, folder, teams)
        figures.append((open_games + 1, seconds))
    return figures


def main():
    page_test.STANDINGS = STANDINGS
    rng = random.Random(1)
    work = tempfile.mkdtemp(prefix="dribloto-what-if-bench-")
    rows, sizes = {}, []
    try:
        driver = page_test.browser(1280, 800, os.path.join(work, "profile"))
        try:
            for style in ("realistic", "uniform"):
                for weights in ("doubling", "flat"):
                    for seed in (1, 2):
                        pools = os.path.join(work, "%s-%s-%d" % (style, weights, seed))
                        os.mkdir(pools)
                        subprocess.run([WRITE_POOLS, pools, str(seed), style, weights], check=True)
                        for round_in in (1, 2, 3):
                            folder = os.path.join(pools, "round%d" % round_in)
                            page = folder + ".html"
                            subprocess.run([STANDINGS, "--html", page, folder], check=True,
                                           stdout=subprocess.DEVNULL)
                            sizes.append(os.path.getsize(page))
                            for open_games, seconds in measure(driver, page, folder, rng):
                                rows.setdefault(open_games, []).append(seconds)
        finally:
            driver.quit()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("| games open | recounts | median s | worst s |")
    print("|---|---|---|---|")
    for open_games in sorted(rows):
        times = rows[open_games]
        print("| %d | %d | %.3f | %.3f |" % (open_games, len(times), statistics.median(times),
                                          max(times)))
    few = max((t for n, ts in rows.items() if n <= 15 for t in ts), default=0)
    many = max(rows.get(31, [0]))
    print("pages: %d to %d bytes" % (min(sizes), max(sizes)))
    print("targets: 15 or fewer open, worst %.3f s (< 0.3): %s; 31 open, worst %.3f s (< 10): %s; "
          "largest page %.2f MB (<= 1.5): %s" %
          (few, few < 0.3, many, many < 10, max(sizes) / 1e6, max(sizes) <= 1.5e6))


if __name__ == "__main__":
    main()
