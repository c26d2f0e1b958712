// The what-if's scripts. The page defines WHAT_IF before the main one: the
// team and member names, the module's state of the standings as they are
// (see standings/module/state.h), the ratings, the module as base64 (""
// without one) and the worker's source. Choices are held by team number, as
// on the pick form; the count itself is the module's, run in a worker made
// from that source, so the page stays responsive and a long count can be
// stopped by ending the worker.
#pragma once

namespace dribloto::standings {

// Two scripts that work together by messages. The main one keeps the choices in one array indexed
// by game, 1 to 63, with 0 for none; a click runs settle, render and recount in that order, so
// that a count never starts from a choice that has lost its contender. Recount posts a copy of the
// state with the choices filled in, the worker has the module count it, and the figures that come
// back become the table's rows.
inline constexpr const char* kWhatIfWorker = R"js(
"use strict";
let module = null;
onmessage = async (event) => {
  const job = event.data;
  try {
    if (!module) {
      const bytes = Uint8Array.from(atob(job.module), (c) => c.charCodeAt(0));
      const made = await WebAssembly.instantiate(bytes, {
        env: {
          dribloto_progress: (share) => postMessage({ progress: share }),
          emscripten_notify_memory_growth: () => {},
        },
        wasi_snapshot_preview1: { proc_exit: (code) => { throw new Error("exit " + code); } },
      });
      module = made.instance.exports;
      module._initialize();
    }
    new Int32Array(module.memory.buffer, module.dribloto_state(), job.state.length).set(job.state);
    new Float64Array(module.memory.buffer, module.dribloto_ratings(), job.ratings.length).set(job.ratings);
    const count = module.dribloto_recount();
    const figures = count < 0 ? null
        : Array.from(new Float64Array(module.memory.buffer, module.dribloto_figures(), count));
    postMessage({ figures: figures });
  } catch (error) {
    postMessage({ failed: String(error) });
  }
};
)js";

