// The frame on a cheap phone: Debian's headless Chromium at phone size (390 x 844, pixel ratio 2,
// touch only) with its CPU slowed four times, as a cheap phone's is. In one run it measures a bare
// page that clears a WebGL canvas and draws one full-screen texture each frame (the floor: what
// the browser itself costs under the same throttle), then a flight of mission 1, and prints each
// one's share of dropped frames and the game's own time a frame of the flight (its loop, script
// and wasm, from the flight's first frame; the menus' frames before it are not counted), and the
// start-up's longest single task on the page's main thread, from the first byte to the title.
// Usage: node tests/web/throttled_frames.mjs [--seconds N] [--rate N]   (after the web build)
import { mkdtemp, writeFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { repo, PHONE, STATE, launchPhone, serve, openPage, until, tapView, press } from './phone.mjs';

const site = resolve(process.env.SORTIE_WEB_BUILD ?? join(repo, 'build/web'), 'site');
const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? Number(process.argv[i + 1]) : fallback;
};
const SECONDS = arg('--seconds', 10);
const RATE = arg('--rate', 4);
const FRAME_MS = 1000 / 60;

// The floor: one canvas at the screen's own resolution, cleared and drawn with one texture.
const BARE = `<!doctype html><meta name=viewport content="width=device-width,initial-scale=1">
<style>html,body{margin:0;height:100%;background:#000}canvas{width:100vw;height:100vh;display:block}</style>
<canvas></canvas><script>
const c = document.querySelector('canvas');
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext('webgl');
const sh = (type, src) => { const s = gl.createShader(type); gl.shaderSource(s, src); gl.compileShader(s); return s; };
const prog = gl.createProgram();
gl.attachShader(prog, sh(gl.VERTEX_SHADER, 'attribute vec2 p; varying vec2 uv; void main(){ uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }'));
gl.attachShader(prog, sh(gl.FRAGMENT_SHADER, 'precision mediump float; varying vec2 uv; uniform sampler2D t; void main(){ gl_FragColor = texture2D(t, uv); }'));
gl.linkProgram(prog); gl.useProgram(prog);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
const pixels = new Uint8Array(c.width * c.height * 4);
for (let i = 0; i < pixels.length; i += 4) { pixels[i] = 40; pixels[i + 1] = 80 + (i / pixels.length) * 120; pixels[i + 2] = 160; pixels[i + 3] = 255; }
gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE); gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, c.width, c.height, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
const frame = () => { gl.clearColor(0, 0, 0, 1); gl.clear(gl.COLOR_BUFFER_BIT); gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4); requestAnimationFrame(frame); };
requestAnimationFrame(frame);
window.sortieReady = true;
</script>`;

// requestAnimationFrame's timestamps for `seconds`, kept by the page; `during` runs meanwhile
// and says, each time it is called, whether the interval just ended counts.
async function frameGaps(p, seconds, during = async () => true) {
  await p.look(`(() => { const t = window.benchTimes = []; const step = (ts) => { t.push([ts, window.benchCounts !== false]);
    if (window.benchTimes === t) requestAnimationFrame(step); }; requestAnimationFrame(step); })()`);
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const counts = await during();
    await p.look(`window.benchCounts = ${counts}`);
    await p.page.waitForTimeout(80);
  }
  const t = await p.look('(() => { const t = window.benchTimes; window.benchTimes = null; return t; })()');
  const gaps = [];
  for (let i = 1; i < t.length; i++) if (t[i - 1][1] && t[i][1]) gaps.push(t[i][0] - t[i - 1][0]);
  return gaps;
}

// Frames a 60 Hz display would have shown that were not drawn, as a share of all it would show.
function dropped(gaps) {
  let shown = 0, missed = 0;
  for (const g of gaps) {
    const slots = Math.max(1, Math.round(g / FRAME_MS));
    shown += slots;
    missed += slots - 1;
  }
  return shown ? missed / shown : 0;
}

const quantile = (xs, q) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(q * s.length))]; };

const work = await mkdtemp(join(tmpdir(), 'sortie-throttled-'));
await writeFile(join(work, 'index.html'), BARE);
const bare = await serve(work);
const game = await serve(site);
const context = await launchPhone(join(work, 'profile'));
try {
  const floor = await openPage(context, await context.newPage());
  await floor.page.goto(bare.url);
  await floor.page.waitForFunction(() => window.sortieReady);
  await floor.cdp.send('Emulation.setCPUThrottlingRate', { rate: RATE });
  await floor.page.waitForTimeout(1000);
  const floorGaps = await frameGaps(floor, SECONDS);
  await floor.page.close();

  const p = await openPage(context, await context.newPage());
  // Every main-thread task over 50 ms from the first byte, as the page's own observer sees them.
  await p.page.addInitScript(() => {
    window.benchLongTasks = [];
    new PerformanceObserver((list) => { for (const e of list.getEntries()) window.benchLongTasks.push(e.duration); })
      .observe({ type: 'longtask', buffered: true });
  });
  await p.cdp.send('Emulation.setCPUThrottlingRate', { rate: RATE });
  const loading = Date.now();
  await p.page.goto(game.url);
  await until(p, 'the title screen', (s) => s.screen === 'title' && !s.logo, 60);
  const toTitle = (Date.now() - loading) / 1000;
  const longTasks = await p.look('window.benchLongTasks.slice()');
  await press(p, 'start', 'title');
  await until(p, 'the main menu', (s) => s.screen === 'main_menu' && s.loaded);
  await press(p, 'missions', 'main_menu');
  await press(p, 'mission:1', 'mission_select');
  await until(p, 'mission 1 flying', (s) => s.flying);
  await p.page.waitForTimeout(1000);
  // Hold the height with taps, fly again from the checkpoint after a crash; only frames drawn
  // while the aircraft flies count.
  const gameGaps = await frameGaps(p, SECONDS, async () => {
    const s = await p.look(STATE);
    if (s.flying && s.aircraft[1] > 560) await tapView(p, [360, 900]);
    else if (!s.flying && s.screen === 'mission_select' && s.controls?.['mission:1']) await tapView(p, s.controls['mission:1']);
    return !!s.flying;
  });
  const [passMedian, passP99] = (await p.look(STATE)).pass_ms;

  const line = (name, gaps) => `${name}: ${(100 * dropped(gaps)).toFixed(1)} % of frames dropped, ` +
    `interval median ${quantile(gaps, 0.5).toFixed(1)} ms, 95th percentile ${quantile(gaps, 0.95).toFixed(1)} ms (${gaps.length} frames)`;
  console.log(`CPU slowed ${RATE} times, ${PHONE.width} x ${PHONE.height} at pixel ratio 2, ${SECONDS} s each:`);
  console.log('  ' + line('bare WebGL page (the floor)', floorGaps));
  console.log('  ' + line('mission 1 in flight', gameGaps));
  console.log(`  the game's own time a frame in flight (its loop, script and wasm): median ${passMedian.toFixed(2)} ms, ` +
    `99th percentile ${passP99.toFixed(2)} ms   (target: under 6 ms)`);
  console.log(`  start-up to the title: ${toTitle.toFixed(1)} s; its longest main-thread task ` +
    `${Math.max(0, ...longTasks).toFixed(0)} ms, ${longTasks.filter((d) => d > 200).length} over 200 ms   (target: none over 200 ms)`);
  console.log(`  target: the game drops at most 5 points more than the floor: ` +
    `${(100 * (dropped(gameGaps) - dropped(floorGaps))).toFixed(1)} points more`);
} finally {
  await context.close();
  bare.child.kill();
  game.child.kill();
  await rm(work, { recursive: true, force: true });
}
