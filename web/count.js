// The clock's count at an instant, from the numbers of /state.json: the same
// rules as the terminal clock's (L-, T- with the built-in holds, MET, the live
// changes, the next event, the special row, the NOW banner) and the same text
// forms. Pure arithmetic on whole seconds: nothing here reads the page or the
// network, so the page, the overlay and the tests share it.
//
// Instants are whole Unix seconds, spans whole seconds.
(function (root) {
  'use strict';

  const SECONDS_PER_DAY = 86400;

  function Pad(value, width) {
    return String(value).padStart(width, '0');
  }

  // The whole second of an instant given in milliseconds (the terminal clock
  // drops the milliseconds too).
  function SecondsOfMilliseconds(milliseconds) {
    return Math.floor(milliseconds / 1000);
  }

  // The launch is at T-0 = L-0: from that second on the mission is in flight,
  // and from the landing's second on it has landed.
  function ComputeCount(mission, missionNow) {
    const count = {
      phase: 'before',
      toLaunch: 0,
      countdown: 0,
      holding: false,
      holdIndex: 0,
      holdLeft: 0,
      met: 0,
      toLanding: 0,
      sinceLanding: 0,
      missionLength: mission.landingAt - mission.launchAt,
    };
    if (missionNow >= mission.landingAt) {
      count.phase = 'landed';
      count.met = missionNow - mission.launchAt;
      count.sinceLanding = missionNow - mission.landingAt;
      return count;
    }
    if (missionNow >= mission.launchAt) {
      count.phase = 'flight';
      count.met = missionNow - mission.launchAt;
      count.toLanding = mission.landingAt - missionNow;
      return count;
    }
    count.toLaunch = mission.launchAt - missionNow;
    // T- runs with L- less the holds still to be passed between now and the
    // launch; inside a hold it stands at the hold's T-.
    let held = 0;
    const holds = mission.holds;
    for (let i = holds.length - 1; i >= 0; i--) {
      const hold = holds[i];
      if (count.toLaunch <= hold.endsAt) break;
      if (count.toLaunch <= hold.startsAt) {
        count.holding = true;
        count.holdIndex = i;
        count.holdLeft = count.toLaunch - hold.endsAt;
        count.countdown = hold.countdown;
        return count;
      }
      held += hold.duration;
    }
    count.countdown = count.toLaunch - held;
    return count;
  }

  // The count shown at the real instant `now`, live changes included:
  // `missionNow` is the instant of the plan that `now` stands for, `shift` how
  // much later than planned the mission stands.
  function ComputeShownCount(mission, live, now) {
    const missionNow = (live.holding ? live.holdSince : now) - live.shift;
    const shift = live.shift + (live.holding ? now - live.holdSince : 0);
    const shown = {
      count: ComputeCount(mission, missionNow),
      missionNow: missionNow,
      shift: shift,
      live: live.inForce,
      unplannedHold: false,
      heldSoFar: 0,
    };
    if (live.holding && shown.count.phase === 'before') {
      shown.unplannedHold = true;
      shown.count.holding = true;
      shown.heldSoFar = now - live.holdSince;
    }
    return shown;
  }

  // The index of the first event at or after `at` (events.length when none is
  // left). An event stays "coming" through its own second.
  function FirstComingEvent(events, at) {
    let low = 0;
    let high = events.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (events[middle].at < at) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low;
  }

  // The counted special row that comes next at the real instant `now` (a
  // launch window keeps its own time), or null.
  function NextSpecialRow(mission, now) {
    let next = null;
    for (const row of mission.special) {
      if (row.counted && row.at !== null && row.at >= now && (next === null || row.at < next.at)) {
        next = row;
      }
    }
    return next;
  }

  // "LIFTOFF" in the first seconds after the launch, else "NOW  <event>" in
  // the first seconds after the latest event that has come, else "".
  function NowBanner(mission, shown, bannerSeconds) {
    const now = shown.missionNow;
    if (now >= mission.launchAt && now - mission.launchAt < bannerSeconds) return 'LIFTOFF';
    const coming = FirstComingEvent(mission.events, now + 1);
    if (coming === 0) return '';
    const latest = mission.events[coming - 1];
    if (now - latest.at < bannerSeconds) return 'NOW  ' + latest.name;
    return '';
  }

  function IsAlarm(toGo, alarmSeconds) {
    return toGo >= 0 && toGo < alarmSeconds;
  }

  // "DD/HH:MM:SS" of the magnitude of a span; more day digits when needed.
  function CountText(span) {
    const magnitude = Math.abs(span);
    return (
      Pad(Math.floor(magnitude / SECONDS_PER_DAY), 2) + '/' +
      Pad(Math.floor((magnitude % SECONDS_PER_DAY) / 3600), 2) + ':' +
      Pad(Math.floor((magnitude % 3600) / 60), 2) + ':' +
      Pad(magnitude % 60, 2)
    );
  }

  // "+" (zero and later) or "-", then CountText.
  function SignedCountText(span) {
    return (span < 0 ? '-' : '+') + CountText(span);
  }

  // The civil date and time of an instant shifted by `offset` seconds, in the
  // proleptic Gregorian calendar.
  function CivilAt(at, offset) {
    const date = new Date((at + offset) * 1000);
    return {
      year: date.getUTCFullYear(),
      month: date.getUTCMonth() + 1,
      day: date.getUTCDate(),
      hour: date.getUTCHours(),
      minute: date.getUTCMinutes(),
      second: date.getUTCSeconds(),
      date: date,
    };
  }

  // The year as the clock prints it: four digits with leading zeros.
  function YearText(year) {
    return year < 0 ? '-' + Pad(-year, 3) : Pad(year, 4);
  }

  function TimeOfCivil(civil) {
    return Pad(civil.hour, 2) + ':' + Pad(civil.minute, 2) + ':' + Pad(civil.second, 2);
  }

  function DateOfCivil(civil) {
    return Pad(civil.month, 2) + '/' + Pad(civil.day, 2) + '/' + YearText(civil.year);
  }

  // "MM/DD/YYYY  HH:MM:SS" of an instant shifted by `offset` seconds.
  function DateTimeText(at, offset) {
    const civil = CivilAt(at, offset);
    return DateOfCivil(civil) + '  ' + TimeOfCivil(civil);
  }

  // "HH:MM:SS" of an instant shifted by `offset` seconds.
  function ClockTimeText(at, offset) {
    return TimeOfCivil(CivilAt(at, offset));
  }

  // "DDD/HH:MM:SS", the day of the year (001 for 1 January) and the time, GMT.
  function DayOfYearText(at) {
    const civil = CivilAt(at, 0);
    // setUTCFullYear, not Date.UTC, which takes the years 0 to 99 as 1900 to 1999.
    const newYear = new Date(0);
    newYear.setUTCFullYear(civil.year, 0, 1);
    const midnight = new Date(0);
    midnight.setUTCFullYear(civil.year, civil.month - 1, civil.day);
    const day = Math.round((midnight.getTime() - newYear.getTime()) / (SECONDS_PER_DAY * 1000)) + 1;
    return Pad(day, 3) + '/' + TimeOfCivil(civil);
  }

  // The offset of the server's clock from this one, as NTP measures it: the
  // server's time against the middle of the round trip.
  function ClockOffset(sentAt, serverTime, receivedAt) {
    return serverTime - (sentAt + receivedAt) / 2;
  }

  const Count = {
    SecondsOfMilliseconds,
    ComputeCount,
    ComputeShownCount,
    FirstComingEvent,
    NextSpecialRow,
    NowBanner,
    IsAlarm,
    CountText,
    SignedCountText,
    CivilAt,
    DateTimeText,
    ClockTimeText,
    DayOfYearText,
    ClockOffset,
  };
  if (typeof module === 'object' && module.exports) {
    module.exports = Count;
  } else {
    root.VantorixCount = Count;
  }
})(this);
