// The page and the overlay in headless Chromium on `CLOCK --serve`: the count
// shown is `CLOCK --status`'s at the same second, a hold sent with the key
// reaches every open page within a second and one without it changes
// nothing, the count goes on with the server stopped, texts from the files
// stay text, and the overlay has no background.

'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { Fixture, ShownText, Status, WaitFor, Sleep } = require('./harness.js');

const DEMO_HOLDS = [['0/00:09:00', '0/00:10:00'], ['0/00:20:00', '0/00:10:00']];
const HOSTILE = '<script>alert(1)</script>';

// The page's "DD/HH:MM:SS" as the status line writes a span: "HH:MM:SS", or
// "D/HH:MM:SS" with whole days.
function StatusForm(count) {
  const [days, time] = count.split('/');
  return Number(days) > 0 ? Number(days) + '/' + time : time;
}

// The page's count as the start of a status line: "DEMO T-00:04:58 L-00:04:58",
// with HOLDING and LIVE where the status line puts them.
async function PageAsStatus(page) {
  const [mission, tLabel, t, lLabel, l] = await Promise.all(
    ['mission', 't-label', 't-value', 'l-label', 'l-value'].map((id) => ShownText(page, id)));
  const holding = (await ShownText(page, 'holding')) !== '';
  const live = (await ShownText(page, 'live')) !== '';
  let line = mission;
  if (tLabel === 'T-') {
    line += ' T-' + StatusForm(t) + (holding ? ' HOLDING' : '') + ' L-' + StatusForm(l);
  } else {
    assert.equal(tLabel, 'MET');
    line += ' MET ' + StatusForm(t) + ' LANDING ' + StatusForm(l);
  }
  return line + (live ? ' LIVE' : '');
}

// The status line's count (up to NEXT) equals the page's, read just before
// or just after it, so that a second turning meanwhile does no harm.
async function ExpectPageIsStatus(fixture, page) {
  const before = await PageAsStatus(page);
  const status = Status(fixture.directory).replace(/ NEXT .*$/, '');
  const after = await PageAsStatus(page);
  assert.ok(status === before || status === after,
    'CLOCK --status "' + status + '" but the page "' + before + '" then "' + after + '"');
}

function Control(fixture, route, key, body) {
  const headers = { 'Content-Type': 'application/json' };
  if (key !== null) headers.Authorization = 'Bearer ' + key;
  return fetch(fixture.server.base + '/control/' + route,
    { method: 'POST', headers: headers, body: JSON.stringify(body || {}) });
}

async function TChanges(page) {
  const first = await ShownText(page, 't-value');
  await WaitFor(async () => (await ShownText(page, 't-value')) !== first, 'T- to count', 3000);
}

test('the page counts as CLOCK --status: between holds, in a built-in hold, in flight', async () => {
  // L- 25:00 lies between the holds at T-20 and T-9, L- 35:00 inside the hold
  // at T-20 (seen on a browser whose clock is an hour and a bit fast), and a
  // launch 65 seconds ago is in flight.
  const cases = [[1500, 0], [2100, 3600 * 1000 + 12345], [-65, -4321]];
  for (const [launchIn, clockSkewMs] of cases) {
    const fixture = await Fixture({ launchIn: launchIn, holds: DEMO_HOLDS, events: [['MECO', 600]] });
    try {
      const page = await fixture.open('/', { clockSkewMs });
      await WaitFor(async () => (await ShownText(page, 't-value')) !== '', 'the count');
      // The server's clock measured as NTP does, to within 50 ms.
      const offset = await WaitFor(() => page.evaluate(() => document.body.dataset.serverOffset),
        'the offset to be measured');
      assert.ok(Math.abs(Number(offset) + clockSkewMs) <= 50, 'offset ' + offset + ' for a skew of ' + clockSkewMs);
      await ExpectPageIsStatus(fixture, page);
      if (launchIn === 2100) assert.match(await ShownText(page, 'holding'), /LEFT IN HOLD$/);
      assert.match(await ShownText(page, 't'), launchIn > 0 ? /^T- \d\d\/\d\d:\d\d:\d\d$/ : /^MET /);
      assert.deepEqual(page.problems, []);
    } finally {
      await fixture.close();
    }
  }
});

