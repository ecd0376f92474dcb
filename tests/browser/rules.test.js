// The page's rules (web/count.js) against the terminal clock's own: on
// missions with random built-in holds, launches and live states written to
// the files, the status line that the page's count makes equals
// `CLOCK --status` at the same second.

'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const Count = require('../../web/count.js');
const { Status, WriteMission } = require('./harness.js');

const CASES = 400;

// A small seeded generator (mulberry32), so that a failing case comes back.
function Random(seed) {
  let state = seed >>> 0;
  return function (below) {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return Math.floor((((t ^ (t >>> 14)) >>> 0) / 4294967296) * below);
  };
}

function HoldText(seconds) {
  return Math.floor(seconds / 86400) + '/' + Count.CountText(seconds).split('/')[1];
}

// The holds as the server prepares them: in the order the count meets them,
// each with the L- at which it starts and ends.
function PreparedHolds(holds) {
  const sorted = holds.map(([countdown, duration]) => ({ countdown, duration }))
    .sort((a, b) => b.countdown - a.countdown);
  let nearer = 0;
  for (let i = sorted.length - 1; i >= 0; i--) {
    sorted[i].endsAt = sorted[i].countdown + nearer;
    sorted[i].startsAt = sorted[i].endsAt + sorted[i].duration;
    nearer += sorted[i].duration;
  }
  return sorted;
}

function GmtText(at) {
  const text = Count.DateTimeText(at, 0);
  return text.slice(0, 10) + ' ' + text.slice(12) + ' GMT';
}

// "HH:MM:SS", or "D/HH:MM:SS" with whole days, as the status line writes a span.
function ShortSpan(span) {
  const [days, time] = Count.CountText(span).split('/');
  return Number(days) > 0 ? Number(days) + '/' + time : time;
}

// The status line from the page's count at `now`.
function StatusFromRules(mission, live, now) {
  const shown = Count.ComputeShownCount(mission, live, now);
  const count = shown.count;
  let line = 'DEMO';
  if (count.phase === 'before') {
    line += ' T-' + ShortSpan(count.countdown) + (count.holding ? ' HOLDING' : '') + ' L-' + ShortSpan(count.toLaunch);
  } else if (count.phase === 'flight') {
    line += ' MET ' + ShortSpan(count.met) + ' LANDING ' + ShortSpan(count.toLanding);
  } else {
    line += ' LANDED ' + ShortSpan(count.sinceLanding) + ' AGO MISSION ' + ShortSpan(count.missionLength);
  }
  if (shown.live) line += ' LIVE';
  const next = Count.FirstComingEvent(mission.events, shown.missionNow);
  if (next < mission.events.length) {
    const event = mission.events[next];
    line += ' NEXT ' + event.name + ' ' + ShortSpan(event.at - shown.missionNow);
  } else {
    line += ' NEXT NONE';
  }
  return line;
}

test('the page\'s count is CLOCK --status\'s on random holds, launches and live states', () => {
  const seed = Number(process.env.VTX_RULES_SEED || Date.now() % 100000);
  const random = Random(seed);
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'vtx-rules-'));
  try {
    for (let i = 0; i < CASES; i++) {
      const holds = [];
      for (let h = random(4); h > 0; h--) holds.push([1 + random(4 * 3600), random(2 * 3600)]);
      // Half the cases at or next to a hold's first or last second.
      const prepared = PreparedHolds(holds);
      let launchIn = random(50000) - 10000;
      if (prepared.length > 0 && random(2) === 0) {
        const hold = prepared[random(prepared.length)];
        launchIn = (random(2) === 0 ? hold.startsAt : hold.endsAt) + random(3) - 1;
      }
      const eventTimes = [random(40000) - 20000, random(40000) - 20000, launchIn + 120];
      const events = eventTimes.map((at, index) => ['EVENT ' + index, at]);
      const launchAt = WriteMission(directory, {
        launchIn: launchIn,
        events: events,
        holds: holds.map(([countdown, duration]) => [HoldText(countdown), HoldText(duration)]),
      });
      const now = launchAt - launchIn;
      const live = { inForce: false, shift: 0, holding: false, holdSince: null };
      const kind = random(4);
      if (kind === 1 || kind === 3) live.shift = random(20000) - 5000;
      if (kind >= 2) {
        live.holding = true;
        live.holdSince = now - random(3000);
      }
      live.inForce = live.shift !== 0 || live.holding;
      const liveFile = path.join(directory, 'DEMO.LIV');
      fs.rmSync(liveFile, { force: true });
      if (kind > 0) {
        fs.writeFileSync(liveFile, ['VANTORIX LIVE COUNT', 'PLANNED LAUNCH ' + GmtText(launchAt),
          'LAUNCH ' + GmtText(launchAt + live.shift),
          live.holding ? 'HOLDING SINCE ' + GmtText(live.holdSince) : 'COUNTING', ''].join('\r\n'));
      }
      // The events as the server gives them: instants of the plan, in time order.
      const mission = {
        launchAt: launchAt,
        landingAt: launchAt + 86400,
        holds: prepared,
        events: events.map(([name, at]) => ({ name, at: now + at })).sort((a, b) => a.at - b.at),
      };
      const before = StatusFromRules(mission, live, Math.floor(Date.now() / 1000));
      const status = Status(directory);
      const after = StatusFromRules(mission, live, Math.floor(Date.now() / 1000));
      assert.ok(status === before || status === after,
        'seed ' + seed + ', case ' + i + ': CLOCK --status "' + status + '", the rules "' + before + '"' +
        ' then "' + after + '"; holds ' + JSON.stringify(holds) + ', live ' + JSON.stringify(live));
    }
  } finally {
    fs.rmSync(directory, { recursive: true, force: true });
  }
});
