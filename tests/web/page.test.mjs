// Plays the browser build the way a player meets it: the page served over loopback, in the
// machine's own headless Chromium, driven over the DevTools protocol (playwright-core, which uses
// the installed browser and downloads none). Run with `node --test tests/web/` after
// `scripts/web.sh --build-only`; CARVE_WEB_SITE names another built page, CHROMIUM another browser.
//
// The tests share one browser profile and build on each other's saved progress, in order:
// two levels won by the automatic finger, the reload that resumes at level 3, a touch stroke that
// carves, a pause that saves, and storage that refuses.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { decodePng } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.CARVE_WEB_SITE || path.join(root, 'build-web/game/app/web/site');
const browserPath = process.env.CHROMIUM || '/usr/lib/chromium/chromium';
const kLevelTimeout = 240_000;

// Flags for a quiet, reproducible browser: nothing fetched from outside, software WebGL asked for
// by name. The sandbox needs a user other than root.
function browserFlags() {
  const flags = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--enable-unsafe-swiftshader'];
  if (process.getuid() === 0) flags.push('--no-sandbox');
  return flags;
}

let server, baseUrl, context, profile;

function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn('python3', [path.join(root, 'app/web/serve.py'), '--port', '0', site],
      { env: { ...process.env, CARVE_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const found = /http:\/\/[\d.]+:\d+\//.exec(text);
      if (found) resolve(found[0]);
    });
    server.on('exit', (code) => reject(new Error(`the page server ended (${code})`)));
  });
}

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), `no page in ${site}: run scripts/web.sh --build-only`);
  baseUrl = await startServer();
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'carve-browser-'));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: browserPath,
    headless: false, // --headless=new is among the flags
    chromiumSandbox: true, // the flags say when it is off
    args: browserFlags(),
    viewport: { width: 450, height: 800 },
    hasTouch: true,
  });
});

after(async () => {
  if (context) await context.close();
  if (server) {
    server.removeAllListeners('exit');
    server.kill();
  }
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

// A page whose console errors and uncaught exceptions are collected.
async function openPage({ beforeLoad } = {}) {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  page.on('pageerror', (error) => problems.push(String(error)));
  if (beforeLoad) await page.addInitScript(beforeLoad);
  return { page, problems };
}

async function load(page, query) {
  await page.goto(baseUrl + query);
  await page.waitForFunction(() => window.carve && window.carve.ready, null, { timeout: 60_000 });
}

const summaryOf = (page) => page.evaluate(() => window.carve.summary());

async function waitForSummary(page, pattern, timeout = kLevelTimeout) {
  try {
    await page.waitForFunction(([source, flags]) => new RegExp(source, flags).test(window.carve.summary()),
      [pattern.source, pattern.flags], { timeout, polling: 250 });
  } catch (error) {
    throw new Error(`the game never reported ${pattern}; it said: ${await summaryOf(page)}`);
  }
  return summaryOf(page);
}

// Waits until the page has copied `count` saves into the browser's storage.
async function waitForSaves(page, count, timeout = 20_000) {
  await page.waitForFunction((n) => window.carve.saves >= n, count, { timeout, polling: 250 });
}

// A player's launch opens on the level map, over the level it goes on with. The map's panel is
// centred 50 reference pixels below the screen's centre (in the middle of what the top bar leaves)
// and its "继续" 246 below the panel's, on the 720 x 1280 reference the interface is scaled from;
// a touch there, as a player's, closes the map.
const kMapBelowCentre = 50, kMapResumeBelow = 246;
async function goOnFromTheMap(page) {
  await waitForSummary(page, /on the level map/, 20_000);
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(Math.min(box.width, box.height) / 720, Math.max(box.width, box.height) / 1280);
  const goOn = { x: box.x + box.width / 2, y: box.y + box.height / 2 + (kMapBelowCentre + kMapResumeBelow) * scale, id: 1 };
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [goOn] });
  await page.waitForTimeout(100);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForFunction(() => !/on the level map/.test(window.carve.summary()), null, { timeout: 5000 })
    .catch(async () => assert.fail(`继续 left the map open: ${await summaryOf(page)}`));
  await cdp.detach();
}

// The map's panel (640 x 600 reference pixels) is drawn whole: its dark face, not the level behind
// it, fills nearly all of its box.
async function expectTheMapWhole(page) {
  await waitForSummary(page, /on the level map/, 20_000);
  await page.waitForTimeout(300);
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(Math.min(box.width, box.height) / 720, Math.max(box.width, box.height) / 1280);
  const shot = decodePng(await page.screenshot({ scale: 'css' }));
  const isPanel = ([r, g, b]) => r < 45 && g < 45 && b < 70 && b > r;
  let panel = 0, all = 0;
  const cx = box.x + box.width / 2, cy = box.y + box.height / 2 + kMapBelowCentre * scale;
  for (let y = cy - 280 * scale; y < cy + 280 * scale; y += 4)
    for (let x = cx - 290 * scale; x < cx + 290 * scale; x += 4, all++)
      if (isPanel(shot.at(Math.round(x), Math.round(y)))) panel += 1;
  assert.ok(panel / all > 0.7, `only ${(100 * panel / all).toFixed(0)} % of the map's panel is drawn`);
}

