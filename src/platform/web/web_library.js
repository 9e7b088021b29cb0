// The page side of the browser platform: pointer events with sub-pixel positions, the back
// button, page visibility, the Web Audio output that plays the mixer, and the call that stores
// the save folder (the store itself is web_pre.js). Linked with --js-library; the C++ side is
// web_platform.cpp, web_audio.cpp and web_store.cpp.

mergeInto(LibraryManager.library, {
  $TV: {
    audio: null,
    hidden: false,
    blurred: false,
  },

  // ---- Input --------------------------------------------------------------------------
  tv_listen__deps: ['$TV'],
  tv_listen: function() {
    var canvas = document.getElementById('canvas');
    var kinds = {pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3};
    var HOVER = 4;
    function send(ev) {
      var what = kinds[ev.type];
      var mouse = ev.pointerType === 'mouse';
      // Only the main mouse button plays; other buttons belong to the browser. A mouse that
      // moves without it points: the menus light what is under it.
      if (mouse && what === 0 && ev.button !== 0) return;
      if (mouse && what === 1 && !(ev.buttons & 1)) what = HOVER;
      var r = canvas.getBoundingClientRect();
      if (what === 0 && canvas.setPointerCapture) {
        try { canvas.setPointerCapture(ev.pointerId); } catch (e) {}
      }
      _tarvic_web_pointer(what, ev.pointerId, mouse ? 1 : 0, ev.clientX - r.left, ev.clientY - r.top);
      ev.preventDefault();
    }
    for (var k in kinds) canvas.addEventListener(k, send, {passive: false});
    // No long-press menu, no selection, no gestures of the page's own on the game.
    var stop = function(ev) { ev.preventDefault(); };
    canvas.addEventListener('contextmenu', stop);
    canvas.addEventListener('touchstart', stop, {passive: false});
    canvas.addEventListener('touchmove', stop, {passive: false});
    document.addEventListener('gesturestart', stop);
    document.addEventListener('dblclick', stop);
    // The right button goes back a menu, as on the desktop (its page menu is stopped above).
    // The mouse's back button needs nothing here: the browser goes back in the history.
    canvas.addEventListener('pointerdown', function(ev) {
      if (ev.pointerType === 'mouse' && ev.button === 2) _tarvic_web_right();
    });

    // Back: a history entry of our own; going back from it is the game's back. `behind`: the
    // page has something before it in the tab (a tab opened straight at the game has not).
    var was = history.state && history.state.tarvic ? history.state : null;
    if (!was || was.tarvic !== 'game') {
      var behind = was ? !!was.behind : history.length > 1;
      history.replaceState({tarvic: 'base', behind: behind}, '');
      history.pushState({tarvic: 'game', behind: behind}, '');
    }
    window.addEventListener('popstate', function() {
      if (TV.leaving) return;
      history.pushState({tarvic: 'game', behind: !!(history.state && history.state.behind)}, '');
      _tarvic_web_back();
    });

    // Away (the page hidden or put away, or the window lost the focus): the run pauses and
    // the save is stored; while hidden the sound stops as well. pagehide covers pages put
    // away without a visibility change (some mobile browsers on navigation).
    function update(hidden, blurred) {
      if (hidden === TV.hidden && blurred === TV.blurred) return;
      TV.hidden = hidden;
      TV.blurred = blurred;
      _tarvic_web_visibility(hidden || blurred ? 1 : 0, hidden ? 1 : 0);
    }
    document.addEventListener('visibilitychange', function() {
      update(document.visibilityState === 'hidden', TV.blurred);
    });
    window.addEventListener('pagehide', function() { update(true, TV.blurred); });
    window.addEventListener('pageshow', function() { update(document.visibilityState === 'hidden', TV.blurred); });
    window.addEventListener('blur', function() { update(TV.hidden, true); });
    window.addEventListener('focus', function() { update(TV.hidden, false); });
  },

  // The game asked to quit (a second back on the title): leave the page the way a back
  // button would, to the page before it. With nothing before it, the game gives up its back
  // entry, so the next back leaves the tab, closes the tab where the browser lets a page do
  // that, and says it has closed; a tap starts it again.
  tv_leave__deps: ['$TV'],
  tv_leave: function() {
    TV.leaving = true;
    function closed() { Module.tarvicNotice.show('closed', function() { location.reload(); }); }
    if (history.state && history.state.behind) {
      history.go(-2);
      setTimeout(closed, 1000);   // still here (or shown again from the back-forward cache)
      return;
    }
    history.back();
    window.close();
    closed();
  },

  // ---- Haptics: a phone vibrates where the browser lets it (not every one does) --------------
  // Browsers refuse, with a console warning, a vibration before the page has had a gesture:
  // a run the autopilot plays from a link has had none, and stays still.
  tv_vibrate: function(ms) {
    try {
      var ua = navigator.userActivation;
      if (!navigator.vibrate || !ua || !ua.hasBeenActive) return;
      navigator.vibrate(ms);
    } catch (e) {}
  },

  // Pads with motors (Chromium's vibrationActuator): the strong motor at the strength, the
  // weak one at half, as on the desktop.
  tv_pad_rumble: function(strength, ms) {
    try {
      var pads = navigator.getGamepads ? navigator.getGamepads() : [];
      for (var i = 0; i < pads.length; ++i) {
        var a = pads[i] && pads[i].vibrationActuator;
        if (a && a.playEffect) a.playEffect('dual-rumble', {duration: ms, strongMagnitude: strength, weakMagnitude: strength / 2}).catch(function() {});
      }
    } catch (e) {}
  },

  // ---- The pointer: hidden over the canvas during a run (index.html's .no-pointer) ---------
  tv_show_pointer: function(on) {
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.classList.toggle('no-pointer', !on);
  },

  // ---- URL query as switches: ?level=3&auto&lang=ru -> --level=3 --auto --lang=ru ---------
  tv_query_args: function() {
    var out = [];
    var q = location.search.replace(/^\?/, '');
    if (q) q.split('&').forEach(function(part) {
      if (!part) return;
      var s;
      try { s = decodeURIComponent(part.replace(/\+/g, ' ')); } catch (e) { s = part; }
      if (s.indexOf('--') !== 0) s = '--' + s;
      // A switch without a value keeps no trailing '='.
      if (s.charAt(s.length - 1) === '=') s = s.slice(0, -1);
      out.push(s);
    });
    var text = out.join('\n');
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
  },

  // ---- The first frame is on the screen: the page's loading screen goes --------------------
  tv_first_frame: function() {
    if (Module.tarvicShown) Module.tarvicShown();
  },

  // ---- Audio ----------------------------------------------------------------------------
  // The mixer runs here, on the page's thread; what it mixes is played by an AudioWorklet,
  // which asks for the next block over its port while it still has a few blocks queued.
  // Browsers without worklets get a ScriptProcessorNode, which pulls the same blocks.
  tv_audio_open__deps: ['$TV'],
  tv_audio_open: function(rate) {
    var AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return 0;
    // The context is made by the first gesture (or at once where the page has had one, or
    // the browser cannot tell): one made before would only be held, and the browser warns.
    var ctx = null;
    var a = {ctx: null, node: null, kind: '', unlocked: false, carry: null, pos: 0, blocks: 0};
    TV.audio = a;
    // Seconds from now until the end of a block that starts at context time `start` is heard:
    // the output timestamp tells which context time is being heard right now.
    function until_heard(start, seconds) {
      var now = performance.now() / 1000;
      var heardCtx = 0, heardAt = 0;
      var ts = ctx.getOutputTimestamp ? ctx.getOutputTimestamp() : null;
      if (ts && ts.performanceTime > 0) {
        heardCtx = ts.contextTime;
        heardAt = ts.performanceTime / 1000;
      } else {
        heardCtx = ctx.currentTime - (ctx.baseLatency || 0) - (ctx.outputLatency || 0);
        heardAt = now;
      }
      return heardAt + (start + seconds - heardCtx) - now;
    }
    // The next n frames of the mix into l and r, which start at context time `start`.
    function fill(l, r, n, start) {
      var sr = ctx.sampleRate, lat = until_heard(start, n / sr), i;
      ++a.blocks;
      if (sr === rate) {
        var p = _tarvic_web_mix(n, lat) >> 2;
        if (!p) { l.fill(0); r.fill(0); return; }
        for (i = 0; i < n; ++i) { l[i] = HEAPF32[p + 2 * i]; r[i] = HEAPF32[p + 2 * i + 1]; }
        return;
      }
      // A device that would not run at the mixer's rate: linear resampling, carrying the
      // last frame and the fractional position from block to block.
      var step = rate / sr;
      var need = Math.floor(a.pos + (n - 1) * step) + 1;  // new frames after the carried one
      var q = _tarvic_web_mix(need, lat) >> 2;
      if (!q) { l.fill(0); r.fill(0); return; }
      var prevL = a.carry ? a.carry[0] : HEAPF32[q], prevR = a.carry ? a.carry[1] : HEAPF32[q + 1];
      for (i = 0; i < n; ++i) {
        var t = a.pos + i * step, k = Math.floor(t), f = t - k;
        var l0 = k === 0 ? prevL : HEAPF32[q + 2 * (k - 1)], r0 = k === 0 ? prevR : HEAPF32[q + 2 * (k - 1) + 1];
        var l1 = HEAPF32[q + 2 * k], r1 = HEAPF32[q + 2 * k + 1];
        l[i] = l0 + (l1 - l0) * f;
        r[i] = r0 + (r1 - r0) * f;
      }
      a.pos = a.pos + n * step - need;
      a.carry = [HEAPF32[q + 2 * (need - 1)], HEAPF32[q + 2 * (need - 1) + 1]];
    }
    function scriptNode() {
      var size = 2048;
      var node = ctx.createScriptProcessor(size, 0, 2);
      node.onaudioprocess = function(ev) {
        var buf = ev.outputBuffer, n = buf.length;
        var start = typeof ev.playbackTime === 'number' ? ev.playbackTime : ctx.currentTime + n / ctx.sampleRate;
        fill(buf.getChannelData(0), buf.getChannelData(1), n, start);
      };
      return node;
    }
    function use(node, kind) {
      if (TV.audio !== a) return;   // closed meanwhile
      a.node = node;
      a.kind = kind;
      node.connect(ctx.destination);
      heard();
    }
    // The worklet keeps AHEAD frames queued, asked for BLOCK at a time: enough to ride out a
    // long frame of the game (the page's thread answers between frames).
    var BLOCK = 1024, AHEAD = 4096;
    var worklet = [
      'class TarvicOut extends AudioWorkletProcessor {',
      '  constructor() {',
      '    super();',
      '    this.q = []; this.at = 0; this.queued = 0; this.asked = 0; this.short = 0;',
      '    this.port.onmessage = (e) => { this.q.push(e.data); this.queued += e.data.l.length; this.asked -= e.data.l.length; };',
      '  }',
      '  process(inputs, outputs) {',
      '    const out = outputs[0], l = out[0], r = out[1] || out[0], n = l.length;',
      '    let i = 0;',
      '    while (i < n && this.q.length) {',
      '      const b = this.q[0], k = Math.min(n - i, b.l.length - this.at);',
      '      l.set(b.l.subarray(this.at, this.at + k), i);',
      '      r.set(b.r.subarray(this.at, this.at + k), i);',
      '      i += k; this.at += k; this.queued -= k;',
      '      if (this.at === b.l.length) { this.q.shift(); this.at = 0; }',
      '    }',
      '    if (i < n) { l.fill(0, i); r.fill(0, i); }',
      '    while (this.queued + this.asked < ' + AHEAD + ') {',
      '      this.port.postMessage({frames: ' + BLOCK + ', start: currentTime + (n + this.queued + this.asked) / sampleRate});',
      '      this.asked += ' + BLOCK + ';',
      '    }',
      '    return true;',
      '  }',
      '}',
      'registerProcessor("tarvic-out", TarvicOut);',
    ].join('\n');
    function begin() {
      try { ctx = new AC({sampleRate: rate, latencyHint: 'interactive'}); } catch (e) {
        try { ctx = new AC(); } catch (e2) {
          a.failed = true;
          console.log('tarvic: no audio context (' + e2 + '), playing silence');
          return;
        }
      }
      a.ctx = ctx;
      ctx.addEventListener('statechange', heard);
      var url = '';
      try {
        if (!ctx.audioWorklet || typeof AudioWorkletNode !== 'function') throw new Error('no AudioWorklet');
        url = URL.createObjectURL(new Blob([worklet], {type: 'text/javascript'}));
        ctx.audioWorklet.addModule(url).then(function() {
          URL.revokeObjectURL(url);
          var node = new AudioWorkletNode(ctx, 'tarvic-out', {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2]});
          node.port.onmessage = function(ev) {
            var m = ev.data, l = new Float32Array(m.frames), r = new Float32Array(m.frames);
            fill(l, r, m.frames, m.start);
            node.port.postMessage({l: l, r: r}, [l.buffer, r.buffer]);
          };
          use(node, 'worklet');
        }).catch(function(e) {
          if (url) URL.revokeObjectURL(url);
          console.log('tarvic: no AudioWorklet (' + e + '), playing through a script node');
          use(scriptNode(), 'script');
        });
      } catch (e) {
        use(scriptNode(), 'script');
      }
    }
    // The first tap, click or key unlocks the sound (browsers allow it only from a gesture;
    // some allow it at once).
    var gestures = ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'];
    function unlock() {
      if (TV.hidden || a.failed) return;
      // Only input the browser counts as a gesture makes the context (a script's events do not).
      if (!ctx) return navigator.userActivation && !navigator.userActivation.isActive ? undefined : begin();
      if (ctx.state === 'running' || ctx.state === 'closed') return;
      var p = ctx.resume();
      if (p && p.catch) p.catch(function() {});
    }
    function heard() {
      if (a.unlocked || !a.node || ctx.state !== 'running') return;
      a.unlocked = true;
      var lat = (ctx.baseLatency || 0) + (ctx.outputLatency || 0);
      console.log('tarvic: sound on (' + ctx.sampleRate + ' Hz, ' + a.kind + ', output latency ' + Math.round(lat * 1000) + ' ms)');
    }
    gestures.forEach(function(g) { window.addEventListener(g, unlock, true); });
    var ua = navigator.userActivation;
    if (!ua || ua.hasBeenActive) begin();
    return 1;
  },

  tv_audio_running__deps: ['$TV'],
  tv_audio_running: function() {
    return TV.audio && TV.audio.node && TV.audio.ctx && TV.audio.ctx.state === 'running' ? 1 : 0;
  },

  tv_audio_hidden__deps: ['$TV'],
  tv_audio_hidden: function(hidden) {
    var a = TV.audio;
    if (!a || !a.ctx) return;
    if (hidden) { if (a.ctx.state === 'running') a.ctx.suspend(); }
    else if (a.unlocked) a.ctx.resume();
  },

  tv_audio_close__deps: ['$TV'],
  tv_audio_close: function() {
    if (TV.audio) {
      if (TV.audio.node) TV.audio.node.disconnect();
      if (TV.audio.ctx) TV.audio.ctx.close();
      TV.audio = null;
    }
  },

  // ---- The save folder's copy in IndexedDB (web_pre.js) -------------------------------------
  tv_store_flush: function() {
    if (Module.tarvicStore) Module.tarvicStore.flush();
  },
});
