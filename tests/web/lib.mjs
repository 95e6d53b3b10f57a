// Shared by the browser journey and the benchmark: the build served on 127.0.0.1, Debian's Chromium driven by
// puppeteer-core (it never downloads a browser), and the game asked where things are through its inspector.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const buildDir = process.env.ATELIER_WEB_BUILD || path.join(root, 'build-web');
export const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function serve() {
  if (!fs.existsSync(path.join(buildDir, 'atelier-duo.wasm'))) throw new Error(`no build in ${buildDir}: run tools/web.sh build`);
  const child = spawn(process.execPath, [path.join(root, 'tools/web/serve.mjs'), buildDir, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  const url = await new Promise((resolve, reject) => {
    child.stdout.once('data', (d) => resolve(String(d).trim()));
    child.once('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
  return {url, stop: () => child.kill()};
}

export function newProfile() { return fs.mkdtempSync(path.join(os.tmpdir(), 'atelier-web-')); }

export async function launch(profile) {
  const args = ['--autoplay-policy=no-user-gesture-required', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile, args,
    defaultViewport: phone,
  });
}

// A player's browser is running before they open the game: its GPU process is up. One just launched is still
// starting it, and a page's first WebGL context waits for that (half a second and more under a software GPU).
// A context made on a blank page first leaves the start-up out of the page's own times.
export async function gpuStarted(browser) {
  const blank = await browser.newPage();
  await blank.evaluate(() => { document.createElement('canvas').getContext('webgl'); });
  await blank.close();
}

// A page with the phone's screen, its console kept for failure reports.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.emulate({viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile AtelierDuoTest'});
  page.consoleLines = [];
  page.on('console', (m) => page.consoleLines.push(m.text()));
  page.on('pageerror', (e) => page.consoleLines.push('pageerror: ' + e.message));
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

export async function inspect(page, request) {
  return page.evaluate((r) => (window.Module && Module.atelierPage && Module.calledRun) ? Module.atelierPage.inspect(r) : '', request);
}

export async function waitFor(what, fn, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// The page point (CSS pixels) of a game point given from the screen's top-left in game pixels.
async function pagePoint(page, gx, gy, gw, gh) {
  return page.evaluate((gx, gy, gw, gh) => {
    const r = Module.canvas.getBoundingClientRect();
    const s = Math.min(r.width / gw, r.height / gh);
    return {x: r.left + (r.width - gw * s) / 2 + gx * s, y: r.top + (r.height - gh * s) / 2 + gy * s};
  }, gx, gy, gw, gh);
}

// A real touch on the object, once the game has it on screen.
export async function tap(page, objectPath, timeoutMs = 15000) {
  const answer = await waitFor(`${objectPath} on screen`, () => inspect(page, 'tap ' + objectPath), timeoutMs);
  const [gx, gy, gw, gh] = answer.split(' ').map(Number);
  const p = await pagePoint(page, gx, gy, gw, gh);
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(60);
  await page.touchscreen.touchEnd();
  await sleep(120);
}

// A finger moved across the screen; the points are in the 540 x 960 pixels the automation scripts use.
export async function drag(page, x1, y1, x2, y2, seconds) {
  const size = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    const s = Math.min(r.width / 540, r.height / 960);
    return {s, ox: r.left + (r.width - 540 * s) / 2, oy: r.top + (r.height - 960 * s) / 2};
  });
  const at = (x, y) => [size.ox + x * size.s, size.oy + y * size.s];
  await page.touchscreen.touchStart(...at(x1, y1));
  const steps = Math.max(2, Math.round(seconds * 30));
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(...at(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps));
    await sleep((seconds * 1000) / steps);
  }
  await page.touchscreen.touchEnd();
  await sleep(200);
}

export async function prefs(page) {
  const text = await inspect(page, 'prefs');
  const out = {};
  for (const line of text.split('\n')) {
    if (!line) continue;
    const [key, type, ...value] = line.split('\t');
    out[key] = type + ' ' + value.join('\t');
  }
  return out;
}

export async function pageState(page) { return page.evaluate(() => Module.atelierPage.state()); }

// Every commit the store reported has reached the browser's storage.
export async function synced(page, timeoutMs = 10000) {
  return waitFor('the data folder copied to the browser storage', async () => {
    const s = await pageState(page);
    return !s.syncing && s.syncedCommits >= s.commits;
  }, timeoutMs);
}
