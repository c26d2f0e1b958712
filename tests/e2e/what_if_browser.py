#!/usr/bin/env python3
"""The standings page's what-if in headless Chromium, against the command line.

Pools of 15 members after Rounds 1, 2 and 3 (write_pools, with team and
member names that are markup or right to left) each get a page, the one
after Round 2 a second one under ratings. The names must stay text in every
button and row.
On each page random winners are clicked, and every member's win chance in
the recounted table must be what `dribloto-standings --json --what-if ...`
gives for the same games, to 1e-9; Reset must bring back the standings as
they are; and a link to another random scenario, opened afresh, must show
that scenario's buttons pressed and its figures. A count stopped as it
starts leaves the table as it was. The last scenario of the
round 2 page is kept as a screenshot on a desktop and on a phone.

Exit status 77 (skipped) when Chromium or the WebAssembly module is missing.

usage: what_if_browser.py DRIBLOTO_STANDINGS WRITE_POOLS MODULE OUTPUT_FOLDER
"""

import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.dont_write_bytecode = True  # no cache beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pick_form_browser import browser  # noqa: E402

SKIP = 77
TOLERANCE = 1e-9
STANDINGS = "dribloto-standings"  # the program under test, set by main()


def chances_by_cli(folder, what_if, teams, options=()):
    args = [STANDINGS, "--json", *options]
    for slot, team in sorted(what_if.items()):
        args += ["--what-if", "%d=%s" % (slot, teams[team])]
    made = subprocess.run(args + [folder], capture_output=True, text=True, timeout=120)
    if made.returncode != 0:
        raise AssertionError(" ".join(args) + ": " + made.stderr)
    return {m["number"]: m["win_chance"] for m in json.loads(made.stdout)["members"]}


def wait_done(driver, timeout=60):
    table = driver.find_element(By.ID, "what-if-table")
    WebDriverWait(driver, timeout).until(
        lambda d: table.get_attribute("data-state") in ("done", "failed", "stopped"))
    state = table.get_attribute("data-state")
    if state != "done":
        raise AssertionError("the recount ended " + state + ": " +
                             driver.find_element(By.ID, "what-if-status").text)


def chances_on_page(driver):
    rows = driver.find_elements(By.CSS_SELECTOR, "#what-if-table tr[data-member]")
    return {int(r.get_attribute("data-member")): float(r.get_attribute("data-win-chance"))
            for r in rows}


def choices_in_address(driver):
    address = driver.execute_script("return location.hash")
    if not address:
        return {}
    assert address.startswith("#what-if="), address
    return {int(s): int(t) for s, t in (part.split("-") for part in address[9:].split("."))}


def compare(page, cli, what):
    assert sorted(page) == sorted(cli), (what, sorted(page), sorted(cli))
    for number, chance in cli.items():
        assert abs(page[number] - chance) <= TOLERANCE, (what, number, page[number], chance)


def click_randomly(driver, rng, clicks):
    for _ in range(clicks):
        games = [g for g in driver.find_elements(By.CSS_SELECTOR, "#what-if .wi-game")
                 if len(g.find_elements(By.TAG_NAME, "button")) == 2]
        button = rng.choice(rng.choice(games).find_elements(By.TAG_NAME, "button"))
        driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", button)
        button.click()


def random_scenario(state, winners_at, rng):
    """Winners for some open games, each a contender once its feeders are known."""
    winner = {s: state[winners_at + s - 1] for s in range(1, 64) if state[winners_at + s - 1]}
    chosen = {}
    for slot in range(1, 64):
        if slot in winner:
            continue
        sides = [2 * slot - 1, 2 * slot] if slot <= 32 else \
            [winner.get(2 * slot - 65, 0), winner.get(2 * slot - 64, 0)]
        if 0 not in sides and rng.random() < 0.45:
            chosen[slot] = winner[slot] = rng.choice(sides)
    return chosen


def check_page(driver, page, folder, rng, clicks, options=()):
    url = "file://" + page
    driver.get(url)
    teams = driver.execute_script("return WHAT_IF.teams")
    wait_done(driver)
    as_they_are = chances_by_cli(folder, {}, teams, options)
    compare(chances_on_page(driver), as_they_are, "as the page opens")

    click_randomly(driver, rng, clicks)
    wait_done(driver)
    chosen = choices_in_address(driver)
    assert chosen, "the clicks left no choice in the address"
    compare(chances_on_page(driver), chances_by_cli(folder, chosen, teams, options),
            "clicked %s" % chosen)

    driver.find_element(By.ID, "what-if-reset").click()
    wait_done(driver)
    assert choices_in_address(driver) == {}
    compare(chances_on_page(driver), as_they_are, "after Reset")

    layout = driver.execute_script("return WHAT_IF.layout")
    chosen = random_scenario(driver.execute_script("return WHAT_IF.state"), layout["winners"], rng)
    link = url + "#what-if=" + ".".join("%d-%d" % pair for pair in sorted(chosen.items()))
    driver.get("about:blank")
    driver.get(link)
    wait_done(driver)
    assert choices_in_address(driver) == chosen, (choices_in_address(driver), chosen)
    for slot, team in chosen.items():
        pressed = driver.find_elements(
            By.CSS_SELECTOR, '#what-if button[data-slot="%d"][aria-pressed="true"]' % slot)
        assert [int(b.get_attribute("data-n")) for b in pressed] == [team], (slot, team)
    compare(chances_on_page(driver), chances_by_cli(folder, chosen, teams, options),
            "link " + link)
    return link