function percentile(sorted, fraction) {
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * fraction))];
}

function describeTimes(name, times) {
  const sorted = [...times].sort((a, b) => a - b);
  return `${name}: median ${percentile(sorted, 0.5).toFixed(2)} ms, 99th percentile ` +
    `${percentile(sorted, 0.99).toFixed(2)} ms, worst ${sorted[sorted.length - 1].toFixed(2)} ms`;
}

test('the page loads without a console error and the automatic finger wins levels 1 and 2', async () => {
  const { page, problems } = await openPage();
  const responses = [];
  page.on('response', (response) => responses.push(response));
  await load(page, '?auto=1&levels=2&fast=1');
  assert.equal(await page.locator('#fill').evaluate((bar) => bar.style.width), '100%');
  assert.equal(await page.locator('#loading').isVisible(), false);
  await page.waitForFunction(() => window.carve.result, null, { timeout: kLevelTimeout, polling: 250 });
  const result = await page.evaluate(() => window.carve.result);
  assert.match(result.summary, /level 1: won/);
  assert.match(result.summary, /level 2: won/);
  assert.match(result.summary, /2 levels played, 2 won/);
  assert.equal(result.exitCode, 0);
  await waitForSaves(page, 1);
  assert.equal(await page.evaluate(() => window.carve.storageError), null);
  assert.deepEqual(problems, []);

  const frames = await page.evaluate(() => window.carve.frames);
  assert.ok(frames.work.length > 100, `only ${frames.work.length} frames were reported`);
  console.log(`${frames.work.length} frames (fast-forward: four ticks a frame)`);
  console.log(describeTimes('frame work (ticks and drawing)', frames.work));
  console.log(describeTimes('time between frames', frames.interval.slice(1)));
  let bytes = 0;
  const encodings = new Set();
  for (const response of responses) {
    bytes += (await response.request().sizes()).responseBodySize;
    const encoding = (await response.allHeaders())['content-encoding'];
    if (encoding) encodings.add(encoding);
  }
  console.log(`page download: ${(bytes / 1024).toFixed(0)} KiB as served (${[...encodings].join(', ')}), ${responses.length} files`);
  await page.close();
});

test('after a reload the game resumes at the saved level, its label drawn in the packed font', async () => {
  const { page, problems } = await openPage();
  await load(page, '');
  const summary = await waitForSummary(page, /level \d+ unfinished/, 20_000);
  assert.match(summary, /0 levels played, 0 won; level 3 unfinished/);
  await goOnFromTheMap(page);
  // The level label ("关卡 3", white, top middle) is drawn with the packed font: without it the
  // game draws no text at all.
  const box = await page.locator('#canvas').boundingBox();
  const shot = decodePng(await page.screenshot());
  let white = 0;
  for (let y = Math.round(box.y); y < box.y + box.height * 0.07; y++)
    for (let x = Math.round(box.x + box.width * 0.35); x < box.x + box.width * 0.65; x++)
      if (shot.at(x, y).every((channel) => channel > 220)) white += 1;
  assert.ok(white > 100, `the level label has ${white} white pixels`);
  assert.deepEqual(problems, []);
  await page.close();
});

// The soil is brown, what was carved shows the sky behind it.
const isSky = ([r, , b]) => b > r + 40;
const isSoil = ([r, g, b]) => r > b + 40 && g > b;

// Rows of the canvas where a horizontal stroke would cross soil only.
function soilRows(shot, box, fromX, toX) {
  const rows = [];
  for (let y = Math.round(box.y + box.height * 0.2); y < box.y + box.height * 0.9; y += 4) {
    let soil = true;
    for (let x = fromX; x <= toX && soil; x += 3)
      for (let dy = -24; dy <= 24 && soil; dy += 6) soil = isSoil(shot.at(x, y + dy));
    if (soil) rows.push(y);
  }
  return rows;
}

// The share of the stroke's columns where the band around the row shows sky (the camera may have
// moved a little since the stroke, so a band rather than the row itself).
function skyShare(shot, row, fromX, toX) {
  let columns = 0, sky = 0;
  for (let x = fromX; x <= toX; x += 2) {
    columns += 1;
    for (let dy = -16; dy <= 16; dy += 2)
      if (isSky(shot.at(x, row + dy))) { sky += 1; break; }
  }
  return sky / columns;
}

