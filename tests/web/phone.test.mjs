// Plays the browser build in Debian's headless Chromium as a phone: 390 x 844 CSS pixels, device
// pixel ratio 3, touch. Every press is a touch at the button's place on screen; what happened is
// read from the game's trace, which ?trace=1 writes to the console.
// Usage: node --test tests/web/phone.test.mjs   (after scripts/web.sh --build;
// STACKSTEP_WEB_BUILD=DIR plays another build folder)
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// Another build folder (a build with other flags, to compare) may be played instead.
const BUILD = process.env.STACKSTEP_WEB_BUILD || path.join(ROOT, 'build-web');
const SITE = path.join(BUILD, 'site');
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const PHONE_AGENT =
  'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/156.0 Mobile Safari/537.36';
// Game time runs on the page's clock: generous limits, since a loaded machine runs it slowly.
const WAIT_MS = 30000;
const PAD = { L: 'left', R: 'right', C: 'clone', S: 'switch' };
// A move is done 0.44 s after the press at most; a press during it would be ignored.
const MOVE_SETTLE_MS = 700;

let server;
let baseUrl;
let browser;
let profile;

// The project's own server, as scripts/web.sh runs it: compressed files, real caching headers.
function startServer(port = 0, site = SITE) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(ROOT, 'scripts/web_server.py'), site, String(port)], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let seen = '';
    const onData = (chunk) => {
      seen += chunk;
      const m = /127\.0\.0\.1:(\d+)/.exec(seen);
      if (m) resolve({ child, port: Number(m[1]) });
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.on('exit', (code) => reject(new Error(`web_server.py ended (${code}): ${seen}`)));
  });
}

function stopServer() {
  return new Promise((resolve) => {
    server.once('exit', resolve);
    server.kill();
  });
}

// The page's trace as parsed lines, and a way to wait for one.
class Trace {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    this.errors = [];
    page.on('console', (message) => {
      const text = message.text();
      for (const line of text.split('\n')) {
        const m = /^(\d+\.\d{3}) (\S+) ?(.*)$/.exec(line);
        if (!m) continue;
        const entry = { time: Number(m[1]), kind: m[2], args: m[3], at: Date.now() };
        this.lines.push(entry);
        if (entry.kind === 'error') this.errors.push(entry.args);
        this.waiters = this.waiters.filter((w) => !w.test(entry));
      }
    });
    page.on('pageerror', (error) => this.errors.push(String(error)));
  }

  mark() {
    return this.lines.length;
  }

  // Resolves with the first line of `kind args` at or after `from`.
  waitFor(kind, args, from = 0) {
    const match = (e) => e.kind === kind && (args === undefined || e.args === args);
    const seen = this.lines.slice(from).find(match);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        const tail = this.lines.slice(-15).map((e) => `${e.time} ${e.kind} ${e.args}`);
        reject(new Error(`no "${kind} ${args ?? ''}" within ${WAIT_MS} ms; last:\n${tail.join('\n')}`));
      }, WAIT_MS);
      this.waiters.push({
        test: (e) => {
          if (!match(e)) return false;
          clearTimeout(timer);
          resolve(e);
          return true;
        },
      });
    });
  }
}

async function openGame(page, trace, query = 'trace=1') {
  const from = trace.mark();
  await page.goto(`${baseUrl}/?${query}`, { waitUntil: 'load' });
  await trace.waitFor('scene', 'Title', from);
  await page.waitForFunction(() => window.Module && Module.firstFrameAt !== undefined, {
    timeout: WAIT_MS,
  });
}

// A page of its own browser context: its own IndexedDB, caches and service worker.
async function freshPage(viewport = PHONE, agent = PHONE_AGENT) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport, userAgent: agent });
  return { context, page, trace: new Trace(page) };
}

// Touches the on-screen button of `action` where the player would.
async function tap(page, action) {
  const handle = await page.waitForFunction((a) => Module.buttonCenter(a), { timeout: WAIT_MS }, action);
  const at = await handle.jsonValue();
  await page.touchscreen.tap(at.x, at.y);
}

