// The browser build, played as a phone would play it: headless Chromium at 390 x 844 CSS pixels
// at 3x, touches on the canvas. It plays a tap script's column taps by touch, frame for frame,
// checks that the trace the page writes to its console is the native headless run's, that the
// level is won, and that the progress is still there after the page is loaded again.
//
//   node web/browser_test.mjs WEB_DIR TAP_SCRIPT NATIVE_TRACE SEED FRAMES
//
// NATIVE_TRACE is the native headless run's of the same script and seed for FRAMES frames.
//
// Screenshots go to WEB_DIR: first-level.png, burst.png, finish.png, and after-hidden.png (the
// page shown again after another tab hid it).

import { createServer } from 'node:http';
import { readFileSync, existsSync, statSync } from 'node:fs';
import { join, extname, resolve } from 'node:path';
import { createRequire } from 'node:module';

// puppeteer-core lives in a cache folder outside the tree (tools/web installs it there).
const puppeteer = createRequire(join(process.env.POMELO_NPM_DIR || '.', 'node_modules', '/'))(
  'puppeteer-core');

const [webDir, scriptFile, nativeTraceFile, seed, framesArg] = process.argv.slice(2);
const frames = Number(framesArg);
const chromium = process.env.POMELO_CHROMIUM || '/usr/bin/chromium';
const kFrameCap = 3000;

const failures = [];
let passed = 0;
function check(ok, what) {
  if (ok) {
    passed++;
    console.log(`ok: ${what}`);
  } else {
    failures.push(what);
    console.log(`FAILED: ${what}`);
  }
}

