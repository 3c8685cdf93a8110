// The player's stored data lives in the browser's IndexedDB, mounted at /data, and what the game
// can make again (the painted sprite atlas) beside it at /cache. Both are read in before the game
// starts, and written back after each frame that saved something, in the background: one copy at
// a time, and one more after it when a frame saved while it ran.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  FS.mkdir('/cache');
  FS.mount(IDBFS, {}, '/cache');
  addRunDependency('pomelo-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('pomelo: the stored progress could not be read: ' + err);
    removeRunDependency('pomelo-data');
  });
});

Module.pomeloSaving = false;
Module.pomeloSaveAgain = false;
Module.pomeloSaves = 0;
Module.pomeloAfterSave = [];
// `then`, if given, runs once everything asked for so far is stored.
Module.pomeloSaveData = function (then) {
  if (then) Module.pomeloAfterSave.push(then);
  if (Module.pomeloSaving) {
    Module.pomeloSaveAgain = true;
    return;
  }
  Module.pomeloSaving = true;
  var waiting = Module.pomeloAfterSave;
  Module.pomeloAfterSave = [];
  FS.syncfs(false, function (err) {
    Module.pomeloSaving = false;
    if (err) console.error('pomelo: progress is not being saved: ' + err);
    else Module.pomeloSaves++;
    if (Module.pomeloSaveAgain) {
      // What waited for this copy waits for the next, which holds later frames too.
      Module.pomeloSaveAgain = false;
      Module.pomeloAfterSave = waiting.concat(Module.pomeloAfterSave);
      Module.pomeloSaveData();
      return;
    }
    waiting.forEach(function (f) { f(); });
  });
};
