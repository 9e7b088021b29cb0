// Runs before main(): the save folder is mounted on IndexedDB and its stored copy loaded,
// so the game reads the same tarvic_save.json it wrote last time. A store that cannot be
// opened or read leaves the folder empty: a new game, as with a missing file on the desktop.
Module.tarvicStore = {dir: '/data', mounted: false, loaded: false, stored: 0};
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var st = Module.tarvicStore;
  FS.mkdir(st.dir);
  try {
    FS.mount(IDBFS, {}, st.dir);
    st.mounted = true;
  } catch (e) {
    console.warn('tarvic: no IndexedDB, the save lasts only this visit (' + e + ')');
    return;
  }
  addRunDependency('tarvic-save');
  var done = false;
  function finish(err) {
    if (done) return;
    done = true;
    if (err) console.warn('tarvic: the stored save could not be read, starting a new game (' + err + ')');
    else st.loaded = true;
    removeRunDependency('tarvic-save');
  }
  // A browser that never answers (a blocked or broken database) must not hold the game back.
  var timer = setTimeout(function() { finish('no answer from IndexedDB'); }, 4000);
  try {
    FS.syncfs(true, function(err) { clearTimeout(timer); finish(err); });
  } catch (e) {
    clearTimeout(timer);
    finish(e);
  }
});
