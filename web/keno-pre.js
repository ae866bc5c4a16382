// The page's side of the game: the save folder kept in the browser's storage,
// the loading note, and what leaving the game means in a browser.
// Runs inside the generated script, before the game starts.

var kenoSaveFolder = '/save';

Module.arguments = ['--save-dir', kenoSaveFolder];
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
  FS.mount(IDBFS, {}, kenoSaveFolder);
  FS.syncfs(true, function (error) {
    if (error) console.warn('keno: the saved game could not be read back', error);
    removeRunDependency('keno-save-folder');
  });
}

// Every commit of the save file is copied out at once. A copy asked for while
// one is running is made after it, so the last commit always lands.
var kenoSaveCopy = { running: false, again: false, failures: 0 };

Module.kenoSaveCommitted = function () {
  if (kenoSaveCopy.running) {
    kenoSaveCopy.again = true;
    return;
  }
  kenoSaveCopy.running = true;
  FS.syncfs(false, function (error) {
    if (error) {
      kenoSaveCopy.failures++;
      console.warn('keno: the game could not be saved in the browser', error);
    }
    kenoSaveCopy.running = false;
    if (kenoSaveCopy.again) {
      kenoSaveCopy.again = false;
      Module.kenoSaveCommitted();
    }
  });
};

// True while a commit has not yet reached the browser's storage.
Module.kenoSaving = function () {
  return kenoSaveCopy.running || kenoSaveCopy.again;
};

Module.kenoFirstFrame = function () {
  // Milliseconds from the start of navigation, as the page's own clock has it.
  Module.kenoFirstFrameMs = performance.now();
  var note = document.getElementById('status');
  if (note) note.hidden = true;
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
