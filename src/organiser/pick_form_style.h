// The pick form's style sheet: a bracket of buttons on a wide screen, one
// region at a time on a phone, and on paper a blank bracket on one landscape
// page.
#pragma once

namespace dribloto::organiser {

// Lays the same markup out in three ways. By default the sections all show, rounds run as columns
// and nav is hidden; up to 760px wide nav appears and only the section the script marked active is
// displayed. In print every child of body is hidden except #print-bracket, a grid of 13 columns
// (1.5fr, eleven of 1fr, 1.5fr) and 32 rows; its rule needs !important too, or the one on body>*
// would win. The classes open, decided, picked and active are toggled by the form's script, so a
// rename has to be made in both places.
inline constexpr const char* kFormStyle = R"css(
*{box-sizing:border-box}
html{-webkit-text-size-adjust:100%;scroll-padding:5em 0 7em}
body{margin:0 auto;max-width:1400px;padding:12px 12px 0;font:15px/1.4 system-ui,-apple-system,"Segoe UI",Roboto,"Noto Sans","DejaVu Sans",sans-serif;color:#1b1b1b;background:#fff}
h1{font-size:1.5em;margin:.2em 0}
h2{font-size:1.15em;margin:1em 0 .4em;padding-bottom:.2em;border-bottom:1px solid #ccd}
h3{font-size:.85em;font-weight:600;color:#555;margin:0 0 .3em;text-transform:uppercase;letter-spacing:.03em}
p{margin:.4em 0}
label{font-weight:600;margin-right:.5em}
#member-name{font:inherit;padding:.35em .5em;width:min(100%,24em);border:1px solid #889;border-radius:4px}
.problem{color:#9b1c1c;min-height:1.4em}
nav{display:none}
.rounds{display:flex;gap:10px;align-items:stretch}
.round{flex:1 1 0;min-width:0;display:flex;flex-direction:column}
.games{flex:1;display:flex;flex-direction:column;justify-content:space-around;gap:6px}
.game{border:1px solid #d5d9e0;border-radius:5px;padding:3px;background:#f8f9fb;min-height:4.3em}
.game.open{border-color:#e0a100;background:#fffaf0}
.game .label{display:block;font-size:.72em;color:#666;padding:0 2px}
.game button{display:block;width:100%;margin:2px 0;padding:.3em .45em;font:inherit;font-size:.92em;text-align:left;border:1px solid #b9c0cc;border-radius:4px;background:#fff;color:#1b1b1b;cursor:pointer;overflow-wrap:anywhere}
.game button:hover{border-color:#2f6db5}
.game button.picked{background:#2f6db5;border-color:#2f6db5;color:#fff;font-weight:600}
.game.decided button:not(.picked){color:#777}
.status{position:sticky;bottom:0;background:#fff;border-top:2px solid #ccd;padding:8px 0;margin-top:14px;display:flex;flex-wrap:wrap;align-items:center;gap:6px 14px}
#progress{font-weight:600}
#missing{flex:1 1 20em;font-size:.9em;color:#444}
#missing a{color:#2f6db5;margin-right:.3em}
#save{font:inherit;font-weight:600;padding:.45em 1.2em;border-radius:5px;border:1px solid #1e5a9e;background:#2f6db5;color:#fff;cursor:pointer}
#save:disabled{background:#c9ced6;border-color:#b0b6c0;color:#555;cursor:not-allowed}
#result{margin:12px 0 20px}
#picks-text{background:#f4f5f7;border:1px solid #d5d9e0;padding:8px;white-space:pre-wrap;overflow-wrap:anywhere;font-size:.85em;max-height:22em;overflow:auto}
#print-bracket{display:none}
@media (max-width:760px){
 body{padding:8px 8px 0}
 nav{display:flex;flex-wrap:wrap;gap:4px;position:sticky;top:0;background:#fff;padding:6px 0;z-index:1;border-bottom:1px solid #ccd}
 nav button{flex:1 1 30%;font:inherit;font-size:.9em;padding:.4em .3em;border:1px solid #b9c0cc;border-radius:4px;background:#f4f5f7;color:#1b1b1b}
 nav button.active{background:#2f6db5;border-color:#2f6db5;color:#fff;font-weight:600}
 main>section{display:none}
 main>section.active{display:block}
 .rounds{flex-direction:column}
 .games{gap:6px}
 .game button{padding:.55em .6em;font-size:1em}
}
@page{size:landscape;margin:9mm}
@media print{
 body{max-width:none;padding:0;font-size:7pt}
 body>*{display:none!important}
 #print-bracket{display:block!important}
 #print-bracket h1{font-size:11pt;margin:0 0 1mm}
 #print-bracket p{margin:0 0 2mm;font-size:8pt}
 .sheet{display:grid;grid-template-columns:1.5fr repeat(11,1fr) 1.5fr;grid-template-rows:repeat(32,1fr);height:170mm;column-gap:1.2mm;break-inside:avoid}
 .sheet div{align-self:center;border-bottom:.3mm solid #000;height:4.2mm;line-height:4mm;white-space:nowrap;overflow:hidden;text-overflow:ellipsis;position:relative}
 .sheet .team{padding:0 .5mm}
 .sheet .win i{position:absolute;right:0;bottom:0;font-style:normal;font-size:5pt;color:#777}
 .sheet .champion{border-bottom-width:.6mm}
}
)css";

}  // namespace dribloto::organiser