def shoot(driver, output, name):
    """The window at the what-if's games, and again at its table."""
    for part, suffix in (("what-if", ""), ("what-if-table", "-table")):
        driver.execute_script("document.getElementById(arguments[0]).scrollIntoView()", part)
        driver.save_screenshot(os.path.join(output, name + suffix + ".png"))


def check_names(driver):
    """Names that are markup, or right to left, stay text in every button and row."""
    made = driver.execute_script("return document.querySelectorAll("
                                 "'#what-if script, #what-if img, #what-if b').length")
    assert made == 0, made
    for button in driver.find_elements(By.CSS_SELECTOR, "#what-if button[data-n]"):
        team = driver.execute_script("return WHAT_IF.teams[arguments[0]]",
                                     int(button.get_attribute("data-n")))
        assert button.get_property("textContent") == team, (button.get_property("textContent"), team)
        assert button.get_attribute("data-team") == team
    for row in driver.find_elements(By.CSS_SELECTOR, "#what-if-table tr[data-member]"):
        name = driver.execute_script("return WHAT_IF.members[arguments[0] - 1]",
                                     int(row.get_attribute("data-member")))
        cell = row.find_element(By.CSS_SELECTOR, "td.name bdi")
        assert cell.get_property("textContent") == name, (cell.get_property("textContent"), name)


def write_ratings(path, teams, rng):
    """A rating for every team, its name quoted as CSV quotes one."""
    with open(path, "w", encoding="utf-8") as out:
        out.write("team,rating\n")
        for name in sorted(set(teams[1:])):
            out.write('"%s",%d\n' % (name, rng.randint(1300, 1900)))


def check_stop(driver, rng):
    """A count stopped as it starts ends its worker and keeps the table; the next one counts."""
    before = chances_on_page(driver)
    games = [g for g in driver.find_elements(By.CSS_SELECTOR, "#what-if .wi-game")
             if len(g.find_elements(By.TAG_NAME, "button")) == 2]
    button = rng.choice(rng.choice(games).find_elements(By.TAG_NAME, "button"))
    state = driver.execute_script(
        "arguments[0].click(); document.getElementById('what-if-stop').click();"
        "return document.getElementById('what-if-table').dataset.state", button)
    assert state == "stopped", state
    assert chances_on_page(driver) == before
    driver.find_element(By.ID, "what-if-reset").click()
    wait_done(driver)


def main():
    global STANDINGS
    STANDINGS, write_pools, module, output = sys.argv[1:5]
    if not os.path.isfile(module):
        print("skipped: no what-if module at " + module)
        sys.exit(SKIP)
    if not shutil.which("chromium") or not shutil.which("chromedriver"):
        print("skipped: chromium or chromedriver is not on the PATH")
        sys.exit(SKIP)
    seed = int(os.environ.get("WHAT_IF_SEED", str(int(time.time()))))
    print("seed", seed, "(WHAT_IF_SEED makes a run again)")
    rng = random.Random(seed)
    work = tempfile.mkdtemp(prefix="dribloto-what-if-")
    try:
        made = subprocess.run([write_pools, work, str(rng.randint(1, 1000)), "realistic",
                               "doubling", "awkward"], capture_output=True, text=True)
        assert made.returncode == 0, made.stderr
        driver = browser(1280, 800, os.path.join(work, "profile"))
        links = {}
        try:
            # Round 2 once more under ratings, which the page carries to the module.
            ratings = os.path.join(work, "ratings.csv")
            for round_in, options in ((1, ()), (2, ()), (3, ()), (2, ("--ratings", ratings))):
                folder = os.path.join(work, "round%d" % round_in)
                page = os.path.join(work, "round%d%s.html" % (round_in, "-rated" if options else ""))
                made = subprocess.run([STANDINGS, "--html", page, *options, folder],
                                      capture_output=True, text=True, timeout=120)
                assert made.returncode == 0, made.stderr
                link = check_page(driver, page, folder, rng, 5 if round_in == 1 else 3, options)
                check_names(driver)
                if not os.path.exists(ratings):
                    write_ratings(ratings, driver.execute_script("return WHAT_IF.teams"), rng)
                links.setdefault(round_in, link)
                if round_in == 1:
                    check_stop(driver, rng)
                for entry in driver.get_log("browser"):
                    assert entry["level"] != "SEVERE", entry
            os.makedirs(output, exist_ok=True)
            driver.get(links[2])
            wait_done(driver)
            shoot(driver, output, "what-if-desktop")
        finally:
            driver.quit()
        phone = browser(390, 844, os.path.join(work, "phone"))
        try:
            phone.get(links[2])
            wait_done(phone)
            shoot(phone, output, "what-if-phone")
        finally:
            phone.quit()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
