// The page around the game: checks for WebGL, turns the query string into the game's options,
// takes the settings lock, shows a loading bar while the wasm and the packed assets arrive, then
// starts the game on the canvas.
//
// Query: ?seed=N&autoplay=N&max-seconds=S&log-level=L&lang=L as on the command line; script=URL (same
// origin) for timed input; fixed=1 for a simulated 1/60 s clock and a 720x1280 drawing buffer;
// log=1 writes every log line to the console as "LEVEL message".
//
// Two tabs: the game runs only in the tab that holds the origin's "deepline-settings" lock, so
// only one tab writes the gold total at a time; another tab says so and starts once it is free,
// reading the total as the first tab left it.
'use strict';

const loading = document.getElementById('loading');
const progress = document.getElementById('progress');
const statusLine = document.getElementById('status');
const message = document.getElementById('message');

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

const kPassedOptions = ['seed', 'autoplay', 'max-seconds', 'log-level', 'lang'];
const kPageOptions = ['script', 'fixed', 'log'];

// The game's arguments from the query string, or a message naming what is wrong.
async function gameArguments(query) {
  const args = ['--data-dir', '/data'];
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
    const url = new URL(query.get('script'), location.href);
    if (url.origin !== location.origin) throw new Error(`script: '${url}' is not on this site`);
    const response = await fetch(url);
    if (!response.ok) throw new Error(`script: cannot fetch '${url}' (${response.status})`);
    script = await response.text();
    args.push('--script', '/input/script.txt');
  }
  return {args, script};
}

// Fetches a file, telling the loading bar how far it is.
async function fetchWithProgress(url, onProgress) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`cannot fetch ${url} (${response.status})`);
  const total = Number(response.headers.get('Content-Length')) || 0;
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
  const {args, script} = await gameArguments(query);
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
      if (script !== null) {
        FS.mkdirTree('/input');
        FS.writeFile('/input/script.txt', script);
      }
    }],
    postRun: [() => { loading.hidden = true; }],
    onGameEnded: (code) => console.log(`deepline: the game ended with code ${code}`),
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
  navigator.locks.request('deepline-settings', {ifAvailable: true}, (lock) => {
    if (lock) {
      run();
      return new Promise(() => {});  // held for the life of the page
    }
    showMessage('Deepline is open in another tab. It starts here when that tab is closed.');
    return navigator.locks.request('deepline-settings', () => {
      message.hidden = true;
      loading.hidden = false;
      run();
      return new Promise(() => {});
    });
  });
}

main();
