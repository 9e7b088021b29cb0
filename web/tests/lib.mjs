// Shared by the browser tests and the benchmark: a static server on 127.0.0.1 that counts
// what it sends, headless Chromium from the system, and a small PNG reader for screenshots.
import {createServer} from 'node:http';
import {readFile, stat, mkdtemp, rm} from 'node:fs/promises';
import {existsSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

// Serves `root`; `bytes` counts the body bytes sent, `sent` them by path, `requests` lists the
// paths asked for. `etag: false` is a server that sends Last-Modified alone (no ETag, no
// Cache-Control), as many plain static servers do: browsers then guess how long a copy stays
// fresh. `validators: false` sends neither: nothing a browser has can be used again without
// downloading it whole. `s.root` may be changed between visits (a new build deployed).
export async function serve(root, {port = 0, etag = true, validators = true} = {}) {
  const sockets = new Set();
  const s = {bytes: 0, sent: {}, requests: [], port: 0, root};
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const base = s.root;
    let file = path.join(base, decodeURIComponent(url.pathname));
    if (!file.startsWith(base)) { res.writeHead(403).end(); return; }
    try {
      let st = await stat(file);
      if (st.isDirectory()) { file = path.join(file, 'index.html'); st = await stat(file); }
      // Validators as any static server sends them, so a browser can ask "changed?" and be
      // answered with a 304 instead of the file again.
      const tag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}"`;
      const head = {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'};
      if (validators) head['Last-Modified'] = st.mtime.toUTCString();
      if (validators && etag) head.ETag = tag;
      s.requests.push(url.pathname);
      const since = Date.parse(req.headers['if-modified-since'] || '');
      if (validators && (etag ? req.headers['if-none-match'] === tag
                              : since >= Math.floor(st.mtimeMs / 1000) * 1000)) { res.writeHead(304, head).end(); return; }
      const body = await readFile(file);
      s.bytes += body.length;
      s.sent[url.pathname] = (s.sent[url.pathname] || 0) + body.length;
      res.writeHead(200, {...head, 'Content-Length': body.length});
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  server.on('connection', (c) => { sockets.add(c); c.on('close', () => sockets.delete(c)); });
  await new Promise((ok) => server.listen(port, '127.0.0.1', ok));
  s.port = server.address().port;
  s.url = (p = '') => `http://127.0.0.1:${s.port}/${p}`;
  // The network goes away: no server at that address any more.
  s.close = () => new Promise((ok) => { for (const c of sockets) c.destroy(); server.close(() => ok()); });
  return s;
}

export function findChromium() {
  const named = process.env.TARVIC_CHROMIUM || process.env.CHROMIUM;
  if (named) return named;
  for (const dir of (process.env.PATH || '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (dir && existsSync(path.join(dir, name))) return path.join(dir, name);
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set TARVIC_CHROMIUM)');
}

// A browser with a profile of its own (its own IndexedDB and service workers).
export async function launch() {
  const profile = await mkdtemp(path.join(tmpdir(), 'tarvic-chromium-'));
  const args = [
    '--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    // This machine's network is closed: no background connections that would be refused.
    '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--disable-default-apps', '--disable-extensions',
    // Headless tabs behind another one would otherwise be slowed to a crawl.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    // Sound waits for the page's first real gesture, as on a phone: the audio context starts
    // suspended, and only input the browser itself delivers counts.
    '--autoplay-policy=document-user-activation-required',
  ];
  // Chromium refuses to run as root with its sandbox; users are not root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, args, userDataDir: profile,
    ignoreDefaultArgs: ['--headless'], defaultViewport: null,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); await rm(profile, {recursive: true, force: true}); };
  return browser;
}

// A phone-shaped page that records its console; `lines` are the game's diagnostic lines.
// `dpr`: device pixels per CSS pixel (a phone's screen has 3).
export async function open(browser, {width = 360, height = 640, touch = true, dpr = 1} = {}) {
  const page = await browser.newPage();
  await page.setViewport({width, height, deviceScaleFactor: dpr, isMobile: touch, hasTouch: touch});
  const rec = {lines: [], errors: [], warnings: []};
  page.on('console', (m) => {
    if (m.type() === 'error') rec.errors.push(m.text());
    if (m.type() === 'warning' || m.type() === 'warn') rec.warnings.push(m.text());
    rec.lines.push(m.text());
  });
  page.on('pageerror', (e) => rec.errors.push(String(e)));
  page.rec = rec;
  return page;
}

export async function waitLine(page, test, timeout = 20000) {
  const t0 = Date.now();
  for (;;) {
    const hit = page.rec.lines.find((l) => (typeof test === 'string' ? l.includes(test) : test.test(l)));
    if (hit) return hit;
    if (Date.now() - t0 > timeout) throw new Error(`no console line ${test} within ${timeout} ms`);
    await new Promise((ok) => setTimeout(ok, 50));
  }
}

// ---- PNG (8-bit RGB or RGBA, not interlaced: what Chromium's screenshots are) -------------
export function readPng(buf) {
  let at = 8, w = 0, h = 0, type = 0;
  const idat = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at), kind = buf.toString('latin1', at + 4, at + 8);
    const body = buf.subarray(at + 8, at + 8 + len);
    if (kind === 'IHDR') {
      w = body.readUInt32BE(0); h = body.readUInt32BE(4); type = body[9];
      if (body[8] !== 8 || body[12] !== 0 || (type !== 2 && type !== 6)) throw new Error('unsupported PNG');
    } else if (kind === 'IDAT') idat.push(body);
    at += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = w * bpp;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const px = Buffer.alloc(w * h * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < h; ++y) {
    const f = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let p = 0;
      if (f === 1) p = a; else if (f === 2) p = b; else if (f === 3) p = (a + b) >> 1;
      else if (f === 4) { const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < w; ++x) {
      px[(y * w + x) * 4] = line[x * bpp]; px[(y * w + x) * 4 + 1] = line[x * bpp + 1];
      px[(y * w + x) * 4 + 2] = line[x * bpp + 2]; px[(y * w + x) * 4 + 3] = bpp === 4 ? line[x * bpp + 3] : 255;
    }
    prev = line;
  }
  return {w, h, px};
}

// The pause panel's plate: a gradient from deep magenta (128, 20, 107) to deep cyan (10, 97, 122)
// at 0.95 over the dimmed field; its pixels lie on the line between the two ends.
export const pausePanel = (r, g, b) => b > 80 && b < 145 && r < 145 && g < 115 && Math.abs(r + 1.52 * g - 150) < 28;
// How many pixels of two screenshots of one size differ by more than a trace.
export function differing(a, b) {
  let n = 0;
  for (let i = 0; i < a.px.length; i += 4)
    if (Math.abs(a.px[i] - b.px[i]) + Math.abs(a.px[i + 1] - b.px[i + 1]) + Math.abs(a.px[i + 2] - b.px[i + 2]) > 30) ++n;
  return n;
}
