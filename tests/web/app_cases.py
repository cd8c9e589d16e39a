"""The page as an installed phone app: the same dive at any frame rate, "Quit", coming back to the
pause panel, a phone on its side, a notch, and starting offline. Run by phone_test.py in its browser
session; each case takes the page to a fresh start of its own."""
import json
import time

from browser import BrowserError, Site
from phone_test import CANVAS_SIZE, Failure, button, check, drain, tap_button, text, wait_for

ENDED = 'Deepline has ended.'
DIVE_LINE = '[HookController] 检测到按住输入，开始下潜 (Idle -> Diving)'
RETURN_LINE = '[HookController] StartReturn 开始返回，来自状态=Diving depth='
CANVAS_RECT = "JSON.stringify(Module.canvas.getBoundingClientRect())"


def fresh_menu(browser, url, query='?log=1'):
    browser.navigate(url + 'manifest.webmanifest')  # off the game, so nothing writes the store meanwhile
    time.sleep(0.3)
    browser.evaluate('localStorage.clear()')
    drain(browser)
    browser.navigate(url + query)
    wait_for(browser, button('Start'), 'the main menu')


COUNT_FRAMES = "window.deeplineFrames = 0; (function f() { ++window.deeplineFrames; requestAnimationFrame(f); })()"


def held_depth(browser, url, hold_seconds):
    """Starts a round, holds a finger still for hold_seconds, lets go. Returns the depth the return
    began at, the seconds between the page's dive and return lines (a slowed page sees the finger
    late at both ends), and the frames a second while held."""
    fresh_menu(browser, url)
    tap_button(browser, 'Start')
    wait_for(browser, text('RodLength'), 'the gameplay HUD')
    time.sleep(0.5)
    browser.evaluate(COUNT_FRAMES)
    drain(browser)
    browser.touch('touchStart', 195.0, 560.0)
    time.sleep(hold_seconds)
    browser.touch('touchEnd', 0, 0)
    fps = browser.evaluate('window.deeplineFrames') / hold_seconds
    began = None
    deadline = time.time() + 30
    while time.time() < deadline:
        try:
            at, line = browser.console.get(timeout=1)
        except Exception:
            continue
        if DIVE_LINE in line:
            began = at
        elif RETURN_LINE in line and began is not None:
            return float(line.split(RETURN_LINE, 1)[1].rstrip('m')), (at - began) / 1000.0, fps
    raise Failure('no dive and return lines for the hold')


def frame_rate_case(browser, url):
    free, free_held, free_fps = held_depth(browser, url, 5.0)
    browser.call('Emulation.setCPUThrottlingRate', {'rate': 20})
    try:
        slow, slow_held, slow_fps = held_depth(browser, url, 5.0)
    finally:
        browser.call('Emulation.setCPUThrottlingRate', {'rate': 1})
    print(f'web: a hold dives {free:.1f} m in {free_held:.2f} s at {free_fps:.0f} frames a second, {slow:.1f} m '
          f'in {slow_held:.2f} s at {slow_fps:.0f} with the CPU slowed 20 times')
    check(free > 10.0, f'the hook hardly dived ({free} m)')
    # The same hold dives as deep: the depth for the time the page saw the finger down.
    slow_as_free = slow * free_held / slow_held
    check(abs(slow_as_free - free) <= 0.1 * free,
          f'slowed, the same hold dived {slow_as_free:.1f} m (for {free_held:.2f} s) against {free} m')


def quit_case(browser, url):
    fresh_menu(browser, url)
    tap_button(browser, 'Quit')
    shown = wait_for(browser, "(() => { const m = document.getElementById('message'); "
                              "return !m.hidden && m.textContent; })()", 'the message after "Quit"', 20)
    check(ENDED in shown, f'after "Quit" the page shows "{shown}"')
    held = browser.evaluate("navigator.locks.query().then((s) => s.held.map((l) => l.name))")
    check('deepline-settings' not in held, f'after "Quit" the page still holds the lock: {held}')
    print('web: "Quit" ends the game with a message and lets the lock go')


def hide_page(browser, hidden):
    browser.evaluate(f"Object.defineProperty(document, 'hidden', {{value: {json.dumps(hidden)}, configurable: true}});"
                     f"Object.defineProperty(document, 'visibilityState', {{value: '{'hidden' if hidden else 'visible'}',"
                     " configurable: true}); document.dispatchEvent(new Event('visibilitychange'))")


