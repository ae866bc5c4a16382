// The web build as a phone's app, in headless Chromium: installable, started
// again from its own cache with the server stopped, and a new build taking over
// only at the start after it was served, never during a card.
//
//   node installed-app.test.mjs [WEB_DIR]
//
// WEB_DIR is a test-hook build packaged by web/package_page.py (by default the
// one tests/web/run-ci makes). The page is served from a folder below the
// server's root, compressed as a server that sends the build's .br and .gz copies
// would. KENO_WEB_PORT fixes the port (default: any free one). Prints one
// summary line with the first frame of a first and a repeat visit and what the
// page transferred; exits 1 on any failure.
import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, launchPhone, openGame, Player, playOneCard, TYPES } from './play-card.test.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const builtDir = resolve(process.argv[2] ?? join(repo, 'build/web-test/page'));
const FOLDER = '/games/keno/';
const seed = process.env.KENO_WEB_SEED ?? '7';

// A repeat visit's first frame against the first visit's: the goal, printed.
const REPEAT_GOAL_OVER_FIRST = 0.7;

// The compressed copies web/package_page.py writes, best first.
const COPIES = [['br', '.br'], ['gzip', '.gz']];

// Serves one build's folder at FOLDER on the loopback address, sending the
// brotli or gzip copy where the browser takes it, and counts what it sends.
class PageServer {
  constructor(dir) {
    this.dir = dir;
    this.sent = [];
    this.sockets = new Set();
  }

