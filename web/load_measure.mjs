// How the page loads as a phone player meets it, for the figures in a change's note rather than a
// pass or a fail: for a page already being served at URL, the bytes a first visit takes over the
// wire and the time to the first board on an emulated slow 4G phone (1.6 Mbps down, 750 kbps up,
// 150 ms round trip, the CPU slowed 4x), each visit in a fresh profile; then, with LIGHTHOUSE_DIR
// set, Lighthouse's four mobile scores. Each is taken RUNS times and the median given.
//
//   node web/load_measure.mjs URL [RUNS]
//
// POMELO_NPM_DIR is where puppeteer-core is installed, LIGHTHOUSE_DIR where lighthouse is.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { chromium, sandbox } from './chromium.mjs';

const puppeteer = createRequire(join(process.env.POMELO_NPM_DIR || '.', 'node_modules', '/'))(
  'puppeteer-core');
const [url, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 3);
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The first board: the first frame the game has drawn, seen from the page's own clock, whose
// zero is the start of the navigation.
const markFirstBoard = () => {
  const look = () => {
    // Module's exports answer once the game's runtime has started (asked before, they throw,
    // which at every frame would slow the very load being measured).
    const frames = window.Module && Module.calledRun ? Number(Module._pomelo_web_frame()) : 0;
    if (frames > 0) window.pomeloFirstBoard = performance.now();
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
};

async function visit(throttled) {
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: [...sandbox, '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--ignore-gpu-blocklist', '--no-first-run', '--no-default-browser-check'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                             hasTouch: true });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    if (throttled) {
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
        uploadThroughput: 750e3 / 8 });
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    }
    await page.evaluateOnNewDocument(markFirstBoard);
    await page.goto(url, { waitUntil: 'load', timeout: 120000 });
    await page.waitForFunction(() => window.pomeloFirstBoard !== undefined,
                               { timeout: 120000, polling: 500 });
    const firstBoard = await page.evaluate(() => window.pomeloFirstBoard);
    // What is still on its way once the board is up (a service worker's own copies) counts too.
    await new Promise((ok) => setTimeout(ok, throttled ? 8000 : 2000));
    return { bytes, firstBoard };
  } finally {
    await browser.close();
  }
}

const plain = [], slow = [];
for (let i = 0; i < runs; i++) plain.push(await visit(false));
for (let i = 0; i < runs; i++) slow.push(await visit(true));
const kb = (b) => `${(b / 1000).toFixed(0)} KB`;
console.log(`bytes over the wire, first visit: ${kb(median(plain.map((v) => v.bytes)))} ` +
            `(runs: ${plain.map((v) => kb(v.bytes)).join(', ')})`);
console.log(`first board, slow 4G phone: ${(median(slow.map((v) => v.firstBoard)) / 1000).toFixed(2)} s ` +
            `(runs: ${slow.map((v) => (v.firstBoard / 1000).toFixed(2)).join(', ')}; ` +
            `bytes ${slow.map((v) => kb(v.bytes)).join(', ')})`);

if (process.env.LIGHTHOUSE_DIR) {
  const names = ['performance', 'accessibility', 'best-practices', 'seo'];
  const scores = Object.fromEntries(names.map((n) => [n, []]));
  const lighthouse = join(process.env.LIGHTHOUSE_DIR, 'node_modules', '.bin', 'lighthouse');
  for (let i = 0; i < runs; i++) {
    const dir = mkdtempSync(join(tmpdir(), 'pomelo-lighthouse-'));
    const report = join(dir, 'report.json');
    try {
      execFileSync(lighthouse, [url, '--output=json', `--output-path=${report}`, '--quiet',
                                `--chrome-flags=--headless ${sandbox.join(' ')} --use-angle=swiftshader ` +
                                `--enable-unsafe-swiftshader --ignore-gpu-blocklist ` +
                                `--user-data-dir=${join(dir, 'profile')}`],
                   { env: { ...process.env, CHROME_PATH: chromium, NODE_OPTIONS: '' }, stdio: ['ignore', 'ignore', 'inherit'] });
      const result = JSON.parse(readFileSync(report, 'utf8'));
      for (const n of names) scores[n].push(Math.round(result.categories[n].score * 100));
      const failing = Object.values(result.audits)
        .filter((a) => a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== 'informative')
        .map((a) => `${a.id}${a.displayValue ? ' (' + a.displayValue + ')' : ''}`);
      console.log(`lighthouse run ${i + 1}: ${names.map((n) => `${n} ${scores[n].at(-1)}`).join(', ')}` +
                  `; below 0.9: ${failing.join(', ')}`);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }
  console.log(`lighthouse mobile (median of ${runs}): ` +
              names.map((n) => `${n} ${median(scores[n])}`).join(', '));
}
