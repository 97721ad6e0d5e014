// Plays the browser build in Debian's headless Chromium as a phone: 390 x 844 CSS pixels, device
// pixel ratio 3, touch. Every press is a touch at the button's place on screen; what happened is
// read from the game's trace, which ?trace=1 writes to the console.
// Usage: node --test tests/web/phone.test.mjs   (after scripts/web.sh --build)
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const SITE = path.join(ROOT, 'build-web');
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

function startServer() {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', ['-m', 'http.server', '0', '--bind', '127.0.0.1'], {
      cwd: SITE,
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let seen = '';
    const onData = (chunk) => {
      seen += chunk;
      const m = /port (\d+)/.exec(seen);
      if (m) resolve({ child, port: Number(m[1]) });
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.on('exit', (code) => reject(new Error(`http.server ended (${code}): ${seen}`)));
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

async function openGame(page, trace) {
  const from = trace.mark();
  await page.goto(`${baseUrl}/?trace=1`, { waitUntil: 'load' });
  await trace.waitFor('scene', 'Title', from);
  await page.waitForFunction(() => window.Module && Module.firstFrameAt !== undefined, {
    timeout: WAIT_MS,
  });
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
  await page.screenshot({ path: path.join(SITE, name) });
}

function stageSolution(id) {
  const list = readFileSync(path.join(ROOT, 'assets/stages/catalogue.toml'), 'utf8');
  const files = [...list.matchAll(/"([^"]+\.toml)"/g)].map((m) => m[1]);
  const stage = readFileSync(path.join(ROOT, 'assets/stages', files[id - 1]), 'utf8');
  return /^solution\s*=\s*"([LRCS]+)"/m.exec(stage)[1];
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

before(async () => {
  const started = await startServer();
  server = started.child;
  baseUrl = `http://127.0.0.1:${started.port}`;
  profile = mkdtempSync(path.join(tmpdir(), 'stackstep-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox refuses to start as root; as anyone else it stays on.
  if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, userDataDir: profile });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

test('a phone plays stage 1 to its clear, keeps it over a reload and stores when hidden', async () => {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
  const trace = new Trace(page);

  await openGame(page, trace);
  const firstFrame = await page.evaluate(() => Module.firstFrameAt);
  const backing = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(backing, [390 * 3, 844 * 3], 'one canvas pixel per device pixel');
  await sleep(1500);
  await shot(page, 'web-title.png');

  // A thumb resting on the screen does not keep another finger from pressing.
  const resting = await page.touchscreen.touchStart(40, PHONE.height - 60);
  await tap(page, 'play');
  await trace.waitFor('scene', 'Select');
  await resting.end();
  const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  assert.equal(audio, 'running', 'the first touch starts the sound');

  await tap(page, 'stage 1');
  await trace.waitFor('scene', 'Game');
  const play = await trace.waitFor('state', 'Play');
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
  await trace.waitFor('scene', 'Select', moves);
  assert.ok(trace.lines.slice(moves).some((e) => e.kind === 'store'), 'the clear is stored');
  // The store reaches IndexedDB after the save; the reload must not overtake that copy.
  await page.waitForFunction(() => Module.storeCopies > 0 && !Module.storeCopying, { timeout: WAIT_MS });

  const reloaded = trace.mark();
  await openGame(page, trace);
  const stored = await storeText(page);
  assert.match(stored, /^CLEAR_STAGE_IDS = "1"$/m);
  assert.match(stored, /^STAGE_ID = 2$/m);
  await tap(page, 'play');
  await trace.waitFor('scene', 'Select', reloaded);
  await sleep(1000);
  await shot(page, 'web-select-after-reload.png');

  await tap(page, 'stage 4');
  await trace.waitFor('scene', 'Game', reloaded);
  await trace.waitFor('state', 'Play', reloaded);
  await sleep(500);
  await shot(page, 'web-stage-4.png');

  // A phone hides the page before it kills the tab: what the game holds in memory (the stage
  // just chosen) is stored and copied to IndexedDB then.
  const hidden = trace.mark();
  const copies = await page.evaluate(() => Module.storeCopies);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await trace.waitFor('store', undefined, hidden);
  await page.waitForFunction((n) => Module.storeCopies > n && !Module.storeCopying, { timeout: WAIT_MS }, copies);
  assert.match(await storeText(page), /^STAGE_ID = 4$/m);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });

  // Frame cost on the game screen: the game's own work per frame, and the pace the page keeps.
  const frames = await page.evaluate(async () => {
    const costs = Module.frameCosts.length;
    const stamps = [];
    await new Promise((resolve) => {
      const tick = (t) => {
        stamps.push(t);
        if (stamps.length < 121) requestAnimationFrame(tick);
        else resolve();
      };
      requestAnimationFrame(tick);
    });
    const work = Module.frameCosts.slice(costs).sort((a, b) => a - b);
    const gaps = stamps.slice(1).map((t, i) => t - stamps[i]).sort((a, b) => a - b);
    const median = (xs) => xs[Math.floor(xs.length / 2)];
    return { count: work.length, work: median(work), worst: work[work.length - 1], gap: median(gaps) };
  });
  console.log(
    `web figures: navigation to the title's first frame ${firstFrame.toFixed(0)} ms; ` +
      `game screen frame work median ${frames.work.toFixed(2)} ms (worst ${frames.worst.toFixed(2)} ms ` +
      `of ${frames.count}), frame interval median ${frames.gap.toFixed(1)} ms`);
  assert.deepEqual(trace.errors, []);
  await page.close();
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
