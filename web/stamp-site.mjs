// Stamps a site folder with its build: `node web/stamp-site.mjs DIR` (called by build-site.sh).
// The program files (tarvic.js, tarvic.wasm, tarvic.data) are renamed tarvic-VERSION.*, the
// page (index.html) is written to load exactly those (and to know their sizes), and the offline copy's worker (sw.js)
// gets the version and every file's SHA-256. VERSION is made from the files' contents: two
// builds never share a program name, so no cache on the way can hand a page one build's
// script with another build's data. A folder stamped before can be stamped again (after its
// files were changed); the page and the worker always come from the templates beside this file.
import {createHash} from 'node:crypto';
import {readdirSync, readFileSync, renameSync, statSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const dir = path.resolve(process.argv[2] || '');
if (!process.argv[2]) throw new Error('usage: node stamp-site.mjs SITE_DIR');

const PROGRAM = /^tarvic(-[0-9a-f]+)?\.(js|wasm|data)$/;
const sha = (buf) => createHash('sha256').update(buf).digest('hex');

function files(sub = '') {
  return readdirSync(path.join(dir, sub), {withFileTypes: true}).flatMap((e) =>
    e.isDirectory() ? files(path.posix.join(sub, e.name)) : [path.posix.join(sub, e.name)]).sort();
}

// Back to the plain names, so the version depends on contents alone.
for (const f of files())
  if (PROGRAM.test(f)) renameSync(path.join(dir, f), path.join(dir, f.replace(PROGRAM, 'tarvic.$2')));

const page = readFileSync(path.join(here, 'index.html'), 'utf8');
const worker = readFileSync(path.join(here, 'sw.js'), 'utf8');
const hash = createHash('sha256');
for (const f of files().filter((f) => f !== 'index.html' && f !== 'sw.js'))
  hash.update(f + '\0').update(readFileSync(path.join(dir, f))).update('\0');
hash.update(page).update(worker);
const version = hash.digest('hex').slice(0, 16);

for (const ext of ['js', 'wasm', 'data'])
  renameSync(path.join(dir, `tarvic.${ext}`), path.join(dir, `tarvic-${version}.${ext}`));
// The page shows its download's progress against the program files' sizes.
const sizes = Object.fromEntries(['js', 'wasm', 'data'].map((ext) =>
  [ext, statSync(path.join(dir, `tarvic-${version}.${ext}`)).size]));
writeFileSync(path.join(dir, 'index.html'),
  page.replaceAll('@BUILD@', version).replace('@SIZES@', JSON.stringify(sizes)));

// Every file but the worker itself, and the folder's own address (the page again).
const list = files().filter((f) => f !== 'sw.js').map((f) => [`./${f}`, sha(readFileSync(path.join(dir, f)))]);
list.unshift(['./', list.find(([f]) => f === './index.html')[1]]);
writeFileSync(path.join(dir, 'sw.js'), worker.replace('@VERSION@', version)
  .replace('@FILES@', '[\n' + list.map((e) => '  ' + JSON.stringify(e)).join(',\n') + ',\n]'));
console.log(version);
