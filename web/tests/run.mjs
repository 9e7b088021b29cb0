// The browser tests: the built site (SITE, default ../build-web) in headless Chromium from
// the system, served from 127.0.0.1. Each check reads the game's console lines or the
// screen's pixels. Ends with "N passed, N failed".
//   SITE=... REPLAY_NATIVE=build/tools/replay/replay REPLAY_WEB=build-web-obj/cmake/replay.js
import {execFileSync} from 'node:child_process';
import {existsSync, cpSync, readdirSync, statSync, utimesSync, appendFileSync, readFileSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {serve, launch, open, waitLine, readPng, pausePanel, differing} from './lib.mjs';
import {inputTests} from './input.mjs';
import {musicTests} from './music.mjs';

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
    const n = await page.evaluate(() => (Module.tarvicStore.stored | 0) + (Module.tarvicStore.busy ? -1000 : 0));
    if (n >= atLeast) return;
    await sleep(50);
  }
  throw new Error('the save was not stored in IndexedDB');
}
const storedCount = (page) => page.evaluate(() => Module.tarvicStore.stored | 0);
// The settings from the title by touch, then keys of that screen (S sound, M music).
// The settings open on BACK: S goes round to the sound row, Enter switches it.
const SOUND_OFF = ['KeyS', 'Enter'];
async function settingsKeys(page, ...keys) {
  await page.bringToFront();
  await tapField(page, 144, 361);   // SETTINGS: 340..382 units
  await sleep(400);
  for (const key of keys) {
    await page.keyboard.down(key);
    await sleep(100);
    await page.keyboard.up(key);
    await sleep(200);
  }
}
// The message the page shows over the game ('' when none).
const notice = (page) => page.evaluate(() => {
  const n = document.getElementById('notice');
  return n && !n.hidden ? n.className + ': ' + n.textContent.trim() : '';
});

// ---- The stored save, as IndexedDB holds it ------------------------------------------------------
// Earlier builds kept the save folder with Emscripten's IDBFS: a database named after the folder
// (version 21), one store of entries keyed by path. Fixtures are written in that layout from a
// page of the site's address that does not start the game. An entry is {text} (a file), {dir},
// or {raw} (the value as it is); {badTime} gives it a timestamp that is no date.
async function putStore(page, base, entries, version = 21) {
  await page.goto(base + 'manifest.webmanifest');
  await page.evaluate(async (entries, version) => {
    const db = await new Promise((ok, no) => {
      const r = indexedDB.open('/data', version);
      r.onupgradeneeded = () => r.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => no(r.error);
    });
    const tx = db.transaction(['FILE_DATA'], 'readwrite');
    for (const [key, e] of Object.entries(entries)) {
      const v = 'raw' in e ? e.raw : e.dir ? {timestamp: new Date(), mode: 0o40777}
              : {timestamp: new Date(), mode: 0o100666, contents: new TextEncoder().encode(e.text)};
      if (e.badTime) v.timestamp = 'yesterday';
      tx.objectStore('FILE_DATA').put(v, key);
    }
    await new Promise((ok) => { tx.oncomplete = ok; });
    window.fixture = db;   // held open: a page of an older layout that blocks the game's open
  }, entries, version);
}
// Every entry of the store as text: a file's contents, or what else the value is.
async function readStore(page) {
  return page.evaluate(async () => {
    const db = await new Promise((ok, no) => {
      const r = indexedDB.open('/data');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => no(r.error);
    });
    const out = {};
    const tx = db.transaction(['FILE_DATA'], 'readonly'), st = tx.objectStore('FILE_DATA');
    const keys = await new Promise((ok) => { const r = st.getAllKeys(); r.onsuccess = () => ok(r.result); });
    for (const k of keys) {
      const v = await new Promise((ok) => { const r = st.get(k); r.onsuccess = () => ok(r.result); });
      out[k] = v && v.contents instanceof Uint8Array ? new TextDecoder().decode(v.contents)
             : JSON.stringify(v, (key, x) => (x instanceof Date ? 'date' : x));
    }
    db.close();
    return out;
  });
}


