// Plays one card of the web build in headless Chromium by touch, as a player on a
// phone would, then reloads the page and checks the game carried on from its save,
// and that a second tab on the same save refuses to play. On the way it checks
// that the canvas, as the browser shows it, is the game's own picture of the
// frame (the title, a marked card), and it times the first frame of a first
// visit against the reference page's (bench/reference/web_minimal.cpp, built
// beside the page as WEB_DIR-reference), loaded alternately. It also checks
// that the page's libsodium works: a keyed hash against its published value and
// random bytes drawn from the browser's crypto.getRandomValues.
//
//   node play-card.test.mjs [WEB_DIR [SCREENSHOT.png]]
//
// WEB_DIR is a test-hook build (tools/build-web --test-hook --reference; by
// default the one tests/web/run-ci makes, build/web-test/page). Chromium is
// KENO_CHROMIUM, else `chromium` on PATH. Prints one summary line; exits 1 on
// any failure.
import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = resolve(process.argv[2] ?? join(repo, 'build/web-test/page'));
const screenshotFile = process.argv[3];
// A seed whose card settles without opening the bonus round, so one START is one card.
const seed = process.env.KENO_WEB_SEED ?? '7';

// Where the game's layout code puts things, in logical pixels of its 960 x 640
// screen: screens/game_start_layout.cpp, screens/classic_room_layout.cpp,
// keno/denomination_button.cpp (place) and keno/card_layout.h (spotCentre).
export const LOGICAL = { width: 960, height: 640 };
export const PLAY = { x: 760, y: 560 };
export const COIN_25_CENTS = { x: 200, y: 150 + 72 * 3 };
export const BET_ONE = { x: 250, y: 612 };
export const BET_MAX = { x: 378, y: 612 };
export const START = { x: 785, y: 612 };
export function spotCentre(number) {
  const rows = [130, 180, 230, 280, 360, 410, 460, 510];
  return { x: 249 + 65 * ((number - 1) % 10), y: rows[Math.floor((number - 1) / 10)] };
}

export const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A static server of the build folder on the loopback address only.
function serve(dir) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(dir, path === '/' ? 'index.html' : path));
    if (!file.startsWith(dir + sep) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    response.end(readFileSync(file));
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

export function findChromium() {
  if (process.env.KENO_CHROMIUM) return process.env.KENO_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH (apt-get install chromium, or set KENO_CHROMIUM)');
  }
}

export function check(condition, message) {
  if (!condition) throw new Error(message);
}

