#!/usr/bin/env python3
"""The site server on a small folder: each browser gets the best copy it takes (brotli, then gzip,
then the file itself), a refused or missing encoding is never sent, and the body is the copy's.
Usage: web/static_site_test.py
"""
import http.client
import pathlib
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from static_site import make_server  # noqa: E402


class Serving(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        root = pathlib.Path(cls.folder.name)
        for name, body in {'game.wasm': b'plain', 'game.wasm.br': b'as-br', 'game.wasm.gz': b'as-gz',
                           'only.js': b'plain-js', 'only.js.gz': b'js-gz', 'icon.png': b'png'}.items():
            (root / name).write_bytes(body)
        cls.server = make_server(str(root), 0, quiet=True)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.folder.cleanup()

    def fetch(self, path, accept):
        connection = http.client.HTTPConnection('127.0.0.1', self.server.server_address[1], timeout=10)
        try:
            connection.request('GET', path, headers={'Accept-Encoding': accept} if accept is not None else {})
            response = connection.getresponse()
            return response.getheader('Content-Encoding'), response.getheader('Content-Type'), response.read()
        finally:
            connection.close()

    def test_each_browser_gets_the_best_copy_it_takes(self):
        cases = [  # path, Accept-Encoding, encoding sent, body
            ('/game.wasm', 'gzip, deflate, br, zstd', 'br', b'as-br'),
            ('/game.wasm', 'gzip, deflate', 'gzip', b'as-gz'),
            ('/game.wasm', 'GZIP', 'gzip', b'as-gz'),
            ('/game.wasm', 'br;q=0, gzip', 'gzip', b'as-gz'),
            ('/game.wasm', 'br;q=0.5', 'br', b'as-br'),
            ('/game.wasm', 'deflate', None, b'plain'),
            ('/game.wasm', 'gzip;q=0', None, b'plain'),
            ('/game.wasm', None, None, b'plain'),
            ('/only.js', 'br, gzip', 'gzip', b'js-gz'),
            ('/only.js', 'br', None, b'plain-js'),
            ('/icon.png', 'br, gzip', None, b'png'),
        ]
        for path, accept, encoding, body in cases:
            with self.subTest(path=path, accept=accept):
                sent, kind, got = self.fetch(path, accept)
                self.assertEqual(sent, encoding)
                self.assertEqual(got, body)

    def test_a_copy_keeps_the_type_of_its_file(self):
        self.assertEqual(self.fetch('/game.wasm', 'br')[1], 'application/wasm')
        self.assertEqual(self.fetch('/only.js', 'gzip')[1], 'text/javascript')


if __name__ == '__main__':
    unittest.main()
