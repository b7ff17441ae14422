// Two tabs of the browser game on one IndexedDB, in two pages of one browser context: neither may
// take back the other's progress, each hears of the other's at once, and a pass is stored the
// moment its card shows. Then a probe of rounds: in each, one tab clears a mission while the other
// toggles the sound switch at the same instant, and once both have stored, the stored missions
// cleared must be the mission just cleared, never fewer. Every sixteen rounds both tabs start afresh on an empty store.
//
//   node tests/web/two_tabs.mjs [--rounds N] [--probe-only]   (32 rounds unless told; the full probe is 1000)
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import assert from 'node:assert/strict';
import { repo, STATE, launchPhone, serve, openPage, until, settle, press } from './phone.mjs';

const build = resolve(process.env.SORTIE_WEB_BUILD ?? join(repo, 'build/web'));
const roundsAt = process.argv.indexOf('--rounds');
const ROUNDS = roundsAt > 0 ? Number(process.argv[roundsAt + 1]) : 32;
const PROBE_ONLY = process.argv.includes('--probe-only');  // leaves out the real pass's few minutes

// What IndexedDB holds as the save now, parsed; null when nothing.
const STORED = `new Promise((ok, fail) => {
  const folder = Module.sortieDataFolder, open = indexedDB.open(folder);
  open.onerror = () => fail(open.error);
  open.onsuccess = () => {
    const db = open.result;
    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(folder + '/data.json');
    get.onsuccess = () => { ok(get.result ? JSON.parse(new TextDecoder().decode(get.result.contents)) : null); db.close(); };
    get.onerror = () => fail(get.error);
  };
})`;
const EMPTY_STORE = `new Promise((ok, fail) => {
  const folder = Module.sortieDataFolder, open = indexedDB.open(folder);
  open.onsuccess = () => {
    const db = open.result, tx = db.transaction('FILE_DATA', 'readwrite');
    tx.objectStore('FILE_DATA').delete(folder + '/data.json');
    tx.oncomplete = () => { db.close(); ok(true); };
    tx.onerror = () => fail(tx.error);
  };
})`;
// A test aid of the game's (see web.cpp), its name handed over through the game's buffer.
function testAid(p, what, n = 0) {
  return p.look(`(() => { const b = new TextEncoder().encode(${JSON.stringify(what)} + '\\0');
    const at = Module._sortie_buffer(b.length); Module.HEAPU8.set(b, at);
    return Module._sortie_test_aid(at, ${n}) === 1; })()`);
}

// Loads the game in both tabs and takes each to its main menu.
async function toMenus(tabs, url) {
  await Promise.all(tabs.map((p) => p.page.goto(url)));
  for (const p of tabs) {
    await until(p, 'the title screen', (s) => s.screen === 'title' && !s.logo, 30);
    await press(p, 'start', 'title');
    await until(p, 'the main menu', (s) => s.screen === 'main_menu' && s.loaded);
    await settle(p, 'main_menu', 'sound');
  }
}

