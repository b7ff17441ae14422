// Runs inside the game's module before it starts: the data folder is mounted on IndexedDB and
// filled from it first, so the game reads last session's progress as a desktop game would.
Module['noInitialRun'] = true;

(function () {
  var syncing = false, again = false, ready = false;
  // One copy to IndexedDB at a time; writes that land during a copy ask for one more after it.
  Module['sortieSync'] = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      if (err) console.warn('sortie: progress not kept:', err);
      syncing = false;
      if (again) { again = false; Module['sortieSync'](); }
      else if (Module['onSaved']) Module['onSaved']();
    });
  };

  // The game's main returns once its loop is set up; the page then takes its loading card away.
  function start() {
    callMain([]);
    if (Module['sortieStarted']) Module['sortieStarted']();
  }

  Module['onRuntimeInitialized'] = function () {
    ready = true;
    // IndexedDB names its database after the mount point, without SDL's closing slash.
    var folder = UTF8ToString(_sortie_data_folder()).replace(/\/+$/, '');
    Module['sortieDataFolder'] = folder;
    try {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      console.warn('sortie: no IndexedDB; progress lasts this visit only', e);
      start();
      return;
    }
    FS.syncfs(true, function (err) {
      if (err) console.warn('sortie: progress could not be read:', err);
      start();
    });
  };

  // The game's state for the page and its tests; empty until the game is running.
  Module['sortieState'] = function () {
    return ready ? JSON.parse(UTF8ToString(_sortie_state())) : {};
  };
})();
