// Runs before the game's main. The data folder (the store file, the player's own stages) lives in
// the page's memory; IndexedDB keeps it across visits, one record a file. At start the kept files
// are read back (for at most STORE_READ_MS: a browser that never answers must not keep the game
// from starting). Every save then merges the store file into the kept copy, read and write in one
// transaction (web/progress_merge.js), and writes the other files that changed since they were
// last kept; one write at a time, and a save during a write is followed by one more. A failure
// (storage refused, the database closed under the page, site data cleared) shows the page's
// banner, drops the connection so the next write opens a new one, and the write is tried again a
// little later. The database, its table and its records are those the earlier builds kept the
// folder in.
var STORE_DIR = '/home/web_user/.local/share/stackstep';
var STORE_FILE = STORE_DIR + '/prefs.toml';
var STORE_DB = STORE_DIR;
var STORE_TABLE = 'FILE_DATA';
var STORE_DB_VERSION = 21;
var STORE_READ_MS = 2000;
var STORE_RETRY_MS = 3000;

Module.storeCopies = 0;
Module.storeCopying = false;
Module.storeFailures = 0;

var storeDb = null;
// The text of each file other than the store file as IndexedDB last held it, by path.
var storeKept = {};

// The data folder's files worth keeping, by path: not the lock, the probes, the temporaries.
function storeFiles(dir, found) {
  found = found || [];
  FS.readdir(dir).forEach(function (name) {
    if (name === '.' || name === '..' || name[0] === '.' || name === 'prefs.lock' ||
        name.indexOf('.tmp') >= 0)
      return;
    var path = dir + '/' + name;
    if (FS.isDir(FS.stat(path).mode)) storeFiles(path, found);
    else found.push(path);
  });
  return found;
}

function storeFailed(what, error) {
  Module.storeFailures++;
  console.error('stackstep: progress not kept: ' + what + ': ' + (error && (error.message || error.name || error)));
  if (Module.onStorageFailure) Module.onStorageFailure();
  if (storeDb) {
    try { storeDb.close(); } catch (e) {}
    storeDb = null;
  }
}

// Calls done(error, db) once; an open that never answers is an error after STORE_READ_MS.
function openStore(done) {
  if (storeDb) return done(null, storeDb);
  var answered = false;
  var answer = function (error, db) {
    if (answered) {
      if (db) db.close();
      return;
    }
    answered = true;
    clearTimeout(timer);
    done(error, db);
  };
  var timer = setTimeout(function () { answer(new Error('IndexedDB did not answer')); }, STORE_READ_MS);
  var request;
  try {
    request = indexedDB.open(STORE_DB, STORE_DB_VERSION);
  } catch (e) {
    return answer(e);
  }
  request.onupgradeneeded = function () {
    var db = request.result;
    var table = db.objectStoreNames.contains(STORE_TABLE)
      ? request.transaction.objectStore(STORE_TABLE) : db.createObjectStore(STORE_TABLE);
    if (!table.indexNames.contains('timestamp')) table.createIndex('timestamp', 'timestamp', { unique: false });
  };
  request.onsuccess = function () {
    var db = request.result;
    // Another page deleting the database (site data cleared) must not wait for this one.
    db.onversionchange = function () { db.close(); if (storeDb === db) storeDb = null; };
    db.onclose = function () { if (storeDb === db) storeDb = null; };
    if (!answered) storeDb = db;
    answer(null, db);
  };
  request.onerror = function () { answer(request.error || new Error('IndexedDB refused')); };
  request.onblocked = function () { answer(new Error('IndexedDB blocked')); };
}

// The language the player picked in the game, as the store file keeps it, for the page's own
// words; null before the game has read the store back or while no language was picked.
Module.storedLanguage = function () {
  try {
    var text = new TextDecoder().decode(FS.readFile(STORE_FILE));
    var found = /^LANGUAGE\s*=\s*"([A-Za-z-]+)"/m.exec(text);
    return found ? found[1].toLowerCase() : null;
  } catch (e) {
    return null;
  }
};

function storeRecord(text) {
  return { timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode(text) };
}

