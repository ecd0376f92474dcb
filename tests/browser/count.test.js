// The page's rules (web/count.js) on the numbers the server gives: the counts
// and texts that the terminal clock's own tests expect, around the
// demonstration's built-in holds and through the live changes.

'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before } = require('node:test');
const Count = require('../../web/count.js');
const { StartServer, WriteMission } = require('./harness.js');

// The demonstration's hold list: T- and duration.
const DEMO_HOLDS = [
  ['0/00:09:00', '0/00:10:00'], ['0/00:20:00', '0/00:10:00'], ['0/03:00:00', '0/02:00:00'],
  ['0/06:00:00', '0/01:00:00'], ['0/11:00:00', '0/14:47:00'], ['0/19:00:00', '0/04:00:00'],
  ['1/03:00:00', '0/04:00:00'],
];

let mission;

// The mission as the server hands it to the page, holds prepared by the server.
before(async () => {
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'vtx-count-'));
  WriteMission(directory, { launchIn: 3600, holds: DEMO_HOLDS });
  const server = await StartServer(directory);
  try {
    const state = await (await fetch(server.base + '/state.json')).json();
    mission = state.mission;
  } finally {
    await server.stop();
    fs.rmSync(directory, { recursive: true, force: true });
  }
});

const NO_CHANGE = { inForce: false, shift: 0, holding: false, holdSince: null };

test('T- stands in each built-in hold and runs between them, as the terminal clock counts', () => {
  // L-, T-, holding, left in hold (the terminal clock's own table).
  const cases = [
    [1, 1, false, 0],
    [300, 300, false, 0],
    [540, 540, false, 0],
    [541, 540, true, 1],
    [1140, 540, true, 600],
    [1141, 541, false, 0],
    [1800, 1200, false, 0],
    [1801, 1200, true, 1],
    [2400, 1200, true, 600],
    [2401, 1201, false, 0],
    [4 * 3600, 3 * 3600, true, 4 * 3600 - 3 * 3600 - 20 * 60],
    [20000, 20000 - 20 * 60 - 2 * 3600, false, 0],
  ];
  for (const [toLaunch, countdown, holding, holdLeft] of cases) {
    const count = Count.ComputeCount(mission, mission.launchAt - toLaunch);
    const got = [count.phase, count.toLaunch, count.countdown, count.holding, holding ? count.holdLeft : 0];
    assert.deepEqual(got, ['before', toLaunch, countdown, holding, holdLeft], 'L- ' + toLaunch);
  }
  const atLaunch = Count.ComputeCount(mission, mission.launchAt);
  assert.deepEqual([atLaunch.phase, atLaunch.met, atLaunch.toLanding], ['flight', 0, 86400]);
  const landed = Count.ComputeCount(mission, mission.landingAt + 5);
  assert.deepEqual([landed.phase, landed.sinceLanding, landed.missionLength], ['landed', 5, 86400]);
});

test('a hold, a recycle and a resume move the count as the H, C and G keys do', () => {
  // At L- 25:00 the count stands at T- 15:00, between the holds at T-20 and T-9.
  const start = mission.launchAt - 1500;
  // H, then 70 seconds: T- stands, the launch has moved 70 seconds later.
  const held = { inForce: true, shift: 0, holding: true, holdSince: start };
  let shown = Count.ComputeShownCount(mission, held, start + 70);
  assert.deepEqual(
    [shown.count.toLaunch, shown.count.countdown, shown.count.holding, shown.unplannedHold, shown.heldSoFar, shown.shift],
    [1500, 900, true, true, 70, 70],
  );
  // G at +70, then 10 seconds: the count runs on from T- 15:00.
  const resumed = { inForce: true, shift: 70, holding: false, holdSince: null };
  shown = Count.ComputeShownCount(mission, resumed, start + 80);
  assert.deepEqual([shown.count.toLaunch, shown.count.countdown, shown.count.holding], [1490, 890, false]);
  // C to T- 20:00 at L- 25:00: the hold at T-9 is still to come, so L- is
  // 30:00 and the mission moved 5 minutes; held 30 seconds, then G and 5 more.
  const recycled = { inForce: true, shift: 300, holding: true, holdSince: start };
  shown = Count.ComputeShownCount(mission, recycled, start + 30);
  assert.deepEqual([shown.count.toLaunch, shown.count.countdown, shown.heldSoFar], [1800, 1200, 30]);
  const running = { inForce: true, shift: 330, holding: false, holdSince: null };
  shown = Count.ComputeShownCount(mission, running, start + 35);
  assert.deepEqual([shown.count.toLaunch, shown.count.countdown], [1795, 1195]);
  // After the launch an unplanned hold stands for nothing: MET runs.
  shown = Count.ComputeShownCount(mission, NO_CHANGE, mission.launchAt + 3723);
  assert.deepEqual([shown.count.phase, Count.CountText(shown.count.met), shown.unplannedHold],
    ['flight', '00/01:02:03', false]);
});