async function passAndToggle(a, b) {
  // 1. A real pass in tab A (nothing solid to its aircraft, so it cannot crash): stored the moment
  // MISSION PASSED shows, and tab B, open since before, shows mission 2 open at once.
  await testAid(a, 'invulnerable', 1);
  await a.page.bringToFront();  // the tab in front gets every frame
  await press(a, 'missions', 'main_menu');
  await press(a, 'mission:1', 'mission_select');
  await until(a, 'mission 1 flying', (s) => s.flying);
  await until(a, 'the MISSION PASSED card', (s) => s.passed_card, 400, STATE, 20);
  const atCard = await a.look(STORED);
  assert.equal(atCard?.llc, 1, `the pass was not stored when its card showed: ${JSON.stringify(atCard)}`);
  await until(b, 'the other tab showing the pass', (s) => s.cleared === 1, 2);

  // 2. Tab B, which loaded before the pass, flips the sound switch: the pass stays stored.
  await press(b, 'sound', 'main_menu');
  await until(b, 'the sound switched off', (s) => s.sound === 0);
  const afterToggle = await until(b, 'the switch stored', (v) => v?.gamesound === 0, 5, STORED);
  assert.equal(afterToggle.llc, 1, 'the other tab\'s switch took back the pass');
  // And a high score made in one tab survives the other's next save, and shows in it.
  await testAid(b, 'scored', 5);
  await until(a, 'the high score heard of', (s) => s.best === 5, 2);
  await until(a, 'back on mission select', (s) => s.screen === 'mission_select' && !s.flying, 10);
  await press(a, 'back', 'mission_select');
  await press(a, 'music', 'main_menu');
  const afterMusic = await until(a, 'the music switch stored', (v) => v?.musicsound === 0, 5, STORED);
  assert.deepEqual(afterMusic, { llc: 1, score: 5, musicsound: 0, gamesound: 1 }, 'a tab\'s save took back progress or a switch');
}

const work = await mkdtemp(join(tmpdir(), 'sortie-tabs-'));
const server = await serve(join(build, 'site'));
let context = null, failed = false;
const report = [];
try {
  // Both tabs run on as if shown: a hidden tab's timers would be slowed, not its storage.
  context = await launchPhone(join(work, 'profile'), { deviceScaleFactor: 1, args: ['--disable-background-timer-throttling',
    '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'] });
  const a = await openPage(context, context.pages()[0] ?? await context.newPage());
  const b = await openPage(context, await context.newPage());
  const problems = [];
  for (const p of [a, b]) p.page.on('pageerror', (e) => problems.push(String(e)));
  await toMenus([a, b], server.url);
  if (!PROBE_ONLY) {
    await passAndToggle(a, b);
    report.push('a pass stored as its card showed, heard of by the other tab, kept through its saves');
  }

  // 3. The probe: clear and toggle at the same instant, round after round.
  let rounds = 0, lowest = Infinity;
  const started = Date.now();
  while (rounds < ROUNDS) {
    await a.look(EMPTY_STORE);
    await toMenus([a, b], server.url);
    for (let k = 1; k <= 16 && rounds < ROUNDS; k++, rounds++) {
      const sound = (await b.look(STATE)).sound;
      const done = await Promise.all([testAid(a, 'cleared', k), testAid(b, 'sound')]);
      assert.deepEqual(done, [true, true], `round ${rounds + 1}: a test aid was refused`);
      await until(b, `round ${rounds + 1}'s switch`, (s) => s.sound === 1 - sound, 2, STATE, 5);
      for (const p of [a, b]) await until(p, `round ${rounds + 1} stored`, (v) => v, 5, 'Module.sortieStored()', 5);
      // Whichever saved last gave the switches; the missions cleared are the mission just cleared.
      const stored = await b.look(STORED);
      lowest = Math.min(lowest, stored.llc - k);
      assert.equal(stored.llc, k, `round ${rounds + 1}: missions cleared stored as ${stored.llc} after mission ${k}`);
      await until(b, `round ${rounds + 1} heard of`, (s) => s.cleared === k, 2, STATE, 5);
    }
  }
  report.push(`${rounds} rounds of one tab clearing a mission while the other toggled the sound switch: ` +
    `missions cleared never went down (stored minus cleared at least ${lowest}) in ${((Date.now() - started) / 1000).toFixed(0)} s`);
  assert.deepEqual(problems, [], 'the pages reported errors');
} catch (e) {
  failed = true;
  console.error('two tabs: FAILED:', e.message);
} finally {
  for (const line of report) console.log(`two tabs: ${line}`);
  if (context) await context.close();
  server.child.kill();
  await rm(work, { recursive: true, force: true });
}
console.log(failed ? '0 passed, 1 failed' : '1 passed, 0 failed');
process.exit(failed ? 1 : 0);