// Games 1 to 32 pair teams 2s - 1 and 2s; a later game s takes the winners of games 2s - 65 and 2s
// - 64, so 34 is fed by 3 and 4, and 49 by 33 and 34. Feeders have lower numbers, which lets
// settle clear a whole chain in one ascending pass. With team 7 chosen in 34 and 49, switching 34
// to team 5 also clears 49, while a choice of team 3 there, coming from 33, stays. A recorded
// result takes precedence over a choice.
inline constexpr const char* kWhatIfScript = R"js(
(function () {
  "use strict";
  const data = WHAT_IF;
  const W = data.layout;
  const $ = (id) => document.getElementById(id);
  const choice = new Array(64).fill(0);
  const table = $("what-if-table");
  const status = $("what-if-status");
  const bar = $("what-if-progress");
  const stop = $("what-if-stop");
  let worker = null;

  const played = (s) => data.state[W.winners + s - 1];
  const winner = (s) => played(s) || choice[s];
  const open = (s) => !played(s);
  function contenders(s) {
    if (s <= 32) return [2 * s - 1, 2 * s];
    return [winner(2 * s - 65), winner(2 * s - 64)].filter((t) => t > 0);
  }

  function renderGame(game) {
    const s = +game.dataset.slot;
    const want = contenders(s);
    let buttons = Array.from(game.querySelectorAll("button"));
    if (buttons.map((b) => +b.dataset.n).join() !== want.join()) {
      buttons.forEach((b) => b.remove());
      buttons = want.map((t) => {
        const b = document.createElement("button");
        b.type = "button";
        b.dataset.slot = String(s);
        b.dataset.team = data.teams[t];
        b.dataset.n = String(t);
        b.dir = "auto";
        b.textContent = data.teams[t];
        game.appendChild(b);
        return b;
      });
    }
    for (const b of buttons) {
      const on = +b.dataset.n === choice[s];
      b.classList.toggle("picked", on);
      b.setAttribute("aria-pressed", on ? "true" : "false");
    }
    game.classList.toggle("decided", choice[s] > 0);
  }

  // A choice that no longer names a contender goes, and with it every later
  // one that needed it; a later choice of another team stays.
  function settle() {
    for (let s = 1; s <= 63; ++s) {
      if (choice[s] && !contenders(s).includes(choice[s])) choice[s] = 0;
    }
  }

  function address() {
    const parts = [];
    for (let s = 1; s <= 63; ++s) if (choice[s]) parts.push(s + "-" + choice[s]);
    return parts.length ? "#what-if=" + parts.join(".") : "";
  }

  function render() {
    document.querySelectorAll("#what-if .wi-game").forEach(renderGame);
    const wanted = address();
    if (location.hash !== wanted && !(wanted === "" && location.hash === "")) {
      history.replaceState(null, "", wanted || location.pathname + location.search);
    }
  }

  function choose(s, team) {
    choice[s] = choice[s] === team ? 0 : team;
    settle();
    render();
    recount();
  }

  // "#what-if=40-7.57-7": each game and the team chosen to win it, applied
  // in game order; a part that names no contender is left out.
  function fromAddress() {
    choice.fill(0);
    const match = /^#what-if=([0-9.-]*)$/.exec(location.hash);
    const parts = match ? match[1].split(".") : [];
    const wanted = {};
    for (const part of parts) {
      const pair = /^([0-9]{1,2})-([0-9]{1,2})$/.exec(part);
      if (pair) wanted[+pair[1]] = +pair[2];
    }
    for (let s = 1; s <= 63; ++s) {
      if (wanted[s] && open(s) && contenders(s).includes(wanted[s])) choice[s] = wanted[s];
    }
    render();
    recount();
  }

  function percent(chance) {
    if (chance <= 0) return "0%";
    if (chance >= 1) return "100%";
    const shown = (chance * 100).toFixed(1);
    if (shown === "0.0") return "<0.1%";
    if (shown === "100.0") return ">99.9%";
    return shown + "%";
  }

  function cell(row, text, cls) {
    const td = document.createElement("td");
    if (cls) td.className = cls;
    td.textContent = text;
    row.appendChild(td);
    return td;
  }

  function fill(figures) {
    const members = [];
    for (let k = 0; k < data.members.length; ++k) {
      const f = figures.slice(W.head + k * W.per, W.head + (k + 1) * W.per);
      members.push({ number: k + 1, score: f[0], rank: f[1], behind: f[2], max: f[3],
                     canWin: f[4] > 0, chance: f[5] });
    }
    const tied = (m) => members.filter((o) => o.rank === m.rank).length > 1;
    members.sort((a, b) => a.rank - b.rank || a.number - b.number);
    const body = table.tBodies[0];
    body.replaceChildren();
    for (const m of members) {
      const row = document.createElement("tr");
      row.dataset.member = String(m.number);
      row.dataset.winChance = String(m.chance);
      if (!m.canWin) row.className = "gone";
      cell(row, (tied(m) ? "=" : "") + m.rank, "num");
      const name = document.createElement("bdi");
      name.textContent = data.members[m.number - 1];
      cell(row, "", "name").appendChild(name);
      cell(row, String(m.score), "num");
      cell(row, String(m.behind), "num");
      cell(row, String(m.max), "num");
      const chance = cell(row, "", "chance");
      const outer = document.createElement("span");
      outer.className = "bar";
      const inner = document.createElement("span");
      inner.style.width = (Math.min(Math.max(m.chance, 0), 1) * 100).toFixed(1) + "%";
      outer.appendChild(inner);
      chance.append(outer, percent(m.chance));
      cell(row, m.canWin ? "yes" : "no");
      body.appendChild(row);
    }
    const exact = figures[0] > 0;
    status.textContent = exact ? "Counted exactly." : "Estimated from " + figures[1] + " random ways the games left can go.";
  }

  function finish(state) {
    table.dataset.state = state;
    stop.disabled = true;
    bar.value = state === "done" ? 1 : bar.value;
  }

  // One worker, kept between counts; a count that is overtaken by a new
  // choice ends with its worker.
  let busy = false;
  function recount() {
    if (worker && busy) {
      worker.terminate();
      worker = null;
    }
    const fresh = !worker;
    if (fresh) {
      worker = new Worker(URL.createObjectURL(new Blob([data.worker], { type: "text/javascript" })));
    }
    const state = data.state.slice();
    for (let s = 1; s <= 63; ++s) if (choice[s]) state[W.winners + s - 1] = choice[s];
    table.dataset.state = "counting";
    status.textContent = "Counting…";
    bar.value = 0;
    stop.disabled = false;
    busy = true;
    const started = performance.now();
    worker.onmessage = (event) => {
      const reply = event.data;
      if (reply.progress !== undefined) {
        bar.value = reply.progress;
        return;
      }
      busy = false;
      if (reply.figures) {
        fill(reply.figures);
        table.dataset.seconds = String((performance.now() - started) / 1000);
        finish("done");
      } else {
        status.textContent = "The count failed: " + (reply.failed || "the choices do not fit the bracket") + ".";
        finish("failed");
      }
    };
    worker.postMessage({ module: fresh ? data.module : "", state: state, ratings: data.ratings });
  }

  stop.addEventListener("click", () => {
    if (!worker || !busy) return;
    worker.terminate();
    worker = null;
    busy = false;
    status.textContent = "Stopped; the table is that of the last count that ended.";
    finish("stopped");
  });
  $("what-if-reset").addEventListener("click", () => {
    choice.fill(0);
    render();
    recount();
  });
  // One listener for every button, those the page came with among them.
  document.querySelector("#what-if .wi-bracket").addEventListener("click", (event) => {
    const b = event.target.closest("button[data-n]");
    if (b) choose(+b.dataset.slot, +b.dataset.n);
  });
  window.addEventListener("hashchange", fromAddress);
  if (location.hash.startsWith("#what-if=")) fromAddress();
  else render();
})();
)js";

}  // namespace dribloto::standings
