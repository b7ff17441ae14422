// End-to-end test of the browser build, as a phone player meets it: Debian's headless Chromium
// at phone size (390 x 844, pixel ratio 2, touch only) loads the bundle for static hosts (its
// zip, unpacked) from tools/web/serve.py, and touches go from the title to a flight. It checks
// that the first tap starts the sound, that the pause button, the pause card, the back gesture,
// the retry and a crash's watch work by touch, that progress survives a reload, that a phone
// held sideways holds the game, that the install button keeps to the title, that the game starts
// and flies with the network off, and that a release served under an open tab is told of on a
// menu (never in a flight), restarts into the new version and says it was updated, once. On a
// slow link, the title's files come side by side and the sounds only after them. It prints the
// first download's size and the real frame intervals of a flight, and leaves screenshots.
//
// The page is read through the DevTools protocol with userGesture false: Playwright's own
// evaluate and screenshot count as user gestures, and would unlock the sound by themselves.
import { execFileSync } from 'node:child_process';
import { mkdtemp, mkdir, rm, cp, readdir, appendFile } from 'node:fs/promises';
import { readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { inflateSync } from 'node:zlib';
import assert from 'node:assert/strict';
import { repo, VIEW, PHONE, STATE, launchPhone, serve, openPage, until, tapView, settle, press } from './phone.mjs';

const build = resolve(process.env.SORTIE_WEB_BUILD ?? join(repo, 'build/web'));
const shots = resolve(process.env.SORTIE_WEB_SHOTS ?? join(build, 'e2e-shots'));
// The game's version, as CMake has it; the bundle for static hosts is named after it.
const release = /^CMAKE_PROJECT_VERSION:STATIC=(.*)$/m.exec(readFileSync(join(build, 'CMakeCache.txt'), 'utf8'))[1];

// ---- the site and its server ---------------------------------------------------------------

// Serves a folder with the project's own server, counting every byte it sends, by file: what a
// phone would download.
async function serveCounted(root, port = 0) {
  const sent = [];
  const server = await serve(root, { port, onLog: (line) => {
    const m = /^serve: sent (\S+) (\d+)$/.exec(line);
    if (m) sent.push({ path: m[1], bytes: Number(m[2]) });
    else if (!line.startsWith('serve: ')) process.stderr.write(line + '\n');
  } });
  return { ...server, sent };
}

// Replaces what a folder serves with another build's site.
// After a pause, a flight waits for the player's go-ahead (a tap), then counts in; a menu goes on
// at once. Either way the clock stood still until then.
async function goAhead(p, pausedAt) {
  const back = await until(p, 'the pause to end or ask for a tap', (s) => !s.paused || s.pause_text === 'Paused Tap to go on');
  if (back.paused) {
    assert.equal(back.tick, pausedAt, 'the game ran on before the go-ahead');
    await tapView(p, [360, 900]);
  }
  await until(p, 'play going on', (s) => !s.paused && s.tick > pausedAt);
}

async function putSite(from, to) {
  for (const f of await readdir(to)) await rm(join(to, f), { recursive: true, force: true });
  await cp(from, to, { recursive: true });
}

// A second version of the same game, as a new release would be: one file of the page changes,
// and the release has a new number.
async function changedSite(work, release) {
  const web = join(work, 'web'), out = join(work, 'site-b');
  await cp(join(repo, 'frontends/web/page'), web, { recursive: true });
  await appendFile(join(web, 'page.js'), '\n// The next release.\n');
  execFileSync('python3', [join(repo, 'tools/web/make_site.py'), '--build', build, '--web', web, '--out', out,
    '--release', release, '--shots', join(repo, 'docs/screenshots')], { stdio: 'ignore' });
  return out;
}


// A PNG screenshot's pixels: its size, bytes per pixel and rows, unfiltered.
function decodePng(png) {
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
  return { width, height, bpp, rows };
}

// Counts the pixels of a PNG screenshot that are not near-black, and the distinct colours among
// a sample of them: a drawn screen has many of both, a blank canvas has neither.
function pngStats(png) {
  const { width, height, bpp, rows } = decodePng(png);
  let lit = 0;
  const colours = new Set();
  for (let i = 0; i < rows.length; i += bpp) {
    if (rows[i] + rows[i + 1] + rows[i + 2] > 60) lit++;
    if (i % (bpp * 97) === 0) colours.add((rows[i] >> 4) << 8 | (rows[i + 1] >> 4) << 4 | rows[i + 2] >> 4);
  }
  return { lit: lit / (width * height), colours: colours.size };
}

// The rows between the shares `from` and `to` of a screenshot's height drawn darker than the
// rows on both sides of them, which are alike, across nearly the whole width: seams, lines of
// one row through what is otherwise one surface (the sky between the HUD band and the ground).
function seamRows(png, from = 0, to = 1) {
  const { width, height, bpp, rows } = decodePng(png);
  const at = (x, y) => { const i = (y * width + x) * bpp; return rows[i] + rows[i + 1] + rows[i + 2]; };
  const seams = [];
  for (let y = Math.max(1, Math.floor(height * from)); y < Math.min(height - 1, Math.ceil(height * to)); y++) {
    let dark = 0;
    for (let x = 0; x < width; x++) {
      const mid = at(x, y), above = at(x, y - 1), below = at(x, y + 1);
      if (mid + 12 < above && mid + 12 < below && Math.abs(above - below) <= 12) dark++;
    }
    if (dark * 10 >= width * 9) seams.push(y);
  }
  return seams;
}

// ---- reading and touching the page ---------------------------------------------------------


// Whether a service worker is active, asked without waiting for ever.
const SW_READY = 'Promise.race([navigator.serviceWorker.ready.then(() => true), new Promise((r) => setTimeout(() => r(false), 500))])';
// The update notice's words while it is shown, '' while it is not; the install button's box.
const NOTICE = `(() => { const n = document.getElementById('sortie-update');
  return n && !n.hidden ? n.innerText.replace(/\\s+/g, ' ').trim() : ''; })()`;
const INSTALL = `(() => { const b = document.getElementById('sortie-install');
  if (!b || b.hidden) return null; const r = b.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })()`;
const AUDIO = '(window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none")';





// From the title to a flight of mission 1, and a burst of taps that must make the bomber climb.
// Once mission 1 flies, with no taps the aircraft sinks; a burst of taps makes it climb.
async function climbsWhenTapped(p) {
  await until(p, 'mission 1 flying', (s) => s.flying);
  await p.page.waitForTimeout(1500);
  const before = (await p.look(STATE)).aircraft[1];
  for (let i = 0; i < 12; i++) {
    await tapView(p, [360, 900]);
    await p.page.waitForTimeout(60);
  }
  const after = (await p.look(STATE)).aircraft[1];
  assert.ok(after < before - 20, `taps did not make the aircraft climb (y ${before} -> ${after})`);
}

async function flyMissionOne(p) {
  await press(p, 'start', 'title');
  await until(p, 'the main menu', (s) => s.screen === 'main_menu' && s.loaded);
  await press(p, 'missions', 'main_menu');
  await press(p, 'mission:1', 'mission_select');
  await climbsWhenTapped(p);
}

async function savedInBrowser(p) {
  return p.look(`new Promise((ok, fail) => {
    const folder = Module.sortieDataFolder;
    const open = indexedDB.open(folder);
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { ok(null); return; }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(folder + '/data.json');
      get.onsuccess = () => ok(get.result ? new TextDecoder().decode(get.result.contents) : null);
      get.onerror = () => fail(get.error);
    };
  })`);
}

// Real frame intervals: requestAnimationFrame's timestamps, kept by the page itself while the
// test taps to hold the bomber's height and notes when the flight is under way. Only intervals
// that lie wholly in flight count; a flight that a missile ends (the taps dodge nothing) is
// flown again from its checkpoint until the seconds are gathered.
async function flightFrames(p, seconds) {
  await p.look(`(() => {
    const t = window.sortieFrameTimes = [];
    const step = (ts) => { t.push(ts); if (window.sortieFrameTimes === t) requestAnimationFrame(step); };
    requestAnimationFrame(step);
  })()`);
  const samples = [];  // [page time, flying]
  let flown = 0, flights = 1, lastFlying = null;
  const give_up = Date.now() + 120000;
  while (flown < seconds * 1000 && Date.now() < give_up) {
    const { now, s } = await p.look(`({ now: performance.now(), s: ${STATE} })`);
    if (lastFlying && samples.length && s.flying) flown += now - samples[samples.length - 1][0];
    samples.push([now, !!s.flying]);
    lastFlying = s.flying;
    if (s.flying && s.aircraft[1] > 560) await tapView(p, [360, 900]);
    else if (s.screen === 'mission_select' && !s.flying && s.controls?.['mission:1']) {
      await tapView(p, s.controls['mission:1']);
      flights++;
    }
    await p.page.waitForTimeout(80);
  }
  const t = await p.look('(() => { const t = window.sortieFrameTimes; window.sortieFrameTimes = null; return t; })()');
  const flyingAt = (x) => {
    let i = samples.length - 1;
    while (i >= 0 && samples[i][0] > x) i--;
    return i >= 0 && i + 1 < samples.length && samples[i][1] && samples[i + 1][1];
  };
  const gaps = [];
  for (let i = 1; i < t.length; i++) if (flyingAt(t[i - 1]) && flyingAt(t[i])) gaps.push(t[i] - t[i - 1]);
  gaps.sort((a, b) => a - b);
  const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))];
  return { frames: gaps.length, seconds: gaps.reduce((a, b) => a + b, 0) / 1000, flights,
    median: at(0.5), p95: at(0.95), over20: gaps.filter((g) => g > 20).length / gaps.length };
}

