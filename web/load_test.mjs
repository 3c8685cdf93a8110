// The page as a phone loads it, served by web/serve.py as tools/web --serve serves it: what a
// first visit costs over the wire, that the browser can install it, that the game then plays
// with no network at all, from the service worker's copy, and that a new build served later
// replaces that copy whole.
//
//   node web/load_test.mjs WEB_DIR NEXT_DIR TAP_SCRIPT FRAMES
//
// NEXT_DIR is another build of the same game (another hash, another service worker). TAP_SCRIPT
// wins the first level within FRAMES frames from the seed 7.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { check, finish } from './checks.mjs';
import { chromium, sandbox } from './chromium.mjs';

const puppeteer = createRequire(join(process.env.POMELO_NPM_DIR || '.', 'node_modules', '/'))(
  'puppeteer-core');
const [webDir, nextDir, scriptFile, framesArg] = process.argv.slice(2);
const frames = Number(framesArg);
// A first visit's budget over the wire: every answer's headers and body, the service worker's
// own fetches included.
const kBudget = 1200 * 1000;

// The server, whose log lines give each answer's bytes: `"GET /x HTTP/1.1" 200 br 1234`.
let served = [];
let server = null;
async function serve(dir, port) {
  const child = spawn('/usr/bin/python3', [join(import.meta.dirname, 'serve.py'), dir,
                                          '--port', String(port)],
                      { stdio: ['ignore', 'pipe', 'pipe'] });
  createInterface({ input: child.stderr }).on('line', (line) => {
    const m = line.match(/"(\w+) (\S+) [^"]*" (\d+) (\S+) (\d+)$/);
    if (m) served.push({ path: m[2], status: Number(m[3]), encoding: m[4], bytes: Number(m[5]) });
    else console.log(`server: ${line}`);
  });
  const first = await new Promise((ok, fail) => {
    createInterface({ input: child.stdout }).once('line', ok);
    child.once('exit', (code) => fail(new Error(`serve.py ended (${code})`)));
  });
  server = child;
  return Number(first.match(/:(\d+)\/$/)[1]);
}
async function stopServing() {
  const ended = new Promise((ok) => server.once('exit', ok));
  server.kill();
  await ended;
  server = null;
}

