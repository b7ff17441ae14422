// The install button: where the browser offers to install the game (its beforeinstallprompt),
// a small button on the title screen asks for it. It shows on the title only, never over a
// flight or a menu's controls, and goes for good once the game is installed or the player
// has answered the browser's question.
'use strict';

(function () {
  var offer = null;  // the browser's deferred prompt, while it stands

  var style = document.createElement('style');
  style.textContent =
    '#sortie-install { position: fixed; z-index: 5; box-sizing: border-box; margin: 0; cursor: pointer;' +
    '  padding: 0.35em 0.8em; border: 3px solid #1a1c22; border-radius: 999px; background: #4a525a;' +
    '  box-shadow: inset 0 0.2em 0 #8a949c, 0 3px 0 #1a1c22; color: #f4f1de; font: inherit;' +
    '  text-shadow: 0 0 3px #1a1c22, 0 2px 0 #1a1c22; }' +
    '#sortie-install[hidden] { display: none; }';
  document.head.appendChild(style);
  var button = document.createElement('button');
  button.id = 'sortie-install';
  button.type = 'button';
  button.textContent = sortieWord('page.install');
  button.hidden = true;
  document.body.appendChild(button);

  // The bottom left corner of the title, clear of its start button and of the version.
  function place() {
    var box = Module.canvas.getBoundingClientRect();
    button.style.left = (box.left + box.width * 0.025) + 'px';
    button.style.bottom = (window.innerHeight - box.bottom + box.height * 0.014) + 'px';
    button.style.fontSize = Math.max(11, box.height * 0.018) + 'px';
  }

  function onTitle() {
    var s = window.Module && Module.sortieState ? Module.sortieState() : {};
    return s.screen === 'title' && !s.logo && !s.paused && !s.held;
  }

  function show() {
    var want = !!offer && onTitle();
    if (want && button.hidden) place();
    button.hidden = !want;
  }

  window.addEventListener('beforeinstallprompt', function (e) {
    e.preventDefault();  // the button asks instead, when the player wants it
    offer = e;
    show();
  });
  window.addEventListener('appinstalled', function () {
    offer = null;
    show();
  });
  button.addEventListener('click', function (e) {
    e.stopPropagation();
    if (!offer) return;
    var asked = offer;
    offer = null;
    show();
    asked.prompt();
  });
  window.addEventListener('resize', function () { if (!button.hidden) place(); });
  setInterval(show, 250);
})();
