// The page as a phone's app: its files kept for starts with no network (the
// service worker), a new build taken at the start after it arrived, the screen
// kept awake while cards play, sound from the first touch, and sideways where the
// phone lets a page say so. Runs inside the generated script after keno-pre.js.

var kenoApp = {
  worker: 'service-worker.js',
  // The screen's wake lock: wanted while a card plays or automatic rolling runs.
  awake: { wanted: false, lock: null, asking: false, refusalShown: false },
};

// Service workers need a secure origin (https, or localhost); elsewhere the page
// works as before, from the network only.
kenoApp.workersAllowed = function () {
  return 'serviceWorker' in navigator && window.isSecureContext;
};

// A new build is fetched into its own cache while the old one serves; it waits
// until a start finds it. Then, before the game runs, the page hands over to it
// and loads again, so no card is ever played across two builds. Other pages of
// the game keep what they have loaded and are not reloaded.
Module.preRun.push(function () {
  if (!kenoApp.workersAllowed() || !navigator.serviceWorker.controller) return;
  addRunDependency('keno-new-build');
  var held = true;
  var goOn = function () {
    if (held) removeRunDependency('keno-new-build');
    held = false;
  };
  navigator.serviceWorker.getRegistration().then(function (registration) {
    var waiting = registration && registration.waiting;
    if (!waiting) return goOn();
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      location.reload();
    });
    waiting.addEventListener('statechange', function () {
      if (waiting.state === 'redundant') goOn();
    });
    waiting.postMessage('keno-take-over');
  }, goOn);
});

// The worker is registered once the game shows, so that on a first visit its
// fetching and storing of the files does not compete with the game's start.
kenoApp.keepFiles = function () {
  if (!kenoApp.workersAllowed()) return;
  navigator.serviceWorker.register(kenoApp.worker, { updateViaCache: 'none' }).catch(function (error) {
    console.warn('keno: the game cannot be kept for playing offline', error);
  });
};

var kenoShowFirstFrame = Module.kenoFirstFrame;
Module.kenoFirstFrame = function () {
  kenoShowFirstFrame();
  kenoApp.keepFiles();
  kenoApp.lockSideways();
};

// The game calls this whenever a card starts or ends and automatic rolling is
// switched. A hidden page loses its lock; it is asked for again when shown.
Module.kenoKeepAwake = function (wanted) {
  var awake = kenoApp.awake;
  awake.wanted = !!wanted;
  if (awake.wanted) {
    kenoApp.holdWakeLock();
  } else if (awake.lock) {
    awake.lock.release();
  }
};

kenoApp.holdWakeLock = function () {
  var awake = kenoApp.awake;
  if (!awake.wanted || awake.lock || awake.asking || document.hidden || !navigator.wakeLock) return;
  awake.asking = true;
  navigator.wakeLock.request('screen').then(function (lock) {
    awake.asking = false;
    awake.lock = lock;
    lock.addEventListener('release', function () {
      if (awake.lock === lock) awake.lock = null;
    });
    if (!awake.wanted) lock.release();
  }, function (error) {
    // Refused (battery saver, a browser that asks first): the screen sleeps as usual.
    awake.asking = false;
    if (!awake.refusalShown) console.warn('keno: the screen cannot be kept awake', error);
    awake.refusalShown = true;
  });
};

document.addEventListener('visibilitychange', function () {
  if (!document.hidden) kenoApp.holdWakeLock();
});

// Browsers start sound only in answer to a touch, a click or a key, and a touch
// counts when the finger lifts, not as it lands: so the sound is started on each
// of these until it runs.
kenoApp.soundStarters = ['pointerup', 'touchend', 'click', 'keydown'];
kenoApp.startSound = function () {
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (!audio) return;
  if (audio.state === 'running') {
    kenoApp.soundStarters.forEach(function (type) {
      document.removeEventListener(type, kenoApp.startSound, true);
    });
  } else if (!document.hidden) {
    audio.resume().catch(function () {});
  }
};
kenoApp.soundStarters.forEach(function (type) {
  document.addEventListener(type, kenoApp.startSound, true);
});

// Sideways where the phone lets a page choose: started from the home screen, or
// full screen. A phone that will not lock keeps turning, and the game is
// letterboxed upright as before.
kenoApp.lockSideways = function () {
  var app = matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
  if (!(app || document.fullscreenElement) || !screen.orientation || !screen.orientation.lock) return;
  screen.orientation.lock('landscape').catch(function () {});
};
document.addEventListener('fullscreenchange', kenoApp.lockSideways);