test('events, the special row and the banners at the instants the terminal clock shows them', () => {
  const events = [
    { name: 'APU START', at: 100 }, { name: 'LIFTOFF CALL', at: 100 }, { name: 'MECO', at: 610 },
  ];
  const planned = { launchAt: 600, landingAt: 6000, holds: [], events: events, special: [
    { caption: 'WINDOW OPENS', counted: true, at: 50 },
    { caption: 'NOT A NUMBER', counted: false, at: null },
    { caption: 'WINDOW CLOSES', counted: true, at: 900 },
  ] };
  const banner = (now, live = NO_CHANGE) =>
    Count.NowBanner(planned, Count.ComputeShownCount(planned, live, now), 10);
  // An event stays coming through its own second; equal instants keep their order.
  assert.equal(Count.FirstComingEvent(events, 100), 0);
  assert.equal(Count.FirstComingEvent(events, 101), 2);
  assert.equal(Count.FirstComingEvent(events, 611), 3);
  assert.deepEqual([banner(99), banner(100), banner(109), banner(110)],
    ['', 'NOW  LIFTOFF CALL', 'NOW  LIFTOFF CALL', '']);
  assert.deepEqual([banner(600), banner(609), banner(610), banner(619)],
    ['LIFTOFF', 'LIFTOFF', 'NOW  MECO', 'NOW  MECO']);
  // The banner follows the mission as moved: 50 seconds later than planned.
  assert.equal(banner(650, { inForce: true, shift: 50, holding: false, holdSince: null }), 'LIFTOFF');
  // The special row keeps its own (real) time.
  assert.equal(Count.NextSpecialRow(planned, 50).caption, 'WINDOW OPENS');
  assert.equal(Count.NextSpecialRow(planned, 51).caption, 'WINDOW CLOSES');
  assert.equal(Count.NextSpecialRow(planned, 901), null);
  assert.deepEqual([Count.IsAlarm(599, 600), Count.IsAlarm(600, 600), Count.IsAlarm(-1, 600)],
    [true, false, false]);
});

test('the texts of instants and spans are the terminal clock\'s', () => {
  const at = Date.UTC(1996, 11, 31, 23, 57, 10) / 1000;
  const cases = [
    [Count.DateTimeText(at, 0), '12/31/1996  23:57:10'],
    [Count.DateTimeText(at, -5 * 3600), '12/31/1996  18:57:10'],
    [Count.DateTimeText(at, 19800), '01/01/1997  05:27:10'],
    [Count.DayOfYearText(at), '366/23:57:10'],
    [Count.DayOfYearText(at + 170), '001/00:00:00'],
    [Count.ClockTimeText(at, -5 * 3600), '18:57:10'],
    // Years before 100 are not taken as 19xx: the year 0 is a leap year, 99 is not.
    [Count.DayOfYearText(-62162035200), '061/00:00:00'],
    [Count.DateTimeText(-59011502400, 0), '12/31/0099  12:00:00'],
    [Count.DayOfYearText(-59011502400), '365/12:00:00'],
    [Count.CountText(0), '00/00:00:00'],
    [Count.CountText(299), '00/00:04:59'],
    [Count.CountText(-(2 * 86400 + 3723)), '02/01:02:03'],
    [Count.CountText(123 * 86400 + 59), '123/00:00:59'],
    [Count.SignedCountText(0), '+00/00:00:00'],
    [Count.SignedCountText(-300), '-00/00:05:00'],
  ];
  for (const [got, expected] of cases) assert.equal(got, expected);
  // NTP's offset: the server's time against the middle of the round trip.
  assert.equal(Count.ClockOffset(1000, 5050, 1100), 4000);
  assert.equal(Count.SecondsOfMilliseconds(-1), -1);
});

