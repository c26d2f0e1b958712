#!/usr/bin/env python3
"""The pick form in a real browser, driven by Selenium through chromedriver.

A pool with awkward team names is made by the dialogue itself; its form is
opened in headless Chromium; a member clicks all 63 games, changes an early
pick (exactly the later picks that depended on the team no longer chosen must
clear), picks those again and saves. The saved text is imported with
dribloto-pool, and the picks file the pool gains must equal the one the
dialogue writes when the same picks are typed in. Once on a wide window, once
on a phone-sized one. The screenshots (and the printed page as a picture)
stay in the output folder for a person to look at.

usage: pick_form_browser.py DRIBLOTO DRIBLOTO_POOL OUTPUT_FOLDER
"""

import base64
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.print_page_options import PrintOptions

DRIBLOTO, POOL_TOOL, OUTPUT = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)

REGIONS = ["East", "South", "Midwest", "West"]
NICKNAMES = ["Bears", "Hawks", "Owls", "Foxes", "Lions", "Wolves", "Storm", "Comets",
             "Tigers", "Rams", "Eagles", "Ducks", "Bulldogs", "Pirates", "Aces", "Red Wings"]


def awkward_teams():
    teams = [r + " " + n for r in REGIONS for n in NICKNAMES]
    teams[0] = "<script>alert(1)</script>"
    teams[1] = "O'Neil, Sons & Co"
    teams[2] = "Zoë Köln 東京"
    teams[3] = "</SCRIPT><!-- & &amp;"
    teams[17] = "Commas, commas, everywhere"
    teams[20] = "\u202eslwO htuoS"  # a right-to-left override left open
    return teams


TEAMS = awkward_teams()


def typed(name):
    """A name as the operator types it: quoted when it holds a comma."""
    return '"' + name + '"' if "," in name or name.startswith(" ") else name


def next_slot(s):
    return 0 if s >= 63 else (s + 65) // 2


class Bracket:
    """The member's picks by slot, as team numbers (1..64); 0 for none."""

    def __init__(self):
        self.picks = [0] * 64

    def contenders(self, s):
        if s <= 32:
            return [2 * s - 1, 2 * s]
        return [t for t in (self.picks[2 * s - 65], self.picks[2 * s - 64]) if t]

    def choose(self, s, team):
        """Returns the later slots the change clears."""
        old, cleared = self.picks[s], []
        self.picks[s] = team
        n = next_slot(s)
        while old and n and self.picks[n] == old:
            self.picks[n] = 0
            cleared.append(n)
            n = next_slot(n)
        return cleared


def run(argv, cwd, stdin=b""):
    env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8", "TERM": "dumb", "HOME": cwd,
           "DRIBLOTO_PRINTER": os.path.join(cwd, "..", "printer.out")}
    return subprocess.run(argv, cwd=cwd, input=stdin, capture_output=True, env=env, timeout=60)


def dialogue(folder, members):
    """The dialogue's first run in `folder`: the teams, then `members` as
    (name, choice of 1 or 2 per slot)."""
    lines = ["", "y"]
    for region in range(4):
        lines += [typed(t) for t in TEAMS[16 * region:16 * region + 16]] + ["y"]
    if members:
        lines += ["y", str(len(members)), "y"]
        for name, choices in members:
            lines += [typed(name), "y"]
            for first, last in [(1, 16), (17, 32), (33, 48), (49, 56), (57, 60), (61, 62), (63, 63)]:
                lines += [str(choices[s]) for s in range(first, last + 1)] + ["y"]
    lines += ["n", "n", "n"] if members else ["n", "n"]
    result = run([DRIBLOTO], folder, ("\n".join(lines) + "\n").encode())
    assert result.returncode == 0, result.stdout[-600:]


def browser(width, height, profile):
    options = webdriver.ChromeOptions()
    for arg in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-extensions",
                "--host-resolver-rules=MAP * ~NOTFOUND", "--user-data-dir=" + profile,
                "--window-size=%d,%d" % (width, height)]:
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                              options=options)
    driver.set_window_size(width, height)
    return driver


class PickFormInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="dribloto-form-")
        cls.pool = os.path.join(cls.work, "pool")
        os.mkdir(cls.pool)
        dialogue(cls.pool, [])
        cls.form = os.path.join(cls.work, "form.html")
        made = run([POOL_TOOL, "-C", cls.pool, "form", "--title", 'Office <pool> "2026"', cls.form],
                   cls.work)
        assert made.returncode == 0, made.stderr
        os.makedirs(OUTPUT, exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="profile-", dir=self.work)

    # What the page shows.

    def game(self, s):
        return self.driver.find_element(By.CSS_SELECTOR, '[data-slot="%d"]' % s)

    def buttons(self, s):
        return self.game(s).find_elements(By.TAG_NAME, "button")

    def picked_team(self, s):
        chosen = self.game(s).find_elements(By.CSS_SELECTOR, 'button[aria-pressed="true"]')
        self.assertLessEqual(len(chosen), 1)
        return chosen[0].get_attribute("data-team") if chosen else None

    def text(self, element_id):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).textContent", element_id)

    def click(self, element):
        if not element.is_displayed():  # on a phone: another region's tab
            section = self.driver.execute_script("return arguments[0].closest('section').id", element)
            self.click(self.driver.find_element(By.CSS_SELECTOR, '[data-section="%s"]' % section))
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
        element.click()

    def pick(self, s, rule):
        """Clicks the contender `rule(s)` (0 or 1) of game s, checking first that
        the game offers exactly the member's own contenders."""
        contenders = self.bracket.contenders(s)
        buttons = self.buttons(s)
        self.assertEqual([b.get_attribute("data-team") for b in buttons],
                         [TEAMS[t - 1] for t in contenders], "game %d" % s)
        self.assertEqual([b.get_attribute("textContent") for b in buttons],
                         [TEAMS[t - 1] for t in contenders])
        # Each name isolated, so that none can reorder what stands beside it.
        self.assertEqual([b.get_attribute("dir") for b in buttons], ["auto", "auto"], "game %d" % s)
        side = rule(s)
        self.click(buttons[side])
        self.assertEqual(self.bracket.choose(s, contenders[side]), [])

    def check_page_matches(self):
        for s in range(1, 64):
            team = self.bracket.picks[s]
            self.assertEqual(self.picked_team(s), TEAMS[team - 1] if team else None, "game %d" % s)

    # The run.

    def fill_and_save(self, width, height, name, rule, screenshot):
        self.driver = browser(width, height, self.profile)
        self.addCleanup(self.driver.quit)
        self.bracket = Bracket()
        self.driver.get("file://" + self.form)
        self.assertEqual(self.driver.title, 'Office <pool> "2026"')

        name_field = self.driver.find_element(By.ID, "member-name")
        name_field.send_keys('Say "cheese"')
        self.assertIn("double quote", self.text("name-problem"))
        name_field.clear()
        name_field.send_keys(name)
        self.assertEqual(self.text("name-problem"), "")

        save = self.driver.find_element(By.ID, "save")
        for s in range(1, 64):
            self.assertFalse(save.is_enabled(), "saving before game %d" % s)
            self.pick(s, rule)
        self.check_page_matches()
        self.assertEqual(self.text("progress"), "63 of 63 games picked")
        self.assertTrue(save.is_enabled())

        # Game 1's winner changes: every later game that winner was picked to
        # win clears, and nothing else.
        first, second = self.bracket.contenders(1)
        other = second if self.bracket.picks[1] == first else first
        cleared = self.bracket.choose(1, other)
        self.click(self.buttons(1)[[first, second].index(other)])
        self.assertTrue(cleared, "the rule should carry game 1's winner on")
        self.check_page_matches()
        self.assertEqual(self.text("progress"), "%d of 63 games picked" % (63 - len(cleared)))
        self.assertFalse(save.is_enabled())
        self.assertIn(str(cleared[0]), self.text("missing"))
        self.assertIn(TEAMS[other - 1], [b.get_attribute("data-team") for b in self.buttons(33)])
        for s in cleared:
            self.pick(s, rule)
        self.check_page_matches()

        self.click(save)
        saved = self.text("picks-text")
        link = self.driver.find_element(By.ID, "download")
        self.assertTrue(link.get_attribute("download").endswith(".picks"))
        self.assertNotRegex(link.get_attribute("download"), r"[\s\"'<>/\\,&]")
        self.assertEqual(self.driver.execute_script(
            "return performance.getEntriesByType('resource').length"), 0)
        errors = [e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [])
        self.driver.save_screenshot(os.path.join(OUTPUT, screenshot))
        return saved

    def import_and_compare(self, saved, name):
        pool = os.path.join(self.work, "pool-" + self._testMethodName)
        shutil.copytree(self.pool, pool)
        picks_file = os.path.join(self.work, self._testMethodName + ".picks")
        with open(picks_file, "w", encoding="utf-8", newline="") as f:
            f.write(saved)
        imported = run([POOL_TOOL, "-C", pool, "import", picks_file], self.work)
        self.assertEqual(imported.returncode, 0, imported.stdout + imported.stderr)

        # The same picks typed into the dialogue, as 1 or 2 game by game.
        typed_in = os.path.join(self.work, "typed-" + self._testMethodName)
        os.mkdir(typed_in)
        choices = [0] * 64
        for s in range(1, 64):
            first = 2 * s - 1 if s <= 32 else self.bracket.picks[2 * s - 65]
            choices[s] = 1 if self.bracket.picks[s] == first else 2
        dialogue(typed_in, [(name, choices)])
        for file in ["dribloto.mas", "dribloto.001"]:
            with open(os.path.join(pool, file), "rb") as a, open(os.path.join(typed_in, file), "rb") as b:
                self.assertEqual(a.read(), b.read(), file)

    def test_wide_window(self):
        name = "Zoë O'Neil, <b>jr</b>"
        # Game 1's winner goes on to win games 33, 49, 57 and 61, not the final.
        rule = lambda s: 0 if s in (33, 49, 57) else (s * 7 // 3) % 2
        saved = self.fill_and_save(1280, 900, name, rule, "pick-form-wide.png")
        self.assertTrue(saved.startswith("dribloto picks 1\npool "))
        self.assertIn("\nname " + name + "\n", saved)
        self.import_and_compare(saved, name)

        # On paper: a blank bracket, one landscape page.
        data = base64.b64decode(self.driver.print_page(PrintOptions()))
        with open(os.path.join(OUTPUT, "pick-form-print.pdf"), "wb") as f:
            f.write(data)
        self.assertEqual(len(re.findall(rb"/Type\s*/Page(?![a-zA-Z])", data)), 1)
        # A picture of the printed page: the PDF itself where poppler is
        # there to draw it, else the page as print media shows it.
        if shutil.which("pdftoppm"):
            subprocess.run(["pdftoppm", "-png", "-r", "80", "-singlefile",
                            os.path.join(OUTPUT, "pick-form-print.pdf"),
                            os.path.join(OUTPUT, "pick-form-print")], check=True, timeout=60)
        else:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
            self.driver.set_window_size(1056, 816)
            self.driver.save_screenshot(os.path.join(OUTPUT, "pick-form-print.png"))

    def test_phone_window(self):
        name = "Ло Wu 東京"
        rule = lambda s: 0 if s in (33, 49) else s % 2  # game 1's winner: games 33 and 49
        saved = self.fill_and_save(390, 844, name, rule, "pick-form-phone.png")
        width = self.driver.execute_script("return document.documentElement.scrollWidth")
        self.assertLessEqual(width, 400, "the page is wider than the phone")
        self.import_and_compare(saved, name)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