// The store file as the game sees it (after a reload: as IndexedDB gave it back).
function storeText(page) {
  return page.evaluate(() =>
    new TextDecoder().decode(FS.readFile('/home/web_user/.local/share/stackstep/prefs.toml')));
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(BUILD, name) });
}

function stageSolution(id) {
  const list = readFileSync(path.join(ROOT, 'assets/stages/catalogue.toml'), 'utf8');
  const files = [...list.matchAll(/"([^"]+\.toml)"/g)].map((m) => m[1]);
  const stage = readFileSync(path.join(ROOT, 'assets/stages', files[id - 1]), 'utf8');
  return /^solution\s*=\s*"([LRCS]+)"/m.exec(stage)[1];
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Every one of `actions` has a button a finger can hit: 44 CSS pixels each way at least.
async function assertTargets(page, actions) {
  for (const action of actions) {
    const box = await page.evaluate((a) => Module.buttonBox(a), action);
    assert.ok(box, `a ${action} button`);
    assert.ok(box.width >= 44 && box.height >= 44, `${action}: ${box.width.toFixed(1)} x ${box.height.toFixed(1)} CSS px`);
  }
}

// Shows the page as hidden (as a phone does before it kills a tab) or visible again.
function setVisibility(page, state) {
  return page.evaluate((s) => {
    Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
}

const audioState = (page) =>
  page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : null));
const visible = (page, selector) =>
  page.$eval(selector, (e) => !e.hidden && getComputedStyle(e).display !== 'none');

// One GET as a browser sends it: the status, the headers and the size of the body on the wire.
function get(url, encoding = 'br, gzip') {
  return new Promise((resolve, reject) => {
    http.get(url, { headers: { 'Accept-Encoding': encoding } }, (response) => {
      let size = 0;
      response.on('data', (chunk) => { size += chunk.length; });
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, size }));
    }).on('error', reject);
  });
}

before(async () => {
  const started = await startServer();
  server = started.child;
  baseUrl = `http://127.0.0.1:${started.port}`;
  profile = mkdtempSync(path.join(tmpdir(), 'stackstep-chromium-'));
  // Chromium's own autoplay policy: sound may only start on the player's first touch.
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  // Chromium's sandbox refuses to start as root; as anyone else it stays on.
  if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, userDataDir: profile });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

test('the server sends compressed, content-named files cached for good, and the page checked each visit', async () => {
  const page = await get(`${baseUrl}/`);
  assert.equal(page.status, 200);
  assert.equal(page.headers['content-encoding'], 'br');
  assert.equal(page.headers['cache-control'], 'no-cache');
  const names = [...new Set([...readFileSync(path.join(SITE, 'index.html'), 'utf8')
    .matchAll(/"(stackstep\.[0-9a-f]{12}\.(?:js|wasm|data))"/g)].map((m) => m[1]))];
  assert.equal(names.length, 3, 'the page names the three module files by their content');
  for (const name of names) {
    const file = await get(`${baseUrl}/${name}`);
    assert.equal(file.headers['cache-control'], 'public, max-age=31536000, immutable', name);
    assert.equal(file.headers['content-encoding'], 'br', name);
    assert.equal(file.size, statSync(path.join(SITE, `${name}.br`)).size, name);
  }
  const wasm = names.find((n) => n.endsWith('.wasm'));
  const gzip = await get(`${baseUrl}/${wasm}`, 'gzip');
  assert.equal(gzip.headers['content-encoding'], 'gzip');
  assert.equal(gzip.headers['content-type'], 'application/wasm');
  const plain = await get(`${baseUrl}/${wasm}`, 'identity');
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.equal(plain.size, statSync(path.join(SITE, wasm)).size);
  assert.equal((await get(`${baseUrl}/sw.js`)).headers['cache-control'], 'no-cache');
  for (const outside of ['/../CMakeCache.txt', '/%2e%2e/CMakeCache.txt', '/nothing.js'])
    assert.equal((await get(`${baseUrl}${outside}`)).status, 404, outside);
});

