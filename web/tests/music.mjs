// Browser test of the music's arrival: the six music clips are decoded between frames once
// the first one is drawn, and handed to the game when the last is done. On a slow phone (the
// CPU slowed 4x) no frame of that time may stall much longer than the frames after it.
// Registered by run.mjs, whose runner, pages and server it shares.
import {waitLine} from './lib.mjs';

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
function check(ok, what) { if (!ok) throw new Error(what); }

const SLOWDOWN = 4;
const BOUND_MS = 50;   // three frames at 60 Hz: a stall, not a late vsync
const SETTLE_MS = 500; // the first frames after the first one still warm the page up
const AFTER_MS = 2000; // the frames after the arrival, as the machine runs them now
const TRIES = 3;

// The median of the three longest gaps: one late frame of a shared, loaded machine is not a
// stall of the game's; three are.
export function worstGaps(gaps) {
  const s = [...gaps].sort((a, b) => b - a);
  return s.length >= 3 ? s[1] : s.length ? s[s.length - 1] : 0;
}

// Gaps between consecutive frame times, each placed at the time of the later frame.
export function gapsBetween(times, from, to) {
  const out = [];
  for (let i = 1; i < times.length; ++i)
    if (times[i] > from && times[i] <= to) out.push(times[i] - times[i - 1]);
  return out;
}

// One load of the page at the slowdown: the gaps during the music's arrival and after it.
async function measure(page, url) {
  await page.emulateCPUThrottling(SLOWDOWN);
  try {
    page.rec.lines.length = 0;
    await page.goto(url);
    const first = Number(/first frame (\d+) ms/.exec(await waitLine(page, 'tarvic: first frame', 60000))[1]);
    const line = await waitLine(page, 'tarvic: music in', 180000);
    const arrived = Number(/music in, (\d+) ms/.exec(line)[1]);
    await sleep(AFTER_MS + 500);
    const times = await page.evaluate(() => window.tarvicFrames);
    // The arrival: from the settled first frames to a few frames past the hand-over.
    const during = gapsBetween(times, first + SETTLE_MS, arrived + 100);
    const after = gapsBetween(times, arrived + 300, arrived + 300 + AFTER_MS);
    check(during.length >= 10 && after.length >= 10,
          `too few frames to judge: ${during.length} during the arrival, ${after.length} after it`);
    const worst = Math.round(Math.max(...during));
    // A loaded machine slows every frame: the bound grows with the frames after the arrival.
    const bound = Math.max(BOUND_MS, 2 * worstGaps(after));
    const longest = [...during].sort((a, b) => b - a).slice(0, 3).map((g) => g.toFixed(0)).join(', ');
    const what = `music in ${arrived - first} ms after the first frame ${line.replace(/^[^(]*/, '')}, ` +
                 `${during.length} frames, longest gaps ${longest} ms (bound ${bound.toFixed(0)} ms)`;
    return {ok: worst <= bound, what};
  } finally {
    await page.emulateCPUThrottling(1);
  }
}

export function musicTests({test, site, newPage}) {
  test(`the music arrives without a stalled frame at ${SLOWDOWN}x slowdown`, async () => {
    const page = await newPage();
    // Every frame's start, on the clock the game's own lines print (since navigation).
    await page.evaluateOnNewDocument(() => {
      window.tarvicFrames = [];
      const tick = (now) => { window.tarvicFrames.push(now); requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    // A stall of the game's comes back on every load; one of a shared machine's rarely does.
    const tries = [];
    let ok = false;
    for (let i = 0; i < TRIES && !ok; ++i) {
      const r = await measure(page, site().url('index.html'));
      tries.push(r.what);
      ok = r.ok;
    }
    console.log('     ' + tries.at(-1));
    check(ok, 'frames stalled while the music arrived, on every try:\n  ' + tries.join('\n  '));
    check(page.rec.lines.some((l) => /звук: .*слои: drums,bass,lead,pad/.test(l)),
          'the music did not come in as stems:\n  ' + page.rec.lines.filter((l) => /звук/.test(l)).join('\n  '));
  });

  // Handed over in memory, the music is what the files would have made of it, switches and all.
  test('the music comes in as four stems, or as one mix with nolayers', async () => {
    const page = await newPage();
    for (const c of [{query: '', stems: true}, {query: '?nolayers', stems: false}]) {
      page.rec.lines.length = 0;
      await page.goto(site().url('index.html' + c.query));
      await waitLine(page, 'tarvic: music in', 60000);
      const line = await waitLine(page, /звук: \d+ эффектов, музыка/, 5000);
      check(/музыка 27\.8 с/.test(line) && /трек босса 30\.5 с/.test(line) && /слои: drums,bass,lead,pad/.test(line) === c.stems,
            `index.html${c.query}: ${line}`);
      check(!page.rec.lines.some((l) => /нет файла|cannot decode/.test(l)), `index.html${c.query}: a clip went missing`);
    }
  });
}
