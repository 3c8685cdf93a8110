// The browser build, played as a phone would play it: headless Chromium at 390 x 844 CSS pixels
// at 3x, touches on the canvas, sound allowed only after a gesture. It plays a tap script's
// taps by touch and its Enter presses by key, frame for frame, from the title card through the
// start card; checks that the trace the page writes to its console is the native headless
// run's (with the start card), that the level is won, that the sound starts with the first
// touch and the game's cues reach it, that a burst buzzes the phone, and that the progress is
// still there after the page is loaded again.
//
//   node web/browser_test.mjs WEB_DIR TAP_SCRIPT NATIVE_TRACE SEED FRAMES
//
// NATIVE_TRACE is the native headless run's of the same script and seed for FRAMES frames.
//
// Screenshots go to WEB_DIR: title.png, first-level.png, burst.png, finish.png, and
// after-hidden.png (the page shown again after another tab hid it).

import { createServer } from 'node:http';
import { readFileSync, existsSync, statSync } from 'node:fs';
import { join, extname, resolve } from 'node:path';
import { createRequire } from 'node:module';
import { check, finish } from './checks.mjs';
import { chromium, sandbox } from './chromium.mjs';

// puppeteer-core lives in a cache folder outside the tree (tools/web installs it there).
const puppeteer = createRequire(join(process.env.POMELO_NPM_DIR || '.', 'node_modules', '/'))(
  'puppeteer-core');

const [webDir, scriptFile, nativeTraceFile, seed, framesArg] = process.argv.slice(2);
const frames = Number(framesArg);
const kFrameCap = 3000;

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

