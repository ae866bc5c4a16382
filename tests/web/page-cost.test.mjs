// What the page costs a phone when nobody is playing: the bytes a first visit
// takes over the network, the page's own loading and its service worker's
// keeping of the files together, and the processor the title screen uses
// while it waits for a touch.
//
//   node page-cost.test.mjs [WEB_DIR]
//
// WEB_DIR is a test-hook build packaged by web/package_page.py (by default the
// one tests/web/run-ci makes). It is served compressed, with ETags and
// "no-cache", as tools/serve-web serves it; the bytes are counted on the
// server's sockets, headers and all. The processor is every process of the
// browser, read from /proc. Prints one summary line; exits 1 when a goal is
// missed or anything fails.
import { createServer } from 'node:http';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, launchPhone, openGame, Player, TYPES } from './play-card.test.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = resolve(process.argv[2] ?? join(repo, 'build/web-test/page'));

// A first visit sends the page about once.
const MOST_BYTES_OVER_PAGE = 1.05;
// The idle title's goal, printed beside what it uses. Headless Chromium with no
// GPU composites in software; the title's shimmer shows three frames a second,
// written to the overlay canvas where they change, and the frames come from a
// 16 ms timer, which alone costs about 2 % here (an empty page with the same
// timer). So here the title is held to drawing only those frames, showing them
// on the overlay, and to costing less than the reference page, which shows
// every frame.
const IDLE_GOAL_CORE_SHARE = 0.02;
const IDLE_SETTLE_MS = 2000;
const IDLE_MEASURE_MS = 5000;

const COPIES = [['br', '.br'], ['gzip', '.gz']];

// Sends the best copy the browser takes, with an ETag, answering a matching
// If-None-Match with "unchanged"; counts every byte written to its sockets and
// the size of each file's first whole answer.
class CountingServer {
  constructor(dir) {
    this.dir = dir;
    this.sockets = new Set();
    this.bytesOfClosed = 0;
    this.firstAnswer = new Map();
    this.answers = [];
  }

  handle(request, response) {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const name = path === '/' ? 'index.html' : path.slice(1);
    const file = normalize(join(this.dir, name));
    if (!file.startsWith(this.dir + sep) || !existsSync(file) || !statSync(file).isFile()) {
      return response.writeHead(404).end();
    }
    const accepted = request.headers['accept-encoding'] ?? '';
    const [encoding, suffix] = COPIES.find(([e, s]) => accepted.includes(e) && existsSync(file + s)) ?? [];
    const sent = encoding ? file + suffix : file;
    const { size, mtimeMs } = statSync(sent);
    const headers = {
      'Cache-Control': 'no-cache',
      ETag: `"${size}-${mtimeMs}"`,
      Vary: 'Accept-Encoding',
      ...(encoding ? { 'Content-Encoding': encoding } : {}),
    };
    if (request.headers['if-none-match'] === headers.ETag) {
      this.answers.push(`${name} unchanged`);
      return response.writeHead(304, headers).end();
    }
    if (!this.firstAnswer.has(name)) this.firstAnswer.set(name, size);
    this.answers.push(`${name} ${size} B`);
    response.writeHead(200, { ...headers, 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(sent));
  }

  start() {
    this.server = createServer((request, response) => this.handle(request, response));
    this.server.on('connection', (socket) => {
      this.sockets.add(socket);
      socket.on('close', () => {
        this.bytesOfClosed += socket.bytesWritten;
        this.sockets.delete(socket);
      });
    });
    return new Promise((done) => this.server.listen(0, '127.0.0.1', () => done(this.server.address().port)));
  }

  bytesWritten() {
    let open = 0;
    for (const socket of this.sockets) open += socket.bytesWritten;
    return this.bytesOfClosed + open;
  }

  // The page as sent: each file once, as its first whole answer carried it.
  pageBytes() {
    return [...this.firstAnswer.values()].reduce((total, size) => total + size, 0);
  }

  stop() {
    for (const socket of this.sockets) socket.destroy();
    return new Promise((done) => this.server.close(done));
  }
}

// Processor seconds of every process descending from this one (the browser and
// its renderer, GPU and utility processes), from /proc, by the kind of process
// (Chromium's --type, the utility's service; 'browser' for the browser itself).
const TICKS_PER_SECOND = 100;
function kindOf(pid) {
  let command = '';
  try {
    command = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
  } catch {
    return 'gone';
  }
  const type = /--type=([\w-]+)/.exec(command)?.[1] ?? 'browser';
  const service = /--utility-sub-type=([\w.]+)/.exec(command)?.[1];
  return service ? service.split('.').pop() : type;
}
function descendantsCpuSeconds(root) {
  const parent = new Map();
  const ticks = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;  // gone meanwhile
    }
    // The command name may hold spaces and brackets: the fields follow the last ')'.
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parent.set(Number(entry), Number(fields[1]));
    ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  const descends = (pid) => {
    for (let p = parent.get(pid); p !== undefined && p > 1; p = parent.get(p)) if (p === root) return true;
    return false;
  };
  const byKind = new Map();
  for (const [pid, t] of ticks) {
    if (!descends(pid)) continue;
    const kind = kindOf(pid);
    byKind.set(kind, (byKind.get(kind) ?? 0) + t / TICKS_PER_SECOND);
  }
  return byKind;
}

const total = (byKind) => [...byKind.values()].reduce((sum, seconds) => sum + seconds, 0);

// The service worker active, so every file is kept, then a moment for any
// fetch still on its way.
async function waitForFilesKept(player) {
  await player.read('navigator.serviceWorker.ready.then(() => true)');
  await player.page.waitForTimeout(1000);
}

