#!/usr/bin/env python3
"""Frames a second in the page during a dive on a 390x844 phone at device scale 3, for one or more
builds of the site measured in the same run, turn about, so a busy machine weighs on each alike.

Usage: tools/page_frame_rate.py [--runs N] [--hold S] [--skip S] [--seed N] SITE_DIR [SITE_DIR...]

Each run of each site: a fresh page (local storage cleared), "Start", a finger held still in the sea
for the hold, and the page's frames counted after the first `skip` seconds of it. A site whose page
takes ?stats=1 also gives the last frame's draw calls, vertices, overdraw and buffer size. Prints
every run, then each site's median."""
import argparse
import json
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
from browser import Browser, Site  # noqa: E402
from phone_test import button, tap_button, text, wait_for  # noqa: E402

COUNT_FRAMES = '''new Promise((done) => {
    let frames = 0; const t0 = performance.now();
    const tick = () => { ++frames; const t = performance.now() - t0;
      if (t < %d) requestAnimationFrame(tick); else done(frames * 1000 / t); };
    requestAnimationFrame(tick); })'''


def takes_stats(folder):
    with open(os.path.join(folder, 'page.js'), encoding='utf-8') as f:
        return "'stats'" in f.read()


def one_dive(browser, url, query, hold, skip):
    browser.navigate(url + 'manifest.webmanifest')
    time.sleep(0.3)
    browser.evaluate('localStorage.clear()')
    browser.navigate(url + query)
    wait_for(browser, button('Start'), 'the main menu', 120)
    tap_button(browser, 'Start')
    wait_for(browser, text('RodLength'), 'the gameplay HUD', 60)
    time.sleep(0.5)
    browser.touch('touchStart', 195.0, 560.0)
    time.sleep(skip)
    fps = browser.evaluate(COUNT_FRAMES % int((hold - skip) * 1000))
    stats = browser.evaluate('window.deeplineStats || null')
    depth = browser.evaluate(text('DepthText'))
    browser.touch('touchEnd', 0, 0)
    return fps, stats, depth


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('sites', nargs='+')
    parser.add_argument('--runs', type=int, default=5)
    parser.add_argument('--hold', type=float, default=12.0)
    parser.add_argument('--skip', type=float, default=4.0)
    parser.add_argument('--seed', type=int, default=1)
    args = parser.parse_args()
    if args.hold <= args.skip:
        parser.error('--hold must be longer than --skip')
    servers = [Site(folder) for folder in args.sites]
    queries = [f'?seed={args.seed}' + ('&stats=1' if takes_stats(folder) else '') for folder in args.sites]
    results = {folder: [] for folder in args.sites}
    browser = Browser()
    try:
        browser.open_phone()
        for run in range(args.runs):
            order = list(range(len(args.sites)))
            if run % 2:
                order.reverse()
            for i in order:
                fps, stats, depth = one_dive(browser, servers[i].url, queries[i], args.hold, args.skip)
                results[args.sites[i]].append(fps)
                print(f'run {run + 1} {args.sites[i]}: {fps:.1f} fps, depth {depth}, stats {json.dumps(stats)}',
                      flush=True)
    finally:
        browser.close()
        for server in servers:
            server.close()
    for folder, rates in results.items():
        print(f'{folder}: median {statistics.median(rates):.1f} fps over {len(rates)} dives '
              f'({", ".join(f"{r:.1f}" for r in rates)})')


if __name__ == '__main__':
    main()
