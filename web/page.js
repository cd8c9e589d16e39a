// The page around the game: checks for WebGL, turns the query string into the game's options,
// takes the settings lock, shows a loading bar while the wasm and the packed assets arrive, then
// starts the game on the canvas.
//
// Query: ?seed=N&autoplay=N&bot=NAME&max-seconds=S&log-level=L&lang=L as on the command line; script=URL (same
// origin) for timed input; fixed=1 for a simulated 1/60 s clock, unpaced frames and a 720x1280 screen;
// draw-scale=S (0 < S <= 1) draws into a buffer S times the screen across and down, which the
// browser stretches over the canvas: the game sees the same screen and writes the same log for
// fewer pixels (the browser test's fixed-clock rounds draw in software);
// log=1 writes every log line to the console as "LEVEL message"; record=1 and replay=URL as in
// recording.js; stats=1 shows, twice a second, the frame rate and what a frame draws (draw calls,
// vertices, overdraw, drawing-buffer size), and keeps the last figures in window.deeplineStats.
//
// Two tabs: the game runs only in the tab that holds the origin's "deepline-settings" lock, so
// only one tab writes the gold total at a time; another tab says so and starts once it is free,
// reading the total as the first tab left it. When the game ends ("Quit"), the page says so and
// lets the lock go, so a waiting tab starts.
//
// Offline: sw.js keeps the whole site in a cache named after the build, so an installed game
// starts without a network after its first visit and takes a new build when one is served. It is
// registered once the game runs, so on a first visit it fetches the site after the game has.
'use strict';

// The page's own words, one place for each.
const kTexts = {
  ended: 'Deepline has ended. Reload the page to play again.',
  turnPhone: 'Turn your phone upright to play.',
};

const loading = document.getElementById('loading');
const progress = document.getElementById('progress');
const statusLine = document.getElementById('status');
const message = document.getElementById('message');
document.getElementById('turn').textContent = kTexts.turnPhone;
let releaseLock = () => {};

function showMessage(text) {
  loading.hidden = true;
  message.hidden = false;
  message.textContent = text;
}

function webGlAvailable() {
  try {
    const probe = document.createElement('canvas');
    return !!(window.WebGLRenderingContext && probe.getContext('webgl'));
  } catch (e) {
    return false;
  }
}

const kPassedOptions = ['seed', 'autoplay', 'bot', 'max-seconds', 'log-level', 'lang'];
const kPageOptions = ['script', 'fixed', 'draw-scale', 'log', 'stats', ...kRecordingOptions];

