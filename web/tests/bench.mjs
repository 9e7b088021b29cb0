// Browser benchmark (not part of make test): frame times of the heaviest scene, the level-24
// boss on hard in its third phase against a maxed weapon, in headless Chromium with
// SwiftShader, on a phone's page (390×844 CSS pixels at a pixel ratio of 3). Reports the
// time between frames from requestAnimationFrame's own timestamps, and the game's frame
// callback (update and draw calls) from its own timer, each as mean and 99th percentile:
// a mean and a tail, not a rate read off the median gap (which snaps to 60, 30, 20).
//   SITE=build-web node tests/bench.mjs [SECONDS]
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {serve, launch, open, waitLine} from './lib.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const SITE = path.resolve(process.env.SITE || path.join(here, '../../build-web'));
const SECONDS = Number(process.argv[2] || 10);
const QUERY = 'boss&god&norhythm&level=24&diff=3&upg=10&wpn=10';
const PHONE = {width: 390, height: 844, dpr: 3};

// Mean and tail of a list of milliseconds (the percentile by nearest rank).
function frameStats(v) {
  const s = [...v].sort((a, b) => a - b);
  const rank = (q) => s[Math.min(s.length - 1, Math.max(0, Math.ceil(q * s.length) - 1))];
  const mean = s.reduce((a, b) => a + b, 0) / (s.length || 1);
  return {n: s.length, mean, p99: rank(0.99), worst: s[s.length - 1]};
}
const ms = (x) => x.toFixed(2).padStart(6);

// Cores this process may run on (taskset narrows them), beside the machine's.
const cores = typeof os.availableParallelism === 'function' ? os.availableParallelism() : os.cpus().length;

const site = await serve(SITE);
const browser = await launch();
const page = await open(browser, {width: PHONE.width, height: PHONE.height, dpr: PHONE.dpr});
await page.goto(site.url('index.html?' + QUERY));
await waitLine(page, 'tarvic: first frame', 30000);
await waitLine(page, /фаза=3/, 120000);
const r = await page.evaluate((seconds) => new Promise((done) => {
  const gaps = [], own = [];
  let last = 0;
  const t0 = performance.now();
  function tick(now) {
    if (last) { gaps.push(now - last); own.push(Module._tarvic_web_frame_ms()); }
    last = now;
    if (now - t0 < seconds * 1000) requestAnimationFrame(tick);
    else done({gaps, own, threads: navigator.hardwareConcurrency, fb: [document.getElementById('canvas').width, document.getElementById('canvas').height]});
  }
  requestAnimationFrame(tick);
}), SECONDS);
const shots = page.rec.lines.filter((l) => /фаза=3/.test(l)).map((l) => /снарядов=(\d+)/.exec(l)?.[1]).join(',');
const g = frameStats(r.gaps), o = frameStats(r.own);
console.log(`heaviest scene: index.html?${QUERY}, ${SECONDS} s of phase 3`);
console.log(`cores: ${cores} for this run (${os.cpus().length} in the machine), navigator.hardwareConcurrency ${r.threads}`);
console.log(`page ${PHONE.width}x${PHONE.height} at pixel ratio ${PHONE.dpr} (canvas ${r.fb[0]}x${r.fb[1]}): ${g.n} frames, ` +
            `${(1000 / g.mean).toFixed(1)} fps on average` +
            `\n  between frames  mean ${ms(g.mean)} ms  p99 ${ms(g.p99)} ms  worst ${ms(g.worst)} ms` +
            `\n  frame callback  mean ${ms(o.mean)} ms  p99 ${ms(o.p99)} ms  worst ${ms(o.worst)} ms` +
            `\n  (enemy shots in phase-3 reports: ${shots})`);
if (page.rec.errors.length) console.log('  console errors: ' + page.rec.errors.join(' | '));
await page.close();
await browser.close();
await site.close();