// The order of a fresh phone's downloads: the title's script, wasm and data asked for side by
// side from the page's first bytes (each before any of them is in), the sounds (the music and the
// flight's effects) only once they are all in, and the sounds then put into the game's folder.
async function titleFirst(p, report) {
  await until(p, 'the sounds taken in', (v) => v, 60, '!!Module.sortieLateMounted');
  const files = await p.look(`performance.getEntriesByType('resource').map((e) =>
    ({ name: new URL(e.name).pathname.slice(1), start: e.startTime, end: e.responseEnd, bytes: e.encodedBodySize }))`);
  const of = (re) => files.filter((f) => re.test(f.name));
  const title = [/^index\.[0-9a-f]+\.js$/, /^index\.[0-9a-f]+\.wasm$/, /^index\.[0-9a-f]+\.data$/].map((re) => of(re)[0]);
  assert.ok(title.every(Boolean), `the title's files were not all fetched: ${JSON.stringify(files.map((f) => f.name))}`);
  const firstIn = Math.min(...title.map((f) => f.end)), lastIn = Math.max(...title.map((f) => f.end));
  for (const f of title) assert.ok(f.start < firstIn, `${f.name} was asked for only after another of the title's files was in`);
  const sounds = of(/^[a-z]+\d?\.[0-9a-f]+\.ogg$/);
  const names = sounds.map((f) => f.name.split('.')[0]).sort();
  for (const wanted of ['explosion', 'music1', 'music2', 'music3', 'up']) {
    assert.ok(names.includes(wanted), `${wanted} was not fetched: ${names}`);
  }
  for (const f of sounds) assert.ok(f.start >= lastIn, `${f.name} was fetched before the title's files were in`);
  for (const name of names) {
    assert.equal(await p.look(`FS.analyzePath('/assets/sounds/${name}.ogg').exists`), true, `${name} is not in the game's folder`);
  }
  const kB = (list) => (list.reduce((a, f) => a + f.bytes, 0) / 1e3).toFixed(0);
  report.push(`the title's script, wasm and data ${kB(title)} kB compressed, side by side; then the sounds, ${kB(sounds)} kB`);
}