test('a touch stroke carves a tunnel and starts the sound, a second finger carves nothing, a mouse drag carves', async () => {
  const { page, problems } = await openPage();
  await load(page, '');
  await waitForSummary(page, /level 3 unfinished/, 20_000);
  const soundState = () => page.evaluate(() => (window.Module.SDL2 && window.Module.SDL2.audioContext ?
    window.Module.SDL2.audioContext.state : 'none'));
  assert.equal(await soundState(), 'none', 'sound started before any touch');
  await goOnFromTheMap(page);
  await page.waitForTimeout(3000); // the camera settles on the level's start
  const box = await page.locator('#canvas').boundingBox();
  const fromX = Math.round(box.x + box.width * 0.3), toX = Math.round(box.x + box.width * 0.7);
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  // The tutorial's hand and caption stand over the soil until the player understood: a tap on
  // its "知道了", beside the caption, puts them away, as a player would. The interface is laid out
  // on a 720 x 1280 reference scaled to fit; the button sits 210 reference pixels right of the
  // middle, 63 % of the way up.
  const scale = Math.min(box.width / 720, box.height / 1280);
  const gotIt = { x: box.x + box.width * 0.5 + 210 * scale, y: box.y + box.height * 0.37, id: 1 };
  await touch('touchStart', [gotIt]);
  await page.waitForTimeout(100);
  await touch('touchEnd', []);
  await page.waitForTimeout(500);

  const before = decodePng(await page.screenshot());
  const rows = soilRows(before, box, fromX - 30, toX + 30);
  assert.ok(rows.length >= 2, 'no soil to carve in');
  // Two rows far apart: the first finger strokes one, a second finger the other at the same time.
  const first = rows[0], second = rows[rows.length - 1];
  assert.ok(second - first > 80, `the soil rows ${first} and ${second} are too close`);
  const steps = 24;
  await touch('touchStart', [{ x: fromX, y: first, id: 1 }]);
  await page.waitForTimeout(50);
  for (let i = 0; i <= steps; i++) {
    const x = fromX + ((toX - fromX) * i) / steps;
    await touch(i === 0 ? 'touchStart' : 'touchMove', [{ x, y: first, id: 1 }, { x, y: second, id: 2 }]);
    await page.waitForTimeout(40);
  }
  await touch('touchEnd', []);
  await page.waitForTimeout(500);
  const shot = await page.screenshot();
  const afterShot = decodePng(shot);
  // CARVE_WEB_SCREENSHOT=FILE keeps the picture (the README's is made so).
  if (process.env.CARVE_WEB_SCREENSHOT) fs.writeFileSync(process.env.CARVE_WEB_SCREENSHOT, shot);

  assert.equal(await soundState(), 'running', 'the first touch did not start the sound');
  assert.ok(skyShare(before, first, fromX, toX) < 0.1, 'the first row showed sky before the stroke');
  const carved = skyShare(afterShot, first, fromX + 20, toX - 20);
  const untouched = skyShare(afterShot, second, fromX + 20, toX - 20);
  assert.ok(carved > 0.9, `only ${(carved * 100).toFixed(0)}% of the first finger's stroke shows a tunnel`);
  assert.ok(untouched < 0.1, `${(untouched * 100).toFixed(0)}% of the second finger's stroke was carved`);

  // The mouse is a finger too: a drag along the row the second finger left alone carves it.
  await page.mouse.move(fromX, second);
  await page.mouse.down();
  await page.mouse.move(toX, second, { steps: steps });
  await page.mouse.up();
  await page.waitForTimeout(500);
  const dragged = skyShare(decodePng(await page.screenshot()), second, fromX + 20, toX - 20);
  assert.ok(dragged > 0.9, `only ${(dragged * 100).toFixed(0)}% of the mouse drag shows a tunnel`);
  assert.deepEqual(problems, []);
  const frames = await page.evaluate(() => window.carve.frames);
  console.log(`${frames.work.length} frames at normal speed (one tick a frame)`);
  console.log(describeTimes('frame work (ticks and drawing)', frames.work));
  console.log(describeTimes('time between frames', frames.interval.slice(1)));
  await page.close();
});

test('hiding the page saves: the level reached before it is kept over a reload', async () => {
  const { page, problems } = await openPage();
  await load(page, '?auto=1&fast=1');
  await waitForSummary(page, /level 3: won.*level 4 unfinished/s);
  const saves = await page.evaluate(() => window.carve.saves);
  // A phone's app goes to the background: the page is hidden.
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await waitForSaves(page, saves + 1);
  assert.equal(await page.evaluate(() => window.carve.storageError), null);
  await page.close();

  const again = await openPage();
  await load(again.page, '');
  assert.match(await waitForSummary(again.page, /level \d+ unfinished/, 20_000), /level 4 unfinished/);
  assert.deepEqual([...problems, ...again.problems], []);
  await again.page.close();
});

