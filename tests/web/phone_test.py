#!/usr/bin/env python3
"""The browser build on a phone, by touch alone, and the same log as a native run.

Usage: phone_test.py SITE_DIR NATIVE_BINARY OUT_DIR

1. Storage: a broken settings document in local storage is kept aside under its own key, with an
   error, and never overwritten.
2. A phone (390x844 CSS pixels, device scale 3, touch): taps "Start", holds to dive, lets go, waits
   for the result panel, taps "Continue", plays a second round, taps "Back"; checks the log for
   the round's gold being paid; reloads and checks the stored total is what the game shows.
   Screenshots of the menu, a dive and the result panel go to OUT_DIR. A second tab waits.
3. Same seed, same input: the page with a fixed clock writes the same log as the native headless
   run, over three seeds (the last played by the skilled bot), drawn at an eighth of the screen
   across and down (draw-scale=0.125).
4. A round recorded by touch (?record=1: a dive, a shop visit, a pause) and saved from the pause
   panel's "Save replay" as a download replays natively, headless, to the page's log; the page
   plays it back (?replay=URL) to the same log.
5. The page as an installed app (app_cases.py): the same dive with the CPU slowed, "Quit", coming
   back to the pause panel, a phone on its side, a notch, starting offline.
6. A browser without WebGL gets a message, not a blank page; nor does a bad page option.
Prints the figures (time to the main menu, frames per second while diving) as it goes."""
import json
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Site  # noqa: E402

GOLD_KEY = 'deepline/settings.json'
CANVAS_SIZE = "Module.canvas.width + 'x' + Module.canvas.height"
MESSAGE = "(() => { const m = document.getElementById('message'); return m && !m.hidden && m.textContent; })()"


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def wait_for(browser, expression, what, timeout=60):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = browser.evaluate(expression)
        if value:
            return value
        time.sleep(0.05)
    raise Failure(f'waited {timeout} s for {what}')


def button(name):
    return (f"(window.Module && Module.calledRun && Module.ccall('deepline_button_center', 'string', "
            f"['string'], [{json.dumps(name)}])) || null")


def text(name):
    return (f"(window.Module && Module.calledRun && Module.ccall('deepline_control_text', 'string', "
            f"['string'], [{json.dumps(name)}])) || null")


def tap_button(browser, name, timeout=60):
    x, y = map(float, wait_for(browser, button(name), f'the button "{name}"', timeout).split())
    browser.tap(x, y)


def drain(browser):
    lines = []
    while not browser.console.empty():
        lines.append(browser.console.get()[1])
    return lines


def dive(browser, hold_seconds, measure_fps=False):
    """Holds a finger in the sea, swaying, then lets go. Returns frames per second while down."""
    wait_for(browser, text('RodLength'), 'the gameplay HUD')
    time.sleep(0.5)
    x, y = 195.0, 560.0
    browser.touch('touchStart', x, y)
    fps = None
    start = time.time()
    if measure_fps:
        fps = browser.evaluate('''new Promise((done) => {
            let frames = 0; const t0 = performance.now();
            const tick = () => { ++frames; const t = performance.now() - t0;
              if (t < 2000) requestAnimationFrame(tick); else done(frames * 1000 / t); };
            requestAnimationFrame(tick); })''')
    while time.time() - start < hold_seconds:
        x = 120.0 if x > 195.0 else 270.0
        browser.touch('touchMove', x, y)
        time.sleep(0.25)
    return fps


def storage_case(browser, url):
    browser.navigate(url + 'manifest.webmanifest')
    time.sleep(0.3)
    browser.evaluate(f"localStorage.clear(); localStorage.setItem({json.dumps(GOLD_KEY)}, '{{\"PlayerGoldTotal\": 9')")
    browser.navigate(url + '?log=1')
    wait_for(browser, button('Start'), 'the main menu')
    lines = drain(browser)
    check(any(l.startswith('ERROR ') and 'unreadable' in l for l in lines),
          'no error about the broken settings document: ' + '\n'.join(lines[-10:]))
    kept = browser.evaluate("Object.keys(localStorage).filter((k) => k.startsWith('deepline/settings.json.broken-'))"
                            ".map((k) => localStorage.getItem(k))")
    check(kept == ['{"PlayerGoldTotal": 9'], f'the broken document was not kept aside: {kept}')
    check(browser.evaluate(f'localStorage.getItem({json.dumps(GOLD_KEY)})') == '{"PlayerGoldTotal": 9',
          'the broken document was replaced before anything was saved')
    print('web: a broken settings document is kept aside under its own key')


def bad_option_case(browser, url):
    for query, said in (('?draw-scale=0', "draw-scale: '0' is not a number above 0 and at most 1"),
                        ('?draw-scale=big', "draw-scale: 'big' is not")):
        browser.navigate(url + query)
        shown = wait_for(browser, MESSAGE, f'the message for {query}', 30)
        check(said in shown, f'{query}: the page says "{shown}"')
    print('web: a bad page option is named in a message')


