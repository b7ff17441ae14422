// End-to-end test of the browser build: Debian's headless Chromium loads the page from a local
// server, and a player's taps go from the title to a flight; progress must survive a reload.
// Reads the game through the page's Module.sortieState() and saves screenshots to look at.
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { readFile, mkdtemp, mkdir, rm } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, resolve, delimiter } from 'node:path';
import { inflateSync } from 'node:zlib';
import assert from 'node:assert/strict';

const here = new URL('.', import.meta.url).pathname;
const site = resolve(process.env.SORTIE_WEB_BUILD ?? join(here, '../../build/web'));
const shots = resolve(process.env.SORTIE_WEB_SHOTS ?? join(site, 'e2e-shots'));
const VIEW = { w: 720, h: 1280 };  // the game's logical view

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml' };

function serve(root) {
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = join(root, path === '/' ? 'index.html' : path);
    if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' }).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

function chromiumOnPath() {
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    const exe = join(dir, 'chromium');
    if (existsSync(exe)) return exe;
  }
  throw new Error('chromium is not on PATH (apt-get install chromium)');
}

// Counts the pixels of a PNG screenshot that are not near-black, and the distinct colours among
// a sample of them: a drawn screen has many of both, a blank canvas has neither.
function pngStats(png) {
  let pos = 8, width = 0, height = 0;
  const idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos), type = png.toString('ascii', pos + 4, pos + 8);
    const data = png.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') { width = data.readUInt32BE(0); height = data.readUInt32BE(4); assert.equal(data[8], 8); }
    if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const bpp = raw.length / height > width * 4 ? 4 : 3;
  const stride = width * bpp;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? rows[y * stride + x - bpp] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? rows[(y - 1) * stride + x - bpp] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      rows[y * stride + x] = (line[x] + pred) & 0xff;
    }
  }
  let lit = 0;
  const colours = new Set();
  for (let i = 0; i < rows.length; i += bpp) {
    if (rows[i] + rows[i + 1] + rows[i + 2] > 60) lit++;
    if (i % (bpp * 97) === 0) colours.add((rows[i] >> 4) << 8 | (rows[i + 1] >> 4) << 4 | rows[i + 2] >> 4);
  }
  return { lit: lit / (width * height), colours: colours.size };
}

const state = (page) => page.evaluate(() => (window.Module?.sortieState ? Module.sortieState() : {}));

