#!/usr/bin/env python3
"""Finishes the browser build's site folder once everything else is in it.

1. Writes compressed copies beside each file that compresses, for a server that sends compressed
   files as they are (web/serve does): NAME.br (brotli at its best, which browsers ask for from
   secure origins and from this machine) and NAME.gz (gzip, made by zopfli: a twentieth smaller
   than gzip's best, read by every browser). PNG and Ogg files are compressed already and stay
   as they are. Only a changed file is compressed again.
2. Writes the offline worker (sw.js) from its template: the list of the site's files and a
   version made from their contents, so a new build is taken up by pages already installed.
Needs Debian's zopfli and python3-brotli (web/build installs them).

Usage: finish_site.py SITE_DIR WORKER_TEMPLATE"""
import gzip
import hashlib
import json
import os
import subprocess
import sys

import brotli

COPIES = ('.br', '.gz')
COMPRESSED_ALREADY = ('.png', '.ogg', *COPIES)
WORKER = 'sw.js'


def site_files(site):
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, '/')
            if not path.endswith(COPIES) and path != WORKER:
                yield path


def zopfli(path):
    try:
        return subprocess.run(['zopfli', '--gzip', '-c', path], capture_output=True, check=True).stdout
    except FileNotFoundError:
        raise SystemExit('finish_site: cannot run zopfli: install the Debian package zopfli')
    except subprocess.CalledProcessError as e:
        raise SystemExit(f'finish_site: zopfli failed on {path}: {e.stderr.decode(errors="replace").strip()}')


# Each copy: how it is made from the file (its path and bytes) and how it is read back.
ENCODINGS = {
    '.br': (lambda path, data: brotli.compress(data, quality=11, lgwin=24), brotli.decompress),
    '.gz': (lambda path, data: zopfli(path), gzip.decompress),
}


def write_copies(path, data):
    """NAME.br and NAME.gz for NAME, each unless the copy there already holds these bytes."""
    for suffix, (compress, decompress) in ENCODINGS.items():
        try:
            with open(path + suffix, 'rb') as f:
                if decompress(f.read()) == data:
                    continue
        except Exception:  # missing, or not a whole copy: made again
            pass
        write_if_changed(path + suffix, compress(path, data))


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
            write_copies(os.path.join(site, path), data)
    with open(template, encoding='utf-8') as f:
        worker = f.read()
    worker = worker.replace('@VERSION@', version.hexdigest()[:16]).replace('@FILES@', json.dumps(['./'] + files))
    write_if_changed(os.path.join(site, WORKER), worker.encode())
    write_copies(os.path.join(site, WORKER), worker.encode())


if __name__ == '__main__':
    main()
