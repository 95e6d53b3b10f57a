// The browser build's sizes and launch times, at a phone's size in headless Chromium over loopback.
//   cd tests/web && npm ci && node bench.mjs [RUNS]      (RUNS: 5 by default)
// Sizes: wasm, data and the loader, raw and brotli (quality 11, as a host would serve them pre-compressed).
// Times, each from navigation (performance.now() in the page): the first frame, the first scene, and the first
// scene of a reload (the browser's caches and the service worker warm, the data folder already there);
// min / median / max over RUNS fresh browser profiles. Each browser has its GPU process up before the page opens,
// as a player's has (--cold leaves that out: the page then also waits for the browser's own start-up). The
// reload comes once the game has gone past its preloader, so that it does not time the page it replaces.
//   node bench.mjs [RUNS] [--cold]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {buildDir, gpuStarted, inspect, launch, newProfile, openPage, serve, waitFor} from './lib.mjs';

const cold = process.argv.includes('--cold');
const runs = Number(process.argv.slice(2).find((a) => !a.startsWith('--')) || 5);
const kb = (n) => (n / 1048576).toFixed(2) + ' MB';
let rawTotal = 0, brTotal = 0;
console.log('file                   raw        brotli');
for (const f of ['atelier-duo.wasm', 'atelier-duo.data', 'atelier-duo.js', 'atelier-duo.html']) {
  const bytes = fs.readFileSync(path.join(buildDir, f));
  const br = zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                                      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}).length;
  rawTotal += bytes.length;
  brTotal += br;
  console.log(`${f.padEnd(22)} ${kb(bytes.length).padStart(9)}  ${kb(br).padStart(9)}`);
}
console.log(`${'total'.padEnd(22)} ${kb(rawTotal).padStart(9)}  ${kb(brTotal).padStart(9)}   (goal: < 3 MB brotli)`);

const milestones = (page) => waitFor('the first scene', () => page.evaluate(() => {
  const m = window.Module && Module.atelierMilestones;
  return m && m['first scene'] !== undefined ? m : null;
}), 60000);

const server = await serve();
const url = server.url + 'atelier-duo.html';
const times = {'first frame': [], 'first scene': [], 'first scene after reload': []};
for (let i = 0; i < runs; ++i) {
  const profile = newProfile();
  const browser = await launch(profile);
  try {
    if (!cold) await gpuStarted(browser);
    const page = await openPage(browser, url);
    const m = await milestones(page);
    times['first frame'].push(m['first frame']);
    times['first scene'].push(m['first scene']);
    await waitFor('the scene after the preloader', async () => !/^(|Preloader)$/.test(await inspect(page, 'scene')), 60000);
    await page.reload({waitUntil: 'load'});
    times['first scene after reload'].push((await milestones(page))['first scene']);
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}
server.stop();
const stat = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return `min ${s[0]} ms, median ${s[Math.floor(s.length / 2)]} ms, max ${s[s.length - 1]} ms`;
};
for (const [name, v] of Object.entries(times))
  console.log(`${name.padEnd(26)} ${stat(v)}   (${runs} runs${cold ? ', browsers cold' : ''}; goal < 1000 ms)`);