let site, browser, errorsSeen = [], warningsSeen = [];
const pages = [];
// One tab at a time runs the game of an address: the pages opened before on the shared
// browser are closed first (their console records stay in `pages`).
async function newPage(b = browser, opts) {
  for (const q of pages) if (!q.isClosed() && q.browser() === b) await q.close();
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

test('the right mouse button and the corner back arrow go back from the level select', async () => {
  const p = await newPage();
  await start(p, site.url('index.html'));
  await tapField(p, 144, 301);   // START GAME
  await sleep(500);
  check(!(await titleShown(p)), 'START GAME did not open the level select');
  await p.mouse.click(144 * UNIT, 200 * UNIT, {button: 'right'});
  await sleep(600);
  check(await titleShown(p), 'the right button did not go back to the title');
  await tapField(p, 144, 301);
  await sleep(500);
  await tapField(p, 20, 20);     // the back arrow's corner
  await sleep(600);
  check(await titleShown(p), 'the corner back arrow did not go back to the title');
});

test('the sound waits for a real gesture: events a script makes do not start it, a tap does', async () => {
  const p = await newPage();
  await start(p, site.url('index.html'));
  await sleep(500);
  // Puppeteer's evaluate() counts as a gesture; these looks at the page do not.
  const cdp = await p.createCDPSession();
  const look = async (expression) =>
    (await cdp.send('Runtime.evaluate', {expression, returnByValue: true, userGesture: false})).result.value;
  const state = () => look('TV.audio.ctx ? TV.audio.ctx.state : "none"');
  const blocks = () => look('TV.audio.blocks');
  // The browser would hold a context made before the page's first gesture, as a phone's does.
  check(await state() !== 'running', 'the sound started before any gesture');
  const held = await blocks();
  // Events a script dispatches are no gesture: sound unlocked on them would stay silent.
  await look(`for (const t of ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown', 'click'])
                window.dispatchEvent(new Event(t));`);
  await sleep(400);
  check(await look('navigator.userActivation.hasBeenActive') === false, 'the page had a gesture before the tap');
  check(await state() !== 'running', 'events a script made started the sound');
  check(await blocks() === held, 'a suspended context still pulled sound');
  check(await titleShown(p), 'the title is not drawn while the sound waits');
  await tapField(p, 144, 200);   // an empty part of the title
  for (let i = 0; i < 50 && (await state()) !== 'running'; ++i) await sleep(20);
  await sleep(400);
  check(await state() === 'running', 'the tap did not start the sound');
  check(await blocks() > held + 2, 'the running context does not pull the mixer');
  check(await look('TV.audio.kind') === 'worklet', 'the sound does not play through an AudioWorklet');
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
  await start(p, site.url('index.html'));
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

test('test switches never touch the stored save; a change survives a page reload; a damaged save is a new game, kept in the store', async () => {
  const b = await launch();
  try {
    const p = await open(b, {width: W, height: H});
    pages.push(p);
    const seeded = '{"money":1234,"sfx":1,"music":1}';
    await putStore(p, site.url(), {'/data': {dir: true}, '/data/tarvic_save.json': {text: seeded}}, 21);
    // The purchase driver buys on a scratch copy: the store keeps the player's file as it was.
    await start(p, site.url('index.html?buytest'));
    await waitLine(p, 'scratch copy of the save');
    const bought = await waitLine(p, 'сохранение загружено', 5000);
    check(/денег=1234/.test(bought), `the scratch copy did not start from the stored save: ${bought}`);
    await sleep(1500);
    await p.evaluate(() => _tv_store_flush());
    await sleep(300);
    check((await readStore(p))['/data/tarvic_save.json'] === seeded, 'the purchase driver wrote the stored save');
    // A change the player makes is stored and read back after a reload.
    await start(p, site.url('index.html'));
    const n0 = await storedCount(p);
    await settingsKeys(p, ...SOUND_OFF);
    await stored(p, n0 + 1);
    await start(p, site.url('index.html'));
    const line = await waitLine(p, 'сохранение загружено', 5000);
    check(/денег=1234/.test(line), `after the reload: ${line}`);
    check(JSON.parse((await readStore(p))['/data/tarvic_save.json']).sfx === 0, 'the sound switch was not kept over the reload');
    // A damaged file in the store: the next start is a new game, quietly.
    const n = await storedCount(p);
    await p.evaluate(() => {
      FS.writeFile('/data/tarvic_save.json', '{"money": 12, broken');
      _tv_store_flush();
    });
    await stored(p, n + 1);
    const errorsBefore = p.rec.errors.length;
    await start(p, site.url('index.html'));
    await sleep(500);
    check(!p.rec.lines.some((l) => l.startsWith('сохранение загружено')), 'the damaged save was loaded');
    check(await titleShown(p), 'no title after a damaged save');
    check(p.rec.errors.length === errorsBefore, 'a damaged save printed errors');
    // The first save keeps the damaged file beside it, and the store keeps both.
    const m = await storedCount(p);
    await settingsKeys(p, ...SOUND_OFF);
    await stored(p, m + 1);
    const kept = Object.entries(await readStore(p)).filter(([k]) => /^\/data\/tarvic_save\.damaged-.*\.json$/.test(k));
    check(kept.length === 1 && kept[0][1] === '{"money": 12, broken', `the store kept ${JSON.stringify(kept)} of the damaged save`);
  } finally {
    errorsSeen.push(...pages.flatMap((x) => x.rec.errors));
    warningsSeen.push(...pages.flatMap((x) => x.rec.warnings));
    await b.close();
  }
});

const SAVE = '/data/tarvic_save.json';
const GOOD = '{"money":1234,"sfx":1,"music":1}';
const loadedMoney = (page) => {
  const l = page.rec.lines.find((x) => x.startsWith('сохранение загружено'));
  return l ? Number(/денег=(\d+)/.exec(l)[1]) : -1;
};
test('a damaged or slow store never loses the stored save', async () => {
  const broken = {timestamp: new Date(), mode: 0o100666, contents: 42};   // a file entry without bytes
  const cases = [
    // what the store holds; whether the save loads (and so may be stored over)
    {name: 'an unreadable entry before the save', store: {'/data': {dir: true}, '/data/a.json': {raw: broken}, [SAVE]: {text: GOOD}}, loads: true},
    {name: 'a save whose timestamp is no date', store: {'/data': {dir: true}, [SAVE]: {text: GOOD, badTime: true}}, loads: true},
    {name: 'a save entry that cannot be read', store: {'/data': {dir: true}, [SAVE]: {raw: broken}}, loads: false},
    {name: 'a store that answers after the game started', store: {'/data': {dir: true}, [SAVE]: {text: GOOD}}, loads: false, slow: true},
  ];
  const failures = [];
  for (const c of cases) {
    const own = await serve(SITE);
    const p = await newPage();
    // Whether the game asks the browser to keep its store for good.
    await p.evaluateOnNewDocument(() => {
      const real = StorageManager.prototype.persist;
      StorageManager.prototype.persist = function() { window.keepAsked = (window.keepAsked | 0) + 1; return real.call(this); };
    });
    try {
      const fixture = c.slow ? await open(browser, {width: W, height: H}) : p;
      if (c.slow) pages.push(fixture);
      // The slow store: a page holds the database open at an older version, so the game's open
      // waits for it (as it does behind a busy or broken browser store).
      await putStore(fixture, own.url(), c.store, c.slow ? 20 : 21);
      const before = await readStore(fixture);
      await p.bringToFront();
      await start(p, own.url('index.html')).catch((e) => { throw new Error(`${c.name}: ${e.message} ${p.rec.errors.join('; ')}`); });
      await sleep(300);
      check(loadedMoney(p) === (c.loads ? 1234 : -1), `${c.name}: the game loaded money ${loadedMoney(p)}`);
      if (c.slow) { await fixture.evaluate(() => window.fixture.close()); await fixture.close(); }
      const says = await notice(p);
      if (c.loads) check(!says, `${c.name}: a message over a good save: ${says}`);
      else check(/^unread: /.test(says), `${c.name}: no message that the save was not read: "${says}"`);
      if (says) await tapField(p, 144, 200);   // the message goes with a tap
      const n = await storedCount(p);
      await settingsKeys(p, ...SOUND_OFF, 'KeyM');
      // The game itself saved both changes into its folder.
      const mine = JSON.parse(await p.evaluate((f) => FS.readFile(f, {encoding: 'utf8'}), SAVE));
      check(mine.sfx === 0 && mine.music === 0, `${c.name}: the game's own save holds sfx ${mine.sfx}, music ${mine.music}`);
      await p.evaluate(() => _tv_store_flush());
      await sleep(600);
      const after = await readStore(p);
      if (c.loads) {
        check(await storedCount(p) >= n + 2, `${c.name}: the changes were not stored (${await storedCount(p) - n} stores)`);
        const saved = JSON.parse(after[SAVE]);
        check(saved.money === 1234 && saved.sfx === 0 && saved.music === 0, `${c.name}: stored ${after[SAVE]}`);
        check(await p.evaluate(() => window.keepAsked | 0) === 1, `${c.name}: persistent storage asked ${await p.evaluate(() => window.keepAsked | 0)} times, not once`);
        for (const k of Object.keys(before))
          if (k !== SAVE && k !== '/data') check(after[k] === before[k], `${c.name}: ${k} changed: ${after[k]}`);
      } else {
        check(after[SAVE] === before[SAVE], `${c.name}: the stored save was overwritten: ${after[SAVE]}`);
        const persisted = await p.evaluate(() => Module.tarvicStore.stored | 0);
        check(persisted === 0, `${c.name}: ${persisted} stores over a store that was not read`);
      }
    } catch (e) {
      failures.push(e.message);
    } finally {
      await own.close();
    }
  }
  check(!failures.length, failures.join('\n  '));
});

test('a store that fails says so, and is tried again until it succeeds', async () => {
  const own = await serve(SITE);
  try {
    const p = await newPage();
    await start(p, own.url('index.html'));
    await settingsKeys(p, ...SOUND_OFF);
    await stored(p, 1);
    // The browser refuses to write (a full disk, say): the next change is not stored.
    await p.evaluate(() => {
      window.realPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function() { throw new DOMException('no room', 'QuotaExceededError'); };
    });
    const n = await storedCount(p);
    await p.keyboard.down('KeyM');
    await sleep(100);
    await p.keyboard.up('KeyM');
    await sleep(500);
    check(await storedCount(p) === n, 'a refused store counted as stored');
    check(/^unstored: /.test(await notice(p)), `no message that the progress was not stored: "${await notice(p)}"`);
    check(JSON.parse((await readStore(p))[SAVE]).music === 1, 'the refused change is in the store');
    // Room again: the change is stored without another one, and the message goes.
    await p.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });
    await stored(p, n + 1);
    check(!(await notice(p)), `the message stayed after the store succeeded: ${await notice(p)}`);
    const saved = JSON.parse((await readStore(p))[SAVE]);
    check(saved.sfx === 0 && saved.music === 0, `the store holds sfx ${saved.sfx}, music ${saved.music}`);
  } finally {
    await own.close();
  }
});

test('one tab at a time owns the save; another waits, says so, and takes over when the owner closes', async () => {
  const cases = [
    {name: 'Web Locks', query: '', says: 'Tarvic is open in another tab'},
    // A browser without Web Locks: the tabs agree over a BroadcastChannel.
    {name: 'a BroadcastChannel', query: '?lang=de', says: 'Tarvic ist in einem anderen Tab geöffnet', noLocks: true},
  ];
  const failures = [];
  for (const c of cases) {
    const own = await serve(SITE);
    try {
      const tab = async () => {
        const q = await open(browser, {width: W, height: H});
        pages.push(q);
        if (c.noLocks) await q.evaluateOnNewDocument(() => Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined}));
        return q;
      };
      const a = await newPage();
      for (const q of pages) if (!q.isClosed() && q !== a) await q.close();
      if (c.noLocks) await a.evaluateOnNewDocument(() => Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined}));
      await start(a, own.url('index.html' + c.query));
      const b = await tab();
      await b.goto(own.url('index.html' + c.query));
      await sleep(1500);
      check(!b.rec.lines.some((l) => l.includes('first frame')), `${c.name}: the second tab started the game beside the first`);
      const says = await notice(b);
      check(says.startsWith('elsewhere: ' + c.says), `${c.name}: the second tab says "${says}"`);
      // The first tab changes a setting, then closes.
      await settingsKeys(a, ...SOUND_OFF);
      await stored(a, 1);
      await a.close();
      await waitLine(b, 'tarvic: first frame', 8000);
      check(!(await notice(b)), `${c.name}: the message stayed after the takeover: ${await notice(b)}`);
      // The second tab plays on what the first one stored, and keeps it.
      await settingsKeys(b, 'KeyM');
      await stored(b, 1);
      const saved = JSON.parse((await readStore(b))[SAVE]);
      check(saved.sfx === 0 && saved.music === 0, `${c.name}: after both tabs the store holds sfx ${saved.sfx}, music ${saved.music}`);
    } catch (e) {
      failures.push(e.message.startsWith(c.name) ? e.message : `${c.name}: ${e.message}`);
    } finally {
      await own.close();
    }
  }
  check(!failures.length, failures.join('\n  '));
});