// The tap script's column taps, taps at a point and Enter presses, in frame order:
// "FRAME COLUMN", "FRAME tap X Y" (screen pixels), "FRAME enter".
const commands = readFileSync(scriptFile, 'utf8').split('\n')
  .map((line) => line.replace(/#.*/, '').trim()).filter((line) => line)
  .map((line) => line.split(/\s+/))
  .map(([at, what, x, y]) => ({ frame: Number(at), enter: what === 'enter',
                                point: what === 'tap' ? { x: Number(x), y: Number(y) } : null,
                                column: Number(what) }))
  .sort((x, y) => x.frame - y.frame);
const touches = commands.filter((c) => !c.enter && !c.point).length;

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  // Sound waits for a gesture, as on a phone.
  args: [...sandbox, '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--ignore-gpu-blocklist', '--no-first-run', '--no-default-browser-check',
         '--autoplay-policy=document-user-activation-required'],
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
  // The phone's vibrator, as the page asks for it.
  await page.evaluateOnNewDocument(() => {
    window.buzzes = 0;
    navigator.vibrate = () => { window.buzzes++; return true; };
  });

  // Puppeteer's own evaluate counts as a gesture on the page, which would let the sound start
  // without one: the test's look-ups go through the protocol as no gesture instead.
  const cdp = await page.createCDPSession();
  const js = async (fn, arg) => {
    const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
      expression: `(${fn})(${JSON.stringify(arg)})`, returnByValue: true, awaitPromise: true,
      userGesture: false });
    if (exceptionDetails) throw new Error(exceptionDetails.exception?.description || 'evaluate');
    return result.value;
  };
  const waitFor = async (fn, timeout) => {
    for (const end = Date.now() + timeout; !(await js(fn));) {
      if (Date.now() > end) throw new Error(`timed out: ${fn}`);
      await new Promise((ok) => setTimeout(ok, 20));
    }
  };
  const open = async (query) => {
    trace = [];
    await page.goto(base + query, { waitUntil: 'load' });
    await waitFor(() => !document.getElementById('status'), 60000);
  };
  const step = (n) => js((k) => Number(Module._pomelo_web_step(k)), n);
  const frame = () => js(() => Number(Module._pomelo_web_frame()));
  const events = (name) => trace.map((l) => JSON.parse(l)).filter((e) => e.event === name);
  // A column's tap point in CSS pixels: the game's point is in canvas pixels.
  const cssPoint = (p) => js(({ x, y }) => {
    const canvas = document.getElementById('canvas');
    return { x: x * canvas.clientWidth / canvas.width, y: y * canvas.clientHeight / canvas.height };
  }, p);
  const columnPoint = async (column) => {
    const x = await js((c) => Module._pomelo_web_column_point(c, 0), column);
    const y = await js((c) => Module._pomelo_web_column_point(c, 1), column);
    return x < 0 ? null : cssPoint({ x, y });
  };
  const audioState = () => js(
    () => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  // Counts the blocks of sound SDL's callback mixes that are not silence.
  const hearSound = () => js(() => {
    window.loudBlocks = 0;
    const node = Module.SDL2.audio.scriptProcessorNode;
    const mix = node.onaudioprocess;
    node.onaudioprocess = (e) => {
      mix(e);
      if (e.outputBuffer.getChannelData(0).some((v) => v !== 0)) window.loudBlocks++;
    };
  });
  const loudBlocks = () => js(() => window.loudBlocks);
  const settleSaves = () => waitFor(
    () => Module.pomeloSaves > 0 && !Module.pomeloSaving && !Module.pomeloSaveAgain, 20000);

  // 1. The scripted level, frame for frame.
  await open(`?seed=${seed}&trace&step`);
  const size = await js(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight };
  });
  check(size.w === 1170 && size.h === 2532 && size.cw === 390 && size.ch === 844,
        `the canvas fills the page at 3x: ${size.w}x${size.h} pixels on ${size.cw}x${size.ch}`);

  // The sound device opens once the first board is up; the browser holds it until a gesture.
  await step(1);
  await waitFor(() => !!(Module.SDL2 && Module.SDL2.audioContext), 10000);
  const soundBefore = await audioState();
  await hearSound();

  // Frame by frame: each command just before its frame runs, a touch lifted after it.
  let next = 0;
  let shotBurst = false, shotFinish = false, firstTouch = true;
  let afterTouch = null, buzzedAtFirstBurst = -1;
  while ((await frame()) < frames) {
    const at = await frame();
    let touched = false;
    for (; next < commands.length && commands[next].frame === at; next++) {
      const c = commands[next];
      if (next === 0) await page.screenshot({ path: join(webDir, 'title.png') });
      if (c.enter) {
        await page.keyboard.press('Enter');
        continue;
      }
      if (firstTouch && !c.point) {
        await page.screenshot({ path: join(webDir, 'first-level.png') });
        firstTouch = false;
      }
      const point = c.point ? await cssPoint(c.point) : await columnPoint(c.column);
      if (!point) {
        check(false, `column ${c.column} has a tile to touch at frame ${at}`);
        continue;
      }
      await page.touchscreen.touchStart(point.x, point.y);
      touched = true;
    }
    await step(1);
    if (touched) {
      await page.touchscreen.touchEnd();
      if (afterTouch === null) {
        await waitFor(() => Module.SDL2.audioContext.state === 'running', 2000).catch(() => {});
        afterTouch = await audioState();
      }
    }
    // The first burst buzzes; then the player's system asks for reduced motion, and the
    // second burst must not.
    if (buzzedAtFirstBurst < 0 && events('explode').length === 1) {
      buzzedAtFirstBurst = await js(() => window.buzzes);
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    }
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
  check(soundBefore === 'suspended' && afterTouch === 'running',
        `the sound waits for the first touch, then plays (${soundBefore}, then ${afterTouch})`);
  // Real time, not frames: a block of sound is about 10 ms, and a pop lasts a few blocks.
  const loud = await loudBlocks();
  check(loud > 10, `the game's cues reach the page's audio (${loud} blocks not silent)`);
  const buzzes = await js(() => window.buzzes);
  await page.emulateMediaFeatures([]);
  check(buzzedAtFirstBurst === 1 && buzzes === 1,
        `a burst buzzes the phone (${buzzedAtFirstBurst}), none with reduced motion (${buzzes - 1})`);
  const finish = events('finish')[0];
  check(finish && finish.win === true, 'the first level is won by touches');
  // Touches while a turn runs are no taps, in both builds: the traces' comparison counts them.
  check(events('tap').length > 0, `the touches were taps (${events('tap').length} of ${touches})`);
  const second = events('level').pop();
  check(second && second.number === 2, 'Enter on the card goes on to the second level');
  const title = events('title')[0];
  check(title && title.level === 1 && events('level')[0].frame > title.frame,
        'the page opens on the title card, and its Play starts the first level');

  // 2. The same game as the native build (its start card on too): the same trace, event for
  // event.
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

  // 3. A level lost on a full column, its warning blinking: behind the loss card the page
  // draws nothing, as behind the win card. (A level tried on its own keeps nothing stored.)
  await settleSaves();
  await open(`?seed=${seed}&level=2&trace&step`);
  await step(1);
  await page.keyboard.press('Enter');  // the start card
  for (let i = 0; i < 40 && !events('finish').length; i++) {
    await step(30);
    const point = await columnPoint(0);
    if (point) await page.touchscreen.touchStart(point.x, point.y);
    await step(1);
    if (point) await page.touchscreen.touchEnd();
  }
  const lost = events('finish')[0];
  await step(120);  // the card up, its texts drawn
  const presents = () => js(() => Number(Module._pomelo_web_presents()));
  const restingFrom = await presents();
  await step(120);
  const resting = (await presents()) - restingFrom;
  await page.screenshot({ path: join(webDir, 'loss.png') });
  check(lost && lost.win === false && events('warning').length > 0 && resting === 0,
        `the loss card at rest draws nothing (${resting} frames presented in 120)`);

  // 4. Mid-level in the second level, the page is loaded again: the progress is there.
  // Live now: the page's animation frames drive the game.
  await open('?trace');
  await waitFor(() => Module._pomelo_web_frame() > 30, 20000);
  const reloadedTitle = events('title')[0];
  // Play on the title card, then a touch anywhere ends the second level's start card.
  const play = commands.find((c) => c.point);
  const playAt = await cssPoint(play.point);
  await page.touchscreen.tap(playAt.x, playAt.y);
  for (const end = Date.now() + 5000; !events('level').length && Date.now() < end;) {
    await new Promise((ok) => setTimeout(ok, 50));
  }
  await page.touchscreen.tap(playAt.x, playAt.y);
  await new Promise((ok) => setTimeout(ok, 300));
  const level = events('level')[0];
  check(reloadedTitle && reloadedTitle.level === 2 && level && level.number === 2,
        `loaded again, the page goes on at level ${level && level.number}`);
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
  const canvasSize = () => js(() => {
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

  // Held sideways the "?" is drawn smaller than a fingertip, and takes a touch that lands
  // beside it, within 44 CSS px: the how-to-play opens.
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true,
                           hasTouch: true });
  await new Promise((ok) => setTimeout(ok, 300));
  const helpBox = [];
  for (let i = 0; i < 4; i++) helpBox.push(await js((k) => Module._pomelo_web_help_box(k), i));
  const helpAt = await cssPoint({ x: helpBox[0], y: helpBox[1] });
  const helpEnd = await cssPoint({ x: helpBox[0] + helpBox[2], y: helpBox[1] + helpBox[3] });
  const helpSide = Math.max(helpEnd.x - helpAt.x, helpEnd.y - helpAt.y);
  const tutorials = events('state').filter((e) => e.state === 'Tutorial').length;
  // 6 CSS px left of and below the drawing, towards the board.
  await page.touchscreen.tap(helpAt.x - 6, helpEnd.y + 6);
  for (const end = Date.now() + 3000; Date.now() < end &&
       events('state').filter((e) => e.state === 'Tutorial').length === tutorials;) {
    await new Promise((ok) => setTimeout(ok, 50));
  }
  const helped = events('state').filter((e) => e.state === 'Tutorial').length > tutorials;
  await page.screenshot({ path: join(webDir, 'landscape-help.png') });
  await page.keyboard.press('Escape');  // the how-to-play closes
  await new Promise((ok) => setTimeout(ok, 300));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                           hasTouch: true });
  check(helpBox[0] >= 0 && helpSide < 44 && helped,
        `held sideways, a touch beside the ${helpSide.toFixed(1)} CSS px "?" opens the how-to-play`);

  // A phone with a notch and a home bar, upright and turned: the game keeps inside the safe
  // area, so the HUD's buttons are clear of them.
  const insets = [];
  for (const [w, h, inset] of [[390, 844, { top: 47, bottom: 34, left: 0, right: 0 }],
                               [844, 390, { top: 0, bottom: 21, left: 47, right: 47 }]]) {
    await page.setViewport({ width: w, height: h, deviceScaleFactor: 3, isMobile: true,
                             hasTouch: true });
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: inset });
    await new Promise((ok) => setTimeout(ok, 300));
    const box = await js(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height, pw: c.width, ph: c.height };
    });
    insets.push(box.x === inset.left && box.y === inset.top &&
                box.w === w - inset.left - inset.right && box.h === h - inset.top - inset.bottom &&
                box.pw === box.w * 3 && box.ph === box.h * 3);
    if (w === 390) await page.screenshot({ path: join(webDir, 'safe-area.png') });
  }
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                           hasTouch: true });
  check(insets.every((ok) => ok), `the game keeps inside the safe area (${insets})`);

  // Another tab in front: this one is hidden, and its game stops until it is shown again.
  const other = await browser.newPage();
  await other.bringToFront();
  await new Promise((ok) => setTimeout(ok, 300));
  const hiddenAt = await frame();
  await new Promise((ok) => setTimeout(ok, 700));
  const hiddenRan = (await frame()) - hiddenAt;
  const visibility = await js(() => document.visibilityState);
  await page.bringToFront();
  await other.close();
  await new Promise((ok) => setTimeout(ok, 500));
  await page.screenshot({ path: join(webDir, 'after-hidden.png') });
  const shownAt = await frame();
  await new Promise((ok) => setTimeout(ok, 500));
  check(visibility === 'hidden' && hiddenRan === 0 && (await frame()) > shownAt,
        `a hidden tab runs no frames (${visibility}: ${hiddenRan} frames), and goes on when shown`);
  check(pageErrors.length === 0, `no errors on the page${pageErrors.length ? ': ' + pageErrors.join(' | ') : ''}`);

  // 5. The WebGL context lost mid-level: the game stands still, and once the context is back
  // its textures go up again and play goes on.
  const lose = (how) => js((h) => {
    window.loseContext = window.loseContext || Module.ctx.getExtension('WEBGL_lose_context');
    if (h === 'lose') loseContext.loseContext(); else loseContext.restoreContext();
  }, how);
  const shownBefore = await page.screenshot();
  await lose('lose');
  await new Promise((ok) => setTimeout(ok, 300));
  const lostAt = await frame();
  await new Promise((ok) => setTimeout(ok, 500));
  const ranLost = (await frame()) - lostAt;
  const presentsLost = await presents();
  await lose('restore');
  await new Promise((ok) => setTimeout(ok, 700));
  const shownAfter = await page.screenshot({ path: join(webDir, 'context-restored.png') });
  const ranAgain = (await frame()) - lostAt;
  // A blank canvas packs into a small fraction of the bytes of a board.
  check(ranLost === 0 && ranAgain > 10 && (await presents()) > presentsLost &&
        shownAfter.length > shownBefore.length * 0.7,
        `a lost WebGL context stops the game (${ranLost} frames), its return draws the board ` +
        `again (${ranAgain} frames, ${shownAfter.length} of ${shownBefore.length} bytes)`);

  // 6. The failures the page says plainly: a file that does not download (with a Retry that
  // loads it), no WebGL, no WebAssembly.
  const failure = async (p) => {
    await p.waitForSelector('#failure', { timeout: 20000 });
    return p.$eval('#failure', (e) => ({ text: e.innerText, retry: !!e.querySelector('#retry') }));
  };
  // The files go by their names as served (content-hashed), which the build lists; the
  // service worker's copy of them, from the visits above, is passed by.
  const served = JSON.parse(readFileSync(join(webDir, 'files.json'), 'utf8'));
  for (const file of ['pomelo.data', 'pomelo.wasm', 'pomelo.js'].map((name) => served[name])) {
    const p = await browser.newPage();
    await p.bringToFront();
    await p.setBypassServiceWorker(true);
    await p.setRequestInterception(true);
    let failing = true;
    p.on('request', (req) => {
      if (failing && req.url().endsWith('/' + file)) req.abort('failed');
      else req.continue();
    });
    await p.goto(base, { waitUntil: 'load' });
    const said = await failure(p).catch(() => null);
    let retried = false;
    if (said && said.retry) {
      failing = false;
      await Promise.all([p.waitForNavigation(), p.click('#retry')]);
      // The game started: its loader is gone, and no failure came instead.
      retried = await p.waitForFunction(() => !document.getElementById('status') &&
                                        !document.getElementById('failure'),
                                        { timeout: 30000 }).then(() => true, () => false);
    }
    check(said && said.text.includes(file) && retried,
          `${file} that fails to download is said (${said && JSON.stringify(said.text)}), ` +
          'and Retry loads the game');
    await p.close();
  }
  // V8's flag that hides WebAssembly no longer does: the page's own copy is taken away.
  const noWasm = () => { delete globalThis.WebAssembly; };
  for (const [what, args, prepare] of [['WebGL', ['--disable-webgl', '--disable-3d-apis'], null],
                                       ['WebAssembly', [], noWasm]]) {
    const other = await puppeteer.launch({ executablePath: chromium, headless: true,
                                           args: [...sandbox, ...args] });
    try {
      const p = await other.newPage();
      if (prepare) await p.evaluateOnNewDocument(prepare);
      await p.goto(base, { waitUntil: 'load' });
      const said = await failure(p).catch(() => null);
      check(said && said.text.includes(`needs ${what}`) && !said.retry,
            `a browser without ${what} is told so (${said && JSON.stringify(said.text)})`);
    } finally {
      await other.close();
    }
  }
} finally {
  await browser.close();
  server.close();
}

finish();
