#!/usr/bin/env python3
"""Serves the browser build's site folder on this machine only, sending the compressed copy of a
file made at build time to a browser that accepts its encoding (NAME.br for brotli, else NAME.gz
for gzip), and the file itself otherwise.
The offline worker is always asked for again, never taken from the browser's HTTP cache.

Usage: static_site.py PORT SITE_DIR   (web/serve runs it)"""
import functools
import http.server
import os
import sys


# The copies, best first: (file suffix, Content-Encoding).
COPIES = (('.br', 'br'), ('.gz', 'gzip'))


def accepted_encodings(header):
    """The encodings an Accept-Encoding header takes ("gzip, br;q=0.9" -> {'gzip', 'br'}); q=0 refuses."""
    taken = set()
    for item in header.split(','):
        name, _, params = item.strip().partition(';')
        refused = params.replace(' ', '').lower() in ('q=0', 'q=0.0', 'q=0.00', 'q=0.000')
        if name and not refused:
            taken.add(name.strip().lower())
    return taken


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm',
                      '.webmanifest': 'application/manifest+json', '.js': 'text/javascript'}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        taken = accepted_encodings(self.headers.get('Accept-Encoding', ''))
        copy = next(((suffix, name) for suffix, name in COPIES if name in taken and os.path.isfile(path + suffix)), None)
        if copy is None:
            return super().send_head()
        try:
            f = open(path + copy[0], 'rb')
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', copy[1])
        self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        return f

    def end_headers(self):
        if self.path.split('?')[0].endswith('/sw.js'):
            self.send_header('Cache-Control', 'no-cache')
        super().end_headers()


class QuietSiteHandler(SiteHandler):
    def log_message(self, *args):
        pass


def make_server(folder, port, quiet=False):
    handler = functools.partial(QuietSiteHandler if quiet else SiteHandler, directory=folder)
    return http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)


def main():
    port, folder = int(sys.argv[1]), sys.argv[2]
    print(f'web/serve: http://127.0.0.1:{port}/', flush=True)
    make_server(folder, port).serve_forever()


if __name__ == '__main__':
    main()
