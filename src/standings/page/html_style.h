// The standings page's style sheet: screen, phone width and print.
#pragma once

namespace dribloto::standings {

// Holds the CSS as one raw string, so quotes and parentheses in it need no escapes. The base look
// comes first, then the block for narrow screens, then the one for paper, and that order matters:
// a media query adds no specificity, so an override such as .bar shrinking from 6.5em to 3em wins
// by coming later. The class names tie the sheet to the code that writes the markup, and picked,
// decided and gone are also set by the what-if script. Under the page's policy a web font or an
// @import would not load, hence the system fonts.
inline constexpr const char* kPageStyle = R"css(
*{box-sizing:border-box}
html{-webkit-text-size-adjust:100%}
body{margin:0 auto;max-width:1280px;padding:12px;font:15px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,"Noto Sans","DejaVu Sans",sans-serif;color:#1b1b1b;background:#fff}
h1{font-size:1.5em;margin:.2em 0}
h2{font-size:1.2em;margin:1.4em 0 .5em;padding-bottom:.2em;border-bottom:1px solid #ccd}
p{margin:.4em 0}
.state{color:#333}
.scroll{overflow-x:auto;max-width:100%}
table{border-collapse:collapse;white-space:nowrap}
th,td{padding:.3em .6em;text-align:left;border-bottom:1px solid #e3e3e8;vertical-align:top}
thead th{background:#eef1f6;font-weight:600;border-bottom:2px solid #ccd}
.num{text-align:right;font-variant-numeric:tabular-nums}
td.name{white-space:normal;min-width:6em;max-width:14em;overflow-wrap:anywhere;font-weight:600}
tbody.member tr:first-child td{border-bottom:0;padding-bottom:0}
tr.needs td{white-space:normal;font-size:.86em;color:#4a4f57;padding-top:0}
tbody.gone td{color:#777}
tbody.gone td.name{font-weight:400}
.winner{font-size:1.1em;font-weight:600}
.out{text-decoration:line-through;color:#777}
.tag{font-size:.8em;color:#9b1c1c;margin-left:.35em;text-decoration:none}
.bar{display:inline-block;width:6.5em;height:.75em;background:#e9ecf1;border:1px solid #b9c0cc;vertical-align:middle;margin-right:.45em}
.bar span{display:block;height:100%;background:#2f6db5}
.note{font-size:.9em;color:#444}
.key span{display:inline-block;padding:0 .5em;margin:0 .2em .2em 0;border:1px solid #888;border-radius:3px;font-size:.9em}
.key .won{background:#e3f3e6;border-color:#2e7d32;font-weight:700}
.key .lost{background:#f4f4f4;border-color:#c8c8c8;color:#8a8a8a;text-decoration:line-through}
.key .open{border-color:#4a6fa5}
.key .tbd{border-style:dashed;border-color:#aaa;color:#777}
.key .champ{background:#fff3c4;border-color:#b58900;font-weight:700}
.divisions{display:flex;flex-wrap:wrap;gap:14px}
figure{margin:0 0 10px;min-width:0;max-width:100%}
figcaption{font-weight:600;margin:.2em 0 .3em}
svg.bracket{display:block}
svg text{font-size:12px;fill:#1b1b1b}
svg .e rect{fill:#fff;stroke:#888}
svg .won rect{fill:#e3f3e6;stroke:#2e7d32}
svg .won text{font-weight:700}
svg .lost rect{fill:#f4f4f4;stroke:#c8c8c8}
svg .lost text{fill:#8a8a8a;text-decoration:line-through}
svg .open rect{stroke:#4a6fa5}
svg .tbd rect{fill:none;stroke:#b0b0b0;stroke-dasharray:4 3}
svg .champ rect{fill:#fff3c4;stroke:#b58900}
svg .champ text{font-weight:700}
svg text.n{fill:#1a4f9c;font-weight:700}
svg path.link{fill:none;stroke:#a0a8b4}
.dated{color:#555;font-size:.9em}
details.picks{border:1px solid #d5d9e0;border-radius:4px;margin:.35em 0;padding:.15em .6em}
details.picks summary{cursor:pointer;padding:.25em 0}
details.picks .who{font-weight:600;overflow-wrap:anywhere}
details.picks .sum{color:#4a4f57;font-size:.9em}
.tally span{display:inline-block;margin:0 1em .2em 0;font-size:.9em}
.rounds{display:grid;grid-template-columns:repeat(auto-fill,minmax(min(100%,9.5rem),1fr));gap:4px 12px;margin-bottom:.4em}
.rounds h3{font-size:.95em;margin:.4em 0 .2em}
.rounds ol{list-style:none;margin:0;padding:0}
.rounds li{padding:1px 5px;margin:1px 0;border-left:4px solid #b9c0cc;font-size:.9em;overflow-wrap:anywhere}
.mark{display:inline-block;width:1.3em;font-weight:700}
.won-by{display:block;margin-left:1.3em;font-size:.85em;color:#555}
li.ok{background:#e3f3e6;border-color:#2e7d32}
li.miss{background:#fbeaea;border-color:#b3261e}
li.live{border-color:#4a6fa5}
li.dead{background:#f4f4f4;border-color:#c8c8c8;color:#777;text-decoration:line-through}
.ok .mark,.tally .ok,.picks-key .ok{color:#2e7d32}
.miss .mark,.tally .miss,.picks-key .miss{color:#b3261e}
.live .mark,.tally .live,.picks-key .live{color:#2f5d9a}
.tally .dead,.picks-key .dead{color:#666}
table.guide{white-space:normal}
table.guide th.who{min-width:4.5em;max-width:9em;overflow-wrap:break-word;font-size:.9em;vertical-align:bottom}
table.guide th.game{position:sticky;left:0;background:#fff;min-width:11em;max-width:16em;font-weight:400;overflow-wrap:break-word;box-shadow:1px 0 0 #e3e3e8}
table.guide thead th:first-child{position:sticky;left:0;z-index:1}
.game .first{font-weight:600;border-bottom:3px solid #2f6db5}
.game .second{font-weight:600;border-bottom:3px solid #d9822b}
.game .v{color:#666;font-size:.9em}
.game .sub{display:block;font-size:.8em;color:#555}
td.swing{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}
td.even{color:#888}
.key-up{border-bottom:3px solid #2f6db5}
.key-down{border-bottom:3px solid #d9822b}
.cards{display:none;list-style:none;margin:0;padding:0}
li.card{border:1px solid #d5d9e0;border-radius:4px;margin:.35em 0;padding:.3em .6em}
li.card .who{font-weight:600;overflow-wrap:anywhere}
li.card .sum{color:#4a4f57;font-size:.9em}
li.card ul{margin:.2em 0 0;padding-left:1.1em}
li.card li{overflow-wrap:anywhere}
li.card .first{font-weight:600;border-bottom:3px solid #2f6db5}
li.card .second{font-weight:600;border-bottom:3px solid #d9822b}
table.final-fours{white-space:normal}
table.final-fours th.picker{overflow-wrap:anywhere;min-width:6em;max-width:12em}
ul.last{list-style:none;margin:0;padding:0}
ul.last li{overflow-wrap:anywhere;padding:1px 0}
ul.last li.gone{color:#777}
ul.last .tag{color:#555}
ul.last li.gone .tag{color:#9b1c1c}
table.scenarios{white-space:normal}
table.scenarios td.team{font-weight:600;overflow-wrap:anywhere}
.member-name{overflow-wrap:anywhere}
figure.race{max-width:60rem}
svg.chart{display:block;width:100%;height:auto}
svg.chart line.grid{stroke:#e3e3e8}
svg.chart text.tick{font-size:12px;fill:#555}
svg.chart polyline{fill:none;stroke-width:2.5}
svg.chart circle{stroke-dasharray:none}
svg.chart text.short{display:none}
.legend{list-style:none;margin:.3em 0;padding:0;display:flex;flex-wrap:wrap;gap:.2em 1.2em;font-weight:400}
.legend li{overflow-wrap:anywhere;max-width:100%}
.swatch{display:inline-block;width:1.8em;margin-right:.35em;vertical-align:middle}
.wi-controls{display:flex;flex-wrap:wrap;gap:.5em;align-items:center}
.wi-controls progress{width:10em}
.wi-round h3{font-size:1em;margin:.6em 0 .3em}
.wi-games{display:flex;flex-wrap:wrap;gap:6px}
.wi-game{border:1px solid #ccd;border-radius:4px;padding:3px 4px;display:flex;flex-direction:column;width:11.5em;min-height:4.6em}
.wi-game .label{font-size:.75em;color:#555}
.wi-game button{font:inherit;font-size:.88em;text-align:left;margin:1px 0;padding:3px 6px;border:1px solid #b9c0cc;background:#f7f8fa;border-radius:3px;cursor:pointer;overflow-wrap:anywhere}
.wi-game button.picked{background:#2f6db5;color:#fff;border-color:#2f6db5;font-weight:600}
.wi-game.decided{border-color:#2f6db5}
table.what-if tr.gone td{color:#777}
table.what-if{margin-top:.6em}
table.what-if .short{display:none}
@media (max-width:40rem){
body{padding:8px}
table.what-if{font-size:.86em;white-space:normal}
table.what-if .bar{display:none}
table.what-if .long{display:none}
table.what-if .short{display:inline}
.wi-game{width:calc(50% - 3px)}
th,td{padding:.3em .35em}
.standings .wide{display:none}
td.name{min-width:0}
.bar{width:3em;margin-right:.3em}
table.guide th.game{min-width:8em}
.matrix{display:none}
.cards{display:block}
table.final-fours,table.final-fours tbody,table.final-fours tr,table.final-fours td,table.final-fours th.picker{display:block;max-width:none}
table.final-fours thead{display:none}
table.final-fours tr{border:1px solid #d5d9e0;border-radius:4px;margin:.35em 0;padding:.2em .4em}
table.final-fours td,table.final-fours th{border:0;padding:.1em 0}
table.final-fours td::before{content:attr(data-label);display:block;font-size:.85em;color:#555}
svg.chart text.tick{font-size:22px}
svg.chart text.long{display:none}
svg.chart text.short{display:inline}
svg.chart polyline{stroke-width:4}
}
@page{size:landscape;margin:10mm}
@media print{
body{max-width:none;padding:0;font-size:9.5pt}
.scroll{overflow:visible}
table{white-space:normal}
svg.bracket{width:100%;height:auto}
.divisions{display:grid;grid-template-columns:1fr 1fr;gap:6px}
figure,tbody{break-inside:avoid}
h2{break-after:avoid}
#bracket{break-before:page}
#what-if{display:none}
*{-webkit-print-color-adjust:exact;print-color-adjust:exact}
}
)css";

}  // namespace dribloto::standings
