// Browser benchmark (not part of make test): frame times of the heaviest scene, the level-24
// boss on hard in its third phase against a maxed weapon, in headless Chromium with
// SwiftShader. Reports, per pixel density, the time between frames and the frame callback's
// own time (update and draw calls), as median, 95th percentile and worst.
//   SITE=build-web node tests/bench.mjs [SECONDS]
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {serve, launch, open, waitLine} from './lib.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const SITE = path.resolve(process.env.SITE || path.join(here, '../../build-web'));
const SECONDS = Number(process.argv[2] || 10);
const QUERY = 'boss&god&norhythm&level=24&diff=3&upg=10&wpn=10';

function stats(v) {
  const s = [...v].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return {n: s.length, median: at(0.5), p95: at(0.95), worst: s[s.length - 1]};
}
const ms = (x) => x.toFixed(2).padStart(6);

const site = await serve(SITE);
const browser = await launch();
console.log(`heaviest scene: index.html?${QUERY}, ${SECONDS} s of phase 3 per run`);
for (const dpr of [1, 2, 3]) {
  const page = await open(browser, {width: 360, height: 640});
  await page.setViewport({width: 360, height: 640, deviceScaleFactor: dpr, isMobile: true, hasTouch: true});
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
      else done({gaps, own});
    }
    requestAnimationFrame(tick);
  }), SECONDS);
  const shots = page.rec.lines.filter((l) => /фаза=3/.test(l)).map((l) => /снарядов=(\d+)/.exec(l)?.[1]).join(',');
  const g = stats(r.gaps), o = stats(r.own);
  console.log(`dpr ${dpr} (${360 * dpr}x${640 * dpr}): ${g.n} frames, ${(1000 / g.median).toFixed(1)} fps at the median` +
              `\n  between frames  median ${ms(g.median)} ms  p95 ${ms(g.p95)} ms  worst ${ms(g.worst)} ms` +
              `\n  frame callback  median ${ms(o.median)} ms  p95 ${ms(o.p95)} ms  worst ${ms(o.worst)} ms` +
              `\n  (enemy shots in phase-3 reports: ${shots})`);
  if (page.rec.errors.length) console.log('  console errors: ' + page.rec.errors.join(' | '));
  await page.close();
}
await browser.close();
await site.close();
