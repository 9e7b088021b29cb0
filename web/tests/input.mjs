// Browser tests of input: the touch flows at today's 360×640 page and at a phone's 390×844 at
// a pixel ratio of 3 (drag steering, the menus, the pause panel, a purchase kept over a closed
// tab), the mouse's hover and hidden pointer, and a pad through the Gamepad API. Registered by
// run.mjs, whose runner, pages and server they share.
import {readPng, open, waitLine, pausePanel, differing} from './lib.mjs';

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
function check(ok, what) { if (!ok) throw new Error(what); }

const SAVE = '/data/tarvic_save.json';
export const PHONES = [
  {name: '360x640', width: 360, height: 640, dpr: 1},
  {name: '390x844 at 3x', width: 390, height: 844, dpr: 3},
];

// Where the field's units fall on a portrait page: 288 units to the width, and the rows a
// taller page adds below the 512 of the field (menus and the ship's lane move down by them).
function layout(ph) {
  const unit = ph.width / 288;
  const extra = Math.max(0, ph.height / unit - 512);
  return {
    unit, extra,
    title: {start: 301 + extra, settings: 361 + extra},
    tile1: {x: 52, y: 104 + extra / 2},
    hangar: {speed: 77 + Math.round(extra / 4), start: 404 + extra - 18 + 21},
    settingsSound: 100,
    pauseBtn: {x: 268, y: 19},
    panel: {row: Math.round((512 + extra) / 2) + 21, yes: 90, no: 198},
  };
}

// A screenshot, and counts of its pixels in field rows y0..y1 (units).
async function shot(page) { return readPng(await page.screenshot({type: 'png'})); }
function pixels(img, test, y0, y1) {
  const out = [];
  const k = img.w / 288;   // device pixels per unit on a portrait page
  for (let y = Math.max(0, Math.floor(y0 * k)); y < Math.min(img.h, Math.ceil(y1 * k)); ++y)
    for (let x = 0; x < img.w; ++x) {
      const i = (y * img.w + x) * 4;
      if (test(img.px[i], img.px[i + 1], img.px[i + 2])) out.push(x / k);
    }
  return out;
}
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length ? s[s.length >> 1] : NaN; };
// The ship's body is the one saturated cyan low on the field.
const shipCyan = (r, g, b) => r < 120 && g > 200 && b > 220;

// The game's own save file in the page, and the one IndexedDB holds.
const pageSave = (page) => page.evaluate((f) => {
  try { return JSON.parse(FS.readFile(f, {encoding: 'utf8'})); } catch { return null; }
}, SAVE);
async function storedSave(page) {
  return page.evaluate(async (key) => {
    const db = await new Promise((ok, no) => { const r = indexedDB.open('/data'); r.onsuccess = () => ok(r.result); r.onerror = () => no(r.error); });
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); return null; }
    const v = await new Promise((ok) => { const r = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get(key); r.onsuccess = () => ok(r.result); });
    db.close();
    return v && v.contents ? JSON.parse(new TextDecoder().decode(v.contents)) : null;
  }, SAVE);
}
// A stored save written in the store's layout (a database named after the folder, one store of
// entries keyed by path) from a page of the site that does not start the game.
async function seedSave(page, base, json) {
  await page.goto(base + 'manifest.webmanifest');
  await page.evaluate(async (key, text) => {
    const db = await new Promise((ok, no) => {
      const r = indexedDB.open('/data', 21);
      r.onupgradeneeded = () => r.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => no(r.error);
    });
    const tx = db.transaction(['FILE_DATA'], 'readwrite');
    tx.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 0o40777}, '/data');
    tx.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 0o100666, contents: new TextEncoder().encode(text)}, key);
    await new Promise((ok) => { tx.oncomplete = ok; });
    db.close();
  }, SAVE, JSON.stringify(json));
}
async function until(what, fn, timeout = 3000) {
  const t0 = Date.now();
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() - t0 > timeout) throw new Error(what);
    await sleep(40);
  }
}
// Each flow starts from a save of its own: the site's store is shared by the tests before it.
const FRESH = {money: 0, sfx: 1, music: 1};
async function begin(page, url) {
  page.rec.lines.length = 0;
  await page.goto(url);
  await waitLine(page, 'tarvic: first frame');
  await sleep(300);
}

