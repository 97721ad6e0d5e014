// Runs before the game's main: the store's folder is backed by IndexedDB, loaded before main
// opens it, and every save is copied back (one copy at a time; a save during a copy is followed
// by one more copy).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/home/web_user/.local/share/stackstep';
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('stackstep-store');
  FS.syncfs(true, function (error) {
    if (error) console.error('stackstep: cannot read the saved progress: ' + error);
    removeRunDependency('stackstep-store');
  });
});

Module.storeCopies = 0;
Module.persistStore = function () {
  if (Module.storeCopying) {
    Module.storeCopyAgain = true;
    return;
  }
  Module.storeCopying = true;
  FS.syncfs(false, function (error) {
    Module.storeCopying = false;
    if (error) console.error('stackstep: cannot keep the progress: ' + error);
    else Module.storeCopies++;
    if (Module.storeCopyAgain) {
      Module.storeCopyAgain = false;
      Module.persistStore();
    }
  });
};

// Phones kill background tabs without warning: store everything when the page is hidden.
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && Module.calledRun) Module._stackstep_page_hidden();
});

// The centre of the on-screen button bound to `action`, in CSS pixels of the viewport, or null
// when none is on screen (for the browser tests, which touch it there).
Module.buttonCenter = function (action) {
  var xy = Module._malloc(8);
  try {
    if (!Module.ccall('stackstep_button_center', 'number', ['string', 'number'], [action, xy]))
      return null;
    var canvas = Module.canvas;
    var box = canvas.getBoundingClientRect();
    return {
      x: box.left + HEAPF32[xy >> 2] * box.width / canvas.width,
      y: box.top + HEAPF32[(xy >> 2) + 1] * box.height / canvas.height,
    };
  } finally {
    Module._free(xy);
  }
};
