// The browser tests: the built site (SITE, default ../build-web) in headless Chromium from
// the system, served from 127.0.0.1. Each check reads the game's console lines or the
// screen's pixels. Ends with "N passed, N failed".
//   SITE=... REPLAY_NATIVE=build/tools/replay/replay REPLAY_WEB=build-web-obj/cmake/replay.js
import {execFileSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {serve, launch, open, waitLine, readPng} from './lib.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const SITE = path.resolve(process.env.SITE || path.join(repo, 'build-web'));
const REPLAY_NATIVE = path.resolve(process.env.REPLAY_NATIVE || path.join(repo, 'build/tools/replay/replay'));
const REPLAY_WEB = path.resolve(process.env.REPLAY_WEB || path.join(repo, 'build-web-obj/cmake/replay.js'));
const W = 360, H = 640;             // a 9:16 phone: the field is the whole page, 1.25 px a unit
const UNIT = W / 288;
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

const tests = [];
const test = (name, fn) => tests.push({name, fn});
function check(ok, what) { if (!ok) throw new Error(what); }

// ---- Pixels ---------------------------------------------------------------------------------
async function shot(page) { return readPng(await page.screenshot({type: 'png'})); }
// Pixels in field rows y0..y1 (units) that satisfy `test(r, g, b)`.
function count(img, test, y0 = 0, y1 = H / UNIT) {
  let n = 0;
  for (let y = Math.floor(y0 * UNIT); y < Math.min(img.h, Math.ceil(y1 * UNIT)); ++y)
    for (let x = 0; x < img.w; ++x) {
      const i = (y * img.w + x) * 4;
      if (test(img.px[i], img.px[i + 1], img.px[i + 2])) ++n;
    }
  return n;
}
const white = (r, g, b) => r > 220 && g > 220 && b > 220;
const magenta = (r, g, b) => r > 190 && g < 120 && b > 160;   // the logo's pink copy, a pink enemy
// The pause panel's pink-to-cyan gradient.
const pausePanel = (r, g, b) => b > 200 && (r > 180 || g > 150) && !(r > 230 && g > 230);
function differing(a, b) {
  let n = 0;
  for (let i = 0; i < a.px.length; i += 4)
    if (Math.abs(a.px[i] - b.px[i]) + Math.abs(a.px[i + 1] - b.px[i + 1]) + Math.abs(a.px[i + 2] - b.px[i + 2]) > 30) ++n;
  return n;
}
async function tapField(page, x, y) { await page.touchscreen.tap(x * UNIT, y * UNIT); }
async function titleShown(page) {
  const img = await shot(page);
  // The logo (white over its pink copy) at 80 units, START GAME at 280..322.
  return count(img, white, 50, 110) > 1000 && count(img, magenta, 50, 110) > 60 &&
         count(img, white, 280, 322) > 1000;
}
async function start(page, url) {
  page.rec.lines.length = 0;
  await page.goto(url);
  await waitLine(page, 'tarvic: first frame');
}
async function stored(page, atLeast) {
  for (let i = 0; i < 200; ++i) {
    const n = await page.evaluate(() => (Module.tarvicStore.stored | 0) + (TV.store.syncing ? -1000 : 0));
    if (n >= atLeast) return;
    await sleep(50);
  }
  throw new Error('the save was not stored in IndexedDB');
}

let site, browser, errorsSeen = [];
const pages = [];
async function newPage(b = browser, opts) {
  const p = await open(b, {width: W, height: H, ...opts});
  pages.push(p);
  return p;
}

// ---- Same seed, same game -----------------------------------------------------------------------
test('the same seed plays the same run natively and in the browser build', async () => {
  check(existsSync(REPLAY_NATIVE) && existsSync(REPLAY_WEB), 'replay programs not built');
  const runs = [['7', '90', '--auto', '--god', '--level=5'],
                ['11', '40', '--auto', '--god', '--level=24', '--diff=3', '--wpn=10', '--upg=10'],
                ['3', '40', '--boss', '--auto', '--god', '--level=12', '--wpn=6']];
  for (const r of runs) {
    const a = execFileSync(REPLAY_NATIVE, r, {encoding: 'utf8', maxBuffer: 1 << 26, stdio: ['ignore', 'pipe', 'ignore']});
    const b = execFileSync(process.execPath, [REPLAY_WEB, ...r], {encoding: 'utf8', maxBuffer: 1 << 26, stdio: ['ignore', 'pipe', 'ignore']});
    const la = a.split('\n'), lb = b.split('\n');
    const i = la.findIndex((l, k) => l !== lb[k]);
    check(la.filter((l) => l.startsWith('replay t=')).length >= 40, `replay ${r.join(' ')} ran too short`);
    check(i < 0 && la.length === lb.length,
          `replay ${r.join(' ')} differs at line ${i + 1}:\n  native: ${la[i]}\n  browser: ${lb[i]}`);
  }
});

// ---- The page ---------------------------------------------------------------------------------
test('the title screen renders and moves', async () => {
  const p = await newPage();
  await start(p, site.url('index.html'));
  const first = p.rec.lines.find((l) => l.includes('first frame'));
  console.log(`  (${first.replace('tarvic: ', '')})`);
  await sleep(600);
  check(await titleShown(p), 'no title (logo and START GAME) on the screen');
  const a = await shot(p);
  await sleep(500);
  const b = await shot(p);
  check(differing(a, b) > 50, 'the title does not move');
});

test('a touch tap on START GAME opens the level select, back returns to the title', async () => {
  const p = pages[pages.length - 1];
  const before = await shot(p);
  await tapField(p, 144, 301);   // START GAME: 280..322 units
  await sleep(500);
  const after = await shot(p);
  check(count(before, magenta) > 150 && count(after, magenta) < count(before, magenta) / 10,
        'the title is still there after the tap');
  check(differing(before, after) > 20000, 'the screen did not change');
  // The phone's back button: one step back in the history.
  await p.evaluate(() => history.back());
  await sleep(600);
  check(await titleShown(p), 'back did not return to the title');
  check(await p.evaluate(() => history.state && history.state.tarvic === 'game'), 'the back entry was not kept');
});

test('the first tap unlocks the sound, and the audio context pulls the mixer', async () => {
  const p = await newPage();
  await start(p, site.url('index.html'));
  // Headless Chromium lets audio start at once; a phone's browser holds it until a gesture.
  await p.evaluate(() => TV.audio.ctx.suspend());
  for (let i = 0; i < 50 && (await p.evaluate(() => TV.audio.ctx.state)) !== 'suspended'; ++i) await sleep(20);
  const held = await p.evaluate(() => TV.audio.blocks);
  await sleep(400);
  check(await p.evaluate(() => TV.audio.blocks) === held, 'a suspended context still pulled sound');
  check(await titleShown(p), 'the title is not drawn while the sound waits');
  await tapField(p, 144, 200);   // an empty part of the title
  for (let i = 0; i < 50 && (await p.evaluate(() => TV.audio.ctx.state)) !== 'running'; ++i) await sleep(20);
  await sleep(400);
  check(await p.evaluate(() => TV.audio.ctx.state) === 'running', 'the tap did not start the sound');
  check(await p.evaluate(() => TV.audio.blocks) > held + 2, 'the running context does not pull the mixer');
  await waitLine(p, 'tarvic: sound on', 1000);
});

test('a resize or rotation lays the page out again, the field centred in a wide window', async () => {
  const p = await newPage();
  await start(p, site.url('index.html'));
  await p.setViewport({width: 1024, height: 576, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  await sleep(700);
  const wide = await shot(p);
  check(wide.w === 1024 && wide.h === 576, `screenshot ${wide.w}x${wide.h}`);
  // 512 units to the height: 1.125 px a unit, the field from x = 350 to 674.
  const k = 576 / 512, x0 = (1024 - 288 * k) / 2, x1 = x0 + 288 * k;
  let inside = 0, outside = 0;
  for (let y = Math.floor(280 * k); y < Math.ceil(322 * k); ++y)
    for (let x = 0; x < wide.w; ++x) {
      const i = (y * wide.w + x) * 4;
      if (!white(wide.px[i], wide.px[i + 1], wide.px[i + 2])) continue;
      if (x > x0 - 10 && x < x1 + 10) ++inside; else ++outside;
    }
  check(inside > 1000 && outside < 40, `START GAME not centred in the wide page (inside ${inside}, outside ${outside})`);
  // A tap on the centred button still reaches it.
  await p.touchscreen.tap(512, 301 * k);
  await sleep(500);
  check(count(await shot(p), magenta) < 50, 'a tap on the centred START GAME did nothing');
  await p.setViewport({width: W, height: H, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  await sleep(500);
  await p.evaluate(() => history.back());
  await sleep(600);
  check(await titleShown(p), 'the portrait title did not come back');
});

test('a second back on the title within 2.5 s leaves the page', async () => {
  const p = await newPage();
  await p.goto('about:blank');
  await start(p, site.url('index.html'));
  await sleep(300);
  await p.evaluate(() => history.back());
  await sleep(900);   // a second back within 0.4 s counts as the same press
  check(p.url().startsWith(site.url()), 'one back already left the page');
  await p.evaluate(() => history.back());
  for (let i = 0; i < 60 && p.url() !== 'about:blank'; ++i) await sleep(100);
  check(p.url() === 'about:blank', `the page stayed: ${p.url()}`);
});

test('?auto plays a run into the waves', async () => {
  const p = await newPage();
  await start(p, site.url('index.html?auto'));
  await waitLine(p, /^волна 1\/\d+/, 10000);
  await waitLine(p, /^волна 2\/\d+/, 40000);
  const img = await shot(p);
  check(count(img, (r, g, b) => r + g + b > 500) > 300, 'nothing bright on the field');
});

test('the URL query is read as switches (?auto&level=3, ?lang=ru)', async () => {
  const p = await newPage();
  // The wave count of a level: what the desktop build prints for the same switch.
  const waves = (l) => /волна 1\/(\d+)/.exec(execFileSync(REPLAY_NATIVE, ['1', '2', '--auto', `--level=${l}`],
                                                          {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']}))[1];
  check(waves(3) !== waves(1), 'levels 1 and 3 have the same wave count: no check');
  await start(p, site.url('index.html?auto&level=3'));
  const line = await waitLine(p, /^волна 1\/\d+/, 10000);
  check(line.startsWith(`волна 1/${waves(3)}:`), `level 3 from the query: ${line}`);
  // The language: the title's buttons in Russian differ from the English ones.
  await start(p, site.url('index.html'));
  await sleep(300);
  const en = await shot(p);
  await start(p, site.url('index.html?lang=ru'));
  await sleep(300);
  const ru = await shot(p);
  const band = (img) => ({w: img.w, h: 0, px: img.px.subarray(Math.floor(280 * UNIT) * img.w * 4,
                                                              Math.ceil(440 * UNIT) * img.w * 4)});
  check(differing(band(en), band(ru)) > 500, 'the buttons did not change with ?lang=ru');
  await p.goto('about:blank');
});

test('a hidden page pauses the run, stops the sound and stores the save', async () => {
  const p = await newPage();
  await start(p, site.url('index.html?level=2'));
  // Into a run by touch: START GAME, the first tile, START in the hangar.
  await tapField(p, 144, 301);
  await sleep(400);
  await tapField(p, 52, 104);
  await sleep(400);
  const hangar = await shot(p);
  await p.keyboard.down('Space');
  await sleep(100);
  await p.keyboard.up('Space');
  await waitLine(p, /^волна 1\//, 10000);
  await sleep(1500);
  const playing = await shot(p);
  check(count(playing, pausePanel, 190, 330) < 2000, 'the run shows a pause panel before the page was hidden');
  const storedBefore = await p.evaluate(() => Module.tarvicStore.stored);
  const other = await browser.newPage();
  await other.bringToFront();   // the game's tab is now hidden
  await sleep(800);
  check(await p.evaluate(() => document.visibilityState) === 'hidden', 'the page did not become hidden');
  check(await p.evaluate(() => TV.audio.ctx.state) !== 'running', 'the sound goes on while hidden');
  check(await p.evaluate(() => Module.tarvicStore.stored) > storedBefore, 'the save was not stored on hiding');
  await other.close();
  await p.bringToFront();
  await sleep(800);
  const back = await shot(p);
  check(count(back, pausePanel, 190, 330) > 8000, 'no pause panel after the page came back');
  // The run waits: the field does not move under the panel.
  await sleep(500);
  check(differing(back, await shot(p)) < 2000, 'the run goes on behind the pause panel');
  check(differing(hangar, playing) > 10000, 'the run never started');
});

test('a purchase survives a page reload through IndexedDB; a damaged store is a new game', async () => {
  const b = await launch();
  try {
    const p = await open(b, {width: W, height: H});
    pages.push(p);
    await start(p, site.url('index.html?buytest'));
    check(!p.rec.lines.some((l) => l.startsWith('сохранение загружено')), 'a fresh profile had a save');
    await stored(p, 1);
    await start(p, site.url('index.html'));
    const line = await waitLine(p, 'сохранение загружено', 5000);
    const got = /денег=(\d+).*стволов=(\d+)/.exec(line);
    // What the same purchases leave in the desktop build.
    const native = execFileSync(REPLAY_NATIVE, ['1', '1', '--buytest'], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']});
    const want = /replay t=1 money=(\d+) .* guns=(\d+)/.exec(native);
    check(got && want && got[1] === want[1] && got[2] === want[2],
          `after the reload: ${line}; the desktop build after the same purchases: money ${want && want[1]}, guns ${want && want[2]}`);
    check(Number(got[1]) < 600, 'nothing was bought');
    // A damaged file in the store: the next start is a new game, quietly.
    await p.evaluate(() => new Promise((ok) => {
      FS.writeFile('/data/tarvic_save.json', '{"money": 12, broken');
      FS.syncfs(false, ok);
    }));
    const errorsBefore = p.rec.errors.length;
    await start(p, site.url('index.html'));
    await sleep(500);
    check(!p.rec.lines.some((l) => l.startsWith('сохранение загружено')), 'the damaged save was loaded');
    check(await titleShown(p), 'no title after a damaged save');
    check(p.rec.errors.length === errorsBefore, 'a damaged save printed errors');
  } finally {
    errorsSeen.push(...pages.flatMap((x) => x.rec.errors));
    await b.close();
  }
});

test('the page starts offline after its first visit, and the first visit stays under 8 MB', async () => {
  const own = await serve(SITE);
  const b = await launch();
  try {
    const p = await open(b, {width: W, height: H});
    pages.push(p);
    await start(p, own.url('index.html'));
    await p.evaluate(() => navigator.serviceWorker.ready);
    for (let i = 0; i < 100 && !(await p.evaluate(() => !!navigator.serviceWorker.controller)); ++i) await sleep(100);
    await sleep(500);
    const mb = own.bytes / 1e6;
    console.log(`  (first visit: ${mb.toFixed(2)} MB in ${own.requests.length} requests)`);
    check(own.bytes <= 8e6, `the first visit downloaded ${mb.toFixed(2)} MB`);
    await own.close();
    await start(p, own.url('index.html?level=2'));
    await sleep(500);
    check(await titleShown(p), 'no title offline');
  } finally {
    errorsSeen.push(...pages.flatMap((x) => x.rec.errors));
    await b.close();
    await own.close().catch(() => {});
  }
});

test('the page has no console errors', async () => {
  const all = [...new Set([...errorsSeen, ...pages.flatMap((p) => p.rec.errors)])];
  // A refused connection is expected only in the offline test, after the server was closed.
  const real = all.filter((e) => !/ERR_CONNECTION_REFUSED|Failed to load resource/.test(e));
  check(real.length === 0, 'console errors:\n  ' + real.join('\n  '));
});

// ---- Run --------------------------------------------------------------------------------------
site = await serve(SITE);
browser = await launch();
let passed = 0, failed = 0;
// `node tests/run.mjs WORD` runs only the tests whose names hold WORD.
const only = process.argv[2];
for (const t of tests.filter((x) => !only || x.name.includes(only))) {
  const t0 = Date.now();
  try {
    await t.fn();
    ++passed;
    console.log(`ok   ${t.name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    ++failed;
    console.log(`FAIL ${t.name}\n  ${e.message}`);
  }
}
await browser.close();
await site.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
