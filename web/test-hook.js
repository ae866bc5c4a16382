// Only in a test build (-DKENO_WEB_TEST_HOOK=ON): the state read-out for
// tests/web, and a fixed seed from the address (?seed=N) so a card plays the same
// every run.
(function () {
  var seed = new URLSearchParams(location.search).get('seed');
  if (seed !== null && /^[0-9]+$/.test(seed)) Module.arguments.push('--seed', seed);
  Module.kenoTestState = function () {
    return JSON.parse(UTF8ToString(Module._keno_test_state()));
  };
})();
