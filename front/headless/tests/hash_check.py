#!/usr/bin/env python3
"""Independent FNV-1a checks of tundra_headless's hash lines.

state DIR   hash of the dumps in DIR, in the order of the state hash
bmp FILE    hash of the BMP picture's pixels, top row first, B G R per pixel
"""
import os
import struct
import sys

def fnv1a(data, h=0xcbf29ce484222325):
    for b in data:
        h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return h

def state(folder):
    def part(name):
        with open(os.path.join(folder, name), 'rb') as f:
            return f.read()
    data = part('work_ram.bin')[:0xFE00] + part('video_ram.bin') + part('sprite_ram.bin') \
        + part('palette.bin') + part('mixer.bin')
    return fnv1a(data)

def bmp(path):
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:2] == b'BM'
    offset, = struct.unpack_from('<I', data, 10)
    width, height = struct.unpack_from('<ii', data, 18)
    row = (3 * width + 3) & ~3
    pixels = b''.join(data[offset + (height - 1 - y) * row: offset + (height - 1 - y) * row + 3 * width]
                      for y in range(height))
    return fnv1a(pixels)

if __name__ == '__main__':
    kind, path = sys.argv[1], sys.argv[2]
    print('%016x' % (state(path) if kind == 'state' else bmp(path)))
