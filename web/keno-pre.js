// The page's side of the game: the save folder kept in the browser's storage,
// the loading note, and what leaving the game means in a browser.
// Runs inside the generated script, before the game starts.

var kenoSaveFolder = '/save';

Module.arguments = ['--save-dir', kenoSaveFolder];
// The game's sounds are read by SDL_mixer from the page's files. Without this
// the loader also hands each .wav to an <audio> element of the browser and
// holds the start until every one of them could play, on every visit.
Module.noAudioDecoding = true;
Module.preRun = Module.preRun || [];

// One game per save: the save folder is the browser's storage for this site,
// shared by every tab, and two games copying their own saves into it would
// undo each other's play. A tab plays only while it holds the lock; a second
// tab says where the game is open and never reads or writes the save.
function kenoRefuseSecondTab() {
  var note = document.getElementById('status');
  if (!note) return;
  note.textContent = 'The game is open in another tab. Close it there, then touch here to play.';
  note.hidden = false;
  note.style.pointerEvents = 'auto';
  note.onclick = function () { location.reload(); };
}

// Web Locks where the browser has them: the lock goes with the tab however it
// ends. Without them, a tab that is playing answers a newcomer on a channel.
function kenoOneTab(play) {
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('keno-save', { ifAvailable: true }, function (lock) {
      if (!lock) {
        kenoRefuseSecondTab();
        return undefined;
      }
      play();
      return new Promise(function () {});  // held for the life of the tab
    });
    return;
  }
  if (typeof BroadcastChannel === 'undefined') {
    play();
    return;
  }
  var channel = new BroadcastChannel('keno-save');
  var answered = false;
  channel.onmessage = function (event) {
    if (event.data === 'playing') answered = true;
  };
  channel.postMessage('anyone playing?');
  setTimeout(function () {
    if (answered) {
      channel.close();
      kenoRefuseSecondTab();
      return;
    }
    channel.onmessage = function (event) {
      if (event.data === 'anyone playing?') channel.postMessage('playing');
    };
    play();
  }, 250);
}

// The save file lives in IndexedDB. The game starts only once this tab holds
// the save and the last save has been copied back in (the run dependency holds
// main until then).
Module.preRun.push(function () {
  addRunDependency('keno-save-folder');
  kenoOneTab(kenoLoadSaveFolder);
});

function kenoLoadSaveFolder() {
  FS.mkdir(kenoSaveFolder);
  if (!kenoHasStorage()) {
    kenoOfferPlayWithoutKeeping('This browser keeps no storage for this page (a private window may be why), ' +
      'so nothing you play can be kept.');
    return;
  }
  FS.mount(IDBFS, {}, kenoSaveFolder);
  FS.syncfs(true, function (error) {
    if (error) {
      // Never play over a save that could not be read: a fresh game saved
      // would replace it. Play goes on only without the storage, if wanted.
      console.warn('keno: the saved game could not be read back', error);
      FS.unmount(kenoSaveFolder);
      kenoOfferPlayWithoutKeeping("The browser's storage cannot be read just now. Reload to try again, or");
      return;
    }
    kenoWatchDatabase();
    removeRunDependency('keno-save-folder');
  });
}

function kenoHasStorage() {
  try {
    return typeof indexedDB !== 'undefined' && indexedDB !== null && typeof indexedDB.open === 'function';
  } catch (e) {
    return false;  // some browsers throw on merely reading it when it is disabled
  }
}

// The player chooses: play with nothing kept (the screens say so all along),
// or leave. The save folder is then memory only and nothing is copied out.
function kenoOfferPlayWithoutKeeping(why) {
  var note = document.getElementById('status');
  kenoSaveCopy.keeping = false;
  if (!note) return;
  note.textContent = why + ' Touch here to play without keeping progress.';
  note.hidden = false;
  note.style.pointerEvents = 'auto';
  note.onclick = function () {
    note.onclick = null;
    note.style.pointerEvents = 'none';
    note.textContent = 'Loading\u2026';
    kenoTellStorage(kenoStorage.none);
    removeRunDependency('keno-save-folder');
  };
}

// What the copies to the browser's storage meet, as the game is told it
// (web/browser_storage.cpp numbers them the same).
var kenoStorage = { saved: 0, full: 1, failing: 2, cleared: 3, none: 4 };
var kenoCopyTimeLimitMs = 10000;
var kenoRetryMs = 3000;

// Every commit of the save file is copied out at once. A copy asked for while
// one is running is made after it, so the last commit always lands. A copy
// that fails is tried again until one lands: the folder in memory holds every
// file whole, so the first copy that lands carries everything.
var kenoSaveCopy = { running: false, again: false, failures: 0, keeping: true, told: 0, retry: null };

// The game hears of it from its first frame on; what happened before is told then.
function kenoTellStorage(state) {
  kenoSaveCopy.told = state;
  if (Module.kenoFirstFrameMs > 0 && Module._keno_browser_storage) Module._keno_browser_storage(state);
}