test('a phone plays stage 1 to its clear, keeps it over a reload, beside a second tab, and rests', async () => {
  const { context, page, trace } = await freshPage();

  await openGame(page, trace);
  const firstFrame = await page.evaluate(() => Module.firstFrameAt);
  const backing = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(backing, [390 * 3, 844 * 3], 'one canvas pixel per device pixel');
  assert.equal(await audioState(page), 'suspended', 'no sound before the first touch');
  await sleep(1500);
  await shot(page, 'web-title.png');

  // A second tab, open from before the clear, that saves after it.
  const other = await context.newPage();
  await other.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
  const otherTrace = new Trace(other);
  await openGame(other, otherTrace);
  // Back to the first tab; the other one is now in the background.
  await page.bringToFront();

  // A thumb resting on the screen does not keep another finger from pressing.
  const resting = await page.touchscreen.touchStart(40, PHONE.height - 60);
  await tap(page, 'play');
  await trace.waitFor('scene', 'Select');
  await resting.end();
  assert.equal(await audioState(page), 'running', 'the first touch starts the sound');

  await tap(page, 'stage 1');
  await trace.waitFor('scene', 'Game');
  const play = await trace.waitFor('state', 'Play');
  // Stage 1 starts against the left wall: a move there is blocked, and the phone buzzes.
  await tap(page, 'left');
  await sleep(MOVE_SETTLE_MS);
  assert.equal(await page.evaluate(() => Module.vibrations), 1, 'a blocked move vibrates');
  const moves = trace.mark();
  for (const step of stageSolution(1)) {
    await tap(page, PAD[step]);
    await sleep(MOVE_SETTLE_MS);
  }
  await trace.waitFor('state', 'Clear', moves);
  const cleared = await trace.waitFor('state', 'Cleared', moves);
  // The picture is for a person to look at: taken once the clear's text has come in, 0.9 s of
  // game time on, however slowly the page runs game time here.
  const slowdown = Math.max(1, (cleared.at - play.at) / 1000 / (cleared.time - play.time));
  await sleep(900 * slowdown);
  await shot(page, 'web-clear.png');
  assert.equal(await page.evaluate(() => Module.vibrations), 2, 'the clear vibrates');
  await trace.waitFor('scene', 'Select', moves);
  assert.ok(trace.lines.slice(moves).some((e) => e.kind === 'store'), 'the clear is stored');
  // The store reaches IndexedDB after the save; the reload must not overtake that copy.
  await page.waitForFunction(() => Module.storeCopies > 0 && !Module.storeCopying, { timeout: WAIT_MS });

  // The other tab never saw the clear; what it stores when hidden must not take it away.
  await other.bringToFront();
  const otherCopies = await other.evaluate(() => Module.storeCopies);
  await setVisibility(other, 'hidden');
  await other.waitForFunction((n) => Module.storeCopies > n && !Module.storeCopying, { timeout: WAIT_MS }, otherCopies);
  const otherStage = /^STAGE_ID = \d+$/m.exec(await storeText(other));
  await other.close();
  await page.bringToFront();

  const reloaded = trace.mark();
  await openGame(page, trace);
  const stored = await storeText(page);
  assert.match(stored, /^CLEAR_STAGE_IDS = "1"$/m);
  // The stage to go on with is the last tab's (the clear would have moved it on to 2).
  assert.ok(stored.includes(otherStage ? otherStage[0] : 'STAGE_ID = 2'), stored);
  await tap(page, 'play');
  await trace.waitFor('scene', 'Select', reloaded);
  await sleep(1000);
  await shot(page, 'web-select-after-reload.png');
  await assertTargets(page, ['stage 1', 'stage 4']);

  await tap(page, 'stage 4');
  await trace.waitFor('scene', 'Game', reloaded);
  await trace.waitFor('state', 'Play', reloaded);
  await sleep(500);
  await shot(page, 'web-stage-4.png');
  await assertTargets(page, ['left', 'right', 'clone', 'switch', 'retry', 'undo', 'hint', 'settings', 'select']);

  // The game screen draws only the frames that change: its sprites' own animations (the goal's
  // twinkle, the idle characters) a few times a second, not every frame of the loop.
  await sleep(1500);
  const still = await page.evaluate(async () => {
    const from = Module.presentedFrames();
    const steps = Module.frameCount;
    await new Promise((resolve) => setTimeout(resolve, 1000));
    return { presented: Module.presentedFrames() - from, frames: Module.frameCount - steps };
  });
  console.log(`web figures: game screen at rest: ${still.presented} frames presented of ${still.frames} run in 1 s`);
  assert.ok(still.frames > 10, `the loop runs (${still.frames} frames)`);
  assert.ok(still.presented < 24, `at most its animations' frames are presented (${still.presented})`);

  // A phone hides the page before it kills the tab: what the game holds in memory (the stage
  // just chosen) is stored and copied to IndexedDB then, and the loop and the sound rest.
  const hidden = trace.mark();
  const copies = await page.evaluate(() => Module.storeCopies);
  await setVisibility(page, 'hidden');
  await trace.waitFor('store', undefined, hidden);
  await page.waitForFunction((n) => Module.storeCopies > n && !Module.storeCopying, { timeout: WAIT_MS }, copies);
  assert.match(await storeText(page), /^STAGE_ID = 4$/m);
  assert.equal(await audioState(page), 'suspended', 'a hidden page is silent');
  const hiddenFrames = await page.evaluate(async () => {
    const steps = Module.frameCount;
    await new Promise((resolve) => setTimeout(resolve, 500));
    return Module.frameCount - steps;
  });
  assert.equal(hiddenFrames, 0, 'a hidden page runs no frames');
  await setVisibility(page, 'visible');
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: WAIT_MS });
  const ran = await page.evaluate(() => Module.frameCount);
  await page.waitForFunction((n) => Module.frameCount > n + 5, { timeout: WAIT_MS }, ran);

  // The browser takes the GL context away: the page says so, the game plays on, and draws again
  // on the same stage once the context is back.
  const lost = trace.mark();
  await page.evaluate(() => {
    window.loseContext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await page.waitForFunction(() => !document.getElementById('failure').hidden, { timeout: WAIT_MS });
  await shot(page, 'web-context-lost.png');
  const before = await page.evaluate(() => Module.presentedFrames());
  await page.evaluate(() => window.loseContext.restoreContext());
  await page.waitForFunction(() => document.getElementById('failure').hidden, { timeout: WAIT_MS });
  await page.waitForFunction((n) => Module.presentedFrames() > n, { timeout: WAIT_MS }, before);
  await sleep(500);
  await shot(page, 'web-context-restored.png');
  assert.ok(!trace.lines.slice(lost).some((e) => e.kind === 'scene'), 'still on the stage in play');
  await tap(page, 'right');
  await sleep(MOVE_SETTLE_MS);
  const after = await page.evaluate(() => Module.presentedFrames());
  assert.ok(after > before + 1, 'a move after the restore is drawn');

  // Frame cost on the game screen: the game's own work per frame, and the pace the page keeps.
  const frames = await page.evaluate(async () => {
    const from = Module.frameCount;
    const stamps = [];
    await new Promise((resolve) => {
      const tick = (t) => {
        stamps.push(t);
        if (stamps.length < 121) requestAnimationFrame(tick);
        else resolve();
      };
      requestAnimationFrame(tick);
    });
    const work = Module.frameCosts.slice(-(Module.frameCount - from)).sort((a, b) => a - b);
    const gaps = stamps.slice(1).map((t, i) => t - stamps[i]).sort((a, b) => a - b);
    const median = (xs) => xs[Math.floor(xs.length / 2)];
    return { count: work.length, work: median(work), worst: work[work.length - 1], gap: median(gaps) };
  });
  console.log(
    `web figures: navigation to the title's first frame ${firstFrame.toFixed(0)} ms; ` +
      `game screen frame work median ${frames.work.toFixed(2)} ms (worst ${frames.worst.toFixed(2)} ms ` +
      `of ${frames.count}), frame interval median ${frames.gap.toFixed(1)} ms`);
  assert.deepEqual(trace.errors.filter((e) => !/WebGL context/.test(e)), []);
  await context.close();
});

