// The page around the game: downloads the game with a progress bar in the game's look, starts
// it, unlocks its sound at the first tap, goes fullscreen and upright on a phone, holds the game
// while a phone is sideways, and registers the service worker that makes it playable offline.
'use strict';

var Module = {
  canvas: document.getElementById('canvas'),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  onAbort: function () { showProblem(sortieWord('page.cannot_start')); },
  // The versioned names of the files the game's script asks for by their plain names.
  locateFile: function (name) { return sortieBuild.files[name] || name; },
  // The bar below shows the download; the script's own status words are byte counts.
  setStatus: function () {},
};
window.sortieVersion = sortieBuild.version;

// The page's own words, in the language the game will speak: an address's ?lang=LANG, else the
// first of the browser's languages the game has words for, else English (make_site.py puts
// the tables' page rows in sortieBuild.words). A row a language lacks is said in English.
var sortieLanguage = (function () {
  var have = sortieBuild.words || { en: {} };
  var asked = [new URLSearchParams(location.search).get('lang')].concat(navigator.languages || [navigator.language]);
  for (var i = 0; i < asked.length; i++) {
    var code = String(asked[i] || '').toLowerCase().split(/[-_.@]/)[0];
    if (have[code]) return code;
  }
  return 'en';
})();
function sortieWord(key, values) {
  var words = sortieBuild.words || { en: {} };
  var text = (words[sortieLanguage] || {})[key] || words.en[key] || key;
  return text.replace(/\{([a-z0-9_]+)\}/g, function (all, name) { return values && name in values ? values[name] : all; });
}
document.documentElement.lang = sortieLanguage;

// The game's art is drawn for a 720 x 1280 view, which the game fits whole into the screen and
// surrounds with more of its world: a canvas with more pixels than that view needs costs frames
// (a phone at pixel ratio 3 would fill three times the pixels for a picture little sharper).
// SDL sizes the canvas by devicePixelRatio, so the page reports at most the ratio that draws the
// view at its own resolution.
(function capPixelRatio() {
  var screenRatio = window.devicePixelRatio || 1;
  var VIEW_HEIGHT = 1280;
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function () {
      var cssHeight = Math.min(window.innerHeight, window.innerWidth * 16 / 9);
      return Math.max(1, Math.min(screenRatio, VIEW_HEIGHT / cssHeight));
    },
  });
})();

var loadingCard = document.getElementById('loading');
var loadingWords = document.getElementById('loading-words');
var loadedBar = document.getElementById('loaded');
var turnCard = document.getElementById('turn');
document.getElementById('turn-words').textContent = sortieWord('page.turn_upright');

function showProblem(words) {
  loadingCard.hidden = false;
  loadingWords.textContent = words;
}

// ---- downloading, with one bar for everything --------------------------------------------------

// Reads a response to the end, reporting the bytes as they arrive.
function readAll(response, onBytes) {
  if (!response.ok) throw new Error(response.url + ': ' + response.status);
  if (!response.body || !response.body.getReader) {
    return response.arrayBuffer().then(function (b) { onBytes(b.byteLength); return b; });
  }
  var reader = response.body.getReader(), parts = [], length = 0;
  function next() {
    return reader.read().then(function (step) {
      if (step.done) {
        var whole = new Uint8Array(length), at = 0;
        parts.forEach(function (p) { whole.set(p, at); at += p.length; });
        return whole.buffer;
      }
      parts.push(step.value);
      length += step.value.length;
      onBytes(step.value.length);
      return next();
    });
  }
  return next();
}

// The wasm is compiled while it downloads, where the browser can: one copy of its stream feeds
// the compiler, the other the bar.
function compileWhileLoading(response, onBytes) {
  if (!response.ok) throw new Error(response.url + ': ' + response.status);
  if (!WebAssembly.compileStreaming || !response.body || !response.body.tee) {
    return readAll(response, onBytes).then(function (bytes) { return WebAssembly.compile(bytes); });
  }
  var copies = response.body.tee();
  var counted = readAll(new Response(copies[1]), onBytes);
  var compiled = WebAssembly.compileStreaming(new Response(copies[0], { headers: { 'Content-Type': 'application/wasm' } }));
  return Promise.all([compiled, counted]).then(function (both) { return both[0]; });
}

// The game's font is the page's too: one download serves the cards (as "Sortie Sans") and the
// game, which finds it in its folder (sortieBuild.font.place) as the desktop game does.
function fetchFont() {
  return fetch(sortieBuild.font.file).then(function (r) {
    if (!r.ok) throw new Error(r.url + ': ' + r.status);
    return r.arrayBuffer();
  }).then(function (bytes) {
    if (window.FontFace && document.fonts) {
      var face = new FontFace('Sortie Sans', bytes, { weight: 'bold' });
      face.load().then(function () { document.fonts.add(face); }, function () {});
    }
    return bytes;
  });
}

// The page's head asked for these already (make_site.py's preload links): the fetches here are
// answered by those downloads.
function download() {
  var total = sortieBuild.sizes['index.wasm'] + sortieBuild.sizes['index.data'], got = 0;
  function progress(bytes) {
    got += bytes;
    var share = Math.min(1, got / total);
    loadedBar.style.width = (share * 100).toFixed(1) + '%';
    loadingCard.setAttribute('aria-valuenow', Math.round(share * 100));
  }
  var wasm = fetch(Module.locateFile('index.wasm')).then(function (r) { return compileWhileLoading(r, progress); });
  var data = fetch(Module.locateFile('index.data')).then(function (r) { return readAll(r, progress); });
  return Promise.all([wasm, data, fetchFont()]);
}

