#!/usr/bin/python3
"""Loads a page in headless Chromium through WebDriver at a given window
width and prints, as one JSON object, where the page's parts are laid out:
the page's own width against the window's, the boxes of each standings
row's cells, every name whose text does not lie inside its own box and the
window, every name that reorders the text beside it, every box but the
bracket's that scrolls sideways, the size the bracket's names are drawn at,
the rooting guide's cards and the table of everyone's last rounds, and what
the page holds. With a fourth argument it saves a picture
of the window's first height to SHOT-top.png, and others that start at the
page's sections to SHOT-<section>.png (every member's picks opened).

Usage: page_boxes.py PAGE WIDTH HEIGHT [SHOT]"""

import base64
import json
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

MEASURE = r"""
const box = e => {
  if (!e) return null;
  const r = e.getBoundingClientRect();
  return {left: r.left, right: r.right, width: r.width, height: r.height};
};
for (const d of document.querySelectorAll('details')) d.open = true;
const view = document.documentElement.clientWidth;
const rows = [...document.querySelectorAll('#standings tbody.member > tr:first-child')].map(tr => ({
  place: box(tr.children[0]), name: box(tr.querySelector('td.name')),
  score: box(tr.children[2]), chance: box(tr.querySelector('td.chance')),
}));
// A name is cut when its text reaches outside its own box, or outside the
// window where no scrolling box around it brings it into view.
const cut = [];
for (const e of document.querySelectorAll(
         'td.name, details.picks .who, .rounds li, .member-name, .legend li, th.who, ' +
         '.card .who, .card li, th.picker, ul.last li')) {
  const range = document.createRange();
  range.selectNodeContents(e);
  const text = range.getBoundingClientRect();
  const own = e.getBoundingClientRect();
  if (text.width === 0) continue;
  const scrolls = e.closest('.scroll') !== null;
  const left = scrolls ? own.left : Math.max(own.left, 0);
  const right = scrolls ? own.right : Math.min(own.right, view);
  if (text.left < left - 1 || text.right > right + 1) cut.push(e.textContent);
}
// A name that turns round the text after it on its line (a bidi override
// left open inside it): that text then starts left of the name's end.
const reordered = [];
for (const e of document.querySelectorAll('.member-name')) {
  const next = e.nextSibling;
  if (!next || next.nodeType !== Node.TEXT_NODE) continue;
  const start = next.textContent.search(/\S/);
  if (start < 0) continue;
  const range = document.createRange();
  range.setStart(next, start);
  range.setEnd(next, start + 1);
  const after = range.getBoundingClientRect();
  const own = e.getBoundingClientRect();
  if (Math.abs(after.top - own.top) < 2 && after.left < own.right - 1) {
    reordered.push(e.textContent);
  }
}
// Every box that scrolls sideways, by its section; only the bracket's may.
const shown = e => e.getClientRects().length > 0;
const sideways = [...document.querySelectorAll('body *')].filter(e => {
  const x = getComputedStyle(e).overflowX;
  return (x === 'auto' || x === 'scroll') && shown(e) && e.scrollWidth > e.clientWidth + 1;
}).map(e => (e.closest('section') || {}).id || e.tagName);
// The bracket's team names as drawn: the font's size times the drawing's scale.
const sizes = [...document.querySelectorAll('svg.bracket text')].map(
    e => parseFloat(getComputedStyle(e).fontSize) * e.getScreenCTM().a);
// The rooting guide's cards in view: each card's name and every figure in it
// inside the window.
const cards = [...document.querySelectorAll('#guide li.card')].filter(shown).map(card => ({
  name: card.querySelector('.who').textContent,
  inside: [card, ...card.querySelectorAll('*')].every(e => {
    const r = e.getBoundingClientRect();
    return r.width === 0 || (r.left >= -1 && r.right <= view + 1);
  }),
  games: card.querySelectorAll('ul li').length,
}));
const last = [...document.querySelectorAll('table.final-fours tbody tr')].map(tr => ({
  member: tr.querySelector('.picker').textContent,
  teams: [...tr.querySelectorAll('td')].map(td => td.querySelectorAll('li').length),
  tags: [...tr.querySelectorAll('li .tag')].map(e => e.textContent),
  inside: tr.getBoundingClientRect().right <= view + 1,
}));
return {
  view: view,
  reordered: reordered,
  sideways: sideways,
  bracket_font: sizes.length ? Math.min(...sizes) : null,
  guide_matrix: [...document.querySelectorAll('#guide .matrix')].some(shown),
  cards: cards,
  final_fours: last,
  page: document.documentElement.scrollWidth,
  standings_scroll: (() => { const s = document.querySelector('#standings .scroll');
                             return s ? s.scrollWidth - s.clientWidth : null; })(),
  rows: rows,
  cut: cut,
  members: [...document.querySelectorAll('details.picks .who')].map(e => e.textContent),
  picks: [...document.querySelectorAll('details.picks')].map(d => d.querySelectorAll('li').length),
  chart_lines: document.querySelectorAll('svg.chart polyline').length,
  legend: [...document.querySelectorAll('.legend li')].map(e => e.textContent),
};
"""

# The pictures taken, each from the top of a part of the page.
SHOTS = [("top", "body"), ("guide", "#guide"), ("scenarios", "#scenarios"),
         ("chart", "#race"), ("bracket", "#bracket"), ("final-fours", "#final-fours"),
         ("picks", "#picks")]


def main():
    page, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    options = webdriver.ChromeOptions()
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-extensions",
                 "--host-resolver-rules=MAP * ~NOTFOUND", f"--window-size={width},{height}"):
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        # The window's outer size includes no frame when headless, but make
        # sure the page itself is as wide as asked.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": 1,
                                "mobile": width < 600})
        driver.get("file://" + page)
        measured = driver.execute_script(MEASURE)
        if len(sys.argv) > 4:
            for name, selector in SHOTS:
                top = driver.execute_script(
                    "const e = document.querySelector(arguments[0]);"
                    "return e ? e.getBoundingClientRect().top + window.scrollY : null;", selector)
                if top is None:
                    continue
                shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
                    "format": "png", "captureBeyondViewport": True,
                    "clip": {"x": 0, "y": top, "width": width, "height": height, "scale": 1}})
                with open(f"{sys.argv[4]}-{name}.png", "wb") as out:
                    out.write(base64.b64decode(shot["data"]))
    finally:
        driver.quit()
    print(json.dumps(measured))


if __name__ == "__main__":
    main()
