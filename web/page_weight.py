#!/usr/bin/env python3
"""What a first visit costs: every file the page fetches until the main menu is up, with the bytes
that came over the wire for each, and the time from navigation to the menu, on a slow link.

The page is loaded once in headless Chromium (the browser test's driver) from a fresh profile, so
no offline worker and nothing cached, with the cache off and the link held to a phone's slow
connection. The menu is up when the game reports a laid-out "Start" button and the page has drawn
the frame after it.

Usage: page_weight.py [--rate BYTES_PER_S] [--latency MS] [--accept-encoding LIST] [SITE_DIR]
  (defaults: 200000 bytes/s, i.e. 1.6 Mbit/s, 150 ms round trip, what the browser asks for,
  build-web/site). --accept-encoding gzip weighs the page for a browser that takes no brotli."""
import argparse
import os
import sys
import threading
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', 'tests', 'web'))
from browser import Browser, Site  # noqa: E402

MENU_UP = ("new Promise((done) => requestAnimationFrame(() => done(window.Module && Module.calledRun && "
           "Module.ccall('deepline_button_center', 'string', ['string'], ['Start']) ? performance.now() : 0)))")


class Transfers:
    """Bytes over the wire per request, from the browser's network events."""

    def __init__(self):
        self.urls = {}
        self.bytes = {}
        self.accepts = ''  # the encodings the browser asked for
        self.lock = threading.Lock()

    def event(self, method, params):
        with self.lock:
            if method == 'Network.requestWillBeSent':
                self.urls[params['requestId']] = params['request']['url']
            elif method == 'Network.requestWillBeSentExtraInfo':
                self.accepts = self.accepts or params['headers'].get('Accept-Encoding', '')
            elif method == 'Network.loadingFinished':
                self.bytes[params['requestId']] = params['encodedDataLength']

    def finished(self):
        with self.lock:
            return sorted(((self.urls.get(r, r), n) for r, n in self.bytes.items()), key=lambda t: -t[1])


def measure(site_folder, rate, latency, accept_encoding):
    site = Site(site_folder)
    browser = Browser()
    transfers = Transfers()
    browser.on_event = transfers.event
    try:
        browser.open_phone()
        browser.call('Network.enable')
        browser.call('Network.setCacheDisabled', {'cacheDisabled': True})
        # The offline worker fills its cache apart from the page (unthrottled, unseen here) and
        # may take the page over while it loads: the page's requests go to the network.
        browser.call('Network.setBypassServiceWorker', {'bypass': True})
        if accept_encoding:
            browser.call('Network.setExtraHTTPHeaders', {'headers': {'Accept-Encoding': accept_encoding}})
        browser.call('Network.emulateNetworkConditions', {
            'offline': False, 'latency': latency, 'downloadThroughput': rate, 'uploadThroughput': rate})
        browser.navigate(site.url)
        deadline = time.time() + 120
        menu_ms = 0
        while not menu_ms and time.time() < deadline:
            menu_ms = browser.evaluate(MENU_UP)
            if not menu_ms:
                time.sleep(0.02)
        if not menu_ms:
            raise SystemExit('page_weight: the main menu did not come up in 120 s')
        return menu_ms, transfers, site.url
    finally:
        browser.close()
        site.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--rate', type=int, default=200000, help='download bytes a second (default 1.6 Mbit/s)')
    parser.add_argument('--latency', type=float, default=150, help='round trip in ms added to each request')
    parser.add_argument('--accept-encoding', help="the browser's Accept-Encoding instead of its own")
    parser.add_argument('site', nargs='?', default=os.path.join(here, '..', 'build-web', 'site'))
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, 'index.html')):
        raise SystemExit(f'page_weight: no site in {args.site} (run web/build first)')
    menu_ms, transfers, url = measure(args.site, args.rate, args.latency, args.accept_encoding)
    files = transfers.finished()
    for name, size in files:
        print(f'{size / 1024:9.1f} KB  {name.removeprefix(url) or "(the page)"}')
    total = sum(size for _, size in files)
    print(f'{total / 1024:9.1f} KB  over the wire to the main menu, {len(files)} requests')
    print(f'{menu_ms / 1000:9.2f} s   from navigation to the main menu at {args.rate * 8 / 1e6:.2f} Mbit/s, '
          f'{args.latency:.0f} ms latency')
    print(f'the browser asked for Accept-Encoding: {transfers.accepts or "(not seen)"}')


if __name__ == '__main__':
    main()
