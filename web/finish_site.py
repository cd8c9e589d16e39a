#!/usr/bin/env python3
"""Finishes the browser build's site folder once everything else is in it.

1. Writes a gzip copy (NAME.gz, best compression) beside each file that compresses, for a server
   that sends compressed files as they are (web/serve does); PNG and Ogg files are compressed
   already and stay as they are.
2. Writes the offline worker (sw.js) from its template: the list of the site's files and a
   version made from their contents, so a new build is taken up by pages already installed.

Usage: finish_site.py SITE_DIR WORKER_TEMPLATE"""
import gzip
import hashlib
import json
import os
import sys

COMPRESSED_ALREADY = ('.png', '.ogg', '.gz')
WORKER = 'sw.js'


def site_files(site):
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, '/')
            if not path.endswith('.gz') and path != WORKER:
                yield path


def write_if_changed(path, data):
    try:
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path + '.tmp', 'wb') as f:
        f.write(data)
    os.replace(path + '.tmp', path)


def main():
    site, template = sys.argv[1:3]
    files = sorted(site_files(site))
    version = hashlib.sha256()
    for path in files:
        with open(os.path.join(site, path), 'rb') as f:
            data = f.read()
        version.update(path.encode() + b'\0' + hashlib.sha256(data).digest())
        if not path.endswith(COMPRESSED_ALREADY):
            write_if_changed(os.path.join(site, path + '.gz'), gzip.compress(data, 9, mtime=0))
    with open(template, encoding='utf-8') as f:
        worker = f.read()
    worker = worker.replace('@VERSION@', version.hexdigest()[:16]).replace('@FILES@', json.dumps(['./'] + files))
    write_if_changed(os.path.join(site, WORKER), worker.encode())
    with open(os.path.join(site, WORKER), 'rb') as f:
        write_if_changed(os.path.join(site, WORKER + '.gz'), gzip.compress(f.read(), 9, mtime=0))


if __name__ == '__main__':
    main()