test('a hold with the key reaches every open page within a second; without it nothing changes', async () => {
  const fixture = await Fixture({ launchIn: 1500, holds: DEMO_HOLDS });
  try {
    const viewer = await fixture.open('/');
    const host = await fixture.open('/?key=' + fixture.server.key);
    await WaitFor(async () => (await ShownText(viewer, 't-value')) !== '', 'the count');
    assert.equal(await viewer.isVisible('#controls'), false, 'controls without the key');
    assert.equal(await host.isVisible('#control-hold'), true, 'no controls with the key');
    assert.equal(new URL(host.url()).search, '', 'the key stays in the address');

    for (const key of [null, 'not-the-key']) {
      const refused = await Control(fixture, 'hold', key);
      assert.equal(refused.status, 401);
    }
    await Sleep(1200);
    assert.equal(await ShownText(viewer, 'holding'), '');
    await TChanges(viewer);

    const sent = Date.now();
    const answer = await Control(fixture, 'hold', fixture.server.key);
    assert.equal(answer.status, 200);
    for (const page of [viewer, host]) {
      await WaitFor(async () => (await ShownText(page, 'holding')).startsWith('HOLDING'), 'HOLDING', 5000);
    }
    assert.ok(Date.now() - sent <= 1000, 'HOLDING after ' + (Date.now() - sent) + ' ms');
    assert.match(await ShownText(viewer, 'holding'), /HELD SO FAR$/);
    assert.match(await ShownText(viewer, 'live'), /^LIVE LAUNCH .* PLANNED /);
    await ExpectPageIsStatus(fixture, viewer);

    // The host's own button: G resumes the count on both pages.
    await host.click('#control-go');
    await WaitFor(async () => (await ShownText(host, 'message')).startsWith('GO'), 'the answer to G');
    for (const page of [viewer, host]) {
      await WaitFor(async () => (await ShownText(page, 'holding')) === '', 'the count to run', 3000);
    }
    await TChanges(viewer);
    await ExpectPageIsStatus(fixture, viewer);
    // A refusal is said on the host's page, and changes nothing.
    await host.click('#control-go');
    await WaitFor(async () => host.evaluate(() => document.getElementById('message').classList.contains('refused')),
      'the refusal of G');
    // C from the host's form: back to T- 20:00, holding there, on every page.
    await host.fill('#recycle-countdown', '00:20:00');
    await host.click('#control-recycle');
    await WaitFor(async () => (await ShownText(viewer, 't-value')) === '00/00:20:00', 'the recycle', 3000);
    await WaitFor(async () => (await ShownText(host, 'message')).startsWith('RECYCLED TO T-00/00:20:00'),
      'the answer to C');
    await ExpectPageIsStatus(fixture, viewer);
    // X asks first: the second press goes back to the planned count.
    await host.click('#control-plan');
    assert.equal(await ShownText(viewer, 'holding') !== '', true);
    await host.click('#control-plan');
    await WaitFor(async () => (await ShownText(viewer, 'live')) === '', 'the planned count', 3000);
    await ExpectPageIsStatus(fixture, viewer);
    assert.deepEqual(viewer.problems.concat(host.problems), []);
  } finally {
    await fixture.close();
  }
});

test('the page goes on counting with the server stopped, and follows it when it is back', async () => {
  const fixture = await Fixture({ launchIn: 1500, holds: DEMO_HOLDS });
  try {
    const page = await fixture.open('/');
    await WaitFor(async () => (await ShownText(page, 'link')) === '', 'the connection');
    await fixture.server.stop();
    await WaitFor(async () => (await ShownText(page, 'link')).startsWith('NO CONNECTION'), 'the dropped connection');
    await TChanges(page);
    await TChanges(page);
    await ExpectPageIsStatus(fixture, page);
    // A server started again on the same files: the page reconnects by
    // itself and takes the hold sent meanwhile.
    await fixture.restart();
    assert.equal((await Control(fixture, 'hold', fixture.server.key)).status, 200);
    await WaitFor(async () => (await ShownText(page, 'link')) === '', 'the connection again', 5000);
    await WaitFor(async () => (await ShownText(page, 'holding')).startsWith('HOLDING'), 'HOLDING', 3000);
    await ExpectPageIsStatus(fixture, page);
    assert.deepEqual(page.problems, []);
  } finally {
    await fixture.close();
  }
});

