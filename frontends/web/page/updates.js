// Updates players see. A new release served while the game is open is fetched by the service
// worker in the background; once it has taken over, a menu says "A new version is ready", and a
// tap on it saves progress and restarts into the new version. The first visit after a swap says
// "Updated to VERSION", once. Neither is ever shown during a flight, nor over a pause.
'use strict';

(function () {
  var SEEN = 'sortie-release-seen';  // localStorage: the release this browser last told of
  var SHOW_UPDATED_MS = 6000;

  // The notice: a small panel in the game's look, at the bottom of the game's view.
  var style = document.createElement('style');
  style.textContent =
    '#sortie-update { position: fixed; z-index: 5; box-sizing: border-box; text-align: center; cursor: pointer;' +
    '  padding: 0.45em 0.5em; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; border: 3px solid #1a1c22; border-radius: 12px; background: #5b6b2f;' +
    '  box-shadow: inset 0 0.25em 0 #c2b280, 0 3px 0 #1a1c22; color: #f4f1de; line-height: 1.25;' +
    '  text-shadow: 0 0 3px #1a1c22, 0 2px 0 #1a1c22; }' +
    '#sortie-update[hidden] { display: none; }' +
    '#sortie-update small { display: block; color: #ffd35a; font-size: 0.8em; }';
  document.head.appendChild(style);
  var notice = document.createElement('div');
  notice.id = 'sortie-update';
  notice.setAttribute('role', 'status');
  notice.hidden = true;
  document.body.appendChild(notice);

  var waiting = null;  // what to say when a menu is shown: {words, hint, restart, shown}

  // Over the bottom middle of the canvas, where no menu has a control (the title's install
  // button keeps to the corner on its left).
  function place() {
    var box = Module.canvas.getBoundingClientRect();
    notice.style.left = (box.left + box.width * 0.23) + 'px';
    notice.style.width = (box.width * 0.54) + 'px';
    notice.style.bottom = (window.innerHeight - box.bottom + box.height * 0.012) + 'px';
    notice.style.fontSize = Math.max(11, box.height * 0.018) + 'px';
  }

  // A menu at rest: not a flight, not the logo, not paused, not held behind the sideways card.
  function onMenu() {
    var s = window.Module && Module.sortieState ? Module.sortieState() : {};
    return !!s.screen && s.screen !== 'none' && !s.logo && !s.flying && !s.paused && !s.held;
  }

  function show() {
    if (!waiting || !onMenu()) {
      notice.hidden = true;
      return;
    }
    if (notice.hidden) {
      notice.textContent = waiting.words;
      if (waiting.hint) {
        var hint = document.createElement('small');
        hint.textContent = waiting.hint;
        notice.appendChild(hint);
      }
      place();
      notice.hidden = false;
      if (waiting.shown) waiting.shown();
    }
  }

  function tell(words, hint, restart, shown) {
    waiting = { words: words, hint: hint, restart: restart, shown: shown };
    notice.hidden = true;
    show();
  }

  // Progress goes to IndexedDB first: the restart waits for the copy (or a second at most).
  function restart() {
    var gone = false;
    function go() {
      if (gone) return;
      gone = true;
      location.reload();
    }
    if (Module.sortieSync) {
      var before = Module.onSaved;
      Module.onSaved = function () {
        Module.onSaved = before;
        if (before) before();
        go();
      };
      Module.sortieSync();
    }
    setTimeout(go, 1000);
  }

  notice.addEventListener('click', function (e) {
    e.stopPropagation();
    if (!waiting) return;
    if (waiting.restart) restart();
    waiting = null;
    notice.hidden = true;
  });

  // "Updated to VERSION", once: when this browser last played another release.
  function sayIfUpdated() {
    var seen = null;
    try { seen = localStorage.getItem(SEEN); } catch (e) { return; }
    var now = sortieBuild.release;
    if (seen === now) return;
    if (seen === null) {
      try { localStorage.setItem(SEEN, now); } catch (e) { /* told nothing, so nothing to forget */ }
      return;
    }
    tell(sortieWord('page.updated', { release: now }), '', false, function () {
      try { localStorage.setItem(SEEN, now); } catch (e) { /* it may say so once more */ }
      setTimeout(function () {
        if (waiting && !waiting.restart) {
          waiting = null;
          notice.hidden = true;
        }
      }, SHOW_UPDATED_MS);
    });
  }

  // The version a newly active service worker keeps: the one its script names, asked of the
  // network (a worker only takes over from a script just fetched from there).
  function checkTakenOver() {
    fetch('sw.js', { cache: 'no-store' }).then(function (r) { return r.text(); }).then(function (script) {
      var m = /const VERSION = '([0-9a-f]+)';/.exec(script);
      if (m && m[1] !== sortieBuild.version) tell(sortieWord('page.new_version'), sortieWord('page.tap_to_restart'), true);
    }).catch(function () { /* offline: the next look will tell */ });
  }

  // The browser looks for a new service worker at each visit; a tab left open asks again when it
  // comes back into view, and every half hour.
  function lookForUpdates() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    var controlled = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      // The first visit's worker taking charge is no news.
      if (controlled) checkTakenOver();
      controlled = true;
    });
    function ask() {
      navigator.serviceWorker.getRegistration().then(function (r) { if (r) return r.update(); }).catch(function () {});
    }
    document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'visible') ask(); });
    setInterval(ask, 30 * 60 * 1000);
  }

  window.addEventListener('resize', function () { if (!notice.hidden) place(); });
  setInterval(show, 250);
  sayIfUpdated();
  lookForUpdates();
})();