const commands = readFileSync(scriptFile, 'utf8').split('\n')
  .map((line) => line.replace(/#.*/, '').trim()).filter((line) => line)
  .map((line) => line.split(/\s+/))
  .map(([at, what]) => ({ frame: Number(at), enter: what === 'enter', column: Number(what) }))
  .sort((x, y) => x.frame - y.frame);

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: [...sandbox, '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--ignore-gpu-blocklist', '--no-first-run', '--no-default-browser-check'],
});
const pageErrors = [];
try {
  const port = await serve(webDir, 0);
  const base = `http://127.0.0.1:${port}/`;
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                           hasTouch: true });
  let trace = [];
  page.on('console', (m) => {
    const text = m.text();
    if (text.startsWith('{"frame"')) trace.push(JSON.parse(text));
    else if (m.type() === 'error') pageErrors.push(text);
  });
  page.on('pageerror', (e) => pageErrors.push(String(e)));
  const build = () => page.evaluate(
    () => document.querySelector('meta[name="pomelo-build"]').content);
  const boardUp = () => page.waitForFunction(() => !document.getElementById('status'),
                                             { timeout: 60000 });
  // The service worker of the page's build in charge, its cache the only one left.
  const offlineReady = () => page.waitForFunction(async () => {
    const build = document.querySelector('meta[name="pomelo-build"]').content;
    const keys = await caches.keys();
    return navigator.serviceWorker.controller && keys.length === 1 &&
           keys[0] === 'pomelo-' + build;
  }, { timeout: 30000, polling: 200 }).then(() => true, () => false);
  const cacheNames = () => page.evaluate(() => caches.keys());
  const cachedFiles = () => page.evaluate(async () => {
    const cache = await caches.open((await caches.keys())[0]);
    return (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1) || './').sort();
  });
  const workerFiles = (dir) => JSON.parse(
    readFileSync(join(dir, 'sw.js'), 'utf8').match(/const FILES = (\[.*\]);/)[1]).sort();

  // The first level by its tap script, frame by frame, touches on the canvas.
  const playFirstLevel = async () => {
    trace = [];
    // A fixed level: the player's progress (the first level won already) is not asked.
    await page.goto(base + '?level=1&seed=7&trace&step', { waitUntil: 'load' });
    await boardUp();
    const frame = () => page.evaluate(() => Number(Module._pomelo_web_frame()));
    let next = 0;
    while ((await frame()) < frames && !trace.some((e) => e.event === 'finish')) {
      const at = await frame();
      let touched = false;
      for (; next < commands.length && commands[next].frame === at; next++) {
        if (commands[next].enter) continue;
        const point = await page.evaluate((c) => {
          const canvas = document.getElementById('canvas');
          const x = Module._pomelo_web_column_point(c, 0);
          const y = Module._pomelo_web_column_point(c, 1);
          return x < 0 ? null : { x: x * canvas.clientWidth / canvas.width,
                                  y: y * canvas.clientHeight / canvas.height };
        }, commands[next].column);
        if (point) {
          await page.touchscreen.touchStart(point.x, point.y);
          touched = true;
        }
      }
      await page.evaluate(() => Module._pomelo_web_step(1));
      if (touched) await page.touchscreen.touchEnd();
    }
    const finish = trace.find((e) => e.event === 'finish');
    const level = trace.find((e) => e.event === 'level');
    return level && level.number === 1 && finish && finish.win === true;
  };

  // 1. A first visit, with nothing kept from before: the page, the game, its worker's copy.
  // The loader must stay until the game has drawn a frame under it: no blank page between.
  await page.evaluateOnNewDocument(() => {
    new MutationObserver((changes, observer) => {
      if (document.body && !document.getElementById('status') && window.Module) {
        window.pomeloFramesAtReveal = Number(Module._pomelo_web_frame());
        observer.disconnect();
      }
    }).observe(document, { childList: true, subtree: true });
  });
  await page.goto(base, { waitUntil: 'load' });
  await boardUp();
  const revealed = await page.evaluate(() => window.pomeloFramesAtReveal);
  check(revealed >= 1, `the loader goes once the board is drawn (after frame ${revealed})`);
  const firstBuild = await build();
  check(await offlineReady(), `this build's service worker is in charge, with one cache: ` +
        (await cacheNames()).join(' '));
  await new Promise((ok) => setTimeout(ok, 500));  // the last log lines
  const bytes = served.reduce((sum, a) => sum + a.bytes, 0);
  const packed = served.filter((a) => /\.(wasm|data|js|html)$|\/$/.test(a.path))
    .every((a) => a.encoding === 'br');
  check(bytes <= kBudget, `a first visit takes ${(bytes / 1000).toFixed(0)} KB over the wire, ` +
        `within ${kBudget / 1000} KB (${served.length} answers)`);
  check(packed, 'the page and the game come packed with brotli');
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, 'the browser can install it to a home screen' +
        installabilityErrors.map((e) => `; ${e.errorId}`).join(''));
  check(JSON.stringify(await cachedFiles()) === JSON.stringify(workerFiles(webDir)),
        `the service worker keeps this build's files: ${(await cachedFiles()).join(' ')}`);

  // 2. No network and no server: a reload plays the first level to its win.
  await stopServing();
  await page.setOfflineMode(true);
  check(await playFirstLevel(), 'offline, a reload plays the first level and wins it');
  check(await build() === firstBuild, 'offline, the page is the same build');

  // 3. A new build served: one load takes it, and its worker's cache is all that is kept.
  await page.setOfflineMode(false);
  await serve(nextDir, port);
  served = [];
  await page.goto(base, { waitUntil: 'load' });
  await boardUp();
  const nextBuild = await build();
  check(nextBuild !== firstBuild, `online, the new build's page comes at once (${firstBuild} then ${nextBuild})`);
  check(await offlineReady(), `the new build's service worker takes over, and only its cache is ` +
        `left: ${(await cacheNames()).join(' ')}`);
  check(JSON.stringify(await cachedFiles()) === JSON.stringify(workerFiles(nextDir)),
        'the new build\'s worker keeps its own files');
  await stopServing();
  await page.setOfflineMode(true);
  check(await playFirstLevel() && await build() === nextBuild,
        'offline again, the new build plays the first level');
  check(pageErrors.length === 0,
        `no errors on the page${pageErrors.length ? ': ' + pageErrors.join(' | ') : ''}`);
} finally {
  await browser.close();
  if (server) server.kill();
}

finish();