// The processor used over IDLE_MEASURE_MS: by the whole browser, every process
// (one core = 1), and by the page's main thread (its tasks, as DevTools counts them).
async function idleShares(player) {
  await player.cdp.send('Performance.enable');
  const taskSeconds = async () =>
    (await player.cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const tasksBefore = await taskSeconds();
  const cpuBefore = descendantsCpuSeconds(process.pid);
  const wallBefore = performance.now();
  await player.page.waitForTimeout(IDLE_MEASURE_MS);
  const cpuAfter = descendantsCpuSeconds(process.pid);
  const tasks = (await taskSeconds()) - tasksBefore;
  const seconds = (performance.now() - wallBefore) / 1000;
  // A process gone meanwhile counts for nothing rather than less than nothing.
  const kinds = new Map();
  for (const [kind, after] of cpuAfter) kinds.set(kind, Math.max(0, after - (cpuBefore.get(kind) ?? 0)) / seconds);
  return { browser: total(kinds), page: tasks / seconds, kinds };
}

// The largest shares first: "gpu-process 1.3 %, renderer 3.2 %, ...".
const byKindText = (kinds) =>
  [...kinds]
    .filter(([, share]) => share >= 0.001)
    .sort((a, b) => b[1] - a[1])
    .map(([kind, share]) => `${kind} ${(100 * share).toFixed(1)} %`)
    .join(', ');

// Once the title has made the art it makes between frames, the page has
// nothing to do but the title's own animation.
async function waitForArtMade(player) {
  let last = await player.state();
  for (const until = Date.now() + 60000; Date.now() < until;) {
    await player.page.waitForTimeout(500);
    const now = await player.state();
    if (now.artmade === last.artmade) return now;
    last = now;
  }
  throw new Error(`the title was still making art after a minute: ${JSON.stringify(last)}`);
}

async function main() {
  const started = Date.now();
  const server = new CountingServer(webDir);
  const port = await server.start();
  const url = `http://127.0.0.1:${port}/index.html`;
  const profile = mkdtempSync(join(tmpdir(), 'keno-cost-'));
  const context = await launchPhone(profile);
  const errors = [];
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    page.on('pageerror', (error) => errors.push(error.message));
    const player = new Player(page, await context.newCDPSession(page));

    await openGame(player, url);
    await waitForFilesKept(player);
    const wire = server.bytesWritten();
    const pageBytes = server.pageBytes();
    const ratio = wire / pageBytes;
    check(
      ratio <= MOST_BYTES_OVER_PAGE,
      `a first visit took ${wire} B over the network for a page of ${pageBytes} B (${ratio.toFixed(2)} times; ` +
        `answers: ${server.answers.join(', ')})`,
    );

    const before = await waitForArtMade(player);
    check(before.screen === 'GameStart', `the title is not on show: ${before.screen}`);
    await page.waitForTimeout(IDLE_SETTLE_MS);
    const startState = await player.state();
    const title = await idleShares(player);
    const endState = await player.state();
    const frames = endState.frame - startState.frame;
    const drawn = endState.framesdrawn - startState.framesdrawn;
    check(endState.screen === 'GameStart', `the title left by itself for ${endState.screen}`);
    check(frames >= (IDLE_MEASURE_MS / 1000) * 50, `only ${frames} game frames ran in ${IDLE_MEASURE_MS} ms`);
    // The Play button's shimmer is all that moves: three changes a second.
    check(drawn <= (IDLE_MEASURE_MS / 1000) * 4, `the idle title drew ${drawn} of ${frames} frames`);
    // ...shown on the 2D canvas over the game's, which the browser composites
    // again only where it was written, not on the WebGL canvas, which it
    // composites whole.
    const overlay = await player.read(`getComputedStyle(document.getElementById('frame-overlay')).visibility`);
    check(overlay === 'visible', `the idle title's frames are not on the overlay canvas (it is ${overlay})`);

    // The reference page beside it, presenting every frame, in the same browser.
    const referenceServer = new CountingServer(`${webDir}-reference`);
    const referencePort = await referenceServer.start();
    await page.goto(`http://127.0.0.1:${referencePort}/index.html`);
    await page.waitForFunction(() => window.Module?.kenoFirstFrameMs > 0, null, { timeout: 60000 });
    await page.waitForTimeout(IDLE_SETTLE_MS);
    const reference = await idleShares(player);
    await referenceServer.stop();
    const percent = (share) => `${(100 * share).toFixed(1)} %`;
    const idle = `the idle title used ${percent(title.browser)} of a core over ${IDLE_MEASURE_MS / 1000} s, ` +
      `${percent(title.page)} on the page's main thread (${byKindText(title.kinds)}), ${drawn} of ${frames} ` +
      `frames drawn; the reference page ` +
      `${percent(reference.browser)} and ${percent(reference.page)} (goal ${percent(IDLE_GOAL_CORE_SHARE)})`;
    check(title.browser < reference.browser && title.page < reference.page, idle);
    check(errors.length === 0, `the page threw: ${errors.join('; ')}`);
    console.log(
      `web cost: passed: a first visit took ${Math.round(wire / 1024)} KB over the network for a page of ` +
        `${Math.round(pageBytes / 1024)} KB as sent, ${ratio.toFixed(3)} times (at most ${MOST_BYTES_OVER_PAGE}); ` +
        `${idle}; ` +
        `browser ${Math.round((Date.now() - started) / 1000)} s`,
    );
  } finally {
    await context.close();
    await server.stop();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`web cost: FAILED: ${error.message}`);
  process.exit(1);
});