def phone_case(browser, url, out):
    browser.evaluate('localStorage.clear()')
    browser.evaluate(f"localStorage.setItem({json.dumps(GOLD_KEY)}, '{{\"PlayerGoldTotal\": 35}}')")
    browser.navigate(url + '?log=1&lang=en')  # the texts checked below are English
    menu_ms = wait_for(browser, f"({button('Start')}) && performance.now()", 'the main menu')
    print(f'web: navigation to the main menu took {menu_ms / 1000:.2f} s')
    buffer = browser.evaluate(CANVAS_SIZE)
    check(buffer == '780x1688', f'the drawing buffer is {buffer}, not the CSS size times the pixel ratio capped at 2')
    time.sleep(0.5)
    browser.screenshot(os.path.join(out, 'menu.png'))
    tap_button(browser, 'Start')
    fps = dive(browser, 3.0, measure_fps=True)
    print(f'web: {fps:.1f} frames per second while diving (software WebGL)')
    browser.screenshot(os.path.join(out, 'dive.png'))
    browser.touch('touchEnd', 0, 0)
    wait_for(browser, button('Continue'), 'the result panel', timeout=90)
    time.sleep(0.4)
    browser.screenshot(os.path.join(out, 'result.png'))
    tap_button(browser, 'Continue')
    dive(browser, 2.0)
    browser.touch('touchEnd', 0, 0)
    tap_button(browser, 'Back', timeout=90)
    wait_for(browser, button('Start'), 'the main menu after "Back"')
    lines = drain(browser)
    paid = [int(l.rsplit(' ', 1)[1]) for l in lines if '[GameManager] 鱼钩到达水面，本轮金币:' in l]
    check(len(paid) == 2, f'two rounds should have paid out, the log shows {paid}')
    caught = [l for l in lines if 'Catch' in l or '捕获' in l or '钓到' in l]
    print(f'web: two rounds by touch paid {paid} gold; {len(caught)} catch lines in the log')
    total = 35 + sum(paid)
    stored = json.loads(browser.evaluate(f'localStorage.getItem({json.dumps(GOLD_KEY)})') or '{}')
    check(stored.get('PlayerGoldTotal', 35) == total, f'stored {stored}, expected a total of {total}')
    # Another tab of the same site waits while this one plays.
    second = browser.call('Target.createTarget', {'url': url}, session=False)['targetId']
    time.sleep(2.0)
    session = browser.session
    browser.session = browser.call('Target.attachToTarget', {'targetId': second, 'flatten': True},
                                   session=False)['sessionId']
    waiting = browser.evaluate("document.getElementById('message').textContent")
    browser.session = session
    browser.call('Target.closeTarget', {'targetId': second}, session=False)
    check('another tab' in (waiting or ''), f'a second tab did not wait: "{waiting}"')
    print('web: a second tab waits while the first plays')
    browser.call('Page.reload')
    tap_button(browser, 'Start')
    shown = wait_for(browser, text('ALLGold'), 'the gold total in the HUD')
    check(shown == f'Gold: {total}', f'after a reload the HUD shows "{shown}", expected "Gold: {total}"')
    print(f'web: the gold total ({total}) survived a reload')


def page_log(browser, url, seed, rounds, bot):
    # Drawn at an eighth across and down: the log does not depend on the pixels, and software GL
    # spends the round's time filling them. The game still sees the headless 720x1280 screen.
    lines = page_run(browser, f'{url}?seed={seed}&autoplay={rounds}&bot={bot}&fixed=1&draw-scale=0.125&log=1')
    buffer = browser.evaluate(CANVAS_SIZE)
    check(buffer == '90x160', f'with a fixed clock at draw-scale=0.125 the drawing buffer is {buffer}, not 90x160')
    return lines


def page_run(browser, url):
    """The game's log lines of a page that plays to its end on its own."""
    drain(browser)
    browser.navigate(url)
    deadline = time.time() + 240
    lines = []
    while time.time() < deadline:
        try:
            line = browser.console.get(timeout=1)[1]
        except Exception:
            continue
        if line.startswith('deepline: the game ended with code'):
            check(line.endswith(' 0'), line)
            return lines
        if not line.startswith('deepline: '):
            lines.append(line)
    raise Failure(f'{url}: the page did not play to its end')


def determinism_case(browser, url, native, out):
    rounds = 1  # the phone case plays two rounds; here the seeds matter
    for seed, bot in ((1, 'simple'), (2, 'simple'), (3, 'skilled')):
        log = os.path.join(out, f'native-seed{seed}.log')
        data = os.path.join(out, f'data-{seed}')
        shutil.rmtree(data, ignore_errors=True)  # both sides start from an empty store
        subprocess.run([native, '--headless', '--seed', str(seed), '--autoplay', str(rounds), '--bot', bot,
                        '--log-file', log,
                        '--data-dir', data], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        with open(log, encoding='utf-8') as f:
            expected = f.read().splitlines()
        browser.evaluate('localStorage.clear()')
        got = page_log(browser, url, seed, rounds, bot)
        with open(os.path.join(out, f'page-seed{seed}.log'), 'w', encoding='utf-8') as f:
            f.write('\n'.join(got) + '\n')
        where = differs(got, expected)
        check(where is None, f'seed {seed}: the page log differs from the native one {where} (see {out})')
        print(f'web: seed {seed}: the page log is the native log ({len(got)} lines, {rounds} rounds by the {bot} bot)')


def game_log(lines):
    return [l for l in lines if not l.startswith('deepline: ')]


def differs(got, expected):
    """Where two logs part, or None when they are the same."""
    if got == expected:
        return None
    first = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b), min(len(got), len(expected)))
    return f'at line {first + 1} ({len(got)} lines against {len(expected)})'


