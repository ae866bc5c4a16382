// The page's side of the game: the save folder kept in the browser's storage,
// the loading note, and what leaving the game means in a browser.
// Runs inside the generated script, before the game starts.

var kenoSaveFolder = '/save';

Module.arguments = ['--save-dir', kenoSaveFolder];
Module.preRun = Module.preRun || [];

// The save file lives in IndexedDB. The game starts only once the last save has
// been copied back in (the run dependency holds main until then).
Module.preRun.push(function () {
  FS.mkdir(kenoSaveFolder);
  FS.mount(IDBFS, {}, kenoSaveFolder);
  addRunDependency('keno-save-folder');
  FS.syncfs(true, function (error) {
    if (error) console.warn('keno: the saved game could not be read back', error);
    removeRunDependency('keno-save-folder');
  });
});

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
