// The page and the overlay: takes the mission and its live count from the
// server (/state.json, then every change pushed on /events), measures the
// server's clock against this one (/time.json), and shows the count of every
// second from this clock, so that the count goes on through a dropped
// connection. Every text from the files is put in with textContent, never as
// HTML. Addresses are relative to the page's, so that a proxy or cache in
// front may serve the clock under any path.
(function () {
  'use strict';

  const Count = window.VantorixCount;
  const overlay = document.body.classList.contains('overlay');
  const params = new URLSearchParams(window.location.search);

  // Rows of the coming events table on the page.
  const PAGE_EVENT_ROWS = 8;
  // The round trips measured at the start and at each new measurement.
  const FIRST_SAMPLES = 5;
  const LATER_SAMPLES = 3;
  const MEASURE_EVERY_MS = 5 * 60 * 1000;
  const RECONNECT_MS = 2000;
  const KEY_STORE = 'vantorix-control-key';

  const clock = {
    state: null,
    version: null,
    offset: 0, // the server's clock minus this one, in milliseconds
    source: null,
    connected: false,
    timer: null,
    key: null,
    eventRows: null, // what the events table shows
    measuring: false,
  };

  function Element(id) {
    return document.getElementById(id);
  }

  // Text changed only when it differs, so that a selection or a blink is not
  // started again every second.
  function SetText(id, text) {
    const element = Element(id);
    if (element && element.textContent !== text) element.textContent = text;
  }

  function Show(id, shown) {
    const element = Element(id);
    if (element) element.hidden = !shown;
  }

  function SetClass(id, name, on) {
    const element = Element(id);
    if (element) element.classList.toggle(name, on);
  }

  function NowMilliseconds() {
    return Date.now() + clock.offset;
  }

  // The viewer's own difference from GMT at an instant, in seconds.
  function ViewerOffset(at) {
    return -new Date(at * 1000).getTimezoneOffset() * 60;
  }

  // Overlay options from the query: ?events=N (the next N events), scale=S,
  // l=1 (L- or the time to landing too), mission=1 (its name), state=0 (no
  // HOLDING, LIVE, NOW or LIFTOFF).
  function OverlayOptions() {
    const events = Number.parseInt(params.get('events') || '0', 10);
    const scale = Number.parseFloat(params.get('scale') || '1');
    return {
      events: Number.isFinite(events) ? Math.min(Math.max(events, 0), 20) : 0,
      scale: Number.isFinite(scale) ? Math.min(Math.max(scale, 0.1), 10) : 1,
      l: params.get('l') === '1',
      mission: params.get('mission') === '1',
      state: params.get('state') !== '0',
    };
  }
  const overlayOptions = overlay ? OverlayOptions() : null;

  // The count: T- and L- before the launch, MET and the time to landing in
  // flight, the time since landing and the mission's length after it.
  function RenderCount(shown) {
    const count = shown.count;
    const phases = {
      before: ['T-', count.countdown, 'L-', count.toLaunch],
      flight: ['MET', count.met, 'TO LANDING', count.toLanding],
      landed: ['SINCE LANDING', count.sinceLanding, 'MISSION LENGTH', count.missionLength],
    };
    const [mainLabel, main, otherLabel, other] = phases[count.phase];
    const mainText = Count.CountText(main);
    SetText('t-label', mainLabel);
    SetText('t-value', mainText);
    // Days of more than two digits (a mission long past) make the digits
    // smaller, so that the count still fits across the window.
    const extraDigits = String(Math.max(0, mainText.length - '00/00:00:00'.length));
    const big = Element('t');
    if (big && big.style.getPropertyValue('--extra-digits') !== extraDigits) {
      big.style.setProperty('--extra-digits', extraDigits);
    }
    SetText('l-label', otherLabel);
    SetText('l-value', Count.CountText(other));
    for (const phase of Object.keys(phases)) {
      document.body.classList.toggle('phase-' + phase, phase === count.phase);
    }
  }

  // HOLDING with the time held (or left in a built-in hold), LIVE with the
  // launch as it stands beside the planned one, and the NOW or LIFTOFF banner.
  function RenderState(state, shown) {
    const mission = state.mission;
    const count = shown.count;
    const showState = !overlay || overlayOptions.state;
    let holding = '';
    if (count.holding) {
      holding = shown.unplannedHold
        ? 'HOLDING - ' + Count.CountText(shown.heldSoFar) + ' HELD SO FAR'
        : 'HOLDING - ' + Count.CountText(count.holdLeft) + ' LEFT IN HOLD';
    }
    SetText('holding', holding);
    Show('holding', showState && holding !== '');
    SetText('live-launch', Count.DateTimeText(mission.launchAt + shown.shift, mission.gmtOffset));
    SetText('live-planned', Count.DateTimeText(mission.launchAt, mission.gmtOffset));
    Show('live', showState && shown.live);
    const banner = Count.NowBanner(mission, shown, state.rules.bannerSeconds);
    SetText('banner', banner);
    Show('banner', showState && banner !== '');
    SetClass('state', 'holding', count.holding);
    SetClass('state', 'live', shown.live);
    SetClass('state', 'liftoff', banner === 'LIFTOFF');
    SetClass('state', 'now', banner.startsWith('NOW'));
  }

  function RenderTimes(mission, now) {
    SetText('gmt-date', Count.DateTimeText(now, 0));
    SetText('gmt-day', Count.DayOfYearText(now));
    SetText('local-date', Count.DateTimeText(now, mission.gmtOffset));
    SetText('local-difference', mission.gmtDifferenceText);
    SetText('viewer-date', Count.DateTimeText(now, ViewerOffset(now)));
  }

  // The next event (it blinks in its last minutes) and the special row that
  // comes next, which keeps its own time.
  function RenderNext(state, shown, now) {
    const mission = state.mission;
    const alarm = state.rules.alarmSeconds;
    const first = Count.FirstComingEvent(mission.events, shown.missionNow);
    if (first < mission.events.length) {
      const next = mission.events[first];
      const toGo = next.at - shown.missionNow;
      SetText('next-name', next.name);
      SetText('next-time', Count.CountText(toGo));
      SetClass('next-name', 'alarm', Count.IsAlarm(toGo, alarm));
      SetClass('next-time', 'alarm', Count.IsAlarm(toGo, alarm));
      Show('next-in', true);
      Show('next-time', true);
    } else {
      SetText('next-name', 'NONE');
      SetClass('next-name', 'alarm', false);
      Show('next-in', false);
      Show('next-time', false);
    }
    const special = Count.NextSpecialRow(mission, now);
    if (special) {
      SetText('special-name', special.caption);
      SetText('special-time', Count.CountText(special.at - now));
      SetClass('special-name', 'alarm', Count.IsAlarm(special.at - now, alarm));
      SetClass('special-time', 'alarm', Count.IsAlarm(special.at - now, alarm));
    }
    Show('special', special !== null);
  }

  function Cell(row, text, className) {
    const cell = document.createElement('td');
    cell.textContent = text;
    if (className) cell.className = className;
    row.appendChild(cell);
  }

  // The coming events from the next one on: the page shows each with its MET
  // and its local date and time as the mission stands, the overlay with its
  // time to go.
  function RenderEvents(state, shown) {
    const mission = state.mission;
    const table = Element('events');
    if (!table) return;
    const rows = overlay ? overlayOptions.events : PAGE_EVENT_ROWS;
    const first = Count.FirstComingEvent(mission.events, shown.missionNow);
    const body = document.createElement('tbody');
    for (let i = first; i < mission.events.length && i < first + rows; i++) {
      const event = mission.events[i];
      const toGo = event.at - shown.missionNow;
      // Only the next event blinks, and only in its last minutes.
      const alarm = i === first && Count.IsAlarm(toGo, state.rules.alarmSeconds) ? ' alarm' : '';
      const row = document.createElement('tr');
      Cell(row, event.name, 'name' + alarm);
      if (overlay) {
        Cell(row, 'IN ' + Count.CountText(toGo), 'met' + alarm);
      } else {
        Cell(row, Count.SignedCountText(event.at - mission.launchAt), 'met');
        Cell(row, Count.DateTimeText(event.at + shown.shift, mission.gmtOffset), 'when');
      }
      body.appendChild(row);
    }
    if (first === mission.events.length && !overlay) {
      const row = document.createElement('tr');
      Cell(row, 'NO EVENTS TO COME', 'name');
      body.appendChild(row);
    }
    // Replaced only when a row changed, so that a blinking row keeps its beat.
    const signature = Array.from(body.rows, function (row) {
      return row.className + '|' + Array.from(row.cells, (cell) => cell.textContent).join('|');
    }).join('\n');
    if (signature !== clock.eventRows) {
      clock.eventRows = signature;
      const old = table.tBodies[0];
      if (old) {
        table.replaceChild(body, old);
      } else {
        table.appendChild(body);
      }
    }
    if (overlay) table.hidden = rows === 0 || body.rows.length === 0;
  }

  function RenderProblem(state) {
    const lines = state.problem || [];
    SetText('problem', lines.join('\n'));
    Show('problem', lines.length > 0);
  }

  // Draws the whole count at this second.
  function Render() {
    const state = clock.state;
    if (!state) return;
    RenderProblem(state);
    document.body.classList.toggle('unloaded', !state.loaded);
    if (!state.loaded) return;
    const now = Count.SecondsOfMilliseconds(NowMilliseconds());
    const mission = state.mission;
    const shown = Count.ComputeShownCount(mission, state.live, now);
    SetText('mission', mission.name);
    if (!overlay) {
      document.title = mission.name + ' - Vantorix Mission Clock';
      RenderTimes(mission, now);
      RenderNext(state, shown, now);
    }
    RenderCount(shown);
    RenderState(state, shown);
    RenderEvents(state, shown);
    if (clock.key) RenderLaunchAnswer(state, shown);
  }

  // The launch as it stands, local, in the new launch's fields: what an empty
  // answer keeps, as at N.
  function ShownLaunch(state, shown) {
    const text = Count.DateTimeText(state.mission.launchAt + shown.shift, state.mission.gmtOffset);
    return [text.slice(0, 10), text.slice(12)];
  }

  function RenderLaunchAnswer(state, shown) {
    const [date, time] = ShownLaunch(state, shown);
    const dateField = Element('launch-date');
    const timeField = Element('launch-time');
    if (dateField && dateField.placeholder !== date) dateField.placeholder = date;
    if (timeField && timeField.placeholder !== time) timeField.placeholder = time;
  }

  // Draws now, then again just after each whole second of the server's clock.
  function Tick() {
    Render();
    const wait = 1000 - (((NowMilliseconds() % 1000) + 1000) % 1000) + 5;
    clock.timer = window.setTimeout(Tick, wait);
  }

  function TakeState(state) {
    if (!state || typeof state.version === 'undefined') return;
    if (clock.state && state.version === clock.version) return;
    clock.state = state;
    clock.version = state.version;
    Render();
  }

  async function FetchState() {
    try {
      const response = await fetch('state.json', { cache: 'no-store' });
      if (response.ok) TakeState(await response.json());
    } catch (error) {
      // The connection is down: the count goes on from the state held.
    }
  }

  // Measures the server's clock: of several round trips, the shortest says
  // the most (NTP's choice).
  async function MeasureOffset(samples) {
    // One measurement at a time, so that no two share the connection and
    // lengthen each other's round trips.
    if (clock.measuring) return;
    clock.measuring = true;
    let best = null;
    for (let i = 0; i < samples; i++) {
      try {
        const sentAt = Date.now();
        const response = await fetch('time.json', { cache: 'no-store' });
        const receivedAt = Date.now();
        const answer = await response.json();
        const trip = receivedAt - sentAt;
        if (typeof answer.serverTime === 'number' && (best === null || trip < best.trip)) {
          best = { trip: trip, offset: Count.ClockOffset(sentAt, answer.serverTime, receivedAt) };
        }
      } catch (error) {
        break;
      }
    }
    clock.measuring = false;
    if (best !== null) {
      clock.offset = best.offset;
      // Shown to whoever looks at the page's elements: how far this clock is
      // from the server's, in milliseconds.
      document.body.dataset.serverOffset = String(Math.round(best.offset));
      window.clearTimeout(clock.timer);
      Tick();
    }
  }

  // What the page says of its connection: nothing while it is up.
  const LINK_TEXTS = {
    connecting: 'CONNECTING TO THE CLOCK',
    online: '',
    offline: 'NO CONNECTION TO THE CLOCK - COUNTING ON FROM THE LAST STATE',
  };

  function SetLink(link) {
    clock.connected = link === 'online';
    SetText('link', LINK_TEXTS[link]);
    document.body.classList.toggle('offline', link === 'offline');
  }

  // Follows the changes pushed by the server. The browser reconnects by
  // itself with the last version seen; a stream that the browser gives up
  // (the server answered with an error) is opened again here.
  function Connect() {
    const url = clock.version === null ? 'events' : 'events?last=' + encodeURIComponent(clock.version);
    const source = new EventSource(url);
    clock.source = source;
    source.addEventListener('state', function (message) {
      try {
        TakeState(JSON.parse(message.data));
      } catch (error) {
        // A damaged message: the next one or the next connection brings the state.
      }
    });
    source.addEventListener('open', function () {
      SetLink('online');
      MeasureOffset(LATER_SAMPLES);
    });
    source.addEventListener('error', function () {
      SetLink('offline');
      if (source.readyState === EventSource.CLOSED) {
        source.close();
        window.setTimeout(Connect, RECONNECT_MS);
      }
    });
  }

  // The control key from ?key=..., kept for this tab only and taken off the
  // address shown, so that it is neither bookmarked nor seen over a shoulder.
  function ControlKey() {
    let key = params.get('key');
    try {
      if (key) {
        window.sessionStorage.setItem(KEY_STORE, key);
      } else {
        key = window.sessionStorage.getItem(KEY_STORE);
      }
    } catch (error) {
      // No storage (a private window): the key lasts as long as the page.
    }
    if (params.has('key')) {
      params.delete('key');
      const rest = params.toString();
      window.history.replaceState(null, '', window.location.pathname + (rest ? '?' + rest : ''));
    }
    return key || null;
  }

  function SayControl(text, accepted) {
    SetText('message', text);
    SetClass('message', 'refused', !accepted);
  }

  // Sends one change of the live count; the server answers with the clock's
  // own confirmation or refusal, and the change itself comes back on /events.
  async function Control(route, body) {
    SayControl('...', true);
    let response;
    try {
      response = await fetch('control/' + route, {
        method: 'POST',
        cache: 'no-store',
        headers: { Authorization: 'Bearer ' + clock.key, 'Content-Type': 'application/json' },
        body: JSON.stringify(body || {}),
      });
    } catch (error) {
      SayControl('THE CLOCK CANNOT BE REACHED - NOTHING CHANGED', false);
      return;
    }
    let answer = null;
    try {
      answer = await response.json();
    } catch (error) {
      answer = null;
    }
    if (response.status === 401) {
      SayControl('THE CONTROL KEY IS NOT ACCEPTED - NOTHING CHANGED', false);
    } else if (answer && typeof answer.message === 'string') {
      SayControl(answer.message, answer.ok === true);
    } else {
      SayControl('THE CLOCK ANSWERED ' + response.status + ' - NOTHING CHANGED', false);
    }
    if (answer && answer.ok === true && !clock.connected) FetchState();
  }

  function SetUpControls() {
    clock.key = ControlKey();
    if (!clock.key || !Element('controls')) return;
    Show('controls', true);
    Element('control-hold').addEventListener('click', function () {
      Control('hold');
    });
    Element('control-go').addEventListener('click', function () {
      Control('go');
    });
    const plan = Element('control-plan');
    plan.addEventListener('click', function () {
      // As X asks first: a second press within a few seconds confirms.
      if (plan.classList.contains('confirm')) {
        plan.classList.remove('confirm');
        plan.textContent = 'X BACK TO THE PLAN';
        Control('plan');
        return;
      }
      plan.classList.add('confirm');
      plan.textContent = 'BACK TO THE PLANNED COUNT? PRESS AGAIN';
      window.setTimeout(function () {
        plan.classList.remove('confirm');
        plan.textContent = 'X BACK TO THE PLAN';
      }, 5000);
    });
    Element('recycle-form').addEventListener('submit', function (event) {
      event.preventDefault();
      Control('recycle', { countdown: Element('recycle-countdown').value.trim() });
    });
    Element('launch-form').addEventListener('submit', function (event) {
      event.preventDefault();
      const dateField = Element('launch-date');
      const timeField = Element('launch-time');
      Control('launch', {
        date: dateField.value.trim() || dateField.placeholder,
        time: timeField.value.trim() || timeField.placeholder,
      });
    });
  }

  function Start() {
    if (overlay) {
      document.documentElement.style.setProperty('--scale', String(overlayOptions.scale));
      Show('l', overlayOptions.l);
      Show('mission', overlayOptions.mission);
    } else {
      SetUpControls();
    }
    SetLink('connecting');
    FetchState();
    MeasureOffset(FIRST_SAMPLES);
    Connect();
    window.setInterval(function () {
      MeasureOffset(LATER_SAMPLES);
    }, MEASURE_EVERY_MS);
    Tick();
  }

  Start();
})();