def recording_case(browser, url, native, site, out):
    downloads = os.path.join(out, 'downloads')
    shutil.rmtree(downloads, ignore_errors=True)
    os.makedirs(downloads)
    browser.call('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads}, session=False)
    browser.evaluate('localStorage.clear()')
    browser.evaluate(f"localStorage.setItem({json.dumps(GOLD_KEY)}, '{{\"PlayerGoldTotal\": 60}}')")
    drain(browser)
    browser.navigate(url + '?record=1&seed=7&log=1')
    tap_button(browser, 'Start')
    dive(browser, 1.5)
    browser.touch('touchEnd', 0, 0)
    tap_button(browser, 'Back', timeout=90)
    # The result panel has a "Shop" of its own: wait for the menu's before tapping it.
    wait_for(browser, button('Start'), 'the main menu')
    tap_button(browser, 'Shop')
    time.sleep(0.5)
    tap_button(browser, 'Buy_HookFishLimit')
    time.sleep(0.5)
    tap_button(browser, '关闭')
    tap_button(browser, 'Start')
    dive(browser, 2.5)
    browser.touch('touchEnd', 0, 0)
    tap_button(browser, 'Pause')  # on the way up
    time.sleep(0.3)
    browser.screenshot(os.path.join(out, 'pause-save-replay.png'))
    tap_button(browser, 'SaveReplay', timeout=10)
    saved = os.path.join(downloads, 'deepline-replay.txt')
    deadline = time.time() + 30
    while not os.path.exists(saved) and time.time() < deadline:
        time.sleep(0.1)
    check(os.path.exists(saved), f'"Save replay" downloaded nothing into {downloads}: {os.listdir(downloads)}')
    page = game_log(drain(browser))
    with open(os.path.join(out, 'recorded-page.log'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(page) + '\n')
    check(any('[GameManager] 鱼钩到达水面，本轮金币:' in l for l in page), 'the recorded page paid no round')
    size = os.path.getsize(saved)
    replay_log = os.path.join(out, 'recorded-native-replay.log')
    subprocess.run([native, '--headless', '--replay', saved, '--log-file', replay_log], check=True,
                   stdout=subprocess.DEVNULL)
    with open(replay_log, encoding='utf-8') as f:
        native_lines = f.read().splitlines()
    # The page plays on after the save; the replay ends there, and its scene is torn down.
    teardown = native_lines[len(page):]
    check(all('OnDisable' in l for l in teardown), f'the native replay logs more than the page: {teardown[:5]}')
    where = differs(native_lines[:len(page)], page)
    check(where is None, f'the native replay of the page recording differs from the page log {where} (see {out})')
    print(f'web: a round recorded by touch ({size} bytes) replays natively to the page log ({len(page)} lines)')
    served = os.path.join(site, 'test-replay.txt')
    shutil.copy(saved, served)
    try:
        lines = page_run(browser, url + '?replay=test-replay.txt&log=1')
    finally:
        os.remove(served)
    where = differs(lines, page)
    check(where is None, f'the page replaying its recording logs differently from the recorded page {where}')
    print('web: the page plays the recording back (?replay=URL) to the same log')


def no_webgl_case(url):
    browser = Browser(extra_flags=['--disable-webgl', '--disable-3d-apis'])
    try:
        browser.open_phone()
        browser.navigate(url)
        shown = wait_for(browser, MESSAGE, 'the no-WebGL message', 30)
        check('WebGL' in shown, f'without WebGL the page shows "{shown}"')
        print('web: without WebGL the page says so')
    finally:
        browser.close()


def main():
    import app_cases  # it uses this module's helpers
    site, native, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    server = Site(site)
    browser = Browser()
    try:
        browser.open_phone()
        storage_case(browser, server.url)
        bad_option_case(browser, server.url)
        phone_case(browser, server.url, out)
        determinism_case(browser, server.url, native, out)
        recording_case(browser, server.url, native, site, out)
        app_cases.run_all(browser, server.url, site, out)
        check(not browser.failures, f'the page threw: {browser.failures}')
        no_webgl_case(server.url)
    except (Failure, app_cases.Failure) as failure:
        print(f'web: FAILED: {failure}', file=sys.stderr)
        return 1
    finally:
        browser.close()
        server.close()
    return 0


if __name__ == '__main__':
    sys.exit(main())
