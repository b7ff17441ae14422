// Runs inside the game's module before it starts: the data folder is mounted on IndexedDB and
// filled from it first, so the game reads last session's progress as a desktop game would.
// Other tabs of the game (or the installed app) share that IndexedDB: every save is made again
// inside one IndexedDB transaction, against what is stored at that moment, and then told to the
// other tabs, which read it again so that their menus show the progress at once.
Module['noInitialRun'] = true;

// The game speaks the first of the browser's languages it has words for; an address's ?lang=es
// chooses one outright, as SORTIE_LANG does on the desktop.
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  var asked = new URLSearchParams(location.search).get('lang');
  if (asked) ENV['SORTIE_LANG'] = asked;
  if (navigator.languages && navigator.languages.length) ENV['SORTIE_BROWSER_LANGUAGES'] = navigator.languages.join(',');
}]);

(function () {
  var STORE = 'FILE_DATA';  // the object store the folder's mount keeps its files in, by path
  var running = false, ready = false, folder = '', db = null, channel = null;
  var storing = false, waiting = {};

  function openDb() {
    if (db) return Promise.resolve(db);
    return new Promise(function (ok, fail) {
      var open = indexedDB.open(folder);
      open.onsuccess = function () {
        db = open.result;
        // Another tab upgrading the database must not wait on this one.
        db.onversionchange = function () { db.close(); db = null; };
        ok(db);
      };
      open.onerror = function () { fail(open.error); };
    });
  }

  function bytesOf(path) {
    try { return FS.readFile(path); } catch (e) { return null; }
  }

  // One transaction for the files asked for so far: each is read, settled with the game (which
  // merges its saves into what is stored now), and written back, all before any other tab can
  // store; then the other tabs hear of it. Files asked for meanwhile get the next transaction.
  function storeWaiting() {
    var names = Object.keys(waiting);
    if (!names.length) {
      storing = false;
      if (Module['onSaved']) Module['onSaved']();
      return;
    }
    storing = true;
    waiting = {};
    openDb().then(function (db) {
      return new Promise(function (done) {
        var tx = db.transaction(STORE, 'readwrite'), store = tx.objectStore(STORE);
        names.forEach(function (name) {
          var key = folder + '/' + name, get = store.get(key);
          get.onsuccess = function () {
            if (!settle(name, get.result ? get.result.contents : null)) return;
            var now = bytesOf(key);
            if (now) store.put({ timestamp: new Date(), mode: 33188, contents: now }, key);
            else store.delete(key);
          };
        });
        tx.oncomplete = function () {
          if (channel) channel.postMessage({ names: names });
          done();
        };
        tx.onabort = function () { console.warn('sortie: progress not kept:', tx.error); done(); };
      });
    }).catch(function (e) { console.warn('sortie: progress not kept:', e); }).then(storeWaiting);
  }

  // The game's word on one file, given what is stored (null for nothing): whether the store is
  // to take the folder's file. The buffer carries the name's bytes, then the stored ones.
  function settle(name, stored) {
    var nameBytes = new TextEncoder().encode(name), length = stored ? stored.length : 0;
    var at = _sortie_buffer(nameBytes.length + length);
    HEAPU8.set(nameBytes, at);
    if (stored) HEAPU8.set(stored, at + nameBytes.length);
    return _sortie_settle(nameBytes.length, stored ? 1 : 0, length) === 1;
  }

  // Whether every save asked for has been stored (for the tests).
  Module['sortieStored'] = function () { return !storing && !Object.keys(waiting).length; };

  Module['sortieStore'] = function (name) {
    if (!ready) return;
    waiting[name] = true;
    if (!storing) storeWaiting();
  };

  // Another tab stored: the folder takes what is stored now, and the game takes in the progress.
  function heardOf(names) {
    openDb().then(function (db) {
      var tx = db.transaction(STORE, 'readonly'), store = tx.objectStore(STORE);
      names.forEach(function (name) {
        var key = folder + '/' + name, get = store.get(key);
        get.onsuccess = function () {
          if (get.result) FS.writeFile(key, get.result.contents);
          else try { FS.unlink(key); } catch (e) { /* not here either */ }
        };
      });
      tx.oncomplete = function () { _sortie_stored_elsewhere(); };
    }).catch(function (e) { console.warn('sortie: another tab\'s progress could not be read:', e); });
  }

  // The game's start-up goes on in tasks of its own after main returns; once its loop is set up
  // it calls Module.sortieStarted, and the page takes its loading card away.
  function start() {
    callMain([]);
  }

  Module['onRuntimeInitialized'] = function () {
    running = true;
    // IndexedDB names its database after the mount point, without SDL's closing slash.
    folder = UTF8ToString(_sortie_data_folder()).replace(/\/+$/, '');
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
      else ready = true;
      if (ready && typeof BroadcastChannel === 'function') {
        channel = new BroadcastChannel('sortie-progress');
        channel.onmessage = function (e) { if (e.data && e.data.names) heardOf(e.data.names); };
      }
      start();
    });
  };

  // The game's state for the page and its tests; empty until the game is running.
  Module['sortieState'] = function () {
    return running ? JSON.parse(UTF8ToString(_sortie_state())) : {};
  };
})();