function recordText(record) {
  return record && record.contents ? new TextDecoder().decode(record.contents) : '';
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdirTree(STORE_DIR);
  addRunDependency('stackstep-store');
  var started = false;
  var start = function () {
    if (started) return;
    started = true;
    clearTimeout(timer);
    removeRunDependency('stackstep-store');
  };
  var timer = setTimeout(function () {
    storeFailed('reading the progress', new Error('no answer within ' + STORE_READ_MS + ' ms'));
    start();
  }, STORE_READ_MS);
  openStore(function (error, db) {
    if (started) return;
    if (error) {
      storeFailed('reading the progress', error);
      return start();
    }
    try {
      var within = IDBKeyRange.bound(STORE_DIR + '/', STORE_DIR + '/\uffff');
      var request = db.transaction([STORE_TABLE], 'readonly').objectStore(STORE_TABLE).openCursor(within);
      request.onsuccess = function () {
        if (started) return;
        var cursor = request.result;
        if (!cursor) return start();
        var path = String(cursor.key);
        // Folders have records of their own, without contents.
        if (cursor.value && cursor.value.contents) {
          var text = recordText(cursor.value);
          FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
          FS.writeFile(path, text);
          if (path !== STORE_FILE) storeKept[path] = text;
        }
        cursor.continue();
      };
      request.onerror = function () {
        storeFailed('reading the progress', request.error);
        start();
      };
    } catch (e) {
      storeFailed('reading the progress', e);
      start();
    }
  });
});

var storeAgain = false;
var storeRetry = null;

function storeWrite() {
  Module.storeCopying = true;
  // ok: kept; false: failed (tried again later); null: nothing was there to keep.
  var finish = function (ok) {
    Module.storeCopying = false;
    if (ok === true) {
      Module.storeCopies++;
      if (Module.onStorageSaved) Module.onStorageSaved();
    } else if (ok === false && !storeRetry) {
      storeRetry = setTimeout(function () {
        storeRetry = null;
        Module.persistStore();
      }, STORE_RETRY_MS);
    }
    if (storeAgain) {
      storeAgain = false;
      Module.persistStore();
    }
  };
  var written = null;
  var changed = {};
  try {
    storeFiles(STORE_DIR).forEach(function (path) {
      var text = new TextDecoder().decode(FS.readFile(path));
      if (path === STORE_FILE) written = text;
      else if (storeKept[path] !== text) changed[path] = text;
    });
  } catch (e) {
    return finish(null);
  }
  if (written === null && Object.keys(changed).length === 0) return finish(null);
  openStore(function (error, db) {
    if (error) {
      storeFailed('opening the store', error);
      return finish(false);
    }
    try {
      var transaction = db.transaction([STORE_TABLE], 'readwrite');
      var table = transaction.objectStore(STORE_TABLE);
      if (written !== null) {
        var read = table.get(STORE_FILE);
        read.onsuccess = function () {
          table.put(storeRecord(StackstepProgress.merge(recordText(read.result), written)), STORE_FILE);
        };
      }
      Object.keys(changed).forEach(function (path) { table.put(storeRecord(changed[path]), path); });
      transaction.oncomplete = function () {
        Object.keys(changed).forEach(function (path) { storeKept[path] = changed[path]; });
        finish(true);
      };
      transaction.onabort = function () {
        storeFailed('writing the progress', transaction.error);
        finish(false);
      };
    } catch (e) {
      storeFailed('writing the progress', e);
      finish(false);
    }
  });
}

Module.persistStore = function () {
  if (Module.storeCopying) {
    storeAgain = true;
    return;
  }
  if (storeRetry) {
    clearTimeout(storeRetry);
    storeRetry = null;
  }
  storeWrite();
};

// Phones kill background tabs without warning: everything is stored when the page is hidden,
// and the loop and the sound rest until it shows again.
document.addEventListener('visibilitychange', function () {
  if (!Module.calledRun) return;
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (document.visibilityState === 'hidden') {
    Module._stackstep_page_hidden();
    if (audio && audio.state === 'running') {
      audio.suspend();
      Module.audioRested = true;
    }
  } else {
    Module._stackstep_page_shown();
    if (audio && Module.audioRested) audio.resume();
    Module.audioRested = false;
  }
});

// The box of the on-screen button bound to `action` ({x, y, width, height}, in CSS pixels of the
// viewport), or null when none is on screen; buttonCenter, its centre. For the browser tests,
// which touch buttons there and measure them.
Module.buttonBox = function (action) {
  var box = Module._malloc(16);
  try {
    if (!Module.ccall('stackstep_button_box', 'number', ['string', 'number'], [action, box]))
      return null;
    var canvas = Module.canvas;
    var shown = canvas.getBoundingClientRect();
    var sx = shown.width / canvas.width;
    var sy = shown.height / canvas.height;
    var at = box >> 2;
    return {
      x: shown.left + HEAPF32[at] * sx, y: shown.top + HEAPF32[at + 1] * sy,
      width: HEAPF32[at + 2] * sx, height: HEAPF32[at + 3] * sy,
    };
  } finally {
    Module._free(box);
  }
};

Module.buttonCenter = function (action) {
  var box = Module.buttonBox(action);
  return box && { x: box.x + box.width / 2, y: box.y + box.height / 2 };
};

// How many frames have been drawn and shown so far (a frame that would look like the one on
// screen is not): the browser tests see a still screen rest with it.
Module.presentedFrames = function () {
  return Module._stackstep_presented_frames();
};
