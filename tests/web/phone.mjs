// What the browser tests share: Debian's headless Chromium as a phone (390 x 844, touch only, shut
// off from every host but this one), the project's own server, and the page read and touched as a
// player would, through the DevTools protocol with userGesture false (Playwright's own evaluate
// and screenshot count as user gestures, and would unlock the sound by themselves).
import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join, resolve, delimiter } from 'node:path';

export const repo = resolve(new URL('.', import.meta.url).pathname, '../..');
export const VIEW = { w: 720, h: 1280 };  // the game's logical view
export const PHONE = { width: 390, height: 844 };
export const STATE = '(window.Module && Module.sortieState ? Module.sortieState() : {})';

export function chromiumOnPath() {
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    const exe = join(dir, 'chromium');
    if (existsSync(exe)) return exe;
  }
  throw new Error('chromium is not on PATH (apt-get install chromium)');
}

// A phone's browser with its own profile; `args` are further Chromium switches, `options`
// Playwright's (a pixel ratio of 3, say).
export function launchPhone(profile, { args = [], ...options } = {}) {
  const switches = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1', ...args];
  if (process.getuid?.() === 0) switches.push('--no-sandbox');
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumOnPath(), headless: true, args: switches,
    // English unless told: the game follows the browser's language, and the tests read its words.
    hasTouch: true, isMobile: true, viewport: PHONE, deviceScaleFactor: 2, locale: 'en-US', ...options,
  });
}

// Serves a folder with the project's own server; resolves to its address and process. `onLog`
// is given each line the server writes to stderr when asked for its log.
export function serve(root, { port = 0, onLog = null } = {}) {
  const child = spawn('python3', [join(repo, 'tools/web/serve.py'), root, '--port', String(port)], {
    stdio: ['ignore', 'pipe', onLog ? 'pipe' : 'inherit'],
    env: onLog ? { ...process.env, SORTIE_SERVE_LOG: '1' } : process.env,
  });
  if (onLog) child.stderr.on('data', (chunk) => { for (const line of String(chunk).split('\n')) if (line) onLog(line); });
  return new Promise((ok, fail) => {
    child.stdout.on('data', (chunk) => {
      const m = /serving (http:\/\/[^/]+\/)/.exec(String(chunk));
      if (m) ok({ url: m[1], child });
    });
    child.on('exit', (code) => fail(new Error(`serve.py exited with ${code}`)));
  });
}

// A page (the context's first unless given) with a DevTools session of its own, through which it
// is read without a gesture.
export async function openPage(context, page = null) {
  page = page ?? context.pages()[0] ?? await context.newPage();
  const cdp = await context.newCDPSession(page);
  const look = async (expression) => {
    const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true, userGesture: false });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
    return r.result.value;
  };
  return { page, cdp, look };
}

// Asks `expression` (the game's state unless told) until `test` passes; its last answer.
export async function until(p, what, test, seconds = 20, expression = STATE, every = 50) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    try { last = await p.look(expression); } catch (e) { last = String(e); }
    if (test(last)) return last;
    await p.page.waitForTimeout(every);
  }
  throw new Error(`timed out waiting for ${what}; last ${JSON.stringify(last)}`);
}

// Taps a place of the logical view, where the page centres the view on its screen.
export async function tapView(p, [x, y]) {
  const box = await p.look('({w: innerWidth, h: innerHeight})');
  const s = Math.min(box.w / VIEW.w, box.h / VIEW.h);
  const left = (box.w - VIEW.w * s) / 2, top = (box.h - VIEW.h * s) / 2;
  await p.page.touchscreen.tap(left + x * s, top + y * s);
}

// Waits for the view to glide to rest on a screen showing the control.
export async function settle(p, screen, control) {
  let last = null;
  return until(p, `${control} at rest on ${screen}`, (s) => {
    const at = s.screen === screen && s.controls?.[control];
    const still = at && last && at[0] === last[0] && at[1] === last[1];
    last = at;
    return still;
  });
}

// Presses a control once its screen is at rest, as a player would.
export async function press(p, control, screen) {
  const shown = await settle(p, screen, control);
  await tapView(p, shown.controls[control]);
}