async function until(page, what, test, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await state(page);
    if (test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)}`);
}

// Taps a place of the logical view, through the letterbox the page fits it into.
async function tapView(page, [x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  const s = Math.min(box.width / VIEW.w, box.height / VIEW.h);
  const left = box.x + (box.width - VIEW.w * s) / 2, top = box.y + (box.height - VIEW.h * s) / 2;
  await page.touchscreen.tap(left + x * s, top + y * s);
}

// Waits for the view to glide to rest on a screen showing the control.
async function settle(page, screen, control) {
  let last = null;
  return until(page, `${control} at rest on ${screen}`, (s) => {
    const at = s.screen === screen && s.controls?.[control];
    const still = at && last && at[0] === last[0] && at[1] === last[1];
    last = at;
    return still;
  });
}

// Presses a control once its screen is at rest, as a player would.
async function press(page, control, screen) {
  const shown = await settle(page, screen, control);
  await tapView(page, shown.controls[control]);
}

async function savedInBrowser(page) {
  return page.evaluate((folder) => new Promise((ok, fail) => {
    const open = indexedDB.open(folder);
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { ok(null); return; }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(folder + '/data.json');
      get.onsuccess = () => ok(get.result ? new TextDecoder().decode(get.result.contents) : null);
      get.onerror = () => fail(get.error);
    };
  }), await page.evaluate(() => Module.sortieDataFolder));
}

const profile = await mkdtemp(join(tmpdir(), 'sortie-e2e-'));
await mkdir(shots, { recursive: true });
const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--disable-quic'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumOnPath(), headless: true, args,
  hasTouch: true, isMobile: true, viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
});
// Nothing leaves this machine: requests for other hosts (the link buttons' pages) are noted
// and refused.
const leaving = [];
await context.route((u) => u.hostname !== '127.0.0.1', (route) => {
  leaving.push(route.request().url());
  return route.abort();
});
const problems = [];
let failed = false;
let frameTime = "frame time not measured";
try {
  const page = context.pages()[0] ?? await context.newPage();
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });

  const loading = Date.now();
  await page.goto(url);
  assert.equal(await page.title(), 'Sortie');
  await until(page, 'the game running', (s) => s.tick >= 1);
  const toGame = Date.now() - loading;
  // The maker's logo stands for two seconds first.
  await until(page, 'the title screen', (s) => s.screen === 'title' && !s.logo);
  const toTitle = Date.now() - loading;
  await page.waitForTimeout(300);  // the title card fades in
  const title = await page.screenshot({ path: join(shots, '1-title.png') });
  const titleStats = pngStats(title);
  assert.ok(titleStats.lit > 0.2 && titleStats.colours > 8, `title screen looks blank: ${JSON.stringify(titleStats)}`);

  // The first touch also unlocks the page's sound, which browsers keep silent until then.
  await press(page, 'start', 'title');
  await until(page, 'the main menu', (s) => s.screen === 'main_menu' && s.loaded);
  const audio = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  assert.equal(audio, 'running', 'sound is still locked after the first touch');

  // Switching the music off is saved; it must be there after a reload.
  await press(page, 'music', 'main_menu');
  await until(page, 'the music switched off', (s) => s.music === 0);
  let saved = null;
  for (let i = 0; i < 40 && !(saved && JSON.parse(saved).musicsound === 0); i++) {
    await page.waitForTimeout(50);
    saved = await savedInBrowser(page);
  }
  assert.ok(saved, 'data.json never reached IndexedDB');
  assert.equal(JSON.parse(saved).musicsound, 0);

  // A link button opens the maker's page in a new tab, and the game waits meanwhile.
  const popup = context.waitForEvent('page', { timeout: 10000 });
  await press(page, 'link:1', 'main_menu');
  const opened = await popup;
  await until(page, 'the store page asked for', () => leaving.some((u) => u.includes('/store')));
  await opened.close();
  await page.bringToFront();

  await press(page, 'missions', 'main_menu');
  await settle(page, 'mission_select', 'mission:1');
  await page.screenshot({ path: join(shots, '2-missions.png') });
  await press(page, 'mission:1', 'mission_select');
  const flying = await until(page, 'mission 1 flying', (s) => s.flying);
  // With no taps the aircraft sinks; a burst of taps makes it climb.
  await page.waitForTimeout(1500);
  const before = (await state(page)).aircraft[1];
  for (let i = 0; i < 12; i++) {
    await tapView(page, [360, 900]);
    await page.waitForTimeout(60);
  }
  const after = (await state(page)).aircraft[1];
  await page.screenshot({ path: join(shots, '3-flight.png') });
  assert.ok(flying.flying && after < before - 20, `taps did not make the aircraft climb (y ${before} -> ${after})`);
  // The loop's own time per frame, over the last seconds of the flight.
  await page.waitForTimeout(3000);
  const [median, p99, passes] = (await state(page)).pass_ms;
  frameTime = `frame time in the browser: median ${median.toFixed(2)} ms, 99th percentile ${p99.toFixed(2)} ms over ${passes} frames`;

  // A hidden tab pauses the game: its clock stands still until the tab is shown again.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hidden = await until(page, 'the pause', (s) => s.paused);
  await page.waitForTimeout(500);
  assert.equal((await state(page)).tick, hidden.tick, 'the game ran on in a hidden tab');
  assert.ok(hidden.pause_text.startsWith('Paused'), `the pause shows "${hidden.pause_text}"`);
  await setHidden(false);
  // In a flight play waits for the player's go-ahead, then counts in.
  const back = await until(page, 'the pause to end or ask for a tap', (s) => !s.paused || s.pause_text === 'Paused Tap to go on');
  if (back.paused) {
    assert.equal(back.tick, hidden.tick, 'the game ran on before the go-ahead');
    await tapView(page, [360, 900]);
  }
  await until(page, 'play going on', (s) => !s.paused && s.tick > hidden.tick);

  // A reload starts the game afresh from what IndexedDB kept.
  await page.reload();
  await press(page, 'start', 'title');
  const reloaded = await until(page, 'the main menu after the reload', (s) => s.screen === 'main_menu' && s.loaded);
  assert.equal(reloaded.music, 0, 'the saved music switch was lost on reload');
  assert.equal(reloaded.sound, 1, 'the game-sound switch changed on reload');
  await settle(page, 'main_menu', 'music');
  await page.screenshot({ path: join(shots, '4-reloaded.png') });

  // A resized, landscape window still letterboxes the whole view.
  await page.setViewportSize({ width: 1000, height: 600 });
  await page.waitForTimeout(300);
  await page.screenshot({ path: join(shots, '5-landscape.png') });
  await press(page, 'missions', 'main_menu');
  await until(page, 'mission select in landscape', (s) => s.screen === 'mission_select');

  assert.deepEqual(problems.filter((p) => !/AudioContext/.test(p)), [], 'the page reported errors');
  console.log(`web e2e: game running ${toGame} ms and title shown ${toTitle} ms after load; ${frameTime}; screenshots in ${shots}`);
} catch (e) {
  failed = true;
  console.error('web e2e: FAILED:', e.message);
  if (problems.length) console.error('page said:', problems.join('\n'));
} finally {
  await context.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
}
console.log(failed ? '0 passed, 1 failed' : '1 passed, 0 failed');
process.exit(failed ? 1 : 0);
