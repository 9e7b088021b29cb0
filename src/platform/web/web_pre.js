// Runs before main(): the save folder (/data) and its lasting copy in IndexedDB.
//
// One tab at a time owns the save. A second tab of the game says the game is open elsewhere
// and waits, its game not started, until the owner's tab is gone; then it reads the store
// afresh and starts. So no tab ever plays on, or stores, a save another tab has moved past.
//
// The store keeps the layout of Emscripten's IDBFS, which earlier builds used: a database
// named after the folder, one object store of entries keyed by path. It is read entry by
// entry: an entry that cannot be read is left exactly as it is and never written over. If the
// save itself, or the store as a whole, cannot be read in time, the game starts empty, says
// so on screen, and stores nothing in this visit: what is stored stays for the next one.
Module.tarvicStore = (function() {
  var DIR = '/data', SAVE = DIR + '/tarvic_save.json';
  var DB = DIR, DB_VERSION = 21, STORE = 'FILE_DATA';
  var LOCK = 'tarvic-save';
  var TIMEOUT_MS = 4000, RETRY_MS = 3000;
  var S_IFMT = 0xF000, S_IFDIR = 0x4000, S_IFREG = 0x8000;

  var st = {
    dir: DIR,
    owner: false,    // this tab holds the save
    loaded: false,   // the store was read: the game's changes may be stored over it
    stored: 0,       // stores that completed
    failed: 0,       // stores that did not
    busy: false,     // a store is under way
  };
  var db = null;
  var known = {};        // what the store holds of the folder: path -> signature of the file
  var unreadable = {};   // entries that could not be read: never written, never deleted
  var again = false, failing = false, retry = 0, askedToKeep = false;

  function notice() { return Module.tarvicNotice || {show: function() {}, hide: function() {}}; }
  function dismiss(key) { return function() { notice().hide(key); }; }

  // ---- Who owns the save ---------------------------------------------------------------------
  function own(granted) {
    var done = false, told = false, waitTimer = 0;
    function mine() {
      if (done) return;
      done = true;
      clearTimeout(waitTimer);
      st.owner = true;
      if (told) {
        notice().hide('elsewhere');
        console.log('tarvic: the other tab has closed; the game starts here');
      }
      granted();
    }
    // A reload finds its own lock still held for a moment: say nothing unless the wait lasts.
    function waiting() {
      if (done || waitTimer) return;
      waitTimer = setTimeout(function() {
        if (done) return;
        told = true;
        console.log('tarvic: the game is open in another tab; waiting until it closes');
        notice().show('elsewhere');
      }, 500);
    }
    var locks = navigator.locks;
    if (locks && locks.request) {
      var hold = function() { mine(); return new Promise(function() {}); };  // for the page's life
      try {
        locks.request(LOCK, {ifAvailable: true}, function(lock) {
          if (lock) return hold();
          waiting();
          return locks.request(LOCK, hold);
        }).catch(function() { byChannel(mine, waiting); });
        return;
      } catch (e) {}
    }
    byChannel(mine, waiting);
  }

  // Without Web Locks: the tabs agree over a BroadcastChannel. A tab asks; the owner answers;
  // with no answer the tab claims the save, and of two claims at once the smaller number wins.
  // The owner says when it goes; a waiting tab also asks again every second, in case an owner
  // went without a word.
  function byChannel(mine, waiting) {
    if (typeof BroadcastChannel !== 'function') return mine();
    var ch = new BroadcastChannel(LOCK), id = Math.random(), owner = false, beaten = false, timer = 0;
    ch.onmessage = function(ev) {
      var m = ev.data || {};
      if (owner) {
        if ('ask' in m || 'claim' in m) ch.postMessage({mine: id});
        return;
      }
      if ('mine' in m || ('claim' in m && m.claim < id)) beaten = true;
      if ('gone' in m) { clearTimeout(timer); timer = setTimeout(ask, Math.random() * 50); }
    };
    function ask() {
      beaten = false;
      ch.postMessage({ask: id});
      timer = setTimeout(function() {
        if (beaten) return wait();
        ch.postMessage({claim: id});
        timer = setTimeout(function() {
          if (beaten) return wait();
          owner = true;
          window.addEventListener('pagehide', function() { ch.postMessage({gone: id}); });
          mine();
        }, 200);
      }, 300);
    }
    function wait() {
      waiting();
      timer = setTimeout(ask, 1000);
    }
    ask();
  }

  // ---- Reading the store -----------------------------------------------------------------------
  function openDb(cb) {
    var idb = null;
    try { idb = window.indexedDB; } catch (e) {}
    if (!idb) return cb('no IndexedDB');
    var answered = false;
    function once(err, conn) {
      if (answered) { if (conn) conn.close(); return; }
      answered = true;
      cb(err, conn);
    }
    function attempt(version) {
      var req;
      try { req = version ? idb.open(DB, version) : idb.open(DB); } catch (e) { return once(String(e)); }
      req.onupgradeneeded = function() {
        var d = req.result, t = req.transaction;
        var s = d.objectStoreNames.contains(STORE) ? t.objectStore(STORE) : d.createObjectStore(STORE);
        if (!s.indexNames.contains('timestamp')) s.createIndex('timestamp', 'timestamp', {unique: false});
      };
      req.onsuccess = function() {
        var d = req.result;
        if (!d.objectStoreNames.contains(STORE)) { d.close(); return once('no ' + STORE + ' in the database'); }
        once(null, d);
      };
      req.onerror = function(ev) {
        var err = req.error;
        if (ev && ev.preventDefault) ev.preventDefault();
        // A database that a later build has moved to a newer version: open it as it is.
        if (version && err && err.name === 'VersionError') return attempt(0);
        once(String(err ? err.name : 'error'));
      };
    }
    attempt(DB_VERSION);
  }

  function kindOf(v) {
    if (!v || typeof v !== 'object') return '';
    var type = typeof v.mode === 'number' ? v.mode & S_IFMT : -1;
    if (type === S_IFDIR) return 'dir';
    var c = v.contents;
    var bytes = c instanceof ArrayBuffer || ArrayBuffer.isView(c);
    return bytes && (type === S_IFREG || type === -1) ? 'file' : '';
  }

  function bytesOf(c) {
    return c instanceof ArrayBuffer ? new Uint8Array(c) : new Uint8Array(c.buffer, c.byteOffset, c.byteLength);
  }

  // Every entry under the folder, one request each, so one that fails spoils only itself.
  function readAll(cb) {
    var found = {}, bad = [], tx, store;
    try {
      tx = db.transaction([STORE], 'readonly');
      store = tx.objectStore(STORE);
    } catch (e) { return cb(String(e)); }
    tx.oncomplete = function() { cb(null, found, bad); };
    tx.onabort = function() { cb('reading failed (' + (tx.error ? tx.error.name : 'aborted') + ')'); };
    function each(keys) {
      keys.forEach(function(key) {
        if (typeof key !== 'string' || key.indexOf(DIR + '/') !== 0) return;   // the folder itself, or not ours
        var r;
        try { r = store.get(key); } catch (e) { bad.push(key); return; }
        r.onsuccess = function() { found[key] = r.result; };
        r.onerror = function(ev) { ev.preventDefault(); ev.stopPropagation(); bad.push(key); };
      });
    }
    if (store.getAllKeys) {
      var k = store.getAllKeys();
      k.onsuccess = function() { each(k.result); };
    } else {
      var keys = [], c = store.openCursor();
      c.onsuccess = function() {
        var cur = c.result;
        if (cur) { keys.push(cur.primaryKey); cur.continue(); } else each(keys);
      };
    }
  }

  // What the folder holds now: path -> {sig, mode, dir}. A file's signature changes whenever it is
  // written: the game replaces files whole (a new node), and anything else changes size or time.
  function scan() {
    var out = {};
    (function walk(dir) {
      var names = [];
      try { names = FS.readdir(dir); } catch (e) { return; }
      names.forEach(function(n) {
        if (n === '.' || n === '..') return;
        var p = dir + '/' + n, s;
        try { s = FS.stat(p); } catch (e) { return; }
        if (FS.isDir(s.mode)) {
          out[p] = {dir: true, mode: s.mode, sig: 'dir'};
          walk(p);
        } else if (FS.isFile(s.mode)) {
          out[p] = {dir: false, mode: s.mode, sig: s.ino + ':' + s.size + ':' + s.mtime.getTime()};
        }
      });
    })(DIR);
    return out;
  }

  function load(done) {
    var finished = false;
    var timer = setTimeout(function() { finish('no answer from IndexedDB in ' + TIMEOUT_MS / 1000 + ' s'); }, TIMEOUT_MS);
    function finish(why) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      if (why) {
        if (db) { db.close(); db = null; }
        console.warn('tarvic: the stored save could not be read (' + why + '); it is kept as it is, and nothing is stored in this visit');
        notice().show('unread', dismiss('unread'));
      } else {
        st.loaded = true;
        if (Object.keys(known).length) keep();
      }
      done();
    }
    openDb(function(err, conn) {
      if (finished) { if (conn) conn.close(); return; }
      if (err) return finish(err);
      db = conn;
      readAll(function(err, found, bad) {
        if (finished) return;
        if (err) return finish(err);
        Object.keys(found).sort().forEach(function(p) {   // folders before what they hold
          var v = found[p], kind = kindOf(v);
          try {
            if (kind === 'dir') FS.mkdirTree(p);
            else if (kind === 'file') {
              FS.mkdirTree(p.slice(0, p.lastIndexOf('/')));
              FS.writeFile(p, bytesOf(v.contents));
            } else bad.push(p);
          } catch (e) { bad.push(p); }
        });
        bad.forEach(function(p) { unreadable[p] = true; });
        known = scan();
        if (bad.length) console.warn('tarvic: stored entries that could not be read are left as they are: ' + bad.join(', '));
        finish(unreadable[SAVE] ? 'the save entry itself' : '');
      });
    });
  }

  // ---- Storing -------------------------------------------------------------------------------
  // Asks the browser not to clear the store when it runs short of room; once there is a save.
  function keep() {
    if (askedToKeep || !navigator.storage || !navigator.storage.persist) return;
    askedToKeep = true;
    navigator.storage.persist().then(function(yes) {
      console.log('tarvic: the browser ' + (yes ? 'keeps the save for good' : 'may clear the save when short of room'));
    }, function() {});
  }

  function failed(why) {
    st.busy = false;
    st.failed++;
    again = false;
    if (!failing) {
      failing = true;
      console.warn('tarvic: the save could not be stored in IndexedDB (' + why + '); trying again');
      notice().show('unstored', dismiss('unstored'));
    }
    clearTimeout(retry);
    retry = setTimeout(function() {
      // The connection itself may be what broke (the browser closed it): a new one each try.
      openDb(function(err, conn) {
        if (conn) { try { db.close(); } catch (e) {} db = conn; }
        st.flush();
      });
    }, RETRY_MS);
  }

  // Stores what changed in the folder since the last store, in one transaction: all of it or
  // none. Only the owner stores, and only over a store it has read.
  st.flush = function() {
    if (!st.owner || !st.loaded || !db) return;
    if (st.busy) { again = true; return; }
    var now = scan(), puts = [], dels = [], values = {};
    Object.keys(now).forEach(function(p) {
      if (!unreadable[p] && (!known[p] || known[p].sig !== now[p].sig)) puts.push(p);
    });
    Object.keys(known).forEach(function(p) { if (!now[p]) dels.push(p); });
    if (!puts.length && !dels.length) return;
    st.busy = true;
    var tx;
    try {
      puts.forEach(function(p) {
        var e = now[p];
        values[p] = e.dir ? {timestamp: new Date(), mode: e.mode}
                          : {timestamp: new Date(), mode: e.mode, contents: FS.readFile(p)};
      });
      tx = db.transaction([STORE], 'readwrite');
      var store = tx.objectStore(STORE);
      puts.forEach(function(p) { store.put(values[p], p); });
      dels.sort().reverse().forEach(function(p) { store.delete(p); });   // files before their folders
    } catch (e) {
      return failed(String(e));
    }
    tx.oncomplete = function() {
      st.busy = false;
      puts.forEach(function(p) { known[p] = now[p]; });
      dels.forEach(function(p) { delete known[p]; });
      st.stored++;
      if (failing) {
        failing = false;
        clearTimeout(retry);
        notice().hide('unstored');
        console.log('tarvic: the save is stored again');
      }
      keep();
      if (again) { again = false; st.flush(); }
    };
    tx.onabort = function() { failed(tx.error ? tx.error.name : 'aborted'); };
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
    FS.mkdir(DIR);
    addRunDependency('tarvic-save');
    own(function() { load(function() { removeRunDependency('tarvic-save'); }); });
  });
  return st;
})();
