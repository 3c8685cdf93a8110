// The player's stored data lives in the browser's IndexedDB, mounted at /data, and what the game
// can make again (the painted sprite atlas) beside it at /cache. Both are read in before the game
// starts, and written back after each frame that saved something, in the background: one copy at
// a time, and one more after it when a frame saved while it ran. They are read as soon as this
// script has run (its pre-initialisation), while the wasm may still be on its way.
Module['preInit'] = Module['preInit'] || [];
Module['preInit'].push(function () {
  // The music the worker made beside the atlas, for the game to take when it makes its sound
  // (pomelo_web_sound); until it comes, or without it, the game makes it itself.
  if (Module.pomeloAtlas) {
    Module.pomeloAtlas.then(function (atlas) {
      if (atlas && atlas.music) Module.pomeloMusic = atlas.music;
    });
  }
  // The file system's writes (IndexedDB's files, the painted atlas) tell a copy out of the
  // wasm's memory by that memory's buffer, which is not there until the wasm is: an empty
  // stand-in until then, which no write's bytes are in.
  if (!HEAP8) HEAP8 = new Int8Array(0);
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  FS.mkdir('/cache');
  FS.mount(IDBFS, {}, '/cache');
  addRunDependency('pomelo-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('pomelo: the stored progress could not be read: ' + err);
    // The atlas the page's worker painted, unless a visit before kept one: the game then reads
    // it as it would its own copy (a stale copy it paints afresh itself).
    var kept = FS.readdir('/cache').filter(function (name) { return /\.rgba$/.test(name); });
    if (!Module.pomeloAtlas || kept.length) {
      removeRunDependency('pomelo-data');
      return;
    }
    Module.pomeloAtlas.then(function (atlas) {
      if (atlas) FS.writeFile('/cache/' + atlas.name, atlas.bytes);
      removeRunDependency('pomelo-data');
    });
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