  handle(request, response) {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (!path.startsWith(FOLDER)) return response.writeHead(404).end();
    const name = path.slice(FOLDER.length) || 'index.html';
    const file = normalize(join(this.dir, name));
    if (!file.startsWith(this.dir + sep) || !existsSync(file) || !statSync(file).isFile()) {
      return response.writeHead(404).end();
    }
    const accepted = request.headers['accept-encoding'] ?? '';
    const [encoding, copy] = COPIES.find(([e, suffix]) => accepted.includes(e) && existsSync(file + suffix)) ?? [];
    const sent = encoding ? file + copy : file;
    const { size, mtimeMs } = statSync(sent);
    const headers = {
      // Kept by the browser but checked at each use, as tools/serve-web does.
      'Cache-Control': 'no-cache',
      ETag: `"${size}-${mtimeMs}"`,
      Vary: 'Accept-Encoding',
      ...(encoding ? { 'Content-Encoding': encoding } : {}),
    };
    if (request.headers['if-none-match'] === headers.ETag) {
      this.sent.push({ name, bytes: 0, encoding: 'unchanged' });
      return response.writeHead(304, headers).end();
    }
    const body = readFileSync(sent);
    this.sent.push({ name, bytes: body.length, encoding: encoding ?? 'none' });
    response.writeHead(200, { ...headers, 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream' });
    response.end(body);
  }

  start(port = 0) {
    this.server = createServer((request, response) => this.handle(request, response));
    this.server.on('connection', (socket) => {
      this.sockets.add(socket);
      socket.on('close', () => this.sockets.delete(socket));
    });
    return new Promise((done, fail) => {
      this.server.once('error', fail);
      this.server.listen(port, '127.0.0.1', () => done(this.server.address().port));
    });
  }

  // Really gone: listening stopped and every kept-alive connection cut.
  stop() {
    for (const socket of this.sockets) socket.destroy();
    return new Promise((done) => this.server.close(done));
  }

  takeSent() {
    const sent = this.sent;
    this.sent = [];
    return sent;
  }
}

// A copy of the build with one visible change, packaged as a new build would be.
function changedBuild(dir) {
  const html = join(dir, 'index.html');
  writeFileSync(html, readFileSync(html, 'utf8').replace('<head>', '<head>\n<meta name="keno-test-build" content="2">'));
  execFileSync('python3', [join(repo, 'web/package_page.py'), dir], { stdio: 'inherit' });
  return JSON.parse(/^const BUILD = (".*?");/m.exec(readFileSync(join(dir, 'service-worker.js'), 'utf8'))[1]);
}

function kilobytes(bytes) {
  return `${Math.round(bytes / 1024)} KB`;
}

function sum(sent) {
  return sent.reduce((total, s) => total + s.bytes, 0);
}

// Chromium's own verdict through the DevTools protocol, and every field a phone
// needs read back from the manifest the page links.
async function checkInstallable(player, origin) {
  const { installabilityErrors: installErrors } = await player.cdp.send('Page.getInstallabilityErrors');
  check(installErrors.length === 0, `Chromium will not install it: ${JSON.stringify(installErrors)}`);
  const { url, errors, parsed } = await player.cdp.send('Page.getAppManifest');
  check(errors.length === 0, `the manifest has errors: ${JSON.stringify(errors)}`);
  check(url === `${origin}${FOLDER}manifest.webmanifest`, `the page links ${url}`);
  const manifest = JSON.parse(readFileSync(join(builtDir, 'manifest.webmanifest'), 'utf8'));
  const app = parsed ?? {};
  check(manifest.name && manifest.short_name, 'the manifest needs a name and a short name');
  check(['fullscreen', 'standalone'].includes(manifest.display), `display ${manifest.display}`);
  check(manifest.orientation === 'landscape', `orientation ${manifest.orientation}`);
  check(/^#[0-9a-f]{6}$/i.test(manifest.theme_color) && /^#[0-9a-f]{6}$/i.test(manifest.background_color),
    'theme and background colours');
  // The start and the scope are the folder the page is served from, wherever that is.
  const inFolder = (relative) => new URL(relative, `${origin}${FOLDER}manifest.webmanifest`).href;
  check(inFolder(manifest.start_url) === `${origin}${FOLDER}` && inFolder(manifest.scope) === `${origin}${FOLDER}`,
    `start ${manifest.start_url} and scope ${manifest.scope} leave the folder`);
  if (app.startUrl) check(app.startUrl === `${origin}${FOLDER}`, `Chromium starts it at ${app.startUrl}`);
  // Each icon as the browser decodes it, at the size the manifest claims.
  const icons = await player.page.evaluate(async (list) => {
    return Promise.all(list.map(async (icon) => {
      const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
      return { ...icon, width: bitmap.width, height: bitmap.height };
    }));
  }, manifest.icons);
  for (const icon of icons) {
    check(icon.sizes === `${icon.width}x${icon.height}`, `${icon.src} is ${icon.width}x${icon.height}, not ${icon.sizes}`);
  }
  for (const [size, purpose] of [[192, 'any'], [512, 'any'], [512, 'maskable']]) {
    check(icons.some((i) => i.width === size && i.purpose.split(' ').includes(purpose)), `no ${size} px ${purpose} icon`);
  }
}

// Records the page's wake locks (the browser's own, as it grants them) and the
// orientations it asks for (a desktop's headless browser cannot turn).
function recordPhoneCalls() {
  window.kenoWakeLocks = [];
  const request = navigator.wakeLock.request.bind(navigator.wakeLock);
  navigator.wakeLock.request = async (type) => {
    const lock = await request(type);
    window.kenoWakeLocks.push(lock);
    return lock;
  };
  window.kenoOrientationLocks = [];
  screen.orientation.lock = async (orientation) => {
    window.kenoOrientationLocks.push(orientation);
  };
}

async function wakeLocksHeld(page) {
  return page.evaluate(() => window.kenoWakeLocks.filter((lock) => !lock.released).length);
}

// The browser grants a lock a moment after the page asks.
async function wakeLocksHeldSoon(page) {
  for (let tries = 0; tries < 40; tries++) {
    const held = await wakeLocksHeld(page);
    if (held > 0) return held;
    await page.waitForTimeout(50);
  }
  return 0;
}

async function firstFrameMs(player) {
  return Math.round(await player.read('window.Module.kenoFirstFrameMs'));
}

async function cachesOfThePage(page) {
  return page.evaluate(() => caches.keys());
}

function checkPaid(before, card) {
  const after = card.after;
  const paid = after.wins > before.wins ? after.paid * after.denom2 : 0;
  const expected = before.credit - after.bet * after.denom2 + paid;
  check(Math.abs(after.credit - expected) < 1e-6, `credit ${after.credit} after the card, expected ${expected}`);
}

async function main() {
  const started = Date.now();
  const work = mkdtempSync(join(tmpdir(), 'keno-app-'));
  const firstBuild = join(work, 'first');
  const secondBuild = join(work, 'second');
  cpSync(builtDir, firstBuild, { recursive: true });
  const server = new PageServer(firstBuild);
  const port = await server.start(Number(process.env.KENO_WEB_PORT ?? 0));
  const origin = `http://127.0.0.1:${port}`;
  const url = `${origin}${FOLDER}?seed=${seed}`;
  // Sound must wait for a touch here, as on a phone.
  const context = await launchPhone(join(work, 'profile'), { autoplay: false });
  await context.addInitScript(recordPhoneCalls);
  const errors = [];
  let phase = 'the start of the browser';
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    page.on('pageerror', (error) => errors.push(error.message));
    const player = new Player(page, await context.newCDPSession(page));
    await player.cdp.send('Browser.grantPermissions', { origin, permissions: ['wakeLockScreen'] });

    // First visit: everything from the network.
    phase = 'the first visit';
    let title = await openGame(player, url);
    const firstVisitMs = await firstFrameMs(player);
    const audio = () => player.read('window.Module.SDL2?.audioContext?.state');
    check((await audio()) === 'suspended', `sound ${await audio()} before any touch`);
    await player.read('navigator.serviceWorker.ready.then(() => true)');
    const firstSent = server.takeSent();

    // A card by touch: the first touch starts the sound, the screen stays awake
    // while the balls fall and may sleep again after.
    let heldDuringDraw = 0;
    let card = await playOneCard(player, { duringDraw: async () => (heldDuringDraw = await wakeLocksHeldSoon(page)) });
    check((await audio()) === 'running', `sound ${await audio()} after the first touches`);
    check(heldDuringDraw === 1, `${heldDuringDraw} wake locks held while the balls fell`);
    check((await wakeLocksHeld(page)) === 0, 'the screen is still kept awake after the card');
    checkPaid(title, card);
    await checkInstallable(player, origin);

    // In a browser tab the phone turns freely; full screen, the game stays sideways.
    check((await page.evaluate(() => window.kenoOrientationLocks.length)) === 0, 'a tab was locked sideways');
    await page.evaluate(() => document.documentElement.requestFullscreen());
    await page.waitForFunction(() => window.kenoOrientationLocks.includes('landscape'), null, { timeout: 5000 });
    await page.evaluate(() => document.exitFullscreen());

    // Repeat visits: the page from its cache, nothing of the build sent again.
    phase = 'the repeat visits';
    const repeatMs = [];
    for (let visit = 0; visit < 3; visit++) {
      await openGame(player, url);
      repeatMs.push(await firstFrameMs(player));
    }
    // The worker is checked for a new build at each start; the browser fetches
    // its tab's icon itself, past the worker (and does without it offline).
    const resent = server.takeSent().filter((s) => s.name !== 'service-worker.js' && !s.name.endsWith('.png'));
    check(resent.length === 0, `repeat visits fetched ${resent.map((s) => s.name).join(', ')}`);
    const repeatVisitMs = repeatMs.sort((a, b) => a - b)[1];

    // No network at all: the game starts, plays a card by touch and keeps it.
    phase = 'the start with the server stopped';
    await server.stop();
    title = await openGame(player, url);
    check(title.credit === card.after.credit, `offline the game starts with ${title.credit}, not ${card.after.credit}`);
    card = await playOneCard(player);
    checkPaid(title, card);
    title = await openGame(player, url);
    check(title.credit === card.after.credit && title.wins + title.losses === 2,
      `offline the card was not kept: ${JSON.stringify(title)}`);

    // A new build served while a card is in play: it is fetched, and waits.
    phase = 'the card while a new build is served';
    cpSync(firstBuild, secondBuild, { recursive: true });
    const secondName = changedBuild(secondBuild);
    server.dir = secondBuild;
    await server.start(port);
    await page.evaluate(() => (window.kenoSamePage = true));
    card = await playOneCard(player, {
      duringDraw: () => page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        const coming = registration.installing ?? registration.waiting;
        if (coming && coming.state !== 'installed') {
          await new Promise((done) => coming.addEventListener('statechange', () => coming.state !== 'installing' && done()));
        }
      }),
    });
    const during = await page.evaluate(async () => ({
      samePage: window.kenoSamePage === true,
      waiting: !!(await navigator.serviceWorker.getRegistration()).waiting,
      second: !!document.querySelector('meta[name="keno-test-build"]'),
    }));
    check(during.samePage && !during.second, 'the new build took over during the card');
    check(during.waiting, 'the new build is not waiting for the next start (not fetched, or already in charge)');

