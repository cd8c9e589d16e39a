#!/usr/bin/env python3
"""Serves the browser build's site folder on this machine only, sending the compressed copy of a
file (NAME.gz, made at build time) to a browser that accepts gzip, and the file itself otherwise.
The offline worker is always asked for again, never taken from the browser's HTTP cache.

Usage: static_site.py PORT SITE_DIR   (web/serve runs it)"""
import functools
import http.server
import os
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm',
                      '.webmanifest': 'application/manifest+json', '.js': 'text/javascript'}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        accepts_gzip = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not (accepts_gzip and os.path.isfile(path + '.gz')):
            return super().send_head()
        try:
            f = open(path + '.gz', 'rb')
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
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