test('a hostile event name shows as text, and the page keeps to its own scripts', async () => {
  const fixture = await Fixture({ launchIn: 1500, events: [[HOSTILE, 60], ['<img src=x onerror=alert(2)>', 120]] });
  try {
    const page = await fixture.open('/');
    const violations = [];
    page.on('console', (message) => {
      if (/Content Security Policy/i.test(message.text())) violations.push(message.text());
    });
    await WaitFor(async () => (await ShownText(page, 'next-name')) === HOSTILE, 'the next event');
    const names = await page.$$eval('#events td.name', (cells) => cells.map((cell) => cell.textContent));
    assert.deepEqual(names, [HOSTILE, '<img src=x onerror=alert(2)>']);
    assert.equal(await page.$$eval('script', (scripts) => scripts.length), 2);
    assert.equal(await page.$$eval('img', (images) => images.length), 0);
    // An inline script is refused by the server's Content-Security-Policy.
    await page.evaluate(() => {
      const script = document.createElement('script');
      script.textContent = 'window.inlineRan = true;';
      document.body.appendChild(script);
    });
    assert.equal(await page.evaluate(() => window.inlineRan === true), false);
    assert.deepEqual(page.problems, []);
  } finally {
    await fixture.close();
  }
});

test('the overlay: the count on a transparent background, its parts chosen by the query', async () => {
  const fixture = await Fixture({ launchIn: 300, events: [['WEATHER BRIEFING', 240], ['APU START', 280]] });
  try {
    const plain = await fixture.open('/overlay');
    const chosen = await fixture.open('/overlay?events=1&scale=2&l=1');
    for (const page of [plain, chosen]) {
      await WaitFor(async () => (await ShownText(page, 't-value')) !== '', 'the count');
      const backgrounds = await page.evaluate(() =>
        [document.documentElement, document.body].map((element) => getComputedStyle(element).backgroundColor));
      assert.deepEqual(backgrounds, ['rgba(0, 0, 0, 0)', 'rgba(0, 0, 0, 0)']);
      assert.match(await ShownText(page, 't'), /^T- 00\/00:0[45]:\d\d$/);
    }
    assert.equal(await plain.isVisible('#events'), false);
    assert.equal(await plain.isVisible('#l'), false);
    assert.equal(await chosen.isVisible('#l'), true);
    const rows = await chosen.$$eval('#events tr', (list) => list.map((row) => row.textContent));
    assert.equal(rows.length, 1);
    assert.match(rows[0], /^WEATHER BRIEFINGIN 00\/00:0[34]:\d\d$/);
    const size = (page) => page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('t')).fontSize));
    assert.equal(await size(chosen), 2 * (await size(plain)));
    // Nothing drawn outside the texts: a corner of a screenshot without a
    // background is fully transparent.
    const shot = await plain.screenshot({ omitBackground: true, clip: { x: 1200, y: 650, width: 1, height: 1 } });
    assert.equal(PngCornerAlpha(shot), 0);
    assert.deepEqual(plain.problems.concat(chosen.problems), []);
  } finally {
    await fixture.close();
  }
});

test('a count of five digits of days still fits across a phone held upright and a wide window', async () => {
  // Landed thirty years ago: "SINCE LANDING" counts over ten thousand days.
  const fixture = await Fixture({ launchIn: -30 * 365 * 86400 });
  try {
    const page = await fixture.open('/');
    await WaitFor(async () => /^\d{5}\//.test(await ShownText(page, 't-value')), 'a count of 5 day digits');
    for (const [width, height] of [[412, 860], [1280, 720]]) {
      await page.setViewportSize({ width, height });
      const fit = await page.evaluate(() => ({
        right: document.getElementById('t-value').getBoundingClientRect().right,
        width: document.documentElement.clientWidth,
        scrolled: document.documentElement.scrollWidth,
      }));
      assert.ok(fit.right <= fit.width && fit.scrolled <= fit.width,
        width + 'x' + height + ': the count ends at ' + fit.right + ' of ' + fit.width +
        ' (the page is ' + fit.scrolled + ' wide)');
    }
    assert.deepEqual(page.problems, []);
  } finally {
    await fixture.close();
  }
});

// The alpha of the one pixel of a 1x1 RGBA PNG.
function PngCornerAlpha(png) {
  const zlib = require('node:zlib');
  let offset = 8;
  const data = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('ascii', offset + 4, offset + 8);
    if (type === 'IDAT') data.push(png.subarray(offset + 8, offset + 8 + length));
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  return raw[4]; // filter byte, then R G B A
}
