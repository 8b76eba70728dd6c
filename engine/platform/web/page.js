// Runs before the game: the player's data folder lives in IndexedDB, read back before main and
// written out when the game asks (after a save, when the tab is hidden); the test reads the
// frame figures kept here. The folder is read as soon as the script has run, while the game's
// code still downloads and compiles, not after it: opening a fresh IndexedDB takes a while.
Module.preInit = Module.preInit || [];
Module.preInit.push(function () {
  var mount = '/persistent';
  FS.mkdir(mount);
  FS.mount(IDBFS, {}, mount);
  ENV.XDG_DATA_HOME = mount;
  addRunDependency('gatefall-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('warning: the stored profile could not be read (' + error + '); the game starts afresh');
    removeRunDependency('gatefall-storage');
  });
});

// One copy at a time; a request during a copy makes one more after it.
var gatefallSync = { running: false, again: false };
Module.gatefallSyncStorage = function () {
  if (gatefallSync.running) { gatefallSync.again = true; return; }
  gatefallSync.running = true;
  FS.syncfs(false, function (error) {
    gatefallSync.running = false;
    if (error) console.error('error: the profile could not be stored in the browser (' + error + ')');
    Module.gatefallStored = (Module.gatefallStored || 0) + 1;
    if (gatefallSync.again) { gatefallSync.again = false; Module.gatefallSyncStorage(); }
  });
};

// The offline worker keeps the game's files for a start without a network. It is set up once the
// game shows, so its downloads never hold up the first frame.
function gatefallKeepOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch(function (error) {
    console.warn('warning: the game cannot be kept for offline play (' + error + ')');
  });
}

// For the page's test: when the first frame was drawn, and of the last 600 frames the game's own
// work and the time from the frame before, in milliseconds.
Module.gatefallFrames = { firstFrameMs: 0, workMs: [], intervalMs: [], last: 0 };
Module.gatefallFrameDone = function (workMs, first) {
  var frames = Module.gatefallFrames;
  var now = performance.now();
  if (first) {
    frames.firstFrameMs = now;
    Module.setStatus('');
    gatefallKeepOffline();
  } else {
    frames.intervalMs.push(now - frames.last);
  }
  frames.last = now;
  frames.workMs.push(workMs);
  if (frames.workMs.length > 600) frames.workMs.shift();
  if (frames.intervalMs.length > 600) frames.intervalMs.shift();
};

// The safe area as the page's CSS resolves env(safe-area-inset-*): left, right, top, bottom in CSS
// pixels. Read every frame: a turned phone or an emulated notch need not send a resize.
Module.gatefallSafeInsets = function () {
  var probe = document.getElementById('safe-area');
  if (!probe) return [0, 0, 0, 0];
  var style = getComputedStyle(probe);
  return [style.paddingLeft, style.paddingRight, style.paddingTop, style.paddingBottom]
    .map(function (value) { return parseFloat(value) || 0; });
};

// For the page's test: whether the sound is open, and how many sounds were decoded and played.
Module.gatefallSound = function () {
  var context = GatefallAudio.context;
  return { state: context ? context.state : 'closed', decoded: GatefallAudio.decoded, played: GatefallAudio.played };
};