export class Player {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  // Reads go through the DevTools protocol: Playwright's own evaluate counts as
  // a gesture of the user and would let sound start before any touch.
  async read(expression) {
    const { result, exceptionDetails } = await this.cdp.send('Runtime.evaluate', {
      expression,
      returnByValue: true,
      awaitPromise: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
    return result.value;
  }

  async state() {
    return this.read('window.Module?.kenoTestState?.() ?? { running: false }');
  }

  async waitFor(what, test, seconds = 30) {
    const until = Date.now() + seconds * 1000;
    let last;
    while (Date.now() < until) {
      last = await this.state();
      if (last.running && test(last)) return last;
      await this.page.waitForTimeout(50);
    }
    throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)}`);
  }

  // Page coordinates of a logical point: the game's screen is fitted into the
  // canvas with its shape kept, black bars around it.
  async pagePoint(logical) {
    const box = await this.page.locator('#canvas').boundingBox();
    const scale = Math.min(box.width / LOGICAL.width, box.height / LOGICAL.height);
    const left = box.x + (box.width - LOGICAL.width * scale) / 2;
    const top = box.y + (box.height - LOGICAL.height * scale) / 2;
    return { x: left + logical.x * scale, y: top + logical.y * scale };
  }

  async touch(type, logical) {
    const touchPoints = logical ? [{ ...(await this.pagePoint(logical)), id: 1 }] : [];
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  // A finger's tap: down, held for a few frames, up.
  async tap(logical) {
    await this.touch('touchStart', logical);
    await this.page.waitForTimeout(80);
    await this.touch('touchEnd');
    await this.page.waitForTimeout(80);
  }

  // A finger drawn across the spots, through points between their centres so the
  // browser reports a stream of moves as a real finger does.
  async drag(spots) {
    const points = spots.map(spotCentre);
    await this.touch('touchStart', points[0]);
    await this.page.waitForTimeout(40);
    for (let i = 1; i < points.length; i++) {
      for (let step = 1; step <= 4; step++) {
        const f = step / 4;
        await this.touch('touchMove', {
          x: points[i - 1].x + (points[i].x - points[i - 1].x) * f,
          y: points[i - 1].y + (points[i].y - points[i - 1].y) * f,
        });
        await this.page.waitForTimeout(10);
      }
    }
    await this.touch('touchEnd');
    await this.page.waitForTimeout(80);
  }

  async saved() {
    await this.page.waitForFunction(() => !window.Module.kenoSaving(), null, { timeout: 10000 });
  }
}

export async function openGame(player, url) {
  await player.page.goto(url);
  const until = Date.now() + 60000;
  // A page that hands over to a new build loads once more on its own.
  while (!(await player.read('window.Module?.kenoFirstFrameMs > 0').catch(() => false))) {
    check(Date.now() < until, 'no first frame within 60 s');
    await player.page.waitForTimeout(20);
  }
  return player.waitFor('the title screen', (s) => s.screen === 'GameStart');
}

// duringDraw, when given, runs once the balls are falling; whenMarked once the
// card's ten spots are marked.
export async function playOneCard(player, { duringDraw, whenMarked } = {}) {
  await player.tap(COIN_25_CENTS);
  await player.waitFor('the 25-cent coin', (s) => s.denom === 25);
  await player.tap(PLAY);
  await player.waitFor('the game screen', (s) => s.screen === 'ClassicRoom');
  await player.page.waitForTimeout(600);  // the wipe into the screen

  await player.tap(BET_MAX);
  const betted = await player.waitFor('the largest bet', (s) => s.bet === 10);

  // One tap marks one spot and a second clears it: a touch counted twice (as a
  // touch and again as the mouse click the browser makes of it) would do neither.
  await player.tap(spotCentre(45));
  await player.waitFor('spot 45 marked by a tap', (s) => s.numberspicked === 1);
  await player.tap(spotCentre(45));
  await player.waitFor('spot 45 cleared by a second tap', (s) => s.numberspicked === 0);

  await player.drag([21, 22, 23, 24, 25, 26, 27, 28, 29, 30]);
  const marked = await player.waitFor('ten spots marked by a drag', (s) => s.numberspicked === 10);
  check(marked.spotsmarked === 10, `the drag marked ${marked.spotsmarked} spots on the card`);
  if (whenMarked) await whenMarked();

  await player.tap(START);
  await player.waitFor('the draw', (s) => s.ispicking === 1 || s.wins + s.losses > 0, 10);
  if (duringDraw) await duringDraw();
  const settled = await player.waitFor(
    'the end of the card',
    (s) => s.ispicking === 0 && s.wins + s.losses === betted.wins + betted.losses + 1,
    90,
  );
  await player.saved();
  return { before: betted, after: settled };
}

function checkSettlement({ before, after }) {
  check(before.credit === 5000, `a fresh game starts with 5000, not ${before.credit}`);
  const wager = after.bet * after.denom2;
  check(Math.abs(wager - 2.5) < 1e-9, `ten 25-cent coins should be wagered, not ${wager}`);
  const paid = after.wins === 1 ? after.paid * after.denom2 : 0;
  const expected = 5000 - wager + paid;
  check(
    Math.abs(after.credit - expected) < 1e-6,
    `credit ${after.credit} after the card, expected 5000 - ${wager} + ${paid} = ${expected}`,
  );
  check(after.wins + after.losses === 1, `one card, yet wins ${after.wins} losses ${after.losses}`);
  check(after.historycards === 1, `the card history holds ${after.historycards} cards, not 1`);
  return { wager, paid };
}

async function checkReload(player, url, after) {
  const reloaded = await openGame(player, url);
  for (const key of ['credit', 'wins', 'losses', 'level', 'denom', 'historycards']) {
    check(reloaded[key] === after[key], `${key} was ${after[key]} before the reload, ${reloaded[key]} after`);
  }
  // The saved coin value and credit also carry into the game screen.
  await player.tap(PLAY);
  const again = await player.waitFor('the game screen after the reload', (s) => s.screen === 'ClassicRoom');
  check(again.credit === after.credit, `the game screen shows credit ${again.credit}`);
  await player.page.waitForTimeout(600);  // the wipe into the screen
  return reloaded;
}

// A second tab on the same save must not play: two games in one browser's
// storage would copy their saves over each other. It says where the game is.
async function checkSecondTab(context, url, player) {
  const second = await context.newPage();
  try {
    await second.goto(url);
    const note = second.locator('#status');
    await note.filter({ hasText: 'open in another tab' }).waitFor({ timeout: 30000 });
    await second.waitForTimeout(1500);
    const started = await second.evaluate(() => window.Module?.kenoFirstFrameMs > 0);
    check(!started, 'a second tab started the game');
  } finally {
    await second.close();
  }
  const first = await player.state();
  await player.waitFor('the first tab still playing', (s) => s.frame > first.frame + 10, 10);
}

// The music switch on the game screen: one touch, one commit of the save.
const MUSIC = { x: 918, y: 318 };

function shows(state, prefix) {
  return (state.texts ?? []).some((text) => text.startsWith(prefix));
}

// A commit the browser's storage does not take: the screen says so at once,
// the page tries again, and once storage works the line goes and a reload
// finds what was played meanwhile. `block` and `unblock` put the fault up.
async function checkStorageFault(player, url, { name, block, unblock, expected, act = toggleMusic }) {
  await block();
  await act(player);
  const blocked = await player.waitFor(`${name}: the line on screen`, (s) => shows(s, expected), 20);
  await unblock();
  await player.waitFor(`${name}: the line gone once storage works`, (s) => !shows(s, 'NOT SAVING') &&
    !shows(s, 'STORAGE WAS CLEARED'), 20);
  await player.saved();
  const reloaded = await openGame(player, url);
  for (const key of ['music', 'credit', 'wins', 'losses', 'historycards']) {
    check(reloaded[key] === blocked[key], `${name}: ${key} was ${blocked[key]} in play, ${reloaded[key]} after a reload`);
  }
  await player.tap(PLAY);
  await player.waitFor('the game screen', (s) => s.screen === 'ClassicRoom');
  await player.page.waitForTimeout(600);
  return name;
}

async function toggleMusic(player) {
  const before = await player.state();
  await player.tap(MUSIC);
  await player.waitFor('the music switched', (s) => s.music !== before.music, 10);
}

// A quick-picked card: its record makes the stored data grow, which a quota
// refuses (a rewrite of the same size may still pass).
const QUICK_PICK = { x: 506, y: 612 };
async function playQuickCard(player) {
  const before = await player.state();
  await player.tap(BET_MAX);
  await player.tap(QUICK_PICK);
  await player.waitFor('a quick pick', (s) => s.numberspicked > 0, 10);
  await player.tap(START);
  await player.waitFor('the quick card settled', (s) => s.ispicking === 0 &&
    s.wins + s.losses === before.wins + before.losses + 1, 90);
}

async function checkStorageFaults(player, url) {
  const origin = new URL(url).origin;
  const throwing = 'IDBDatabase.prototype.kenoTransaction';
  const done = [];
  done.push(await checkStorageFault(player, url, {
    name: 'storage that throws',
    expected: 'NOT SAVING: STORAGE FAILS',
    block: () => player.read(`(${throwing} = IDBDatabase.prototype.transaction,
      IDBDatabase.prototype.transaction = function () { throw new DOMException('refused', 'UnknownError'); }, true)`),
    unblock: () => player.read(`(IDBDatabase.prototype.transaction = ${throwing}, true)`),
  }));
  // Full: the origin's quota cut to a byte, and every write refused as a full
  // store refuses it. The quota alone does not refuse a small write every
  // time: Chromium refuses or lets it pass by the usage it has counted by then,
  // so the card's write passed in some runs and not in others.
  const refusing = 'IDBObjectStore.prototype.kenoPut';
  done.push(await checkStorageFault(player, url, {
    name: 'full storage',
    expected: 'NOT SAVING: STORAGE',
    act: playQuickCard,
    block: async () => {
      await player.cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
      await player.read(`(${refusing} = IDBObjectStore.prototype.put,
        IDBObjectStore.prototype.put = function () { throw new DOMException('quota exceeded', 'QuotaExceededError'); }, true)`);
    },
    unblock: async () => {
      await player.read(`(IDBObjectStore.prototype.put = ${refusing}, true)`);
      await player.cdp.send('Storage.overrideQuotaForOrigin', { origin });
    },
  }));
  // Cleared: nothing to put back; the page reopens the database and writes it all.
  const before = await player.state();
  await player.cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
  await player.page.waitForTimeout(500);
  await player.tap(MUSIC);
  await player.waitFor('a commit after the clear', (s) => s.music !== before.music, 10);
  await player.saved();
  const after = await player.state();
  const reloaded = await openGame(player, url);
  for (const key of ['music', 'credit', 'wins', 'historycards']) {
    check(reloaded[key] === after[key], `cleared storage: ${key} was ${after[key]} in play, ${reloaded[key]} after a reload`);
  }
  done.push('cleared storage');
  await player.tap(PLAY);
  await player.waitFor('the game screen', (s) => s.screen === 'ClassicRoom');
  await player.page.waitForTimeout(600);
  return done;
}

// With no IndexedDB at all the page says so and offers to play anyway; the
// screens then say nothing is kept.
async function checkNoStorage(context, url) {
  const page = await context.newPage();
  try {
    await page.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined });
    });
    await page.goto(url);
    const note = page.locator('#status');
    await note.filter({ hasText: 'without keeping progress' }).waitFor({ timeout: 30000 });
    await note.click();
    const player = new Player(page, await context.newCDPSession(page));
    await player.waitFor('the title without storage', (s) => s.screen === 'GameStart' && shows(s, 'PLAYING WITHOUT SAVING'), 60);
  } finally {
    await page.close();
  }
}

// Turning the phone upright must neither freeze the game (making all the art
// again) nor misplace touches in the new letterbox.
async function checkTurnUpright(player) {
  await player.page.setViewportSize({ width: 390, height: 844 });
  const before = await player.state();
  const started = Date.now();
  await player.waitFor('30 frames after turning upright', (s) => s.frame >= before.frame + 30, 10);
  const ms = Date.now() - started;
  // Half a second when nothing is made again; seconds when all the art is.
  check(ms < 1500, `30 frames took ${ms} ms after turning the phone upright`);
  await player.tap(BET_ONE);
  await player.waitFor('a bet of one coin upright', (s) => s.bet === before.bet + 1);
  await player.tap(spotCentre(5));
  await player.waitFor('a spot marked upright', (s) => s.numberspicked === before.numberspicked + 1);
  await player.page.setViewportSize({ width: 844, height: 390 });
}

// libsodium in the page: HMAC-SHA-256 of RFC 4231's test case 2 computed by the
// page, and randombytes_buf drawing from crypto.getRandomValues (libsodium's
// browser path asks it for every byte; counted here by wrapping it).
const RFC4231_CASE_2 = '5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843';

async function checkSodium(player) {
  const mac = await player.read(`Module.kenoHmacSha256('Jefe', 'what do ya want for nothing?')`);
  check(mac === RFC4231_CASE_2, `HMAC-SHA-256 of RFC 4231 test case 2 is ${mac}, not ${RFC4231_CASE_2}`);
  const drawn = await player.read(`(() => {
    const original = crypto.getRandomValues;
    let calls = 0;
    crypto.getRandomValues = function (array) {
      calls++;
      return original.call(crypto, array);
    };
    try {
      return { a: Module.kenoRandomBytes(32), b: Module.kenoRandomBytes(32), calls };
    } finally {
      crypto.getRandomValues = original;
    }
  })()`);
  check(/^[0-9a-f]{64}$/.test(drawn.a) && /^[0-9a-f]{64}$/.test(drawn.b),
    `randombytes_buf gave ${drawn.a} and ${drawn.b}, not 32 bytes each`);
  check(drawn.a !== drawn.b && !/^0+$/.test(drawn.a), `randombytes_buf drew ${drawn.a} and then ${drawn.b}`);
  check(drawn.calls > 0, 'randombytes_buf never asked crypto.getRandomValues');
  return `libsodium: HMAC-SHA-256 matches RFC 4231, 64 random bytes from ${drawn.calls} crypto.getRandomValues calls`;
}

function downloadSize(dir) {
  const size = (name) => statSync(join(dir, name)).size;
  return { wasm: size('index.wasm'), data: size('index.data'), js: size('index.js') };
}

// Headless Chromium as a phone held sideways, with its own profile folder.
// autoplay: let the page start sound before any touch; otherwise sound waits
// for one, as on a phone (headless Chromium would start it at once).
const PHONE_ARGS = (autoplay) => [
  '--headless',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  `--autoplay-policy=${autoplay ? 'no-user-gesture-required' : 'document-user-activation-required'}`,
];
const PHONE = {
  viewport: { width: 844, height: 390 },
  screen: { width: 844, height: 390 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

export function launchPhone(profile, { autoplay = true } = {}) {
  return chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: PHONE_ARGS(autoplay),
    ...PHONE,
  });
}

// The canvas as the browser shows it (a DevTools screenshot of it, in device
// pixels) against the game's own picture of the frame it shows: the share of
// pixels where a colour channel differs by more than a rounding's worth.
// Animations may move between the two pictures, hence a small allowance.
const MOST_PIXELS_DIFFERING = 0.03;
const CHANNEL_TOLERANCE = 24;

async function checkCanvasShowsGameFrame(player, moment) {
  const shown = await player.page.locator('#canvas').screenshot({ scale: 'device' });
  const result = await player.read(`(async () => {
    const decode = async (bytes) => {
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      return bitmap;
    };
    const game = Module.kenoWindowPicture();
    if (!game) return { error: 'the game made no picture of its frame' };
    const own = await decode(game);
    const shownBytes = Uint8Array.from(atob('${shown.toString('base64')}'), (c) => c.charCodeAt(0));
    const seen = await decode(shownBytes);
    const pixels = (bitmap) => {
      const canvas = new OffscreenCanvas(own.width, own.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0, own.width, own.height);
      return context.getImageData(0, 0, own.width, own.height).data;
    };
    const a = pixels(own);
    const b = pixels(seen);
    let differing = 0;
    for (let i = 0; i < a.length; i += 4) {
      if (Math.abs(a[i] - b[i]) > ${CHANNEL_TOLERANCE} || Math.abs(a[i + 1] - b[i + 1]) > ${CHANNEL_TOLERANCE} ||
          Math.abs(a[i + 2] - b[i + 2]) > ${CHANNEL_TOLERANCE}) differing++;
    }
    return { differing, total: a.length / 4, own: [own.width, own.height], seen: [seen.width, seen.height] };
  })()`);
  check(!result.error, `${moment}: ${result.error}`);
  check(
    result.own[0] === result.seen[0] && result.own[1] === result.seen[1],
    `${moment}: the canvas shows ${result.seen.join('x')} pixels, the game composed ${result.own.join('x')}`,
  );
  const share = result.differing / result.total;
  check(
    share <= MOST_PIXELS_DIFFERING,
    `${moment}: ${(100 * share).toFixed(2)} % of the canvas's pixels differ from the game's own picture`,
  );
  return `${moment} ${(100 * share).toFixed(2)} %`;
}

// First frames of first visits, the game's and the reference page's, each in a
// new browser context (nothing cached), alternating so a busy machine slows
// both alike. Printed, never held to a limit: timings vary with the load.
const FIRST_FRAME_PAIRS = 5;

async function firstFrameAgainstReference(gameUrl, referenceUrl) {
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: PHONE_ARGS(true) });
  const times = { game: [], reference: [] };
  try {
    for (let pair = 0; pair < FIRST_FRAME_PAIRS; pair++) {
      for (const [which, url] of [['game', gameUrl], ['reference', referenceUrl]]) {
        const context = await browser.newContext(PHONE);
        const page = await context.newPage();
        await page.goto(url);
        await page.waitForFunction(() => window.Module?.kenoFirstFrameMs > 0, null, { timeout: 60000 });
        times[which].push(await page.evaluate(() => window.Module.kenoFirstFrameMs));
        await context.close();
      }
    }
  } finally {
    await browser.close();
  }
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  const game = median(times.game);
  const reference = median(times.reference);
  const ms = (list) => list.map((t) => Math.round(t)).join(', ');
  return `first frame, medians of ${FIRST_FRAME_PAIRS} alternating first visits: game ${Math.round(game)} ms ` +
    `(${ms(times.game)}), reference ${Math.round(reference)} ms (${ms(times.reference)}), ratio ${(game / reference).toFixed(2)}`;
}

async function main() {
  const started = Date.now();
  const server = await serve(webDir);
  // Another origin: nothing of the game's (its service worker, its storage) reaches it.
  const referenceServer = await serve(`${webDir}-reference`);
  const url = `http://127.0.0.1:${server.address().port}/index.html?seed=${seed}`;
  const profile = mkdtempSync(join(tmpdir(), 'keno-chromium-'));
  const context = await launchPhone(profile);
  const errors = [];
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    page.on('pageerror', (error) => errors.push(error.message));
    const player = new Player(page, await context.newCDPSession(page));

    const title = await openGame(player, url);
    const loadMs = await player.read('window.Module.kenoFirstFrameMs');
    check(title.credit === 5000 && title.wins === 0, `not a fresh game: ${JSON.stringify(title)}`);
    // The title's art comes made in the page's data: its first frame rasterises none.
    check(title.artread > 0, `the title read none of its pictures made ahead of time: ${JSON.stringify(title)}`);
    const shown = [await checkCanvasShowsGameFrame(player, 'title')];
    const sodium = await checkSodium(player);

    const card = await playOneCard(player, {
      whenMarked: async () => shown.push(await checkCanvasShowsGameFrame(player, 'a marked card')),
    });
    const { wager, paid } = checkSettlement(card);
    if (screenshotFile) await page.screenshot({ path: screenshotFile, scale: 'css' });
    await checkReload(player, url, card.after);
    const faults = await checkStorageFaults(player, url);
    await checkSecondTab(context, url, player);
    await checkTurnUpright(player);
    // A tab of its own, after the first has let go of the save's lock.
    await page.close();
    await checkNoStorage(context, url);
    check(errors.length === 0, `the page threw: ${errors.join('; ')}`);

    const size = downloadSize(webDir);
    const firstFrames = await firstFrameAgainstReference(url, `http://127.0.0.1:${referenceServer.address().port}/index.html`);
    const outcome = card.after.wins === 1 ? `won ${paid}` : 'lost';
    const build = process.env.KENO_WEB_BUILD_SECONDS;
    console.log(
      `web: passed: wasm ${size.wasm} B, data ${size.data} B, js ${size.js} B; ` +
        `first frame ${Math.round(loadMs)} ms after navigation start; ` +
        `a card by touch wagered ${wager}, ${outcome}, credit ${card.after.credit}, ` +
        `kept across a reload; said and kept through ${faults.join(', ')}; no storage offered and shown; ` +
        `a second tab refused; the canvas is the game's picture ` +
        `(pixels differing: ${shown.join(', ')}); ${sodium}; ${build ? `build ${build} s, ` : ''}` +
        `browser ${Math.round((Date.now() - started) / 1000)} s`,
    );
    console.log(`web: ${firstFrames}`);
  } finally {
    await context.close();
    server.close();
    referenceServer.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

// Run as a program, not when another test takes its helpers.
if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  main().catch((error) => {
    console.error(`web: FAILED: ${error.message}`);
    process.exit(1);
  });
}