// Storage that refuses: the game still starts (within the read timeout), plays, and says that
// progress is not kept; it does not buzz with the sound off.
for (const [name, broken] of [
  ['throws', () => { indexedDB.open = () => { throw new DOMException('refused', 'SecurityError'); }; }],
  ['never answers', () => { indexedDB.open = () => ({}); }],
]) {
  test(`storage that ${name}: the game plays and shows the banner`, async () => {
    const { context, page, trace } = await freshPage();
    await page.evaluateOnNewDocument(broken);
    await openGame(page, trace, 'trace=1&mute=1');
    assert.ok(await visible(page, '#banner'), 'the banner shows');
    assert.equal(await page.$eval('#banner', (e) => e.textContent), "Progress can't be saved in this browser");
    await tap(page, 'play');
    await trace.waitFor('scene', 'Select');
    const failures = await page.evaluate(() => Module.storeFailures);
    await tap(page, 'stage 1');
    await trace.waitFor('state', 'Play');
    await tap(page, 'left');
    await sleep(MOVE_SETTLE_MS);
    await setVisibility(page, 'hidden');
    await page.waitForFunction((n) => Module.storeFailures > n, { timeout: WAIT_MS }, failures);
    await setVisibility(page, 'visible');
    assert.ok(await visible(page, '#banner'), 'a later failure shows the banner too');
    assert.equal(await page.evaluate(() => Module.vibrations || 0), 0, 'no buzz with the sound off');
    if (name === 'throws') await shot(page, 'web-storage-banner.png');
    await context.close();
  });
}