test('the canvas fills the screen on every shape, portrait or turned, and its pixels follow the screen', async () => {
  const { page, problems } = await openPage();
  await load(page, '');
  for (const screen of [{ width: 390, height: 844 }, { width: 844, height: 390 }, { width: 450, height: 800 }]) {
    await page.setViewportSize(screen);
    await page.waitForFunction(({ width, height }) => {
      const canvas = document.getElementById('canvas');
      return canvas.width === width && canvas.height === height;
    }, screen, { timeout: 5000 }).catch(async () => {
      const size = await page.evaluate(() => [canvas.width, canvas.height]);
      assert.fail(`on ${screen.width} x ${screen.height} the canvas has ${size.join(' x ')} pixels`);
    });
    const box = await page.locator('#canvas').boundingBox();
    assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, screen.width, screen.height], 'a letterbox');
    // A phone on its side is asked to turn back, by a hint that takes no taps.
    assert.equal(await page.locator('#rotate').isVisible(), screen.width > screen.height);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).pointerEvents), 'none');
    // ... beside the level map's panel (640 reference pixels wide, on 720 of height), not over it.
    if (screen.width > screen.height) {
      const hint = await page.locator('#rotate').boundingBox();
      const panelLeft = screen.width / 2 - (320 / 720) * screen.height;
      assert.ok(hint.x + hint.width <= panelLeft, `the hint reaches ${hint.x + hint.width}, the map starts at ${panelLeft}`);
    }
  }
  // The notch and the home bar, as a phone's browser reports them, reach the game in its pixels.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34 } });
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForFunction(() => window.carve.safeArea && window.carve.safeArea.top === 47, null, { timeout: 5000 });
  assert.deepEqual(await page.evaluate(() => window.carve.safeArea), { top: 47, right: 0, bottom: 34, left: 0 });
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
  assert.deepEqual(problems, []);
  await page.close();
});

