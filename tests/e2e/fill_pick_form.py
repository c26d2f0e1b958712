#!/usr/bin/env python3
"""Members fill in a pick form in headless Chromium, as pick_form_browser.py
drives it, and each one's saved text is written to OUTPUT_FOLDER/<n>.picks.

CHOICES is 63 digits, one per game from game 1: 1 picks the game's first
contender (the upper team of a first-round game, else the winner of the
earlier of the two games that feed it), 2 the second, as the dialogue asks.

usage: fill_pick_form.py FORM OUTPUT_FOLDER NAME CHOICES [NAME CHOICES ...]
"""

import os
import shutil
import sys
import tempfile

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.dont_write_bytecode = True  # no cache beside the sources
from pick_form_browser import browser  # noqa: E402


def fill(driver, form, name, choices):
    driver.get("file://" + form)
    driver.find_element(By.ID, "member-name").send_keys(name)
    for slot in range(1, 64):
        buttons = driver.find_elements(By.CSS_SELECTOR, '[data-slot="%d"] button' % slot)
        if len(buttons) != 2:
            raise SystemExit("game %d offers %d teams" % (slot, len(buttons)))
        button = buttons[int(choices[slot - 1]) - 1]
        driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", button)
        button.click()
    save = driver.find_element(By.ID, "save")
    WebDriverWait(driver, 10).until(lambda d: save.is_enabled())
    save.click()
    # The text the browser's download saves, as the page shows it.
    return WebDriverWait(driver, 10).until(lambda d: d.execute_script(
        "return document.getElementById('picks-text').textContent"))


def main(form, output, *members):
    if len(members) % 2 or any(len(c) != 63 or set(c) - set("12") for c in members[1::2]):
        raise SystemExit(__doc__)
    profile = tempfile.mkdtemp(prefix="dribloto-fill-")
    driver = browser(1280, 900, profile)
    try:
        for number, (name, choices) in enumerate(zip(members[::2], members[1::2]), 1):
            with open(os.path.join(output, "%d.picks" % number), "w", encoding="utf-8",
                      newline="") as picks:
                picks.write(fill(driver, form, name, choices))
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main(*sys.argv[1:])
