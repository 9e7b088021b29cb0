// Screenshots of every screen of the browser build, to look at (not a test):
//   SITE=build-web node tests/screens.mjs OUT_DIR
import {mkdirSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {serve, launch, open, waitLine} from './lib.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const SITE = path.resolve(process.env.SITE || path.join(here, '../../build-web'));
const OUT = path.resolve(process.argv[2] || 'screens');
mkdirSync(OUT, {recursive: true});
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// name, query, seconds to wait, viewport, what to do before the shot
const only = process.argv.slice(3);
const shots = [
  ['title', '', 1.5],
  ['title-ru', 'lang=ru', 1.5],
  ['settings', 'settings', 1],
  ['levels', 'levels', 1],
  ['hangar', 'shop', 1],
  ['arsenal', 'arsenal', 1],
  ['play', 'auto&level=3', 8],
  ['pause', 'auto&level=3', 5, {}, async (p) => {
    await p.keyboard.down('Escape'); await sleep(120); await p.keyboard.up('Escape'); await sleep(600); }],
  ['boss', 'boss&god&level=24&diff=3&upg=10&wpn=10', 12],
  ['complete', 'result', 1.5],
  ['gameover', 'deathtest', 7],
  ['title-wide', '', 1.5, {width: 1024, height: 576, touch: false}],
  ['play-wide', 'auto&level=3', 8, {width: 1024, height: 576, touch: false}],
  ['title-dpr3', '', 1.5, {dpr: 3}],
];

const site = await serve(SITE);
const browser = await launch();
for (const [name, query, wait, vp = {}, before] of shots.filter((s) => !only.length || only.includes(s[0]))) {
  const page = await open(browser, {width: vp.width || 360, height: vp.height || 640, touch: vp.touch !== false});
  if (vp.dpr) await page.setViewport({width: 360, height: 640, deviceScaleFactor: vp.dpr, isMobile: true, hasTouch: true});
  await page.goto(site.url('index.html' + (query ? '?' + query : '')));
  await waitLine(page, 'tarvic: first frame', 30000);
  await sleep(wait * 1000);
  if (before) await before(page);
  await page.screenshot({path: path.join(OUT, name + '.png')});
  console.log(`${name}: ${page.rec.errors.length ? 'errors: ' + page.rec.errors.join(' | ') : 'ok'}`);
  await page.close();
}
await browser.close();
await site.close();
