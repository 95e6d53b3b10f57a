// The page's side of the game (runs inside the module, before the game starts): lasting storage for the data
// folder, the back gesture, links, downloads, the screen size, and what the page tells the player.
(function () {
  var DATA = '/data';
  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.get('lang')) args.push('--lang', params.get('lang'));
  if (params.get('seed')) args.push('--seed', params.get('seed'));
  if (params.get('verbose')) args.push('--verbose');
  Module['arguments'] = (Module['arguments'] || []).concat(args);

  var storageRefused = '';
  var syncing = false, again = false, scheduled = false;
  var commits = 0, syncedCommits = 0, syncs = 0;
  var stamps = {};

  function notice(text) {
    var el = document.getElementById('notice');
    if (el) { el.textContent = text || ''; el.style.display = text ? 'block' : 'none'; }
  }

  function refuse(err) {
    if (storageRefused) return;
    storageRefused = String((err && (err.message || err.name)) || err || 'no reason given');
    console.warn('atelier: the browser keeps no data: ' + storageRefused);
  }

  // IndexedDB keeps a file set whole (one transaction per copy), but a file is copied only when its time
  // changed: two writes in the same millisecond would leave the second unseen. Every commit gives each
  // changed file a time later than any it had.
  function restamp(path) {
    var names;
    try { names = FS.readdir(path); } catch (e) { return; }
    names.forEach(function (name) {
      if (name === '.' || name === '..') return;
      var full = path + '/' + name, st;
      try { st = FS.stat(full); } catch (e) { return; }
      if (FS.isDir(st.mode)) return restamp(full);
      var m = st.mtime.getTime();
      if (stamps[full] === m) return;
      var t = Math.max(Date.now(), (stamps[full] || 0) + 1, m + 1);
      FS.utime(full, t, t);
      stamps[full] = t;
    });
  }

  function sync() {
    if (storageRefused) return;
    if (syncing) { again = true; return; }
    syncing = true;
    again = false;
    var through = commits;
    restamp(DATA);
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        refuse(err);
        try { Module.ccall('atelier_storage_lost', null, ['string'], [storageRefused]); } catch (e) {}
        return;
      }
      syncs++;
      syncedCommits = Math.max(syncedCommits, through);
      if (again) sync();
    });
  }

  Module.atelierPage = {
    text: function (which) {
      if (which === 0) return navigator.language || '';
      if (which === 1) return storageRefused;
      return '';
    },
    // The letterboxed 9:16 screen's height in device pixels: pictures are drawn for the real pixels.
    screenHeight: function () {
      var w = window.innerWidth, h = window.innerHeight, ratio = window.devicePixelRatio || 1;
      var cap = Number(params.get('maxheight')) || 1920;
      return Math.round(Math.min(cap, Math.min(h, w * 16 / 9) * ratio));
    },
    // A commit of the store: copied out once this turn of the page's loop is over, however many came in it.
    committed: function () {
      commits++;
      if (scheduled) return;
      scheduled = true;
      setTimeout(function () { scheduled = false; sync(); }, 0);
    },
    openUrl: function (url) {
      window.open(url, '_blank', 'noopener');
      return 1;
    },
    offerDownload: function (path, name) {
      var bytes;
      try { bytes = FS.readFile(path); } catch (e) { return; }
      var blob = new Blob([bytes], {type: 'image/png'});
      try { FS.unlink(path); } catch (e) {}
      var file = typeof File === 'function' ? new File([blob], name, {type: 'image/png'}) : null;
      var download = function () {
        var a = document.createElement('a');
        a.href = URL.createObjectURL(blob);
        a.download = name;
        document.body.appendChild(a);
        a.click();
        setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 10000);
      };
      // A phone offers its share sheet; elsewhere (or when it is refused) the picture is downloaded.
      if (file && navigator.canShare && navigator.canShare({files: [file]}) && /Mobi|Android/i.test(navigator.userAgent))
        navigator.share({files: [file], title: name}).catch(download);
      else download();
    },
    gameEnded: function (code) {
      sync();
      notice(code === 0 ? 'See you soon! Reload the page to play again.' : 'The game stopped (status ' + code + ').');
    },
    state: function () {
      return {commits: commits, syncedCommits: syncedCommits, syncs: syncs, syncing: syncing || scheduled,
              storageRefused: storageRefused, milestones: Module.atelierMilestones || {}};
    },
    sync: sync,
    inspect: function (request) {
      return Module.ccall('atelier_inspect', 'string', ['string'], [String(request)]);
    }
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir(DATA);
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser has no IndexedDB');
      FS.mount(IDBFS, {}, DATA);
    } catch (e) {
      refuse(e);
      return;
    }
    addRunDependency('atelier-data');
    FS.syncfs(true, function (err) {
      if (err) refuse(err);
      removeRunDependency('atelier-data');
    });
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  });

  Module['onRuntimeInitialized'] = function () {
    notice('');
    // The browser's back gesture is the game's back key: one entry of our own stays on the history, and going
    // back from it puts it back and tells the game.
    history.pushState({atelier: 1}, '');
    window.addEventListener('popstate', function () {
      history.pushState({atelier: 1}, '');
      Module.ccall('atelier_back', null, [], []);
    });
  };

  // What the game committed reaches the browser's storage when the page goes away or to the background.
  window.addEventListener('pagehide', sync);
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') sync(); });

  Module['printErr'] = function (text) { console.error(text); };
  Module['print'] = function (text) { console.log(text); };
  Module['onAbort'] = function (what) { notice('The game stopped: ' + what); };
})();