def come_back_case(browser, url):
    fresh_menu(browser, url)
    tap_button(browser, 'Start')
    wait_for(browser, text('RodLength'), 'the gameplay HUD')
    time.sleep(0.5)
    browser.touch('touchStart', 195.0, 560.0)
    time.sleep(1.0)
    hide_page(browser, True)
    time.sleep(0.5)
    hide_page(browser, False)  # the finger is still down
    wait_for(browser, button('Resume'), 'the pause panel after coming back', 10)
    depth = browser.evaluate(text('RodLength'))
    time.sleep(1.0)
    check(browser.evaluate(text('RodLength')) == depth, 'the hook moved after coming back, before "Resume"')
    browser.touch('touchEnd', 0, 0)
    tap_button(browser, 'Resume')
    wait_for(browser, f"!({button('Resume')})", 'the pause panel to close', 10)
    print('web: coming back to the page shows the pause panel, and the hook waits for "Resume"')


def landscape_case(browser, url, out):
    browser.call('Emulation.setDeviceMetricsOverride', {'width': 844, 'height': 390, 'deviceScaleFactor': 3,
                                                        'mobile': True})
    try:
        fresh_menu(browser, url)
        rect = json.loads(browser.evaluate(CANVAS_RECT))
        hint = browser.evaluate("getComputedStyle(document.getElementById('turn')).display")
        check(hint != 'none', 'on its side the phone shows no hint to turn it')
        time.sleep(0.5)
        browser.screenshot(f'{out}/landscape.png')
        tap_button(browser, 'Start')
        wait_for(browser, text('RodLength'), 'the gameplay HUD')
        time.sleep(0.5)
        drain(browser)
        browser.touch('touchStart', 40.0, 300.0)  # on the bar left of the canvas
        time.sleep(1.0)
        browser.touch('touchEnd', 0, 0)
        time.sleep(0.3)
        lines = drain(browser)
        check(any('开始下潜' in line for line in lines), 'a hold on the bar beside the canvas did not dive')
        print(f'web: on its side the canvas is {rect["width"]:.0f}x{rect["height"]:.0f} CSS px; the bars play')
    finally:
        browser.call('Emulation.setDeviceMetricsOverride', {'width': 390, 'height': 844, 'deviceScaleFactor': 3,
                                                            'mobile': True})


def notch_case(browser, url, out):
    try:
        browser.call('Emulation.setSafeAreaInsetsOverride', {'insets': {'top': 47, 'bottom': 34}})
    except BrowserError as e:
        print(f'web: notch case skipped, this browser cannot pretend a notch ({e})')
        return
    try:
        fresh_menu(browser, url)
        tap_button(browser, 'Start')
        _, y = map(float, wait_for(browser, button('Pause'), 'the pause button').split())
        rect = json.loads(browser.evaluate(CANVAS_RECT))
        time.sleep(0.5)
        browser.screenshot(f'{out}/notch.png')
        check(rect['top'] >= 47 and rect['bottom'] <= 844 - 34, f'the canvas is under the notch: {rect}')
        check(y > 47, f'the pause button is under the notch (y {y})')
        print(f'web: with a 47 px notch the canvas starts at {rect["top"]:.0f} px, the pause button at {y:.0f}')
        browser.touch('touchStart', 195.0, 560.0)
        browser.touch('touchEnd', 0, 0)
    finally:
        browser.call('Emulation.setSafeAreaInsetsOverride', {'insets': {}})


def offline_case(browser, site_folder):
    """Its own server: after one visit the server goes away and the page still starts."""
    site = Site(site_folder)
    try:
        fresh_menu(browser, site.url)
        wire = browser.evaluate("performance.getEntriesByType('navigation').concat(performance.getEntriesByType("
                                "'resource')).reduce((sum, e) => sum + e.transferSize, 0)")
        print(f'web: {wire / 1024:.0f} KB over the wire to the main menu')
        wait_for(browser, "navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)",
                 'the offline worker', 30)
        wait_for(browser, "caches.keys().then((k) => k.filter((n) => n.startsWith('deepline-')).length === 1)",
                 'the offline cache', 30)
    finally:
        site.close()
    browser.call('Page.reload')
    wait_for(browser, button('Start'), 'the main menu with the server gone', 60)
    check(browser.evaluate(CANVAS_SIZE) is not None, 'no canvas offline')
    print('web: with the server gone the page starts from its offline copy')


def run_all(browser, url, site_folder, out):
    frame_rate_case(browser, url)
    quit_case(browser, url)
    come_back_case(browser, url)
    landscape_case(browser, url, out)
    notch_case(browser, url, out)
    offline_case(browser, site_folder)
