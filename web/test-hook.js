// Only in a test build (-DKENO_WEB_TEST_HOOK=ON): the state read-out for
// tests/web, and a fixed seed from the address (?seed=N) so a card plays the same
// every run.
(function () {
  var seed = new URLSearchParams(location.search).get('seed');
  if (seed !== null && /^[0-9]+$/.test(seed)) Module.arguments.push('--seed', seed);
  Module.kenoTestState = function () {
    return JSON.parse(UTF8ToString(Module._keno_test_state()));
  };
  // libsodium in the page: HMAC-SHA-256 of two strings, in hex ('' when they
  // do not fit the page's buffer), and n random bytes (up to 64), in hex.
  Module.kenoHmacSha256 = function (key, message) {
    var encoder = new TextEncoder();
    var k = encoder.encode(key);
    var m = encoder.encode(message);
    if (k.length + m.length > Module._keno_test_input_size()) return '';
    var at = Module._keno_test_input();
    HEAPU8.set(k, at);
    HEAPU8.set(m, at + k.length);
    return UTF8ToString(Module._keno_test_hmac_sha256(k.length, m.length));
  };
  Module.kenoRandomBytes = function (n) {
    return UTF8ToString(Module._keno_test_random_bytes(n));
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