test('a dense phone screen gets a canvas of the pixels the art needs, not three per point, and its level map whole', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'carve-browser-'));
  const phone = await chromium.launchPersistentContext(folder, {
    executablePath: browserPath, headless: false, chromiumSandbox: true, args: browserFlags(),
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  try {
    const measure = async (native) => {
      const page = await phone.newPage();
      if (native) await page.addInitScript(() => { window.carveNativePixels = true; });
      await load(page, '?mute=1');
      if (!native) await expectTheMapWhole(page);
      await goOnFromTheMap(page);
      await page.waitForTimeout(3000);
      const result = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const times = window.carve.frames.interval.slice(-120).sort((a, b) => a - b);
        const work = window.carve.frames.work.slice(-120).sort((a, b) => a - b);
        // Past the first second, where loading and the level's start are over.
        const settled = window.carve.frames.work.slice(60).sort((a, b) => a - b);
        return {
          width: canvas.width, height: canvas.height, interval: times[times.length >> 1], work: work[work.length >> 1],
          p99: settled[Math.min(settled.length - 1, Math.floor(settled.length * 0.99))], worst: settled[settled.length - 1],
        };
      });
      await page.close();
      return result;
    };
    const capped = await measure(false), native = await measure(true);
    assert.ok(Math.max(capped.width, capped.height) <= 1600, `the canvas is ${capped.width} x ${capped.height}`);
    assert.ok(Math.abs(capped.width / capped.height - 390 / 844) < 0.01, 'the canvas lost the screen\'s shape');
    assert.deepEqual([native.width, native.height], [1170, 2532]);
    console.log(`390 x 844 at device scale 3: canvas ${capped.width} x ${capped.height}, median frame work ` +
      `${capped.work.toFixed(2)} ms (after the first second: 99th percentile ${capped.p99.toFixed(2)} ms, worst ` +
      `${capped.worst.toFixed(2)} ms), between frames ${capped.interval.toFixed(2)} ms; uncapped ${native.width} x ` +
      `${native.height}: ${native.work.toFixed(2)} ms, ${native.interval.toFixed(2)} ms`);
  } finally {
    await phone.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('bad page parameters are named in the game\'s language and the game plays on with the defaults', async () => {
  const { page, problems } = await openPage();
  await load(page, '?levels=-1&seed=abc&mode=advert');
  const notice = await page.locator('#notice');
  await notice.waitFor({ state: 'visible' });
  const text = await notice.innerText();
  assert.match(text, /levels=-1/);
  assert.match(text, /seed=abc/);
  assert.doesNotMatch(text, /mode/, 'a good parameter is not named');
  assert.match(text, /已忽略/);
  const framesThen = await page.evaluate(() => window.carve.frames.work.length);
  await page.waitForFunction((n) => window.carve.frames.work.length > n + 30, framesThen);
  assert.equal(await page.evaluate(() => window.carve.result), null, 'the game ended');
  assert.deepEqual(problems, []);
  await page.close();
});

test('P shows the pause screen and halts the game, F1 shows the debug overlay', async () => {
  const { page, problems } = await openPage();
  await load(page, '?mute=1');
  await goOnFromTheMap(page);
  await page.waitForTimeout(1000);
  const brightness = async () => {
    const shot = decodePng(await page.screenshot());
    let sum = 0, count = 0;
    for (let y = 0; y < shot.height; y += 7) for (let x = 0; x < shot.width; x += 7) { sum += shot.at(x, y).reduce((a, b) => a + b); count++; }
    return sum / count;
  };
  const playing = await brightness();
  await page.keyboard.press('p');
  await page.waitForTimeout(300);
  const paused = await brightness();
  assert.ok(paused < playing * 0.8, `the pause screen does not dim the picture (${playing.toFixed(0)} -> ${paused.toFixed(0)})`);
  const summaryThen = await summaryOf(page);
  const before = await page.screenshot();
  await page.keyboard.press('F1');
  await page.waitForTimeout(300);
  assert.notDeepEqual(await page.screenshot(), before, 'F1 shows nothing');
  assert.equal(await summaryOf(page), summaryThen);
  await page.keyboard.press('F1');
  await page.keyboard.press('p');
  await page.waitForTimeout(300);
  assert.ok(await brightness() > paused * 1.1, 'P again does not go on');
  assert.deepEqual(problems, []);
  await page.close();
});

test('the manifest is valid, its icons load, and a reload with the network off plays', async () => {
  const { page, problems } = await openPage();
  await load(page, '');
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const data = JSON.parse(manifest.data);
  assert.equal(data.display, 'fullscreen');
  assert.equal(data.orientation, 'portrait');
  assert.equal(data.lang, 'zh-CN');
  const sizes = [];
  for (const icon of data.icons) {
    const size = await page.evaluate((src) => new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => resolve(`${image.naturalWidth}x${image.naturalHeight}`);
      image.onerror = () => reject(new Error(src));
      image.src = src;
    }), icon.src);
    assert.equal(size, icon.sizes, icon.src);
    sizes.push(`${size} ${icon.purpose}`);
  }
  assert.ok(sizes.includes('192x192 any') && sizes.includes('512x512 any') && sizes.includes('512x512 maskable'));

  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20_000 });
  await context.setOffline(true);
  try {
    await page.reload();
    await page.waitForFunction(() => window.carve && window.carve.ready, null, { timeout: 30_000 });
    const framesThen = await page.evaluate(() => window.carve.frames.work.length);
    await page.waitForFunction((n) => window.carve.frames.work.length > n + 30, framesThen);
  } finally {
    await context.setOffline(false);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

// A hand-made level shared as a link (two sections, zones of 8 and 15 enemies, an army of 20;
// `carving-army --convert-level --level-file` printed it), the same with one character changed,
// and the same written by a much newer version of the game (version byte 200, a good checksum:
// far enough ahead that the game's own next formats do not make it readable).
const kLink = 'ASgEAQRDYXZl0A8BAACQAwABAAAMABABBlR1bm5lbNAPAAEAAPABsAmQAwAAHhYwoaY';
const kDamagedLink = 'ASgEAQRDYXZl0A8BAACQBwABAAAMABABBlR1bm5lbNAPAAEAAPABsAmQAwAAHhYwoaY';
const kNewerLink = 'yCgEAQRDYXZl0A8BAACQAwABAAAMABABBlR1bm5lbNAPAAEAAPABsAmQAwAAHqrl6Og';

// The link's level played to its end by the automatic finger in a fresh browser profile.
async function playLinkInAFreshProfile() {
  const fresh = fs.mkdtempSync(path.join(os.tmpdir(), 'carve-link-'));
  const own = await chromium.launchPersistentContext(fresh, {
    executablePath: browserPath, headless: false, chromiumSandbox: true, args: browserFlags(),
    viewport: { width: 450, height: 800 }, hasTouch: true,
  });
  try {
    const page = await own.newPage();
    await page.goto(baseUrl + `?link=${kLink}&auto=1&levels=1&fast=1&seed=5`);
    await page.waitForFunction(() => window.carve && window.carve.result, null, { timeout: kLevelTimeout, polling: 250 });
    return await page.evaluate(() => window.carve.result);
  } finally {
    await own.close();
    fs.rmSync(fresh, { recursive: true, force: true });
  }
}

test('a shared level link plays that level, the same in another fresh profile', async () => {
  const first = await playLinkInAFreshProfile();
  assert.equal(first.exitCode, 0, first.summary);
  assert.match(first.summary, /1 levels played, 1 won/);
  const second = await playLinkInAFreshProfile();
  assert.equal(second.summary.split('\n')[0], first.summary.split('\n')[0], 'the same level, played alike');
});

for (const [name, link, says] of [['a damaged level link', kDamagedLink, /已损坏/],
  ['a level link from a newer version', kNewerLink, /更新版本/]]) {
  test(`${name} is refused in the game's language and nothing plays`, async () => {
    const { page, problems } = await openPage();
    await page.goto(baseUrl + `?link=${link}`);
    await page.waitForFunction(() => window.carve && window.carve.result, null, { timeout: 60_000 });
    assert.notEqual(await page.evaluate(() => window.carve.result.exitCode), 0);
    assert.match(await page.locator('#status').innerText(), says);
    assert.equal(await page.locator('#loading').isVisible(), true);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

// Storage that is not there, or that refuses the write: the page warns and the game plays on.
const refusingStorages = [
  { name: 'no IndexedDB (a private window)', script: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); } },
  {
    name: 'IndexedDB that refuses every write (a full quota)',
    script: () => {
      IDBObjectStore.prototype.put = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    },
  },
];

for (const storage of refusingStorages) {
  test(`storage that refuses: ${storage.name} gives a warning and the game plays on`, async () => {
    const { page, problems } = await openPage({ beforeLoad: storage.script });
    await load(page, '?auto=1&fast=1');
    // The game saves at its next win.
    const saves = await page.evaluate(() => window.carve.saves);
    await waitForSaves(page, saves + 1, kLevelTimeout);
    await page.locator('#notice').waitFor({ state: 'visible' });
    assert.match(await page.locator('#notice').innerText(), /没有保存你的进度/);
    // Every control stays usable: the note takes no taps but on its own close button, which
    // lies away from the top bar.
    const close = await page.locator('#notice-close').boundingBox();
    const view = page.viewportSize();
    const blocked = await page.evaluate(({ width, height }) => {
      const found = [];
      for (let y = 2; y < height; y += 10)
        for (let x = 2; x < width; x += 10) {
          const element = document.elementFromPoint(x, y);
          if (element && element.id !== 'canvas' && element.id !== 'notice-close') found.push([x, y, element.id]);
        }
      return found;
    }, view);
    assert.deepEqual(blocked, []);
    assert.ok(close.y > view.height * 0.8, 'the close button lies over the top of the screen');
    await page.click('#notice-close');
    assert.equal(await page.locator('#notice').isVisible(), false);
    const framesThen = await page.evaluate(() => window.carve.frames.work.length);
    const summaryThen = await summaryOf(page);
    await page.waitForFunction((n) => window.carve.frames.work.length > n + 60, framesThen);
    assert.notEqual(await summaryOf(page), summaryThen, 'the game stopped after the refused save');
    assert.deepEqual(problems, []);
    await page.close();
  });
}

// The editor's bar, as it lays itself out on a tall screen: six buttons a row along the bottom of
// the canvas on a 720 x 1280 reference scaled to fit, each 110.67 wide and 84 high with 8 between.
function barButton(box, index) {
  const scale = Math.min(box.width / 720, box.height / 1280);
  const width = (720 - 8 * 7) / 6;
  const row = Math.floor(index / 6), column = index % 6;
  const x = -360 + 8 + width / 2 + column * (width + 8), y = 284 - 8 - 42 - row * 92;
  return { x: box.x + box.width / 2 + x * scale, y: box.y + box.height - y * scale, id: 1 };
}
const kBar = { dig: 0, recruits: 2, zone: 3, play: 14, share: 15, toGame: 16 };

async function tap(cdp, point) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await new Promise((done) => setTimeout(done, 120));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await new Promise((done) => setTimeout(done, 250));
}

// Opens the editor with `query` in a fresh profile, lets `act` work on it and returns the link
// the share button put into the address.
async function inFreshEditor(query, act) {
  const fresh = fs.mkdtempSync(path.join(os.tmpdir(), 'carve-editor-'));
  const own = await chromium.launchPersistentContext(fresh, {
    executablePath: browserPath, headless: false, chromiumSandbox: true, args: browserFlags(),
    viewport: { width: 390, height: 844 }, hasTouch: true,
  });
  try {
    const page = await own.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    await page.goto(baseUrl + '?editor=1' + query);
    await page.waitForFunction(() => window.carve && window.carve.ready, null, { timeout: 60_000 });
    await page.waitForTimeout(500);
    const cdp = await own.newCDPSession(page);
    const box = await page.locator('#canvas').boundingBox();
    await act(page, cdp, box);
    await tap(cdp, barButton(box, kBar.share));
    await page.waitForFunction(() => window.carve.sharedLink, null, { timeout: 10_000 });
    const link = await page.evaluate(() => window.carve.sharedLink);
    assert.equal(new URL(page.url()).searchParams.get('link'), link, 'the link is in the address');
    assert.deepEqual(problems, []);
    return link;
  } finally {
    await own.close();
    fs.rmSync(fresh, { recursive: true, force: true });
  }
}

test('a level drawn by touch in the editor plays, is won, and its shared link opens the same level', async () => {
  const drawn = await inFreshEditor('&auto=1&fast=1&seed=5', async (page, cdp, box) => {
    const soil = { x: box.x + box.width * 0.72, y: box.y + box.height * 0.36, id: 1 };
    await tap(cdp, barButton(box, kBar.recruits));
    await tap(cdp, soil); // recruits in solid soil: the verdict turns red
    await tap(cdp, barButton(box, kBar.dig));
    await tap(cdp, soil); // a cave round them
    await tap(cdp, barButton(box, kBar.zone));
    await tap(cdp, soil); // a zone after that section
    await tap(cdp, barButton(box, kBar.play));
    await page.waitForFunction(() => /1 test plays ended/.test(window.carve.summary()), null,
      { timeout: kLevelTimeout, polling: 250 });
    const summary = await page.evaluate(() => window.carve.summary());
    assert.match(summary, /1 test plays ended, 1 won/, 'the automatic finger wins the drawn level');
    await page.waitForTimeout(2500); // back in the editor
    assert.match(await page.evaluate(() => window.carve.summary()), /Level editor/, summary);
  });
  // The link opened in another fresh profile's editor holds the same level: shared again, the
  // same text.
  const again = await inFreshEditor(`&link=${drawn}`, async () => {});
  assert.equal(again, drawn);
});

test('a shared level is kept among the player\'s levels: exported, a bad file refused, a good one opened, deleted', async () => {
  await inFreshEditor('', async (page, cdp, box) => {
    const stored = () => page.evaluate(() => window.carve.levels.stored());
    await tap(cdp, barButton(box, kBar.share));
    await page.waitForFunction(() => window.carve.levels.stored().length === 1, null, { timeout: 10_000 });
    const [first] = await stored();
    assert.equal(first.link, await page.evaluate(() => window.carve.sharedLink));
    const level = JSON.parse(first.json);
    assert.ok(Array.isArray(level.pieces), 'the level file is kept with its link');

    await page.locator('#levels-open').click();
    const row = page.locator('#levels-list > div').first();
    const [download] = await Promise.all([page.waitForEvent('download'), row.getByText('导出').click()]);
    assert.equal(fs.readFileSync(await download.path(), 'utf8'), first.json, 'the export is the level file');

    // A file the loader refuses: said so, and the drawing stays (sharing again gives the same link).
    await page.locator('#levels-file').setInputFiles({ name: 'bad.json', mimeType: 'application/json',
      buffer: Buffer.from('{"army": 30, "pieces": [{"zone": true}]}') });
    await page.waitForFunction(() => /打不开/.test(document.getElementById('notice-text').textContent));
    assert.equal(await page.locator('#levels').isVisible(), true, 'the list stays open after a refusal');
    // A good file, with another army, opens in the editor; shared, it is a second level.
    level.army += 15;
    await page.locator('#levels-file').setInputFiles({ name: 'good.json', mimeType: 'application/json',
      buffer: Buffer.from(JSON.stringify(level)) });
    await page.waitForFunction(() => document.getElementById('levels').style.display === 'none');
    await page.waitForTimeout(500);
    await tap(cdp, barButton(box, kBar.share));
    await page.waitForFunction(() => window.carve.levels.stored().length === 2, null, { timeout: 10_000 });
    const [second] = await stored();
    assert.notEqual(second.link, first.link);
    assert.equal(JSON.parse(second.json).army, level.army);

    // Storage holding something that is not a level list, or not links, loses nothing else.
    await page.evaluate(() => {
      const list = JSON.parse(localStorage.getItem('carving-army/levels'));
      list.push({ link: '<script>', json: '' }, 7, null);
      localStorage.setItem('carving-army/levels', JSON.stringify(list));
    });
    assert.equal((await stored()).length, 2, 'entries that are not links are left out');
    await page.locator('#levels-open').click();
    await page.locator('#levels-list > div').first().getByText('删除').click();
    assert.deepEqual((await stored()).map((kept) => kept.link), [first.link]);
    await page.locator('#levels-close').click();

    // The bar's 游戏 swaps the game in, E the editor back; the list's button follows the editor.
    await tap(cdp, barButton(box, kBar.toGame));
    await page.waitForFunction(() => !/Level editor/.test(window.carve.summary()), null, { timeout: 20_000 });
    assert.equal(await page.locator('#levels-open').isVisible(), false);
    await page.keyboard.press('e');
    await page.waitForFunction(() => /Level editor/.test(window.carve.summary()), null, { timeout: 20_000 });
    assert.equal(await page.locator('#levels-open').isVisible(), true);
    // Turned on its side: the editor, laid out for it, shows no hint to turn the phone back; the game does.
    await page.setViewportSize({ width: 844, height: 390 });
    assert.equal(await page.locator('#rotate').isVisible(), false, 'the rotate hint shows over the editor');
    await page.keyboard.press('e');
    await page.waitForFunction(() => !/Level editor/.test(window.carve.summary()), null, { timeout: 20_000 });
    assert.equal(await page.locator('#rotate').isVisible(), true, 'the game asks to turn the phone back');
    await page.waitForTimeout(1000);
  });
});

// A browser of its own with a fresh profile, so its progress starts at level 1.
async function launchBrowser(folder) {
  return chromium.launchPersistentContext(folder, {
    executablePath: browserPath, headless: false, chromiumSandbox: true, args: browserFlags(),
    viewport: { width: 390, height: 844 }, hasTouch: true,
  });
}

async function openIn(browser, query) {
  const page = await browser.newPage();
  const problems = [];
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  page.on('pageerror', (error) => problems.push(String(error)));
  if (query !== undefined) await load(page, query);
  return { page, problems };
}

const levelReached = async (page) => /level (\d+) unfinished/.exec(await waitForSummary(page, /level \d+ unfinished/, 20_000))[1];

test('progress survives a reload, a closed tab, leaving the page and quitting the browser, each just after a win', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'carve-browser-'));
  let browser = await launchBrowser(folder);
  const problems = [];
  try {
    let { page, problems: seen } = await openIn(browser, '?auto=1&fast=1');
    problems.push(seen);
    const ways = [
      ['a reload', async () => { await page.reload(); await load(page, '?auto=1&fast=1'); }],
      ['a closed tab opened again', async () => {
        await page.close();
        ({ page, problems: seen } = await openIn(browser, '?auto=1&fast=1'));
        problems.push(seen);
      }],
      ['leaving the page and coming back', async () => {
        await page.goto('about:blank');
        await load(page, '?auto=1&fast=1');
      }],
      ['quitting the browser', async () => {
        await browser.close();
        browser = await launchBrowser(folder);
        ({ page, problems: seen } = await openIn(browser, '?auto=1&fast=1'));
        problems.push(seen);
      }],
    ];
    for (const [level, [way, leave]] of ways.entries()) {
      await waitForSummary(page, new RegExp(`level ${level + 1}: won`));
      await leave();
      assert.equal(await levelReached(page), String(level + 2), `after ${way}`);
    }
  } finally {
    await browser.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
  assert.deepEqual(problems.flat(), []);
});

