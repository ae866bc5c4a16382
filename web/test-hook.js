// Only in a test build (-DKENO_WEB_TEST_HOOK=ON): the state read-out for
// tests/web, and a fixed seed from the address (?seed=N) so a card plays the same
// every run.
(function () {
  var seed = new URLSearchParams(location.search).get('seed');
  if (seed !== null && /^[0-9]+$/.test(seed)) Module.arguments.push('--seed', seed);
  Module.kenoTestState = function () {
    return JSON.parse(UTF8ToString(Module._keno_test_state()));
  };
  // The game's own picture of the frame on the canvas, as PNG bytes (or null).
  Module.kenoWindowPicture = function () {
    var file = '/tmp/window.png';
    if (!Module._keno_test_window_picture()) return null;
    var bytes = FS.readFile(file);
    FS.unlink(file);
    return bytes;
  };
})();