// The text of the file a query option names, which must be on this site.
async function fetchSiteText(query, option) {
  const url = new URL(query.get(option), location.href);
  if (url.origin !== location.origin) throw new Error(`${option}: '${url}' is not on this site`);
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${option}: cannot fetch '${url}' (${response.status})`);
  return response.text();
}

// The stats=1 line in the corner: frames a second since the last report and the last frame's figures.
function frameStatsReporter() {
  const line = document.createElement('div');
  line.id = 'stats';
  document.body.appendChild(line);
  let frames = 0;
  let since = performance.now();
  (function count() { ++frames; requestAnimationFrame(count); })();
  return (drawCalls, vertices, overdraw, width, height) => {
    const now = performance.now();
    const fps = (1000 * frames) / Math.max(1, now - since);
    frames = 0;
    since = now;
    window.deeplineStats = {fps, drawCalls, vertices, overdraw, width, height};
    line.textContent = `${fps.toFixed(1)} fps · ${drawCalls} draws · ${vertices} vertices · ` +
                       `overdraw ${overdraw.toFixed(2)} · ${width}x${height}`;
  };
}

// The game's arguments from the query string, or a message naming what is wrong.
async function gameArguments(query) {
  const recording = await recordingArguments(query);
  // A replay keeps nothing, so it gets no data folder.
  const args = recording.replaying ? [...recording.args] : ['--data-dir', '/data', ...recording.args];
  let script = null;
  for (const [name, value] of query) {
    if (kPassedOptions.includes(name)) {
      args.push('--' + name, value);
    } else if (!kPageOptions.includes(name)) {
      throw new Error(`unknown page option '${name}' (the page takes ${kPassedOptions.concat(kPageOptions).join(', ')})`);
    }
  }
  if (query.get('log') === '1' && !query.has('log-level')) args.push('--log-level', 'info');
  if (query.has('script')) {
    script = await fetchSiteText(query, 'script');
    args.push('--script', '/input/script.txt');
  }
  return {args, script, prepare: recording.prepare};
}

// The share of the screen the drawing buffer has across and down (draw-scale, default 1).
function drawScale(query) {
  if (!query.has('draw-scale')) return 1;
  const text = query.get('draw-scale');
  const scale = Number(text);
  if (!(scale > 0 && scale <= 1)) throw new Error(`draw-scale: '${text}' is not a number above 0 and at most 1`);
  return scale;
}

// Fetches a file, telling the loading bar how far it is.
async function fetchWithProgress(url, onProgress) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`cannot fetch ${url} (${response.status})`);
  // Sent compressed, the length is of the compressed bytes: it is only a guess at the size then.
  const compressed = !!response.headers.get('Content-Encoding');
  const total = compressed ? 0 : Number(response.headers.get('Content-Length')) || 0;
  const reader = response.body.getReader();
  const parts = [];
  let loaded = 0;
  for (;;) {
    const {done, value} = await reader.read();
    if (done) break;
    parts.push(value);
    loaded += value.length;
    onProgress(loaded, total);
  }
  const bytes = new Uint8Array(loaded);
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes.buffer;
}

function addScript(src) {
  return new Promise((resolve, reject) => {
    const tag = document.createElement('script');
    tag.src = src;
    tag.onload = resolve;
    tag.onerror = () => reject(new Error(`cannot load ${src}`));
    document.body.appendChild(tag);
  });
}

async function startGame(query) {
  const {args, script, prepare} = await gameArguments(query);
  const scale = drawScale(query);
  const loaded = {wasm: [0, 0], data: [0, 0]};
  const showProgress = () => {
    const done = loaded.wasm[0] + loaded.data[0];
    const total = loaded.wasm[1] + loaded.data[1];
    if (total > 0) progress.style.width = `${Math.min(100, (100 * done) / total)}%`;
    statusLine.textContent = total > 0 ? `Loading… ${(done / 1048576).toFixed(1)} / ${(total / 1048576).toFixed(1)} MB` : 'Loading…';
  };
  const logToConsole = query.get('log') === '1';
  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    deeplineFixedClock: query.get('fixed') === '1',
    deeplineDrawScale: scale,
    showFrameStats: query.get('stats') === '1' ? frameStatsReporter() : null,
    print: (line) => console.log(line),
    printErr: (line) => {
      if (line.startsWith('deepline: ')) showMessage(line.slice('deepline: '.length));
      if (logToConsole || line.startsWith('deepline: ')) console.log(line);
      else console.warn(line);
    },
    setStatus: (text) => {
      const m = /\((\d+)\/(\d+)\)/.exec(text);  // "Downloading data... (loaded/total)"
      if (m) loaded.data = [Number(m[1]), Number(m[2])];
      showProgress();
    },
    preRun: [() => {
      prepare();
      if (script !== null) {
        FS.mkdirTree('/input');
        FS.writeFile('/input/script.txt', script);
      }
    }],
    postRun: [() => {
      loading.hidden = true;
      keepForOffline();  // only now: the worker's copy of the site would share the link with the first load
    }],
    onGameEnded: (code) => {
      console.log(`deepline: the game ended with code ${code}`);
      showMessage(kTexts.ended);
      releaseLock();
    },
    onAbort: (what) => showMessage(`The game stopped: ${what}`),
  };
  const wasm = fetchWithProgress('deepline.wasm', (done, total) => {
    loaded.wasm = [done, total];
    showProgress();
  });
  await addScript('deepline-data.js');  // starts fetching the packed assets
  window.Module.wasmBinary = await wasm;
  await addScript('deepline.js');
}

function main() {
  if (!webGlAvailable()) {
    showMessage('Deepline needs WebGL to draw, and this browser does not offer it (or has it turned off). ' +
                'Try another browser, or turn on hardware acceleration in this one.');
    return;
  }
  const query = new URLSearchParams(location.search);
  const run = () => startGame(query).catch((e) => showMessage(e.message));
  if (!navigator.locks) {
    run();  // the settings store still never overwrites a total it has not read
    return;
  }
  // Held for the life of the game: until the page closes or the game ends.
  const holdWhilePlaying = () => {
    run();
    return new Promise((resolve) => { releaseLock = resolve; });
  };
  navigator.locks.request('deepline-settings', {ifAvailable: true}, (lock) => {
    if (lock) return holdWhilePlaying();
    showMessage('Deepline is open in another tab. It starts here when that tab is closed.');
    return navigator.locks.request('deepline-settings', () => {
      message.hidden = true;
      loading.hidden = false;
      return holdWhilePlaying();
    });
  });
}

function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch((e) => console.warn(`deepline: no offline copy: ${e.message}`));
}

main();