test('a save whose copy into IndexedDB never finished is still there after a reload', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'carve-browser-'));
  const browser = await launchBrowser(folder);
  try {
    // The browser's storage takes every write and never finishes one, as when the page goes first.
    const { page } = await openIn(browser);
    await page.addInitScript(() => {
      const open = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (stores, mode) {
        if (mode !== 'readwrite') return open.apply(this, arguments);
        const pending = () => ({});
        return { objectStore: () => ({ put: pending, delete: pending }) };
      };
    });
    await page.goto(baseUrl + '?auto=1&fast=1');
    await page.waitForFunction(() => window.carve && window.carve.ready, null, { timeout: 60_000 }).catch(() => {});
    await waitForSummary(page, /level 1: won/);
    await page.close();
    const again = await openIn(browser, '');
    assert.equal(await levelReached(again.page), '2');
    // The level reached and the progress (the won level's stars, the hints seen) were both journalled.
    assert.equal(await again.page.evaluate(() => window.carve.restoredFromJournal), 2);
    assert.deepEqual(again.problems, []);
  } finally {
    await browser.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('a second tab starts where the first one is, and the first one stops and offers to play on', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'carve-browser-'));
  const browser = await launchBrowser(folder);
  try {
    const first = await openIn(browser, '?auto=1&fast=1');
    await waitForSummary(first.page, /level 1: won/);
    const second = await openIn(browser, '');
    assert.equal(await levelReached(second.page), '2');
    await first.page.waitForFunction(() => document.getElementById('elsewhere').style.display === 'flex');
    await first.page.bringToFront();
    await first.page.waitForTimeout(200);
    const summaryThen = await summaryOf(first.page);
    await first.page.waitForTimeout(1000);
    assert.equal(await summaryOf(first.page), summaryThen, 'the first tab plays on');
    // Play here again: the first tab takes over, the second one stops.
    await first.page.click('#play-here');
    await first.page.waitForFunction(() => window.carve && window.carve.ready, null, { timeout: 60_000 });
    await second.page.waitForFunction(() => document.getElementById('elsewhere').style.display === 'flex');
    assert.deepEqual([...first.problems, ...second.problems], []);
  } finally {
    await browser.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('a first visit on a slow line: what it downloads, and when the first frame shows', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'carve-browser-'));
  const browser = await launchBrowser(folder);
  try {
    const page = await browser.newPage();
    const cdp = await browser.newCDPSession(page);
    await cdp.send('Network.enable');
    // 1.6 Mbps down, 750 kbps up, 150 ms latency: a slow phone line.
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
    const responses = [];
    page.on('response', (response) => responses.push(response));
    await page.goto(baseUrl + '?mute=1');
    await page.waitForFunction(() => window.carve && window.carve.firstFrame !== null, null, { timeout: 60_000 });
    const firstFrame = await page.evaluate(() => window.carve.firstFrame);
    let bytes = 0;
    const encodings = new Set();
    for (const response of responses) {
      bytes += (await response.request().sizes()).responseBodySize;
      const encoding = (await response.allHeaders())['content-encoding'];
      if (encoding) encodings.add(encoding);
    }
    console.log(`first visit: ${(bytes / 1024).toFixed(0)} KiB as served (${[...encodings].join(', ')}), ` +
      `${responses.length} files; first frame after ${(firstFrame / 1000).toFixed(2)} s at 1.6 Mbps with 150 ms latency`);
    assert.ok(bytes <= 600 * 1024, `a first visit downloads ${(bytes / 1024).toFixed(0)} KiB`);
  } finally {
    await browser.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
