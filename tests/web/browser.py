"""Drives the page in Debian's headless Chromium through the DevTools protocol over a pipe (no
driver package, no network port), and serves the site on 127.0.0.1 from this process.

Browser: one page target, attached with a flat session. Messages are JSON, each ended by a NUL
byte, written to the browser's fd 3 and read from its fd 4. A reader thread hands replies to the
caller waiting on their id and keeps console lines (with their times) for the test to check."""
import fcntl
import json
import os
import queue
import shutil
import subprocess
import tempfile
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'web'))
from static_site import make_server  # noqa: E402

CHROMIUM = '/usr/lib/chromium/chromium'
FLAGS = ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--no-first-run', '--no-default-browser-check', '--disable-extensions', '--mute-audio',
         '--remote-debugging-pipe', '--disable-background-timer-throttling',
         '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows']


class Site:
    """The site folder served on 127.0.0.1 at a free port (as web/serve serves it) while the object lives."""

    def __init__(self, folder, port=0):
        self.server = make_server(folder, port, quiet=True)
        self.url = f'http://127.0.0.1:{self.server.server_address[1]}/'
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class BrowserError(RuntimeError):
    pass


class Browser:
    def __init__(self, profile=None, extra_flags=()):
        self.profile = profile or tempfile.mkdtemp(prefix='deepline-browser-')
        self.own_profile = profile is None
        to_browser_r, self.to_browser = self._pipe_high()
        self.from_browser, from_browser_w = self._pipe_high()

        def wire():  # in the child: the protocol's fds 3 and 4
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.process = subprocess.Popen([CHROMIUM, *FLAGS, *extra_flags, f'--user-data-dir={self.profile}', 'about:blank'],
                                        preexec_fn=wire, pass_fds=(3, 4), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.next_id = 0
        self.replies = {}
        self.lock = threading.Condition()
        self.console = queue.Queue()  # (time in ms since the epoch, text)
        self.failures = []
        self.on_event = None  # called with (method, params) for other events, from the reader thread
        threading.Thread(target=self._read, daemon=True).start()
        self.session = None

    @staticmethod
    def _pipe_high():
        r, w = os.pipe()
        high = [fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10) for fd in (r, w)]
        os.close(r)
        os.close(w)
        return high

    def _read(self):
        buffer = b''
        while True:
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                break
            buffer += chunk
            *messages, buffer = buffer.split(b'\0')
            for raw in messages:
                message = json.loads(raw)
                if 'id' in message:
                    with self.lock:
                        self.replies[message['id']] = message
                        self.lock.notify_all()
                elif message.get('method') == 'Runtime.consoleAPICalled':
                    p = message['params']
                    text = ' '.join(str(a.get('value', a.get('description', ''))) for a in p['args'])
                    self.console.put((p['timestamp'], text))
                elif message.get('method') == 'Runtime.exceptionThrown':
                    self.failures.append(message['params']['exceptionDetails'].get('text', 'exception'))
                elif self.on_event and 'method' in message:
                    self.on_event(message['method'], message.get('params', {}))

    def call(self, method, params=None, session=True, timeout=60):
        with self.lock:
            self.next_id += 1
            ident = self.next_id
        message = {'id': ident, 'method': method, 'params': params or {}}
        if session and self.session:
            message['sessionId'] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b'\0')
        deadline = time.time() + timeout
        with self.lock:
            while ident not in self.replies:
                if not self.lock.wait(deadline - time.time()):
                    raise BrowserError(f'{method}: no answer in {timeout} s')
            reply = self.replies.pop(ident)
        if 'error' in reply:
            raise BrowserError(f'{method}: {reply["error"]}')
        return reply.get('result', {})

    def open_phone(self, width=390, height=844, scale=3):
        """Attaches to the page and makes it a touch phone of that size in CSS pixels."""
        targets = self.call('Target.getTargets', session=False)['targetInfos']
        page = next(t for t in targets if t['type'] == 'page')
        self.session = self.call('Target.attachToTarget', {'targetId': page['targetId'], 'flatten': True},
                                 session=False)['sessionId']
        self.call('Runtime.enable')
        self.call('Page.enable')
        self.call('Emulation.setDeviceMetricsOverride',
                  {'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': True})
        self.call('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})

    def navigate(self, url):
        self.call('Page.navigate', {'url': url})

    def evaluate(self, expression):
        result = self.call('Runtime.evaluate', {'expression': expression, 'returnByValue': True,
                                                'awaitPromise': True})
        if 'exceptionDetails' in result:
            raise BrowserError(f'{expression}: {result["exceptionDetails"].get("text")}')
        return result['result'].get('value')

    def touch(self, kind, x, y, ident=0):
        points = [] if kind == 'touchEnd' else [{'x': x, 'y': y, 'id': ident}]
        self.call('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points})

    def tap(self, x, y):
        self.touch('touchStart', x, y)
        time.sleep(0.08)
        self.touch('touchEnd', x, y)

    def screenshot(self, path):
        import base64
        data = self.call('Page.captureScreenshot', {'format': 'png'})['data']
        with open(path, 'wb') as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.call('Browser.close', session=False, timeout=10)
        except (BrowserError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)
