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
async function waitForSaves(page, count) {
  await page.waitForFunction((n) => window.carve.saves >= n, count, { timeout: 20_000 });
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
  for (const response of responses) bytes += (await response.request().sizes()).responseBodySize;
  console.log(`page download: ${(bytes / 1024).toFixed(0)} KiB as served (gzip), ${responses.length} files`);
  await page.close();
});

test('after a reload the game resumes at the saved level, its label drawn in the packed font', async () => {
  const { page, problems } = await openPage();
  await load(page, '');
  const summary = await waitForSummary(page, /level \d+ unfinished/, 20_000);
  assert.match(summary, /0 levels played, 0 won; level 3 unfinished/);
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
  await page.waitForTimeout(3000); // the camera settles on the level's start
  const box = await page.locator('#canvas').boundingBox();
  const fromX = Math.round(box.x + box.width * 0.3), toX = Math.round(box.x + box.width * 0.7);

  const soundState = () => page.evaluate(() => (window.Module.SDL2 && window.Module.SDL2.audioContext ?
    window.Module.SDL2.audioContext.state : 'none'));
  assert.equal(await soundState(), 'none', 'sound started before any touch');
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

  assert.equal(await soundState(), 'running', 'the first touches did not start the sound');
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

test('the canvas keeps the game\'s shape on any screen and its pixels follow the screen', async () => {
  const { page, problems } = await openPage();
  await load(page, '');
  const screens = [
    { width: 390, height: 844, canvas: { width: 390, height: 693 } }, // a phone, portrait
    { width: 844, height: 390, canvas: { width: 219, height: 390 } }, // the same phone turned
    { width: 450, height: 800, canvas: { width: 450, height: 800 } }, // the game's own shape
  ];
  for (const screen of screens) {
    await page.setViewportSize({ width: screen.width, height: screen.height });
    await page.waitForFunction(({ width, height }) => {
      const canvas = document.getElementById('canvas');
      return canvas.width === width && canvas.height === height;
    }, screen.canvas, { timeout: 5000 }).catch(async () => {
      const size = await page.evaluate(() => [canvas.width, canvas.height, canvas.style.width, canvas.style.height]);
      assert.fail(`on ${screen.width} x ${screen.height} the canvas is ${size.join(' x ')}`);
    });
    const box = await page.locator('#canvas').boundingBox();
    assert.ok(Math.abs(box.x + box.width / 2 - screen.width / 2) <= 1, 'the canvas is not centred');
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test('a page parameter the game refuses says why on the page', async () => {
  const { page, problems } = await openPage();
  await page.goto(baseUrl + '?levels=0');
  await page.waitForFunction(() => window.carve && window.carve.result, null, { timeout: 60_000 });
  assert.notEqual(await page.evaluate(() => window.carve.result.exitCode), 0);
  assert.match(await page.locator('#status').innerText(), /--levels/);
  assert.equal(await page.locator('#loading').isVisible(), true);
  assert.deepEqual(problems, []);
  await page.close();
});

// A hand-made level shared as a link (two sections, zones of 8 and 15 enemies, an army of 20;
// `carving-army --convert-level --level-file` printed it), the same with one character changed,
// and the same written by a newer version of the game (version byte 2, a good checksum).
const kLink = 'ASgEAQRDYXZl0A8BAACQAwABAAAMABABBlR1bm5lbNAPAAEAAPABsAmQAwAAHhYwoaY';
const kDamagedLink = 'ASgEAQRDYXZl0A8BAACQBwABAAAMABABBlR1bm5lbNAPAAEAAPABsAmQAwAAHhYwoaY';
const kNewerLink = 'AigEAQRDYXZl0A8BAACQAwABAAAMABABBlR1bm5lbNAPAAEAAPABsAmQAwAAHqOc-yY';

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
    const saves = await page.evaluate(() => window.carve.saves);
    await page.evaluate(() => window.carve.pause(true));
    await waitForSaves(page, saves + 1);
    await page.evaluate(() => window.carve.pause(false));
    await page.waitForFunction(() => document.getElementById('warning').style.display === 'block');
    assert.match(await page.locator('#warning').innerText(), /cannot be saved/);
    const framesThen = await page.evaluate(() => window.carve.frames.work.length);
    const summaryThen = await summaryOf(page);
    await page.waitForFunction((n) => window.carve.frames.work.length > n + 60, framesThen);
    assert.notEqual(await summaryOf(page), summaryThen, 'the game stopped after the refused save');
    assert.deepEqual(problems, []);
    await page.close();
  });
}

// The editor's bar, as it lays itself out: five buttons a row along the bottom of the canvas on a
// 720 x 1280 reference scaled to fit, each 134.4 wide and 84 high with 8 between.
function barButton(box, index) {
  const scale = Math.min(box.width / 720, box.height / 1280);
  const row = Math.floor(index / 5), column = index % 5;
  const x = -360 + 8 + 67.2 + column * 142.4, y = 284 - 8 - 42 - row * 92;
  return { x: box.x + box.width / 2 + x * scale, y: box.y + box.height - y * scale, id: 1 };
}
const kBar = { dig: 0, recruits: 2, zone: 3, play: 13, share: 14 };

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
