// What the browser tests share: a mission written into a temporary directory
// around the present second, `CLOCK --serve` started on it on a free port of
// the loopback, `CLOCK --status` beside it, and headless Chromium (Debian's,
// found on PATH) driven through its DevTools protocol by playwright-core.

'use strict';

const { spawn, spawnSync, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { chromium } = RequireDriver();

const TOP = path.resolve(__dirname, '..', '..');
const BIN_DIR = process.env.VTX_BIN_DIR || path.join(TOP, 'build', 'bin');
const CLOCK = path.join(BIN_DIR, 'CLOCK');
const UNIX_EPOCH_DAY_NUMBER = 2440587.5;

function RequireDriver() {
  try {
    return require('playwright-core');
  } catch (error) {
    throw new Error('playwright-core is missing: run npm ci in tests/browser (scripts/install-deps.sh does)');
  }
}

function Sleep(milliseconds) {
  return new Promise((resolve) => setTimeout(resolve, milliseconds));
}

// Polls `condition` (which may be async) until it gives a true value or the
// time runs out; then throws with `description`.
async function WaitFor(condition, description, timeoutMs = 10000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > deadline) throw new Error('timed out waiting for ' + description);
    await Sleep(25);
  }
}

function TemporaryDirectory(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// A Unix second as the day-number text of a mission file.
function DayNumberText(unixSeconds) {
  return ' ' + (unixSeconds / 86400 + UNIX_EPOCH_DAY_NUMBER).toFixed(9) + ' ';
}

function Lines(lines) {
  return lines.map((line) => line + '\r\n').join('');
}

// Writes VTXMAIN.INI, DEMO.JDF and DEMO.BIH: mission "DEMO" at GMT -5
// launching `launchIn` seconds from now and landing a day later, with
// `events` ([name, seconds from now]), built-in `holds` ([T- text, duration
// text]) and one special row `special` ([caption, seconds from now]).
// Returns the launch as a Unix second.
function WriteMission(directory, { launchIn, events = [], holds = [], special = null }) {
  const now = Math.floor(Date.now() / 1000);
  const launchAt = now + launchIn;
  const landingAt = launchAt + 86400;
  fs.writeFileSync(
    path.join(directory, 'VTXMAIN.INI'),
    Lines(['9509,1993-1995,-5,N,DEMO', 'Y,Y,N,N,20,10', 'N,2,1,3,N,21,3,22,3,0,6,4,1',
      '3,21,22,0,0,0,1,N', ',,,']),
  );
  const specialRows = [];
  for (let i = 0; i < 6; i++) {
    specialRows.push(i === 0 && special
      ? '"' + special[0] + '","","",' + DayNumberText(now + special[1])
      : '"","","",');
  }
  const header = ['"DEMO"'];
  for (let i = 0; i < 12; i++) header.push('"",');
  header.push(...specialRows, '" 1/00:00:00"," 0/01:00:00"," 0/00:10:00"', '""', '""', '""',
    DayNumberText(launchAt) + ',' + DayNumberText(landingAt));
  const eventLines = events.map(([name, at]) => '"' + name + '",' + DayNumberText(now + at));
  fs.writeFileSync(path.join(directory, 'DEMO.JDF'), Lines(header.concat(eventLines)));
  fs.writeFileSync(path.join(directory, 'DEMO.BIH'),
    Lines(holds.map(([countdown, duration]) => '"' + countdown + '","' + duration + '"')));
  return launchAt;
}

function FreePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Starts `CLOCK --serve DEMO` in the directory (on `port`, else a free one);
// resolves once it has printed its addresses, with its base address, port,
// control key and a stop().
async function StartServer(directory, port = null) {
  port = port || (await FreePort());
  const child = spawn(CLOCK, ['--serve', 'DEMO', '--listen', '127.0.0.1:' + port], {
    cwd: directory,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  child.stdout.on('data', (data) => (output += data));
  child.stderr.on('data', (data) => (output += data));
  const ended = new Promise((resolve) => child.once('exit', resolve));
  const key = await Promise.race([
    WaitFor(() => (output.match(/^key +(\S+)/m) || [])[1], 'the server to print its key'),
    ended.then((status) => {
      throw new Error('CLOCK --serve ended with ' + status + ': ' + output);
    }),
  ]);
  return {
    base: 'http://127.0.0.1:' + port,
    port: port,
    key: key,
    output: () => output,
    async stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
      await ended;
    },
  };
}

// `CLOCK --status` in the directory: its one line.
function Status(directory) {
  const result = spawnSync(CLOCK, ['--status'], { cwd: directory, encoding: 'utf8', timeout: 10000 });
  if (result.status !== 0) throw new Error('CLOCK --status ended with ' + result.status + ': ' + result.stderr);
  return result.stdout.trim();
}

function ChromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], { encoding: 'utf8' }).trim();
    } catch (error) {
      // Not this name.
    }
  }
  throw new Error('chromium is not installed (scripts/install-deps.sh installs it)');
}

// Headless Chromium with a new empty profile; the sandbox is left on except
// as root, where Chromium refuses to start with it.
async function OpenBrowser() {
  const profile = TemporaryDirectory('vtx-chromium-');
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: ChromiumPath(),
    headless: true,
    chromiumSandbox: !asRoot,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
    viewport: { width: 1280, height: 720 },
  });
  return {
    context: context,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The text of an element of the page ('' when it is hidden).
async function ShownText(page, id) {
  return page.evaluate((elementId) => {
    const element = document.getElementById(elementId);
    if (!element || element.closest('[hidden]')) return '';
    return element.textContent;
  }, id);
}

// A mission directory with a server and a browser on it, all removed by close().
async function Fixture(mission) {
  const directory = TemporaryDirectory('vtx-browser-');
  const launchAt = WriteMission(directory, mission);
  const server = await StartServer(directory);
  const browser = await OpenBrowser();
  return {
    directory,
    launchAt,
    server,
    browser,
    // A new page at the server's path; with `clockSkewMs` the page's clock
    // (Date.now) runs that far from the real one.
    async open(pathAndQuery, { clockSkewMs = 0 } = {}) {
      const page = await browser.context.newPage();
      if (clockSkewMs !== 0) {
        await page.addInitScript((skew) => {
          const realNow = Date.now;
          Date.now = () => realNow.call(Date) + skew;
        }, clockSkewMs);
      }
      const problems = [];
      page.on('pageerror', (error) => problems.push(error.message));
      page.on('dialog', (dialog) => {
        problems.push('a dialog opened: ' + dialog.message());
        dialog.dismiss();
      });
      // Every file the page asks for is there (the control routes answer
      // refusals with their own statuses).
      page.on('response', (response) => {
        if (response.status() >= 400 && !new URL(response.url()).pathname.startsWith('/control/')) {
          problems.push(response.status() + ' for ' + response.url());
        }
      });
      page.problems = problems;
      await page.goto(this.server.base + pathAndQuery);
      return page;
    },
    // Stops the server and starts another on the same port and files.
    async restart() {
      await this.server.stop();
      this.server = await StartServer(directory, this.server.port);
    },
    async close() {
      await browser.close();
      await this.server.stop();
      fs.rmSync(directory, { recursive: true, force: true });
    },
  };
}

module.exports = { Fixture, ShownText, Status, WaitFor, Sleep, WriteMission, StartServer };