// From the title into a run of the first level: START GAME, its tile, the hangar's START,
// each pressed by `press(x, y)` in field units (a tap, a click).
async function startRun(page, L, press) {
  await press(144, L.title.start);
  await sleep(400);
  await press(L.tile1.x, L.tile1.y);
  await sleep(400);
  await press(144, L.hangar.start);
  await waitLine(page, /^волна 1\//, 10000);
}

// `ctx`: {test, site(), browser(), newPage(browser, opts)} from run.mjs.
export function inputTests({test, site, browser, newPage}) {
  for (const ph of PHONES) {
    const L = layout(ph);
    const tap = (page, x, y) => page.touchscreen.tap(x * L.unit, y * L.unit);

    test(`${ph.name}: the menus, drag steering and the pause panel by touch`, async () => {
      const p = await newPage(browser(), {width: ph.width, height: ph.height, dpr: ph.dpr});
      await seedSave(p, site().url(), FRESH);
      await begin(p, site().url('index.html'));
      // The canvas holds at most about 2 pixels a field unit, each a whole number of device
      // pixels wide, scaled nearest-neighbour: crisp, never blurred by a fractional scale.
      const c = await p.evaluate(() => {
        const el = document.getElementById('canvas');
        return {w: el.width, h: el.height, css: el.clientWidth, cssH: el.clientHeight, dpr: devicePixelRatio,
                look: getComputedStyle(el).imageRendering};
      });
      const k = (c.css * c.dpr) / c.w, ppu = Math.min(c.w / 288, c.h / 512);
      check(Math.abs(k - Math.round(k)) < 0.01 && c.look === 'pixelated' && ppu < 2.7,
            `the canvas is ${c.w}x${c.h} for ${c.css}x${c.cssH} CSS px at ratio ${c.dpr} (${c.look})`);
      // The settings: a tap on the sound row switches the sound off, and the save says so.
      await tap(p, 144, L.title.settings);
      await sleep(400);
      await tap(p, 144, L.settingsSound);
      const saved = await until('a tap on the sound row did not switch the sound', async () => {
        const s = await pageSave(p);
        return s && s.sfx === 0 && s;
      });
      check(saved.music === 1, `the tap on the sound row also changed the music: ${JSON.stringify(saved)}`);
      await p.evaluate(() => history.back());
      await sleep(500);
      // The title, the first level's tile, the hangar's START: a run.
      await startRun(p, L, (x, y) => tap(p, x, y));
      await sleep(600);
      // Drag steering: the ship follows the finger across the field and back.
      const shipX = async () => median(pixels(await shot(p), shipCyan, 0.5 * (512 + L.extra), 0.9 * (512 + L.extra)));
      const x0 = await shipX();
      check(Math.abs(x0 - 144) < 30, `the ship does not start in the middle (x ${x0.toFixed(0)})`);
      const fy = 0.8 * (512 + L.extra);
      await p.touchscreen.touchStart(144 * L.unit, fy * L.unit);
      for (const [to, steps] of [[60, 6], [230, 10]]) {
        const from = to === 60 ? 144 : 60;
        for (let i = 1; i <= steps; ++i) {
          await p.touchscreen.touchMove((from + (to - from) * i / steps) * L.unit, fy * L.unit);
          await sleep(30);
        }
        await sleep(700);
        const x = await shipX();
        check(Math.abs(x - to) < 24, `the ship is at x ${x.toFixed(0)}, not under the finger at ${to}`);
      }
      await p.touchscreen.touchEnd();
      // The pause button, then NO: the run goes on.
      await tap(p, L.pauseBtn.x, L.pauseBtn.y);
      await sleep(500);
      const paused = await shot(p);
      const band = [L.panel.row - 100, L.panel.row + 60];
      check(pixels(paused, pausePanel, ...band).length > 8000 * ph.dpr * ph.dpr,
            'no pause panel after a tap on the pause button');
      await tap(p, L.panel.no, L.panel.row);
      await sleep(500);
      const resumed = await shot(p);
      check(pixels(resumed, pausePanel, ...band).length < 2000 * ph.dpr * ph.dpr, 'NO left the pause panel up');
      await sleep(300);
      check(differing(resumed, await shot(p)) > 300, 'the run does not move after NO');
      // Pause again, then YES: the run ends in the hangar, whose START begins a new one.
      await tap(p, L.pauseBtn.x, L.pauseBtn.y);
      await sleep(500);
      check(pixels(await shot(p), pausePanel, ...band).length > 8000 * ph.dpr * ph.dpr, 'no pause panel on the second tap');
      const waves = () => p.rec.lines.filter((l) => /^волна 1\//.test(l)).length;
      const before = waves();
      await tap(p, L.panel.yes, L.panel.row);
      await sleep(500);
      await tap(p, 144, L.hangar.start);
      await until('YES did not end the run in the hangar (its START began no run)', async () => waves() > before, 5000);
      // (The seeding page, which is no page of ours, asks for an icon the site does not have.)
      const errors = p.rec.errors.filter((e) => !/Failed to load resource/.test(e));
      check(!errors.length, 'console errors: ' + errors.join(' | '));
    });

    test(`${ph.name}: a purchase by touch is kept when the tab is closed at once`, async () => {
      const p = await newPage(browser(), {width: ph.width, height: ph.height, dpr: ph.dpr});
      const base = site().url();
      await seedSave(p, base, {money: 5000, sfx: 1, music: 1});
      await begin(p, base + 'index.html');
      await tap(p, 144, L.title.start);
      await sleep(400);
      await tap(p, L.tile1.x, L.tile1.y);
      await sleep(400);
      await tap(p, 144, L.hangar.speed);
      const bought = await until('a tap on the speed row bought nothing', async () => {
        const s = await pageSave(p);
        return s && s.speed === 1 && s;
      });
      check(bought.money < 5000, `the purchase cost nothing: ${JSON.stringify(bought)}`);
      await p.close();
      // The next visit finds the purchase.
      const q = await newPage(browser(), {width: ph.width, height: ph.height, dpr: ph.dpr});
      await begin(q, base + 'index.html');
      const line = await waitLine(q, 'сохранение загружено', 5000);
      check(line.includes(`денег=${bought.money}`), `after the tab was closed: ${line}, not money ${bought.money}`);
      const kept = await storedSave(q);
      check(kept && kept.speed === 1 && kept.money === bought.money, `the store holds ${JSON.stringify(kept)}`);
    });
  }

  test('the hangar\'s number keys 1 to 5 each buy, as on the desktop', async () => {
    const p = await newPage(browser(), {width: 360, height: 640, dpr: 1, touch: false});
    await seedSave(p, site().url(), {money: 5000, sfx: 1, music: 1});
    await begin(p, site().url('index.html'));
    const key = async (k) => { await p.keyboard.down(k); await sleep(80); await p.keyboard.up(k); await sleep(250); };
    await key('Enter');  // START GAME
    await key('Enter');  // level 1
    for (const k of ['Digit1', 'Digit2', 'Digit3', 'Digit4', 'Digit5']) await key(k);
    const s = await until('the keys bought nothing', async () => {
      const v = await pageSave(p);
      return v && v.rocket === 1 && v.weapons && v.weapons.VULCAN === 1 && v;
    });
    check(s.speed === 1 && s.armor === 1 && s.magnet === 1, `after 1 to 5 the save holds ${JSON.stringify(s)}`);
  });

  test('the mouse lights what it points at; the pointer hides during a run but not over its pause button', async () => {
    const ph = {width: 360, height: 640, dpr: 1};
    const L = layout(ph);
    const p = await newPage(browser(), {...ph, touch: false});
    await seedSave(p, site().url(), FRESH);
    await begin(p, site().url('index.html'));
    const cursor = () => p.evaluate(() => getComputedStyle(document.getElementById('canvas')).cursor);
    const move = async (x, y) => { await p.mouse.move(x * L.unit, y * L.unit, {steps: 4}); await sleep(150); };
    const key = async (k) => { await p.keyboard.down(k); await sleep(80); await p.keyboard.up(k); await sleep(250); };
    check(await cursor() !== 'none', 'the pointer is hidden on the title');
    // The title: pointed at, SETTINGS is what Enter chooses; there the sound row is.
    await move(144, L.title.start);
    await move(144, L.title.settings);
    await key('Enter');
    await move(144, L.settingsSound + 4);
    await key('Enter');
    const s = await pageSave(p);
    check(s && s.sfx === 0, `Enter after pointing at SETTINGS and the sound row saved ${JSON.stringify(s)}`);
    await key('Escape');
    // A run by the mouse: hidden over the field, shown over the pause button and on the panel.
    await startRun(p, L, (x, y) => p.mouse.click(x * L.unit, y * L.unit));
    await move(144, 300);
    await sleep(200);
    check(await cursor() === 'none', `the pointer shows during the run (${await cursor()})`);
    await move(L.pauseBtn.x, L.pauseBtn.y);
    check(await cursor() !== 'none', 'the pointer stays hidden over the pause button');
    await move(144, 300);
    check(await cursor() === 'none', 'the pointer did not hide again off the pause button');
    await key('Escape');
    check(await cursor() !== 'none', 'the pointer is hidden on the pause panel');
    await key('KeyY');
    check(await cursor() !== 'none', 'the pointer is hidden in the hangar');
  });

  test('a pad plays through the Gamepad API: stick and d-pad move, A chooses, B goes back, Start pauses', async () => {
    const ph = {width: 360, height: 640, dpr: 1};
    const L = layout(ph);
    const p = await newPage(browser(), ph);
    // A standard pad the page sees through navigator.getGamepads, set by the test.
    await p.evaluateOnNewDocument(() => {
      const pad = {id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
                   axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
      window.testPad = pad;
      window.testPadIn = true;
      navigator.getGamepads = () => [window.testPadIn ? pad : null, null, null, null];
    });
    await seedSave(p, site().url(), FRESH);
    await begin(p, site().url('index.html'));
    const A = 0, B = 1, START = 9, DOWN = 13;
    const button = async (i) => {
      await p.evaluate((i) => { const b = testPad.buttons[i]; b.pressed = true; b.value = 1; testPad.timestamp++; }, i);
      await sleep(120);
      await p.evaluate((i) => { const b = testPad.buttons[i]; b.pressed = false; b.value = 0; testPad.timestamp++; }, i);
      await sleep(300);
    };
    const stick = async (y) => {
      await p.evaluate((y) => { testPad.axes[1] = y; testPad.timestamp++; }, y);
      await sleep(150);
      await p.evaluate(() => { testPad.axes[1] = 0; testPad.timestamp++; });
      await sleep(300);
    };
    // The stick down to SETTINGS, A into it, the d-pad down to the sound row, A switches it.
    await stick(0.9);
    await button(A);
    await button(DOWN);
    await button(A);
    const s = await pageSave(p);
    check(s && s.sfx === 0, `stick, A, d-pad, A saved ${JSON.stringify(s)}, not the sound off`);
    // B back to the title, where A on START GAME opens the levels (the title moved away).
    await button(B);
    const title = await shot(p);
    check(pixels(title, (r, g, b) => r > 220 && g > 220 && b > 220, 280, 322).length > 1000, 'B did not go back to the title');
    // A run by touch; Start pauses it and Start again resumes.
    await startRun(p, L, (x, y) => p.touchscreen.tap(x * L.unit, y * L.unit));
    await sleep(400);
    const band = [L.panel.row - 100, L.panel.row + 60];
    await button(START);
    check(pixels(await shot(p), pausePanel, ...band).length > 8000, 'Start did not pause the run');
    await button(START);
    check(pixels(await shot(p), pausePanel, ...band).length < 2000, 'Start again did not resume');
    // Pulled out during the run: it pauses.
    await p.evaluate(() => { window.testPadIn = false; });
    await sleep(400);
    check(pixels(await shot(p), pausePanel, ...band).length > 8000, 'pulling the pad out did not pause the run');
  });
}