// A static server for the page, on the loopback address only.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = resolve(webDir, '.' + (path === '/' ? '/index.html' : path));
  if (!file.startsWith(resolve(webDir)) || !existsSync(file) || !statSync(file).isFile()) {
    console.log(`not served: ${path}`);
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-store' });
  res.end(readFileSync(file));
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const base = `http://127.0.0.1:${server.address().port}/`;

// The tap script's column taps and Enter presses, in frame order: "FRAME COLUMN", "FRAME enter".
const commands = readFileSync(scriptFile, 'utf8').split('\n')
  .map((line) => line.replace(/#.*/, '').trim()).filter((line) => line)
  .map((line) => line.split(/\s+/))
  .map(([at, what]) => ({ frame: Number(at), enter: what === 'enter', column: Number(what) }))
  .sort((x, y) => x.frame - y.frame);
const touches = commands.filter((c) => !c.enter).length;

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--ignore-gpu-blocklist', '--no-first-run', '--no-default-browser-check'],
});
let trace = [];
let pageErrors = [];
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                           hasTouch: true });
  page.on('console', (m) => {
    const text = m.text();
    if (text.startsWith('{"frame"')) trace.push(text);
    else if (m.type() === 'error') pageErrors.push(text);
  });
  page.on('pageerror', (e) => pageErrors.push(String(e)));

  const open = async (query) => {
    trace = [];
    await page.goto(base + query, { waitUntil: 'load' });
    await page.waitForFunction(() => !document.getElementById('status'), { timeout: 60000 });
  };
  const step = (n) => page.evaluate((k) => Number(Module._pomelo_web_step(k)), n);
  const frame = () => page.evaluate(() => Number(Module._pomelo_web_frame()));
  const events = (name) => trace.map((l) => JSON.parse(l)).filter((e) => e.event === name);
  // A column's tap point in CSS pixels: the game's point is in canvas pixels.
  const columnPoint = (column) => page.evaluate((c) => {
    const canvas = document.getElementById('canvas');
    const x = Module._pomelo_web_column_point(c, 0), y = Module._pomelo_web_column_point(c, 1);
    if (x < 0) return null;
    return { x: x * canvas.clientWidth / canvas.width, y: y * canvas.clientHeight / canvas.height };
  }, column);
  const settleSaves = () => page.waitForFunction(
    () => Module.pomeloSaves > 0 && !Module.pomeloSaving && !Module.pomeloSaveAgain,
    { timeout: 20000 });

  // 1. The scripted level, frame for frame.
  await open(`?seed=${seed}&trace&step`);
  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight };
  });
  check(size.w === 1170 && size.h === 2532 && size.cw === 390 && size.ch === 844,
        `the canvas fills the page at 3x: ${size.w}x${size.h} pixels on ${size.cw}x${size.ch}`);

  // Frame by frame: each command just before its frame runs, a touch lifted after it.
  let next = 0;
  let shotBurst = false, shotFinish = false;
  while ((await frame()) < frames) {
    const at = await frame();
    let touched = false;
    for (; next < commands.length && commands[next].frame === at; next++) {
      if (next === 0) await page.screenshot({ path: join(webDir, 'first-level.png') });
      const c = commands[next];
      if (c.enter) {
        await page.keyboard.press('Enter');
        continue;
      }
      const point = await columnPoint(c.column);
      if (!point) {
        check(false, `column ${c.column} has a tile to touch at frame ${at}`);
        continue;
      }
      await page.touchscreen.touchStart(point.x, point.y);
      touched = true;
    }
    await step(1);
    if (touched) await page.touchscreen.touchEnd();
    const burst = events('explode')[0];
    if (!shotBurst && burst && at >= burst.frame + 4) {
      await page.screenshot({ path: join(webDir, 'burst.png') });
      shotBurst = true;
    }
    const stars = events('stars')[0];
    if (!shotFinish && stars && at >= stars.frame + 30) {  // the stars are lit one by one
      await page.screenshot({ path: join(webDir, 'finish.png') });
      shotFinish = true;
    }
  }
  check(shotBurst && shotFinish, 'a group burst (burst.png), and the finish card came up (finish.png)');
  const finish = events('finish')[0];
  check(finish && finish.win === true, 'the first level is won by touches');
  // Touches while a turn runs are no taps, in both builds: the traces' comparison counts them.
  check(events('tap').length > 0, `the touches were taps (${events('tap').length} of ${touches})`);
  const second = events('level').pop();
  check(second && second.number === 2, 'Enter on the card goes on to the second level');

  // 2. The same game as the native build: the same trace, event for event.
  const native = readFileSync(nativeTraceFile, 'utf8').split('\n').filter((l) => l);
  native.pop();  // the board as the run ended, which only a run that ends writes
  const web = trace.slice();
  let differs = -1;
  for (let i = 0; i < Math.max(web.length, native.length); i++) {
    if (web[i] !== native[i]) {
      differs = i;
      break;
    }
  }
  check(differs < 0, differs < 0
    ? `the trace is the native run's, ${native.length} events in ${frames} frames`
    : `the trace is the native run's: line ${differs + 1} differs\n  web:    ${web[differs]}\n` +
      `  native: ${native[differs]}`);

  // 3. Mid-level in the second level, the page is loaded again: the progress is there.
  await settleSaves();
  // Live now: the page's animation frames drive the game.
  await open('?trace');
  await page.waitForFunction(() => Module._pomelo_web_frame() > 30, { timeout: 20000 });
  const level = events('level')[0];
  check(level && level.number === 2, `loaded again, the page goes on at level ${level && level.number}`);
  const before = await frame();
  await new Promise((ok) => setTimeout(ok, 1000));
  const ran = (await frame()) - before;
  check(ran > 20 && ran < 200, `the page's animation frames drive the game (${ran} frames in 1 s)`);

  // The mouse plays as a finger does.
  const taken = events('tap').length;
  const click = await columnPoint(4);
  if (click) await page.mouse.click(click.x, click.y);
  await new Promise((ok) => setTimeout(ok, 300));
  const clicked = events('tap').slice(taken);
  check(clicked.length === 1 && clicked[0].column === 4 && clicked[0].accepted,
        'a mouse click on a column is a tap on it');

  // Turned to landscape and back, the canvas follows at the same density.
  const canvasSize = () => page.evaluate(() => {
    const c = document.getElementById('canvas');
    return `${c.width}x${c.height}`;
  });
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true,
                           hasTouch: true });
  await new Promise((ok) => setTimeout(ok, 300));
  const turned = await canvasSize();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                           hasTouch: true });
  await new Promise((ok) => setTimeout(ok, 300));
  const back = await canvasSize();
  check(turned === '2532x1170' && back === '1170x2532',
        `the canvas follows a rotation: ${turned}, then ${back}`);

  // Another tab in front: this one is hidden, and its game stops until it is shown again.
  const other = await browser.newPage();
  await other.bringToFront();
  await new Promise((ok) => setTimeout(ok, 300));
  const hiddenAt = await frame();
  await new Promise((ok) => setTimeout(ok, 700));
  const hiddenRan = (await frame()) - hiddenAt;
  const visibility = await page.evaluate(() => document.visibilityState);
  await page.bringToFront();
  await other.close();
  await new Promise((ok) => setTimeout(ok, 500));
  await page.screenshot({ path: join(webDir, 'after-hidden.png') });
  const shownAt = await frame();
  await new Promise((ok) => setTimeout(ok, 500));
  check(visibility === 'hidden' && hiddenRan === 0 && (await frame()) > shownAt,
        `a hidden tab runs no frames (${visibility}: ${hiddenRan} frames), and goes on when shown`);
  check(pageErrors.length === 0, `no errors on the page${pageErrors.length ? ': ' + pageErrors.join(' | ') : ''}`);
} finally {
  await browser.close();
  server.close();
}

console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