test('storage failing mid-session shows the banner until a write works; cleared site data is made again, own stages too', async () => {
  const { context, page, trace } = await freshPage();
  await openGame(page, trace);
  assert.ok(!(await visible(page, '#banner')), 'no banner while storage works');
  // Every transaction refused: the next save fails and says so; once storage works again, the
  // write tried again a little later keeps it and the banner goes.
  await page.evaluate(() => {
    window.transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = () => { throw new DOMException('refused', 'InvalidStateError'); };
  });
  await setVisibility(page, 'hidden');
  await page.waitForFunction(() => Module.storeFailures > 0, { timeout: WAIT_MS });
  await setVisibility(page, 'visible');
  assert.ok(await visible(page, '#banner'), 'a failure mid-session shows the banner');
  const copied = await page.evaluate(() => {
    IDBDatabase.prototype.transaction = window.transaction;
    return Module.storeCopies;
  });
  await page.waitForFunction((n) => Module.storeCopies > n, { timeout: WAIT_MS }, copied);
  assert.ok(!(await visible(page, '#banner')), 'a write that works takes the banner away');
  await tap(page, 'play');
  await trace.waitFor('scene', 'Select');

  await page.waitForFunction(() => !Module.storeCopying, { timeout: WAIT_MS });
  await page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.deleteDatabase('/home/web_user/.local/share/stackstep');
    request.onsuccess = resolve;
    request.onerror = () => reject(request.error);
  }));
  await tap(page, 'stage 3');
  await trace.waitFor('state', 'Play');
  // The player's own stages live in the data folder beside the store: kept as well.
  await page.evaluate(() => {
    FS.mkdirTree('/home/web_user/.local/share/stackstep/stages');
    FS.writeFile('/home/web_user/.local/share/stackstep/stages/mine.toml', 'clone_limit = 1\n');
  });
  const copies = await page.evaluate(() => Module.storeCopies);
  await setVisibility(page, 'hidden');
  await page.waitForFunction((n) => Module.storeCopies > n && !Module.storeCopying, { timeout: WAIT_MS }, copies);
  assert.ok(!(await visible(page, '#banner')));
  await openGame(page, trace);
  assert.match(await storeText(page), /^STAGE_ID = 3$/m);
  assert.equal(await page.evaluate(() => new TextDecoder().decode(
    FS.readFile('/home/web_user/.local/share/stackstep/stages/mine.toml'))), 'clone_limit = 1\n');
  await context.close();
});