function startGame(files) {
  var wasm = files[0], data = files[1], font = files[2];
  loadingWords.textContent = sortieWord('page.starting');
  Module.instantiateWasm = function (imports, receive) {
    WebAssembly.instantiate(wasm, imports).then(function (instance) { receive(instance, wasm); },
      function (e) { showProblem(sortieWord('page.start_failed', { reason: e.message })); });
    return {};
  };
  Module.getPreloadedPackage = function () { return data; };
  Module.preRun = [function () {
    var place = sortieBuild.font.place;
    FS.mkdirTree(place.slice(0, place.lastIndexOf('/')));
    FS.writeFile(place, new Uint8Array(font));
  }];
  // boot.js calls this once the game's first pass has run.
  Module.sortieStarted = function () {
    loadingCard.hidden = true;
    turnCard.classList.add('ready');
    Module.sortieHeld = turnedSideways();
    loadTheRest().then(keepForOffline);
  };
  var script = document.createElement('script');
  script.src = Module.locateFile('index.js');
  script.onerror = function () { showProblem(sortieWord('page.cannot_load')); };
  document.body.appendChild(script);
}

// ---- the second download: what the title does not need ------------------------------------------

// The sounds come while the logo plays and the game runs without them meanwhile; each file is put
// where the game reads it, and the game is told once all are there (Module.sortieLateMounted).
// A file that cannot be had leaves the game silent in its place, and is asked for at the next
// start.
function loadTheRest() {
  var late = sortieBuild.late || {};
  return Promise.all(Object.keys(late).map(function (place) {
    return fetch(late[place]).then(function (r) {
      if (!r.ok) throw new Error(r.url + ': ' + r.status);
      return r.arrayBuffer();
    }).then(function (bytes) {
      FS.writeFile(place, new Uint8Array(bytes));
      return true;
    }, function (e) {
      console.warn('sortie: playing without', place, e);
      return false;
    });
  })).then(function () { Module.sortieLateMounted = true; });
}

// SDL opens its sound on the page's audio context where there is one. Making one holds the main
// thread for tens of milliseconds: made while the game downloads, it costs the start nothing. It
// starts suspended, as SDL's own would, until the first tap (wakeSound below).
function prepareSound() {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context || (Module.SDL2 && Module.SDL2.audioContext)) return;
  try {
    Module.SDL2 = { audioContext: new Context() };
  } catch (e) { /* SDL makes its own, or the game plays silent */ }
}

function load() {
  loadingWords.textContent = sortieWord('page.loading');
  setTimeout(prepareSound, 0);
  download().then(startGame, function () {
    showProblem(sortieWord('page.cannot_load'));
    document.addEventListener('click', function retry() {
      document.removeEventListener('click', retry);
      load();
    });
  });
}

// ---- the first tap: sound, fullscreen, upright ---------------------------------------------------

// Browsers start the game's audio suspended and let it run only from an event that counts as
// the user's activation: touchend, pointerup, click or keydown, not touchstart. The listeners
// stay for the whole visit, since phones suspend audio again (a call, another app's sound) and
// the audio context may not exist yet when the first tap lands on the loading card.
function wakeSound() {
  var ctx = Module.SDL2 && Module.SDL2.audioContext;
  if (ctx && ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume();
}

var onPhone = window.matchMedia('(pointer: coarse)').matches;
var triedFullscreen = false;
function fullscreenOnFirstTap() {
  if (triedFullscreen || !onPhone) return;
  triedFullscreen = true;
  var root = document.documentElement;
  var ask = root.requestFullscreen || root.webkitRequestFullscreen;
  if (!ask || document.fullscreenElement) return;
  try {
    var asked = ask.call(root, { navigationUI: 'hide' });
    var lock = function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(function () {});
    };
    if (asked && asked.then) asked.then(lock, function () {});
    else lock();
  } catch (e) { /* a browser that refuses fullscreen plays in its window */ }
}

['touchend', 'pointerup', 'click', 'keydown'].forEach(function (kind) {
  document.addEventListener(kind, function () { wakeSound(); fullscreenOnFirstTap(); }, true);
});

// ---- sideways on a phone ---------------------------------------------------------------------

// The same test as the card's in the page's style.
var sideways = window.matchMedia('(orientation: landscape) and (pointer: coarse) and (max-height: 600px)');
function turnedSideways() { return sideways.matches; }
function onTurn() { Module.sortieHeld = turnedSideways(); }
if (sideways.addEventListener) sideways.addEventListener('change', onTurn);
else sideways.addListener(onTurn);

// ---- the back gesture ------------------------------------------------------------------------

// During a flight the page keeps one history entry of its own on top, so that the browser's back
// gesture (or a phone's back button) pauses the game instead of leaving it; the game takes it as
// its back key (on the pause card it goes on, on mission select it goes back). The entry is put
// back while the flight lasts; once it is used up on a menu, back leaves the page as usual.
var inFlight = false, backArmed = false;
function armBack() {
  if (backArmed) return;
  history.pushState({ sortie: 'flight' }, '');
  backArmed = true;
}
Module.sortieFlight = function (flying) {
  inFlight = flying;
  if (flying) armBack();
};
window.addEventListener('popstate', function () {
  if (!backArmed) return;
  backArmed = false;
  Module.sortieBack = true;
  if (inFlight) armBack();
});

// ---- offline -------------------------------------------------------------------------------

// Registered once the game runs and its second download is in: its files are then in the
// browser's HTTP cache, so the worker keeps them without downloading them a second time.
function keepForOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('sortie: no offline play:', e); });
}

// Safari still zooms on a pinch despite touch-action; gesture events stop it there.
document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
Module.canvas.addEventListener('webglcontextlost', function (e) { e.preventDefault(); });

load();