test('back on the title of a tab opened straight at the game leaves it, without starting it again', async () => {
  const own = await serve(SITE);
  try {
    // A tab opened at the game's address (from another app, the home screen): nothing behind it.
    const url = own.url('index.html');
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Target.createTarget', {url});
    const p = await (await browser.waitForTarget((t) => t.url().startsWith(url))).page();
    await p.setViewport({width: W, height: H, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
    const drawing = () => p.evaluate(() => { try { return _tarvic_web_frame_ms() > 0; } catch { return false; } });
    for (let i = 0; i < 200 && !(await drawing()); ++i) await sleep(50);
    const depth = await p.evaluate(() => { window.sameDocument = 1; return history.length; });
    check(depth === 2, `the tab's history has ${depth} entries, not the game's two`);
    await sleep(300);
    await p.evaluate(() => history.back());
    await sleep(900);
    await p.evaluate(() => history.back());
    await sleep(2000);
    if (p.isClosed()) return;   // the browser let the page close its tab
    check(await p.evaluate(() => window.sameDocument) === 1, 'the game started again');
    check(await p.evaluate(() => history.state && history.state.tarvic) === 'base',
          'the game still holds its back entry: the next back does not leave');
    check(/^closed: /.test(await notice(p)), `no message that the game closed: "${await notice(p)}"`);
    await p.close();
  } finally {
    await own.close();
  }
});

// What a loading screen shows: the logo (white over pink) and the bar's cyan frame.
const cyan = (r, g, b) => r < 140 && g > 180 && b > 200;
const loaderShown = (img) => count(img, white) > 150 && count(img, magenta) > 40 && count(img, cyan) > 300;
const sizeOf = (dir, f) => statSync(path.join(dir, f)).size;

test('a throttled first visit shows the loading screen within a second, its bar moving, then the game', async () => {
  const own = await serve(SITE, {validators: false});
  const b = await launch();
  try {
    const p = await open(b, {width: W, height: H});
    pages.push(p);
    const net = await p.createCDPSession();
    await net.send('Network.enable');
    // A mobile network: 1.6 Mbit/s down, 150 ms to the server and back.
    await net.send('Network.emulateNetworkConditions',
                   {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8});
    await p.goto(own.url('index.html'), {waitUntil: 'domcontentloaded'});
    let img = await shot(p);
    for (let i = 0; i < 20 && !loaderShown(img); ++i) img = await shot(p);
    check(loaderShown(img), 'no loading screen (logo and bar) on the screen');
    const painted = await p.evaluate(() => (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime);
    check(painted < 1000, `the loading screen was first painted ${painted} ms after navigation`);
    const filled = () => p.evaluate(() => {
      const f = document.querySelector('#loading .fill');
      return f ? f.getBoundingClientRect().width / f.parentNode.getBoundingClientRect().width : -1;
    });
    await sleep(1500);
    const early = await filled();
    await sleep(1500);
    const later = await filled();
    console.log(`  (loading screen painted at ${Math.round(painted)} ms; bar ${(early * 100).toFixed(1)}% then ${(later * 100).toFixed(1)}%)`);
    check(early > 0 && later > early && later < 0.6, `the bar does not follow the download: ${early} then ${later}`);
    check(!p.rec.lines.some((l) => l.includes('tarvic: first frame')), 'the game started before its files had arrived');
    // The network back to full speed: the game replaces the loading screen.
    await net.send('Network.emulateNetworkConditions', {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    await waitLine(p, 'tarvic: first frame', 30000);
    await sleep(800);
    check(await p.evaluate(() => !document.getElementById('loading')), 'the loading screen stays over the game');
    check(await titleShown(p), 'no title after the loading screen');
  } finally {
    errorsSeen.push(...pages.flatMap((x) => x.rec.errors));
    warningsSeen.push(...pages.flatMap((x) => x.rec.warnings));
    await b.close();
    await own.close();
  }
});

test('the page starts offline after its first visit, which downloads each file once', async () => {
  // No validators: a file the browser has is never reused from its HTTP cache, so a second
  // download of anything shows in the bytes sent.
  const own = await serve(SITE, {validators: false});
  const b = await launch();
  try {
    const p = await open(b, {width: W, height: H});
    pages.push(p);
    await start(p, own.url('index.html'));
    await offlineVersion(p, /VERSION = '([0-9a-f]+)'/.exec(readFileSync(path.join(SITE, 'sw.js'), 'utf8'))[1]);
    await sleep(300);
    const files = siteFiles(SITE);
    const whole = files.reduce((n, f) => n + sizeOf(SITE, f), 0);
    console.log(`  (first visit: ${(own.bytes / 1e6).toFixed(2)} MB of a ${(whole / 1e6).toFixed(2)} MB site in ${own.requests.length} requests)`);
    for (const f of files.filter((x) => PROGRAM.test(x)))
      check(own.sent['/' + f] === sizeOf(SITE, f), `${f} was sent ${own.sent['/' + f] / sizeOf(SITE, f)} times`);
    // The browser itself asks for the page, its manifest and the tab's icon before the worker
    // exists; the worker asks for them once more. Nothing else comes twice.
    const again = sizeOf(SITE, 'index.html') + sizeOf(SITE, 'manifest.webmanifest') + 2 * sizeOf(SITE, 'icons/tarvic-192.png');
    check(own.bytes <= whole + again, `the first visit downloaded ${own.bytes} bytes of a ${whole}-byte site`);
    await own.close();
    await start(p, own.url('index.html?level=2'));
    await sleep(500);
    check(await titleShown(p), 'no title offline');
  } finally {
    errorsSeen.push(...pages.flatMap((x) => x.rec.errors));
    warningsSeen.push(...pages.flatMap((x) => x.rec.warnings));
    await b.close();
    await own.close().catch(() => {});
  }
});

// ---- Updates ----------------------------------------------------------------------------------
// Every file under `dir`, relative, sorted.
function siteFiles(dir, sub = '') {
  return readdirSync(path.join(dir, sub), {withFileTypes: true}).flatMap((e) =>
    e.isDirectory() ? siteFiles(dir, path.join(sub, e.name)) : [path.join(sub, e.name)]).sort();
}
// The program files of a site (the page's script, the wasm, the data) and their sizes.
const PROGRAM = /^tarvic[^/]*\.(js|wasm|data)$/;
function programSizes(dir) {
  return Object.fromEntries(siteFiles(dir).filter((f) => PROGRAM.test(f)).map((f) => [f, statSync(path.join(dir, f)).size]));
}
// Stamps a changed copy of the site as the build does: its new version.
const restamp = (dir) => execFileSync(process.execPath, [path.join(here, '../stamp-site.mjs'), dir], {encoding: 'utf8'}).trim();
function touchAll(dir, when) {
  for (const f of siteFiles(dir)) utimesSync(path.join(dir, f), when, when);
}
// The program files the page loaded, each with the size of the copy the offline cache holds.
async function programUsed(page) {
  return page.evaluate(async (pattern) => {
    const out = {};
    for (const e of performance.getEntriesByType('resource')) {
      const name = new URL(e.name).pathname.slice(1);
      if (!new RegExp(pattern).test(name)) continue;
      const r = await caches.match(e.name, {ignoreSearch: true});
      out[name] = r ? (await r.arrayBuffer()).byteLength : -1;
    }
    return out;
  }, PROGRAM.source);
}
async function offlineVersion(page, version, timeout = 20000) {
  const t0 = Date.now();
  while (Date.now() - t0 < timeout) {
    const ready = await page.evaluate(async (v) => {
      const r = await navigator.serviceWorker.getRegistration();
      return !!(r && r.active && !r.installing && !r.waiting && navigator.serviceWorker.controller &&
                (await caches.keys()).includes('tarvic-' + v));
    }, version).catch(() => false);
    if (ready) return;
    await sleep(100);
  }
  throw new Error(`the offline copy of build ${version} was not installed within ${timeout} ms`);
}
const sorted = (o) => JSON.stringify(Object.keys(o).sort().map((k) => [k, o[k]]));
const same = (a, b) => sorted(a) === sorted(b);

for (const server of [{says: 'Last-Modified alone', opts: {etag: false}}, {says: 'no validators', opts: {validators: false}}])
test(`a new build arrives whole, at the next start, behind a server that sends ${server.says}`, async () => {
  const tmp = mkdtempSync(path.join(tmpdir(), 'tarvic-sites-'));
  const one = path.join(tmp, 'one'), two = path.join(tmp, 'two');
  cpSync(SITE, one, {recursive: true});
  cpSync(SITE, two, {recursive: true});
  // The second build: one line more in the program, a few bytes more in its data file.
  const MARK = 'tarvic: the second build runs';
  for (const f of siteFiles(two)) {
    if (/^tarvic[^/]*\.js$/.test(f)) appendFileSync(path.join(two, f), `\nconsole.log(${JSON.stringify(MARK)});\n`);
    if (/^tarvic[^/]*\.data$/.test(f)) appendFileSync(path.join(two, f), Buffer.alloc(4096, 7));
  }
  const v1 = /VERSION = '([0-9a-f]+)'/.exec(readFileSync(path.join(one, 'sw.js'), 'utf8'))[1];
  const v2 = restamp(two);
  check(v1 !== v2, 'the two builds have one version');
  // Both deployed long ago (the second a year after the first): a browser that guesses
  // freshness from Last-Modified keeps either for weeks without asking.
  touchAll(one, new Date('2020-01-01T00:00:00Z'));
  touchAll(two, new Date('2021-01-01T00:00:00Z'));
  const own = await serve(one, server.opts);
  const b = await launch();
  try {
    const p = await open(b, {width: W, height: H});
    pages.push(p);
    await start(p, own.url('index.html'));
    await offlineVersion(p, v1);
    own.root = two;
    // The visit that finds the new build still runs the old one, whole.
    await start(p, own.url('index.html'));
    check(!p.rec.lines.includes(MARK), 'the new build ran in the visit that found it');
    await offlineVersion(p, v2);
    const during = await programUsed(p);
    check(same(during, programSizes(one)), `the visit that found the new build ran ${JSON.stringify(during)}, not the first build ${JSON.stringify(programSizes(one))}`);
    // The next start: the new build, every file of it.
    await start(p, own.url('index.html'));
    await sleep(300);
    const after = await programUsed(p);
    check(p.rec.lines.includes(MARK) && same(after, programSizes(two)),
          `the next start ran ${JSON.stringify(after)}${p.rec.lines.includes(MARK) ? '' : ' without the new program'}, not the new build ${JSON.stringify(programSizes(two))}`);
    check(await titleShown(p), 'no title after the update');
  } finally {
    errorsSeen.push(...pages.flatMap((x) => x.rec.errors));
    warningsSeen.push(...pages.flatMap((x) => x.rec.warnings));
    await b.close();
    await own.close();
    rmSync(tmp, {recursive: true, force: true});
  }
});

// ---- Touch at two phone sizes, the mouse, a pad (input.mjs) ------------------------------------
inputTests({test, site: () => site, browser: () => browser, newPage});

// ---- The music's arrival on a slowed CPU (music.mjs) ---------------------------------------------
musicTests({test, site: () => site, newPage});

test('the page has no console errors, and the browser warns of nothing it does', async () => {
  const all = [...new Set([...errorsSeen, ...pages.flatMap((p) => p.rec.errors)])];
  // A refused connection is expected only in the offline test, after the server was closed.
  const real = all.filter((e) => !/ERR_CONNECTION_REFUSED|Failed to load resource/.test(e));
  check(real.length === 0, 'console errors:\n  ' + real.join('\n  '));
  // The game's own warnings (a store it could not read...) start with its name or are its
  // standard error; the browser's (a deprecated interface, a refused feature) do not.
  const warned = [...new Set([...warningsSeen, ...pages.flatMap((p) => p.rec.warnings)])];
  const browsers = warned.filter((w) => /deprecat|not allowed|\[Violation\]|intervention/i.test(w));
  check(browsers.length === 0, 'the browser warned:\n  ' + browsers.join('\n  '));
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