Module.kenoSaveCommitted = function () {
  if (!kenoSaveCopy.keeping) return;
  if (kenoSaveCopy.running) {
    kenoSaveCopy.again = true;
    return;
  }
  kenoSaveCopy.running = true;
  kenoCopyOut(function (failure) {
    kenoSaveCopy.running = false;
    if (failure) {
      kenoSaveCopy.failures++;
      kenoTellStorage(failure);
      kenoRetryLater();
    } else if (kenoSaveCopy.told !== kenoStorage.saved) {
      kenoTellStorage(kenoStorage.saved);
    }
    if (kenoSaveCopy.again) {
      kenoSaveCopy.again = false;
      Module.kenoSaveCommitted();
    }
  });
};

function kenoRetryLater() {
  if (kenoSaveCopy.retry) return;
  kenoSaveCopy.retry = setTimeout(function () {
    kenoSaveCopy.retry = null;
    Module.kenoSaveCommitted();
  }, kenoRetryMs);
}

function kenoSaveMount() {
  return FS.lookupPath(kenoSaveFolder).node.mount;
}

// The next copy opens the database afresh (after a clear, a new, empty one,
// which the copy then fills with every file).
function kenoForgetDatabase() {
  var db = IDBFS.dbs[kenoSaveFolder];
  delete IDBFS.dbs[kenoSaveFolder];
  try {
    if (db) db.close();
  } catch (e) {}
}

// Storage cleared while the game runs closes the database under the page (or
// asks it to let go): the game says so, and writes everything again at once.
function kenoWatchDatabase() {
  var db = IDBFS.dbs[kenoSaveFolder];
  if (!db || db.kenoWatched) return;
  db.kenoWatched = true;
  var cleared = function () {
    if (IDBFS.dbs[kenoSaveFolder] !== db) return;
    kenoForgetDatabase();
    kenoTellStorage(kenoStorage.cleared);
    Module.kenoSaveCommitted();
  };
  db.onclose = cleared;
  db.onversionchange = cleared;
}

// One copy of the folder out to IndexedDB, answering with a kenoStorage
// failure or 0. IDBFS can miss a failure (an aborted transaction never calls
// back; some errors call back with nothing), so a copy counts only once the
// storage is read back holding every file as the folder has it.
function kenoCopyOut(done) {
  var answered = false;
  var answer = function (failure) {
    if (answered) return;
    answered = true;
    clearTimeout(timer);
    if (failure) kenoForgetDatabase();
    else kenoWatchDatabase();
    done(failure);
  };
  var failed = function (error) {
    console.warn('keno: the game could not be saved in the browser', error);
    kenoFailureOf(error, answer);
  };
  var timer = setTimeout(function () { failed('no answer from the storage'); }, kenoCopyTimeLimitMs);
  try {
    FS.syncfs(false, function (error) {
      if (error) return failed(error);
      kenoCheckCopy(function (landed) {
        if (landed) answer(0);
        else failed('the storage does not hold what was written');
      });
    });
  } catch (error) {
    failed(error);
  }
}

function kenoCheckCopy(landed) {
  var mount = kenoSaveMount();
  IDBFS.getLocalSet(mount, function (error, local) {
    if (error) return landed(false);
    IDBFS.getRemoteSet(mount, function (error, remote) {
      if (error) return landed(false);
      for (var path in local.entries) {
        var there = remote.entries[path];
        if (!there || there.timestamp.getTime() !== local.entries[path].timestamp.getTime()) return landed(false);
      }
      landed(true);
    });
  });
}

// A full storage is told apart from one that fails, as the player can do
// something about it.
function kenoFailureOf(error, answer) {
  if (error && error.name === 'QuotaExceededError') return answer(kenoStorage.full);
  if (!navigator.storage || !navigator.storage.estimate) return answer(kenoStorage.failing);
  navigator.storage.estimate().then(function (estimate) {
    var full = estimate.quota > 0 && estimate.usage >= 0.9 * estimate.quota;
    answer(full ? kenoStorage.full : kenoStorage.failing);
  }, function () { answer(kenoStorage.failing); });
}

// True while a commit has not yet reached the browser's storage.
Module.kenoSaving = function () {
  return kenoSaveCopy.running || kenoSaveCopy.again || kenoSaveCopy.retry !== null;
};

Module.kenoFirstFrame = function () {
  // Milliseconds from the start of navigation, as the page's own clock has it.
  Module.kenoFirstFrameMs = performance.now();
  var note = document.getElementById('status');
  if (note) note.hidden = true;
  if (kenoSaveCopy.told !== kenoStorage.saved) kenoTellStorage(kenoSaveCopy.told);
};

// The title screen's exit and the back key there leave the game: in a browser
// that is a step back in the history when there is one, else a note to start again.
Module.kenoGameEnded = function () {
  if (history.length > 1) {
    history.back();
    return;
  }
  var note = document.getElementById('status');
  if (note) {
    note.textContent = 'Thanks for playing. Touch to play again.';
    note.hidden = false;
    note.style.pointerEvents = 'auto';
    note.onclick = function () { location.reload(); };
  }
};


// A hidden page gets no frames, so the game cannot hear that it went to the
// background: the page quiets SDL's sound itself until it is shown again.
document.addEventListener('visibilitychange', function () {
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (!audio) return;
  if (document.hidden) {
    audio.suspend();
  } else {
    audio.resume();
  }
});
