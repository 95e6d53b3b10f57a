// The browser build played by touch in headless Chromium at a phone's size: a first run through the tutorial's
// first steps to a dressed and rated couple and the jury; a reload that must bring the couple and its outfit
// back; a second rating, the browser killed right after it, and the outfit back again. Screenshots of every
// screen go to build-web/screens/. Prints "N passed, N failed"; exits 1 on any failure.
//   cd tests/web && npm ci && node journey.mjs
import fs from 'node:fs';
import path from 'node:path';
import {buildDir, drag, inspect, launch, newProfile, openPage, pageState, prefs, serve, sleep, synced, tap, waitFor}
  from './lib.mjs';

const screens = path.join(buildDir, 'screens');
fs.mkdirSync(screens, {recursive: true});
let passed = 0, failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${!ok && detail ? ': ' + detail : ''}`);
}
async function step(name, fn) {
  try {
    await fn();
    check(name, true);
  } catch (e) {
    check(name, false, e.message);
    throw e;
  }
}
async function shot(page, name) { await page.screenshot({path: path.join(screens, name + '.png')}); }
const scene = (page) => inspect(page, 'scene');
const active = async (page, p) => (await inspect(page, 'active ' + p)) === '1';
const outfitKeys = (p) => Object.fromEntries(Object.entries(p).filter(([k]) => /^(alst_EquippedItemsList_couple|couple\d|CoupleIds)/.test(k)));
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const diff = (a, b) => Object.keys({...a, ...b}).filter((k) => a[k] !== b[k]).map((k) => `${k}: ${a[k]} -> ${b[k]}`).join('; ');

const server = await serve();
const url = server.url + 'atelier-duo.html?seed=7';
const profile = newProfile();
let browser = await launch(profile);
let page;
let afterJury = {}, afterSecond = {};
try {
  page = await openPage(browser, url);
  await step('the game starts on the couple screen with the tutorial', async () => {
    await waitFor('the tutorial girl', () => inspect(page, 'tap //TutorGirl'), 30000);
    await sleep(600);
    await shot(page, '01-girls');
  });
  await step('a girl, Go and a city by touch', async () => {
    await tap(page, '//TutorGirl');
    await shot(page, '02-girl-card');
    await tap(page, '//TutorBtnYes');
    await tap(page, '//TutorBtnGo');
    await sleep(300);
    await shot(page, '03-cities');
    await tap(page, '//TutorBtnCity');
    await tap(page, '//TutorBtnOkCity');
    await waitFor('the dressing screen', async () => (await prefs(page)).current_save === 'int 1', 10000);
    await sleep(800);
    await shot(page, '04-dressing-tutorial');
  });
  await step('skip the tutorial and dress', async () => {
    await tap(page, 'Canvas/TopBar/BtnSkipTutor');
    await tap(page, 'Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup6');
    await tap(page, 'Canvas/ScrollRectItems/PanelItems/BtnItem4');
    await drag(page, 500, 792, 200, 792, 1.0);
    await sleep(800);
    await tap(page, 'Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup10');
    await sleep(400);
    await tap(page, 'Canvas/ScrollRectItems/PanelItems/BtnItem2');
    await tap(page, 'Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup11');
    await sleep(400);
    await tap(page, 'Canvas/ScrollRectItems/PanelItems/BtnItem3');
    await sleep(300);
    await shot(page, '05-dressed');
  });
  await step('rate: five stars', async () => {
    await tap(page, 'Canvas/BtnRate');
    await waitFor('the fifth star', () => active(page, 'Canvas/PanelRate/Window/StarSlot4/Star'), 10000);
    await shot(page, '06-rated');
  });
  await step('the jury: the air map, a flight, the show', async () => {
    await tap(page, 'Canvas/PanelRate/Window/BtnJury');
    await waitFor('the air map', async () => (await scene(page)) === 'AirMap', 10000);
    await sleep(500);
    await shot(page, '07-airmap');
    await tap(page, 'Canvas/PanelPressa/BtnCityParis');
    await tap(page, 'Canvas/BtnFly');
    await sleep(800);
    await shot(page, '08-flight');
    await waitFor('the jury show', async () => (await scene(page)) === 'JuryShow', 15000);
    await sleep(1500);
    await shot(page, '09-jury');
    await tap(page, 'Canvas/Show/BtnGo', 15000);
    await waitFor('the jury verdict', async () => (await active(page, 'Canvas/Show/CabalerosDialog')) ||
                                                 (await active(page, 'Canvas/Show/PanelUI')), 30000);
    await sleep(500);
    await shot(page, '10-verdict');
    afterJury = outfitKeys(await prefs(page));
    if (!afterJury.alst_EquippedItemsList_couple1_cnt) throw new Error('no outfit stored for couple 1');
    await synced(page);
  });

  await page.reload({waitUntil: 'load'});
  await step('after a reload the couple and its outfit are back', async () => {
    await waitFor('the couple list', () => inspect(page, 'tap Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/BtnCouple'), 30000);
    const now = outfitKeys(await prefs(page));
    if (!same(now, afterJury)) throw new Error(diff(afterJury, now));
    await sleep(800);
    await shot(page, '11-couples-after-reload');
    if (!(await active(page, 'Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/BtnCouple/Portrait')))
      throw new Error('the couple has no portrait');
  });
  await step('dress the couple again and rate', async () => {
    // The first touch may only close the couple list's hint card.
    for (let i = 0; i < 3 && !(await inspect(page, 'tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityParis')); ++i) {
      await tap(page, 'Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/BtnCouple');
      await sleep(500);
    }
    await shot(page, '12-cities-again');
    await tap(page, 'Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityParis');
    await tap(page, 'Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnOkCity');
    await waitFor('the dressing screen', () => inspect(page, 'tap Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup1'), 15000);
    await sleep(500);
    // Other shoes: a new combination, so the rate button is offered again.
    await drag(page, 500, 792, 200, 792, 1.0);
    await sleep(800);
    await tap(page, 'Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup11');
    await sleep(400);
    await tap(page, 'Canvas/ScrollRectItems/PanelItems/BtnItem1');
    await sleep(300);
    await tap(page, 'Canvas/BtnRate');
    await waitFor('the rating panel', () => active(page, 'Canvas/PanelRate/Window/StarSlot0/Star'), 10000);
    afterSecond = outfitKeys(await prefs(page));
    if (same(afterSecond, afterJury)) throw new Error('the second outfit stored nothing new');
  });
  const t0 = Date.now();
  await synced(page);
  const syncMs = Date.now() - t0;
  const state = await pageState(page);
  // SIGKILL: no page-hide, no unload, nothing the page could still do.
  browser.process().kill('SIGKILL');
  await sleep(500);
  console.log(`     (killed ${syncMs} ms after the rating panel showed; ${state.syncs} copies for ${state.commits} commits)`);
  browser = await launch(profile);
  page = await openPage(browser, url);
  await step('after the browser was killed the new outfit is back', async () => {
    await waitFor('the couple list', () => inspect(page, 'tap Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/BtnCouple'), 30000);
    const now = outfitKeys(await prefs(page));
    if (!same(now, afterSecond)) throw new Error(diff(afterSecond, now));
  });
  await step('a reload in the middle of a copy leaves the stored outfit whole', async () => {
    for (let i = 0; i < 3 && !(await inspect(page, 'tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityRome')); ++i) {
      await tap(page, 'Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/BtnCouple');
      await sleep(500);
    }
    await tap(page, 'Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityRome');
    await tap(page, 'Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnOkCity');
    await waitFor('the dressing screen', () => inspect(page, 'tap Canvas/DressingTools/BtnRandomize'), 15000);
    await synced(page);
    const before = outfitKeys(await prefs(page));
    await tap(page, 'Canvas/DressingTools/BtnRandomize');
    const after = outfitKeys(await prefs(page));
    // The copy starts and the page goes away in the same turn of its loop: the copy is cut off mid-way.
    const caught = await page.evaluate(() => {
      Module.atelierPage.sync();
      const during = Module.atelierPage.state().syncing;
      location.reload();
      return during;
    });
    await page.waitForNavigation({waitUntil: 'load'}).catch(() => {});
    await waitFor('the game', () => inspect(page, 'scene'), 30000);
    const now = outfitKeys(await prefs(page));
    const n = Number((now.alst_EquippedItemsList_couple1_cnt || 'int 0').split(' ')[1]);
    const listed = Object.keys(now).filter((k) => /^alst_EquippedItemsList_couple1_\d+$/.test(k)).length;
    console.log(`     (reloaded ${caught ? 'while a copy was under way' : 'after the copy'}; ${same(now, after) ? 'the new' : same(now, before) ? 'the old' : 'another'} outfit came back)`);
    if (!(same(now, before) || same(now, after))) throw new Error('neither the old nor the new outfit: ' + diff(after, now));
    if (listed < n) throw new Error(`the outfit lists ${n} items and holds ${listed}`);
  });
  await step('landscape: the 9:16 screen letterboxed across the window', async () => {
    await page.setViewport({width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await sleep(1200);
    await shot(page, '13-landscape');
    const r = await page.evaluate(() => { const b = Module.canvas.getBoundingClientRect(); return [b.width, b.height, Module.canvas.width]; });
    if (r[0] !== 844 || r[1] !== 390 || r[2] !== 844 * 3) throw new Error('canvas ' + r.join(' x '));
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await sleep(800);
  });
  await step('the back gesture is the back key', async () => {
    await waitFor('the couple list', () => inspect(page, 'tap Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/BtnCouple'), 30000);
    await page.goBack().catch(() => {});
    await sleep(800);
    const s = await page.evaluate(() => document.getElementById('notice').textContent);
    if (!/See you soon/.test(s)) throw new Error('no back key seen (notice: ' + JSON.stringify(s) + ')');
  });
  await step('a browser that keeps no data: the player is told nothing is saved', async () => {
    const other = await browser.newPage();
    await other.emulate({viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}});
    const lines = [];
    other.on('console', (m) => lines.push(m.text()));
    await other.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', {value: undefined}));
    await other.goto(url + '&verbose=1', {waitUntil: 'load'});
    await waitFor('the notice', () => lines.some((l) => /the player is told that progress is not saved/.test(l)), 30000);
    await sleep(1500);
    await other.screenshot({path: path.join(screens, '14-nothing-saved.png')});
    await other.close();
  });
} catch (e) {
  if (page) {
    console.log('     scene: ' + (await scene(page).catch(() => '?')));
    console.log('     last page lines:\n       ' + page.consoleLines.slice(-15).join('\n       '));
    await shot(page, 'failure').catch(() => {});
  }
} finally {
  await browser.close().catch(() => {});
  server.stop();
  fs.rmSync(profile, {recursive: true, force: true});
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