test('a browser without WebGL 2, and a start that breaks, get a page that says so with a Reload button, in the browser\'s language', async () => {
  const noWebGl2 = async (page) => {
    await page.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
  };
  const cases = [
    ['web-no-webgl2.png', /WebGL 2/, /Reload/, noWebGl2],
    ['web-start-failed.png', /could not start/, /Reload/, async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (request.url().endsWith('.wasm'))
          request.respond({ status: 200, contentType: 'application/wasm', body: 'not a module' });
        else request.continue();
      });
    }],
    ['web-no-webgl2-ja.png', /このブラウザでは Stackstep を表示できません/, /再読み込み/, async (page) => {
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(navigator, 'language', { get: () => 'ja-JP' });
      });
      await noWebGl2(page);
    }],
  ];
  for (const [picture, words, reload, breakIt] of cases) {
    const { context, page } = await freshPage();
    await breakIt(page);
    await page.goto(`${baseUrl}/`, { waitUntil: 'load' });
    await page.waitForFunction(() => !document.getElementById('failure').hidden, { timeout: WAIT_MS });
    const text = await page.$eval('#failure', (e) => e.innerText);
    assert.match(text, words, picture);
    assert.match(text, reload, picture);
    assert.ok(!(await visible(page, '#loading')), 'no loading bar left waiting');
    await shot(page, picture);
    await context.close();
  }
});

test('a phone held sideways is asked to turn; a desktop window gets a full-screen button', async () => {
  const { context, page, trace } = await freshPage({ ...PHONE, width: PHONE.height, height: PHONE.width });
  await openGame(page, trace);
  assert.ok(await visible(page, '#turn'), 'the turn overlay covers a sideways phone');
  assert.equal(await page.$eval('#turn .title', (e) => e.textContent), 'Turn your phone');
  await shot(page, 'web-landscape-phone.png');
  // The language picked in the game, as the store keeps it, words the page too.
  await page.evaluate(() => {
    const file = '/home/web_user/.local/share/stackstep/prefs.toml';
    let text = '';
    try { text = new TextDecoder().decode(FS.readFile(file)); } catch (e) {}
    FS.writeFile(file, text + 'LANGUAGE = "ja"\n');
    window.dispatchEvent(new Event('resize'));
  });
  assert.equal(await page.$eval('#turn .title', (e) => e.textContent), 'スマホを縦にしてください');
  await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
  await sleep(300);
  assert.ok(!(await visible(page, '#turn')), 'upright, the game shows');
  await page.emulate({ viewport: { width: 1280, height: 720 }, userAgent: await browser.userAgent() });
  await sleep(500);
  assert.ok(!(await visible(page, '#turn')), 'a desktop window plays sideways');
  assert.ok(await visible(page, '#fullscreen'), 'a full-screen button');
  const button = await page.$eval('#fullscreen', (e) => e.getBoundingClientRect().toJSON());
  const game = await page.evaluate(() => {
    const box = Module.canvas.getBoundingClientRect();
    const width = Math.min(box.width, (box.height * 9) / 16);
    return { left: box.left + (box.width - width) / 2, right: box.left + (box.width + width) / 2 };
  });
  assert.ok(button.left >= game.right, 'beside the game picture, over none of its buttons');
  assert.ok(button.width >= 44 && button.height >= 44);
  await shot(page, 'web-desktop.png');
  await context.close();
});