// ---- the run -------------------------------------------------------------------------------

const work = await mkdtemp(join(tmpdir(), 'sortie-e2e-'));
await mkdir(shots, { recursive: true });
const siteDir = join(work, 'site');
await mkdir(siteDir);
// The site served is the bundle's zip, unpacked as a host would be given it.
execFileSync('python3', ['-m', 'zipfile', '-e', join(build, `sortie-web-${release}.zip`), siteDir]);
const server = await serveCounted(siteDir);
const url = server.url;
const problems = [];
const report = [];
let failed = false;
let context = null;
try {
  context = await launchPhone(join(work, 'profile'));
  // Nothing leaves this machine: other hosts (the link buttons' pages) resolve nowhere. (Not by
  // routing requests, which would turn the browser's HTTP cache off, as no phone has it.)
  const leaving = [];
  context.on('request', (r) => { if (new URL(r.url()).hostname !== '127.0.0.1') leaving.push(r.url()); });
  const p = await openPage(context);
  p.page.on('pageerror', (e) => problems.push(String(e)));
  p.page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });

  const loading = Date.now();
  await p.page.goto(url);
  assert.equal(await p.look('document.title'), 'Sortie');
  await until(p, 'the title screen', (s) => s.screen === 'title' && !s.logo, 30);
  const toTitle = Date.now() - loading;

  // 1. Sound: suspended until the first tap, running after one tap, with nothing else granting
  // the page a user activation first.
  const audioBefore = await until(p, 'the audio device', (a) => a !== 'none', 10, AUDIO);
  assert.equal(await p.look('navigator.userActivation.hasBeenActive'), false, 'the page was activated before any touch');
  assert.equal(audioBefore, 'suspended', 'sound should wait for the first tap');
  await press(p, 'start', 'title');
  await until(p, 'the main menu', (s) => s.screen === 'main_menu' && s.loaded);
  await until(p, 'sound after the first tap', (a) => a === 'running', 5, AUDIO)
    .catch(() => { throw new Error('sound is still locked after the first tap'); });
  const fullscreen = await p.look('!!document.fullscreenElement');
  report.push(`fullscreen after the first tap: ${fullscreen ? 'yes' : 'no (refused here)'}`);

  // The whole first visit, counted by the server once the service worker has kept the game:
  // the page's own downloads and whatever the worker fetched beside them.
  await until(p, 'the service worker ready', (v) => v, 20, SW_READY);
  const firstVisit = server.sent.reduce((a, f) => a + f.bytes, 0);
  const biggest = [...server.sent].sort((a, b) => b.bytes - a.bytes).slice(0, 3)
    .map((f) => `${f.path.replace(/^\//, '')} ${(f.bytes / 1e3).toFixed(0)} kB`).join(', ');
  report.push(`first visit downloads ${(firstVisit / 1e6).toFixed(2)} MB compressed in ${server.sent.length} ` +
    `answers (aim 2 MB, budget 3 MB); the largest: ${biggest}`);

  // Installable: the browser's own verdict on the manifest, its icons and the service worker.
  const installable = await p.cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installable.installabilityErrors.map((e) => e.errorId), [], 'the page cannot be installed');
  const manifest = await p.look("fetch('manifest.webmanifest').then((r) => r.json())");
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.version, release, 'the manifest has another version than the game');
  assert.equal(await p.look('sortieBuild.release'), release, 'the page has another version than the game');
  const screenshots = await p.look(`Promise.all(${JSON.stringify(manifest.screenshots ?? [])}
    .map((i) => fetch(i.src).then((r) => r.blob()).then(createImageBitmap).then((b) => [i.sizes, b.width + 'x' + b.height])))`);
  assert.ok(screenshots.length >= 1, 'the manifest offers no screenshots');
  for (const [sizes, real] of screenshots) assert.equal(real, sizes, 'a screenshot is not the size its manifest says');
  assert.equal(manifest.orientation, 'portrait');
  const icons = await p.look(`Promise.all(${JSON.stringify(manifest.icons.filter((i) => i.type === 'image/png'))}
    .map((i) => fetch(i.src).then((r) => r.blob()).then(createImageBitmap).then((b) => [i.sizes, i.purpose, b.width + 'x' + b.height])))`);
  for (const [sizes, , real] of icons) assert.equal(real, sizes, 'an icon is not the size its manifest says');
  assert.ok(icons.some(([, purpose]) => purpose === 'maskable'), 'no maskable icon');
  const apple = await p.look(`(() => { const l = document.querySelector('link[rel=apple-touch-icon]');
    return l ? fetch(l.href).then((r) => r.blob()).then(createImageBitmap).then((b) => b.width) : 0; })()`);
  assert.equal(apple, 180, 'no 180 px apple-touch-icon');

  // 2. Switching the music off is saved; it must be there after a reload.
  await press(p, 'music', 'main_menu');
  await until(p, 'the music switched off', (s) => s.music === 0);
  let saved = null;
  for (let i = 0; i < 40 && !(saved && JSON.parse(saved).musicsound === 0); i++) {
    await p.page.waitForTimeout(50);
    saved = await savedInBrowser(p);
  }
  assert.ok(saved, 'data.json never reached IndexedDB');
  assert.equal(JSON.parse(saved).musicsound, 0);

  // 3. A link button opens the maker's page in a new tab, and the game waits meanwhile.
  const popup = context.waitForEvent('page', { timeout: 10000 });
  await press(p, 'link:1', 'main_menu');
  const opened = await popup;
  await until(p, 'the store page asked for', () => leaving.some((u) => u.includes('/store')));
  await opened.close();
  await p.page.bringToFront();

  // 4. A flight, its real frame rate, and a screenshot of it.
  await press(p, 'missions', 'main_menu');
  await settle(p, 'mission_select', 'mission:1');
  await p.page.screenshot({ path: join(shots, '2-missions.png') });
  await press(p, 'mission:1', 'mission_select');
  await climbsWhenTapped(p);
  const frames = await flightFrames(p, 10);
  assert.ok(frames.seconds >= 9, `only ${frames.seconds.toFixed(1)} s of flight were measured`);
  if (!(await p.look(STATE)).flying) await press(p, 'mission:1', 'mission_select');
  await until(p, 'a flight for its screenshot', (s) => s.flying);
  const flight = await p.page.screenshot({ path: join(shots, '3-flight.png') });
  // The sky between the HUD band (the top 104 of the view's 1280 rows) and the ground.
  assert.deepEqual(seamRows(flight, 0.1, 0.9), [], 'seam rows across the sky in flight at pixel ratio 2');
  const flightStats = pngStats(flight);
  assert.ok(flightStats.lit > 0.2 && flightStats.colours > 8, `the flight looks blank: ${JSON.stringify(flightStats)}`);
  const backing = await p.look('[Module.canvas.width, Module.canvas.height]');
  report.push(`flight frames at pixel ratio 2 (canvas ${backing[0]} x ${backing[1]}): median ` +
    `${frames.median.toFixed(1)} ms, 95th percentile ${frames.p95.toFixed(1)} ms, ` +
    `${(frames.over20 * 100).toFixed(1)} % over 20 ms, ${frames.frames} frames in ${frames.seconds.toFixed(1)} s ` +
    `of flight (${frames.flights} flight${frames.flights > 1 ? 's' : ''})`);
  const [median, p99] = (await p.look(STATE)).pass_ms;
  report.push(`the loop's own time a frame in flight: median ${median.toFixed(2)} ms, 99th percentile ${p99.toFixed(2)} ms; ` +
    `the game's memory ${((await p.look('Module.HEAP8.length')) / 1e6).toFixed(0)} MB`);

  assert.equal(await p.look(AUDIO), 'running', 'the sound stopped again during the flight');

  // 4b. In the player's hands, by touch: the pause button, the card's go on and quit, the
  // browser's back gesture pausing and going on, and mission select's retry.
  const flying = await until(p, 'the pause button in flight', (s) => s.flying && s.controls?.pause);
  const pauseAt = flying.controls.pause;
  assert.ok(pauseAt[0] > VIEW.w - 130 && pauseAt[1] < 130, `the pause button is not in the top-right corner: ${pauseAt}`);
  await tapView(p, pauseAt);
  const pausedByHand = await until(p, 'the pause card', (s) => s.paused && s.controls?.resume && s.controls?.quit);
  await p.page.waitForTimeout(300);
  assert.equal((await p.look(STATE)).tick, pausedByHand.tick, 'the flight ran on under the pause card');
  await p.page.screenshot({ path: join(shots, '4-paused.png') });
  await tapView(p, pausedByHand.controls.resume);
  await until(p, 'go on, after the count-in', (s) => !s.paused && s.tick > pausedByHand.tick && s.controls?.pause);
  await p.look('history.back()');
  const pausedByBack = await until(p, 'the back gesture pausing the flight', (s) => s.paused && s.controls?.quit);
  assert.equal(await p.look('location.href'), url, 'the back gesture left the page');
  await p.look('history.back()');
  await until(p, 'the back gesture going on from the card', (s) => !s.paused && s.tick > pausedByBack.tick);
  await p.look('history.back()');
  const again = await until(p, 'the back gesture pausing again', (s) => s.paused && s.controls?.quit);
  await tapView(p, again.controls.quit);
  const left = await until(p, 'mission select after the quit', (s) => s.screen === 'mission_select' && s.retry === 1 && s.controls?.retry);
  assert.equal(left.focus, 'retry', 'the retry is not focused');
  await settle(p, 'mission_select', 'retry');
  await p.page.screenshot({ path: join(shots, '4-retry.png') });
  await press(p, 'retry', 'mission_select');
  await until(p, 'mission 1 again, by the retry', (s) => s.flying && s.retry === 0);
  // Left alone, the bomber goes down; the crash asks the phone for a short vibration (the game's
  // sound is on), and it can be watched again, and a tap ends that.
  const buzzesBefore = await p.look('Module.sortieVibrations || 0');
  await until(p, 'the crash and its watch', (s) => s.screen === 'mission_select' && s.controls?.watch, 40);
  assert.ok(await p.look('Module.sortieVibrations || 0') > buzzesBefore, 'the crash asked for no vibration');
  await press(p, 'watch', 'mission_select');
  const watched = await until(p, 'the replay', (s) => s.watching);
  await p.page.waitForTimeout(1500);
  await p.page.screenshot({ path: join(shots, '4-watch.png') });
  assert.equal((await p.look(STATE)).tick, watched.tick, 'the world ran on during the replay');
  await tapView(p, [360, 640]);
  await until(p, 'the replay ended by a tap', (s) => !s.watching && s.screen === 'mission_select');

  // 5. A hidden tab pauses the game: its clock stands still until the tab is shown again.
  const setHidden = (h) => p.look(`(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${h} });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${h ? 'hidden' : 'visible'}' });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  await setHidden(true);
  const hidden = await until(p, 'the pause', (s) => s.paused);
  await p.page.waitForTimeout(500);
  assert.equal((await p.look(STATE)).tick, hidden.tick, 'the game ran on in a hidden tab');
  assert.ok(hidden.pause_text.startsWith('Paused'), `the pause shows "${hidden.pause_text}"`);
  await setHidden(false);
  await goAhead(p, hidden.tick);

  // 6. Sideways, a card asks for the phone upright and the game waits behind it.
  await p.page.setViewportSize({ width: PHONE.height, height: PHONE.width });
  const held = await until(p, 'the game held sideways', (s) => s.held);
  assert.equal(await p.look('getComputedStyle(document.getElementById("turn")).display'), 'flex', 'no card sideways');
  await p.page.waitForTimeout(300);
  await p.page.screenshot({ path: join(shots, '5-landscape.png') });
  assert.ok((await p.look(STATE)).tick - held.tick <= 1, 'the game ran on behind the card');
  await p.page.setViewportSize(PHONE);
  await until(p, 'the card gone upright', (s) => !s.held);
  await goAhead(p, held.tick);

  // 7. A reload starts the game afresh from what IndexedDB kept.
  await p.page.reload();

  // The install button: shown on the title where the browser offers to install (this headless
  // browser may not offer, so the offer is made here if none came), off the start button, and a
  // tap on it asks the browser, and only the browser: the game stays on its title.
  await until(p, 'the title after the reload', (s) => s.screen === 'title' && !s.logo);
  const offered = await p.look(`new Promise((ok) => setTimeout(() => ok(!!document.getElementById('sortie-install') &&
    !document.getElementById('sortie-install').hidden), 1000))`);
  if (!offered) {
    await p.look(`window.dispatchEvent(Object.assign(new Event('beforeinstallprompt', { cancelable: true }),
      { prompt() { window.sortieAsked = (window.sortieAsked || 0) + 1; return Promise.resolve({ outcome: 'dismissed' }); } }))`);
  }
  const installBox = await until(p, 'the install button', (b) => b !== null, 5, INSTALL);
  await p.page.screenshot({ path: join(shots, '6-install.png') });
  const onTitle = await p.look(STATE);
  const box = await p.look('({w: innerWidth, h: innerHeight})');
  const s0 = Math.min(box.w / VIEW.w, box.h / VIEW.h);
  const startAt = [(box.w - VIEW.w * s0) / 2 + onTitle.controls.start[0] * s0, (box.h - VIEW.h * s0) / 2 + onTitle.controls.start[1] * s0];
  assert.ok(installBox[3] < startAt[1] - 60 * s0 || installBox[1] > startAt[1] + 60 * s0,
    `the install button ${JSON.stringify(installBox)} stands on the start button at ${startAt}`);
  report.push(`install button on the title: ${offered ? "on the browser's own offer" : 'on an offer made by the test'}`);
  if (!offered) {
    await p.page.touchscreen.tap((installBox[0] + installBox[2]) / 2, (installBox[1] + installBox[3]) / 2);
    await until(p, 'the browser asked to install', (n) => n === 1, 5, 'window.sortieAsked || 0');
    assert.equal(await p.look(INSTALL), null, 'the install button stayed after its tap');
    assert.equal((await p.look(STATE)).screen, 'title', 'the install button\'s tap reached the game');
  }
  await press(p, 'start', 'title');
  const reloaded = await until(p, 'the main menu after the reload', (s) => s.screen === 'main_menu' && s.loaded);
  assert.equal(reloaded.music, 0, 'the saved music switch was lost on reload');
  assert.equal(reloaded.sound, 1, 'the game-sound switch changed on reload');

  // 8. Offline: the service worker has the whole game, so it starts and flies with no network.
  const version = await p.look('sortieVersion');
  await until(p, 'the service worker in charge', (v) => v, 20, `${SW_READY}.then((ready) => ready && !!navigator.serviceWorker.controller)`);
  await context.setOffline(true);
  await p.page.reload();
  await flyMissionOne(p);
  assert.equal(await p.look('sortieVersion'), version);
  await context.setOffline(false);

  // 9. A new release served while the game is open. The tab coming back into view looks for it;
  // once its service worker has taken over, "A new version is ready" waits for a menu, is never
  // shown during a flight, and a tap on it restarts into the new version, which says "Updated to"
  // its number once. Progress is kept. The old version is then gone: the browser keeps one, and
  // that one plays offline too.
  const releaseA = await p.look('sortieBuild.release');
  const releaseB = `${releaseA}-next`;
  const next = await changedSite(work, releaseB);
  await putSite(next, siteDir);
  await setHidden(true);
  const away = await until(p, 'the pause', (s) => s.paused);
  await setHidden(false);
  await goAhead(p, away.tick);
  await until(p, 'the new version kept', (names) => names.length === 1 && names[0] !== `sortie-${version}`, 30,
    "caches.keys().then((n) => n.filter((x) => x.startsWith('sortie-')))");
  const NOW = `({ s: ${STATE}, n: ${NOTICE} })`;
  const inFlight = (v) => { if (v.s.flying && v.n) throw new Error(`"${v.n}" shown during a flight`); };
  if ((await p.look(STATE)).flying) {
    await until(p, 'the flight over', (v) => { inFlight(v); return v.s.screen === 'mission_select' && !v.s.flying; }, 90, NOW);
  }
  await until(p, 'the notice on mission select', (v) => v.n === 'A new version is ready Tap to restart', 10, NOW);
  await press(p, 'mission:1', 'mission_select');
  await until(p, 'the notice gone in flight', (v) => v.s.flying && !v.n, 10, NOW);
  for (let i = 0; i < 20; i++) { inFlight(await p.look(NOW)); await p.page.waitForTimeout(100); }
  await until(p, 'the flight over again', (v) => { inFlight(v); return v.s.screen === 'mission_select' && !v.s.flying; }, 90, NOW);
  await until(p, 'the notice back on mission select', (v) => v.n === 'A new version is ready Tap to restart', 10, NOW);
  await p.page.screenshot({ path: join(shots, '7-update-ready.png') });
  const noticeBox = await p.look(`(() => { const r = document.getElementById('sortie-update').getBoundingClientRect();
    return [(r.left + r.right) / 2, (r.top + r.bottom) / 2]; })()`);
  await p.page.touchscreen.tap(noticeBox[0], noticeBox[1]);
  const newVersion = await until(p, 'the new version', (v) => v && v !== version, 20, 'window.sortieVersion');
  const updated = await until(p, 'the title of the new version', (v) => v.s.screen === 'title' && !v.s.logo && v.s.loaded, 30, NOW);
  assert.equal(updated.s.music, 0, 'the saved music switch was lost in the update');
  await until(p, 'the word of the update', (n) => n === `Updated to ${releaseB}`, 5, NOTICE);
  await p.page.screenshot({ path: join(shots, '8-updated.png') });
  await p.page.reload();
  await until(p, 'the title again', (s) => s.screen === 'title' && !s.logo, 30);
  await p.page.waitForTimeout(1000);
  assert.equal(await p.look(NOTICE), '', 'the update was told twice');
  report.push(`update notice: "A new version is ready" on mission select (not in flight), then "Updated to ${releaseB}" once`);
  await until(p, 'only the new version cached', (names) => names.length === 1 && names[0] === `sortie-${newVersion}`, 20,
    "caches.keys().then((n) => n.filter((x) => x.startsWith('sortie-')))");
  await context.setOffline(true);
  await p.page.reload();
  await until(p, 'the title offline, new version', (s) => s.screen === 'title' && !s.logo);
  assert.equal(await p.look('window.sortieVersion'), newVersion, 'offline, the old version came back');
  await context.setOffline(false);
  report.push(`offline start and flight: yes; version ${version} replaced by ${newVersion}`);

  // Not errors: the browser's note on the locked sound before the first tap, the offline
  // reloads, and its note when a busy compositor made one touchstart uncancellable (the page's
  // touch-action: none already keeps it from scrolling).
  const benign = /AudioContext|ERR_INTERNET_DISCONNECTED|Failed to load resource|cancel a touchstart event with cancelable=false/;
  assert.deepEqual(problems.filter((m) => !benign.test(m)), [], 'the page reported errors');
  await context.close();
  context = null;

  // 10. A fresh phone on a slow link (1.6 Mbit/s): the loading card, and how long the title takes.
  context = await launchPhone(join(work, 'slow-profile'));
  const slow = await openPage(context);
  await slow.cdp.send('Network.enable');
  await slow.cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
  const slowStart = Date.now();
  await slow.page.goto(url);
  await slow.page.waitForTimeout(2500);
  const loadingShot = await slow.page.screenshot({ path: join(shots, '0-loading.png') });
  assert.ok(pngStats(loadingShot).colours > 8, 'the loading card looks blank');
  assert.doesNotMatch(await slow.look('document.getElementById("loading").innerText'), /\d/, 'the loading card shows numbers');
  await until(slow, 'the title on a slow link', (s) => s.screen === 'title' && !s.logo, 90);
  report.push(`title on a fresh phone at 1.6 Mbit/s after ${((Date.now() - slowStart) / 1000).toFixed(1)} s ` +
    `(on this machine's link ${(toTitle / 1000).toFixed(1)} s, the maker's logo's 2 s included)`);
  await slow.page.waitForTimeout(300);  // the title card fades in
  const title = await slow.page.screenshot({ path: join(shots, '1-title.png') });
  const titleStats = pngStats(title);
  assert.deepEqual(seamRows(title), [], 'seam rows across the title at pixel ratio 2');
  await titleFirst(slow, report);
  await context.close();
  context = null;

  // 11. A phone at pixel ratio 3: the title and a flight, with no seam across the sky.
  context = await launchPhone(join(work, 'ratio3-profile'), { deviceScaleFactor: 3 });
  const p3 = await openPage(context);
  await p3.page.goto(url);
  await until(p3, 'the title at pixel ratio 3', (st) => st.screen === 'title' && !st.logo, 60);
  await p3.page.waitForTimeout(300);
  const title3 = await p3.page.screenshot({ path: join(shots, '6-title-ratio3.png') });
  assert.deepEqual(seamRows(title3), [], 'seam rows across the title at pixel ratio 3');
  await flyMissionOne(p3);
  await p3.page.waitForTimeout(1500);
  const flight3 = await p3.page.screenshot({ path: join(shots, '7-flight-ratio3.png') });
  assert.deepEqual(seamRows(flight3, 0.1, 0.9), [], 'seam rows across the sky in flight at pixel ratio 3');
  report.push('no seam rows at pixel ratio 2 or 3 (title and flight)');
  assert.ok(titleStats.lit > 0.2 && titleStats.colours > 8, `title screen looks blank: ${JSON.stringify(titleStats)}`);

  for (const line of report) console.log(`web e2e: ${line}`);
  console.log(`web e2e: screenshots in ${shots}`);
} catch (e) {
  failed = true;
  for (const line of report) console.log(`web e2e: ${line}`);
  console.error('web e2e: FAILED:', e.message);
  if (problems.length) console.error('page said:', problems.join('\n'));
} finally {
  if (context) await context.close();
  server.child.kill();
  await rm(work, { recursive: true, force: true });
}
console.log(failed ? '0 passed, 1 failed' : '1 passed, 0 failed');
process.exit(failed ? 1 : 0);