    // The next start is the new build, with the game as it was left.
    phase = 'the start after the new build';
    title = await openGame(player, url);
    const second = await page.evaluate(() => !!document.querySelector('meta[name="keno-test-build"]'));
    check(second, 'the next start is still the old build');
    check(title.credit === card.after.credit, `the new build starts with ${title.credit}, not ${card.after.credit}`);
    const kept = await cachesOfThePage(page);
    check(kept.length === 1 && kept[0].endsWith(` ${secondName}`), `caches after the new build: ${kept.join(', ')}`);
    check(errors.length === 0, `the page threw: ${errors.join('; ')}`);

    // What the page fetched itself, then what its worker fetched to keep (the
    // server's "unchanged" where the page's copy was current).
    const seen = new Set();
    const pageSent = firstSent.filter((s) => !seen.has(s.name) && seen.add(s.name));
    const workerSent = firstSent.filter((s) => !pageSent.includes(s));
    const raw = pageSent.reduce((total, s) => total + statSync(join(firstBuild, s.name)).size, 0);
    const encodings = [...new Set(pageSent.map((s) => s.encoding))].join('/');
    console.log(
      `web app: passed: first frame ${firstVisitMs} ms on the first visit, ${repeatVisitMs} ms on a repeat ` +
        `(median of ${repeatMs.join(', ')}), ${(repeatVisitMs / firstVisitMs).toFixed(2)} times the first ` +
        `(goal ${REPEAT_GOAL_OVER_FIRST}, printed: one first visit is too noisy a base to hold it to); the first visit sent ${kilobytes(sum(pageSent))} (${encodings}) ` +
        `for ${kilobytes(raw)} of files, and ${kilobytes(sum(workerSent))} more to the worker ` +
        `(${workerSent.length} files checked); ` +
        `repeat visits only the worker's check; installable; sound from the first touch, the screen awake ` +
        `during the card, sideways in full screen; offline a card played and kept; the new build ` +
        `waited out a card and took over at the next start; browser ${Math.round((Date.now() - started) / 1000)} s`,
    );
  } catch (error) {
    error.message = `in ${phase}: ${error.message}`;
    throw error;
  } finally {
    await context.close();
    if (server.server?.listening) await server.stop();
    rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`web app: FAILED: ${error.message}`);
  process.exit(1);
});