test('a first visit at 9 Mbps / 60 ms, and the next start offline', async () => {
  const { context, page, trace } = await freshPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8,
  });
  await openGame(page, trace);
  const visit = await page.evaluate(() => ({
    firstFrame: Module.firstFrameAt,
    bytes: performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
      .reduce((sum, e) => sum + e.transferSize, 0),
  }));
  console.log(`web figures: first visit at 9 Mbps / 60 ms: first frame ${visit.firstFrame.toFixed(0)} ms ` +
    `after navigation, ${(visit.bytes / 1024).toFixed(0)} KB transferred`);
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
  });
  // The service worker has this version's files once it is active.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const port = new URL(baseUrl).port;
  await stopServer();
  try {
    const from = trace.mark();
    await page.goto(`${baseUrl}/?trace=1`, { waitUntil: 'load' });
    await trace.waitFor('scene', 'Title', from);
    await page.waitForFunction(() => Module.firstFrameAt !== undefined, { timeout: WAIT_MS });
    await shot(page, 'web-offline.png');
    const kept = await page.evaluate(() => caches.keys());
    assert.equal(kept.length, 1, `one version kept: ${kept}`);
  } finally {
    server = (await startServer(Number(port))).child;
  }

  // A new version on the same address: its worker takes over and the old copy goes.
  const next = mkdtempSync(path.join(tmpdir(), 'stackstep-next-'));
  try {
    cpSync(SITE, next, { recursive: true });
    const worker = readFileSync(path.join(next, 'sw.js'), 'utf8').replace(/var VERSION = '([0-9a-f]+)'/, "var VERSION = 'next$1'");
    writeFileSync(path.join(next, 'sw.js'), worker);
    rmSync(path.join(next, 'sw.js.br'));
    rmSync(path.join(next, 'sw.js.gz'));
    await stopServer();
    server = (await startServer(Number(port), next)).child;
    await openGame(page, trace);
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0].startsWith('stackstep-next');
    }, { timeout: WAIT_MS, polling: 200 });
  } finally {
    await stopServer();
    server = (await startServer(Number(port))).child;
    rmSync(next, { recursive: true, force: true });
  }
  await context.close();
});

// A shared stage's link, opened on a phone: straight onto the game screen with that stage,
// cleared by taps, then back in the editor with it, whose "Copy link" hands on the same link.
// The code is stage 4's as version 1 of the codes writes it: links already passed on must go on
// opening the same stage.
const STAGE_4_CODE = 'AUMCERExEQAhEAAAAGFa';
const STAGE_4_SOLUTION = 'RRCCRR';

test('a phone opens a #s= link on its stage, clears it by taps and copies the link again', async () => {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
  const trace = new Trace(page);
  await page.goto(`${baseUrl}/?trace=1#s=${STAGE_4_CODE}`, { waitUntil: 'load' });
  await trace.waitFor('scene', 'Game');
  await trace.waitFor('state', 'Play');
  await sleep(500);
  await shot(page, 'web-shared-stage.png');
  const moves = trace.mark();
  for (const step of STAGE_4_SOLUTION) {
    await tap(page, PAD[step]);
    await sleep(MOVE_SETTLE_MS);
  }
  await trace.waitFor('state', 'Clear', moves);
  await trace.waitFor('scene', 'Editor', moves);
  await sleep(1000);
  await shot(page, 'web-editor.png');

  await tap(page, 'code');
  await tap(page, 'copy link');
  const link = await page.waitForFunction(() => Module.sharedLink, { timeout: WAIT_MS });
  assert.ok((await link.jsonValue()).endsWith(`#s=${STAGE_4_CODE}`));
  assert.deepEqual(trace.errors, []);

  await page.close();

  // A mistyped link opens the editor, which says why and plays nothing.
  const other = await browser.newPage();
  await other.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
  const typo = new Trace(other);
  await other.goto(`${baseUrl}/?trace=1#s=${STAGE_4_CODE.replace('AUMC', 'AUMD')}`, { waitUntil: 'load' });
  await typo.waitFor('scene', 'Editor');
  await sleep(500);
  assert.ok(!typo.lines.some((e) => e.kind === 'scene' && e.args === 'Game'));
  await other.close();
});
