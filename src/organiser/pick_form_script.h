// The pick form's script. The page defines FORM_TEAMS (the 64 names, team 1
// first) and FORM_POOL (the pool's digest) before it. The picks are held by
// team number, so that two teams of the same name stay apart; only the saved
// text uses names. Nothing is stored in the browser.
#pragma once

namespace dribloto::organiser {

// Picks sit in an array indexed by game, 1 to 63, with 0 for none. A click runs choose, which
// clears the dropped team from later games, then unsave, which hides the saved text and calls
// update to redraw everything. Game s feeds game floor((s + 65) / 2): with team 1 picked in games
// 1, 33 and 49, choosing team 2 in game 1 sets 33 and 49 to 0. The walk stops at the first game
// won by another team. Saving needs all 63 picks and a valid name; editing the name also discards
// the saved text.
inline constexpr const char* kFormScript = R"js(
(function () {
  "use strict";
  const teams = FORM_TEAMS;
  const picks = new Array(64).fill(0);
  const games = {};
  let saved = false;
  let url = "";
  const $ = (id) => document.getElementById(id);
  document.querySelectorAll(".game").forEach((g) => { games[+g.dataset.slot] = g; });

  const nextSlot = (s) => (s >= 63 ? 0 : Math.floor((s + 65) / 2));
  const picked = () => picks.filter((t) => t > 0).length;

  // Round 1: the game's two teams; later: the member's own picks that feed it.
  function contenders(s) {
    if (s <= 32) return [2 * s - 1, 2 * s];
    return [picks[2 * s - 65], picks[2 * s - 64]].filter((t) => t > 0);
  }

  function renderGame(s) {
    const game = games[s];
    const want = contenders(s);
    let buttons = Array.from(game.querySelectorAll("button"));
    if (buttons.map((b) => +b.dataset.n).join() !== want.join()) {
      buttons.forEach((b) => b.remove());
      buttons = want.map((t) => {
        const b = document.createElement("button");
        b.type = "button";
        b.dataset.team = teams[t - 1];
        b.dataset.n = String(t);
        b.dir = "auto";
        b.textContent = teams[t - 1];
        game.appendChild(b);
        return b;
      });
    }
    for (const b of buttons) {
      const on = +b.dataset.n === picks[s];
      b.classList.toggle("picked", on);
      b.setAttribute("aria-pressed", on ? "true" : "false");
    }
    game.classList.toggle("decided", picks[s] > 0);
    game.classList.toggle("open", picks[s] === 0 && want.length === 2);
  }

  // A changed pick takes the team no longer chosen out of every later game
  // it was picked to win; a later pick of another team stays.
  function choose(s, team) {
    const old = picks[s];
    if (old === team) return;
    picks[s] = team;
    for (let n = nextSlot(s); old && n && picks[n] === old; n = nextSlot(n)) picks[n] = 0;
    unsave();
  }

  // The text shown no longer holds what the page does.
  function unsave() {
    saved = false;
    $("result").hidden = true;
    $("picks-text").textContent = "";
    update();
  }

  function memberName() {
    return $("member-name").value.trim();
  }

  function nameProblem() {
    const name = memberName();
    if (name.includes('"')) return "A name cannot hold a double quote (\").";
    if (Array.from(name).length > 255) return "A name has at most 255 characters.";
    return "";
  }

  function ranges(list) {
    const out = [];
    for (let i = 0; i < list.length;) {
      let j = i;
      while (j + 1 < list.length && list[j + 1] === list[j] + 1) ++j;
      out.push([list[i], list[j]]);
      i = j + 1;
    }
    return out;
  }

  function showMissing(missing) {
    const box = $("missing");
    box.textContent = "";
    const parts = [];
    if (!memberName()) parts.push("your name");
    if (missing.length) parts.push(missing.length === 1 ? "game" : "games");
    if (!parts.length) {
      box.textContent = "All done: save your picks.";
      return;
    }
    box.appendChild(document.createTextNode("Still to do: " + parts.join("; ") + " "));
    for (const [first, last] of ranges(missing)) {
      const a = document.createElement("a");
      a.href = "#game-" + first;
      a.dataset.goto = String(first);
      a.textContent = first === last ? String(first) : first + "\u2013" + last;
      box.appendChild(a);
    }
  }

  function showTabs() {
    for (const tab of document.querySelectorAll("nav button")) {
      const section = $(tab.dataset.section);
      let left = 0;
      section.querySelectorAll(".game").forEach((g) => { if (!picks[+g.dataset.slot]) ++left; });
      tab.textContent = tab.dataset.label + (left ? " (" + left + ")" : " \u2713");
    }
  }

  function update() {
    for (let s = 1; s <= 63; ++s) renderGame(s);
    const missing = [];
    for (let s = 1; s <= 63; ++s) if (!picks[s]) missing.push(s);
    $("progress").textContent = (63 - missing.length) + " of 63 games picked";
    showMissing(missing);
    showTabs();
    const problem = nameProblem();
    $("name-problem").textContent = problem;
    $("save").disabled = missing.length > 0 || !memberName() || problem !== "";
  }

  function showSection(id) {
    document.querySelectorAll("main > section").forEach((s) => s.classList.toggle("active", s.id === id));
    document.querySelectorAll("nav button").forEach((b) => b.classList.toggle("active", b.dataset.section === id));
  }

  function picksText(name) {
    let text = "dribloto picks 1\npool " + FORM_POOL + "\nname " + name + "\n";
    for (let s = 1; s <= 63; ++s) text += "game " + s + ": " + teams[picks[s] - 1] + "\n";
    return text;
  }

  // Letters, digits, - and _ only, so that the name is safe on any system.
  function fileName(name) {
    let base = name.normalize("NFC").replace(/[^\p{L}\p{N}_-]+/gu, "_").replace(/^_+|_+$/g, "");
    base = Array.from(base).slice(0, 60).join("");
    if (!base || /^(con|prn|aux|nul|com\d|lpt\d)$/i.test(base)) base = "picks" + (base ? "_" + base : "");
    return base + ".picks";
  }

  function save() {
    if (picked() < 63 || !memberName() || nameProblem()) return;
    const text = picksText(memberName());
    $("picks-text").textContent = text;
    if (url) URL.revokeObjectURL(url);
    url = URL.createObjectURL(new Blob([text], { type: "text/plain;charset=utf-8" }));
    const link = $("download");
    link.href = url;
    link.download = fileName(memberName());
    link.textContent = link.download;
    $("result").hidden = false;
    saved = true;
    link.click();
    $("result").scrollIntoView({ block: "nearest" });
  }

  document.querySelector("main").addEventListener("click", (e) => {
    const b = e.target.closest(".game button");
    if (b) choose(+b.closest(".game").dataset.slot, +b.dataset.n);
  });
  $("missing").addEventListener("click", (e) => {
    const a = e.target.closest("a[data-goto]");
    if (!a) return;
    e.preventDefault();
    const game = games[+a.dataset.goto];
    showSection(game.closest("section").id);
    game.scrollIntoView({ block: "center" });
  });
  document.querySelector("nav").addEventListener("click", (e) => {
    const b = e.target.closest("button[data-section]");
    if (b) showSection(b.dataset.section);
  });
  $("member-name").addEventListener("input", unsave);
  $("save").addEventListener("click", save);
  window.addEventListener("beforeunload", (e) => {
    if (!saved && picked() > 0) {
      e.preventDefault();
      e.returnValue = "";
    }
  });
  showSection("region-1");
  update();
})();
)js";

}  // namespace dribloto::organiser
