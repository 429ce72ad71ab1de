#!/usr/bin/env python3
"""Writes the seed corpora of the decoder's and the loader's fuzz targets.

make_seeds.py   (from anywhere; writes corpus/inflate and corpus/rom_set
                 beside this file)

A decoder seed is the output size in three little-endian bytes, then a raw
DEFLATE stream. A loader seed is an archive; some hold the set's EEPROM file
(the one row small enough for a seed), its CRC-32 taken from rom_set.txt.
"""
import os
import random
import struct
import subprocess
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
# Letters of skewed frequencies, so that zlib picks a dynamic block.
TEXT = bytes(random.Random(1).choices(b"eeeeeetttaaoinshrdlu  \n", k=1500))


def deflate(data, level=9, strategy=zlib.Z_DEFAULT_STRATEGY):
    c = zlib.compressobj(level, zlib.DEFLATED, -15, 8, strategy)
    return c.compress(data) + c.flush()


def force_crc(data, crc):
    """data with its last four bytes set so that its CRC-32 is crc."""
    base = bytearray(data[:-4]) + bytes(4)
    start = zlib.crc32(bytes(base))
    columns = []
    for bit in range(32):
        trial = bytearray(base)
        trial[-4 + bit // 8] ^= 1 << (bit % 8)
        columns.append(zlib.crc32(bytes(trial)) ^ start)
    # Solve columns * x = crc ^ start over GF(2).
    rows = [(columns[b], 1 << b) for b in range(32)]
    want, pick = crc ^ start, 0
    basis = []
    for value, mask in rows:
        for bv, bm in basis:
            if value ^ bv < value:
                value, mask = value ^ bv, mask ^ bm
        if value:
            basis.append((value, mask))
    basis.sort(reverse=True)
    for bv, bm in basis:
        if want ^ bv < want:
            want, pick = want ^ bv, pick ^ bm
    assert want == 0
    patch = bytearray(base)
    for bit in range(32):
        if pick >> bit & 1:
            patch[-4 + bit // 8] ^= 1 << (bit % 8)
    assert zlib.crc32(bytes(patch)) == crc
    return bytes(patch)


def eeprom_crc():
    with open(os.path.join(HERE, "..", "rom_set.txt")) as f:
        for line in f:
            words = line.split("#")[0].split()
            if words and words[0] == "dhm-20.eep":
                return int(words[3], 0)
    raise SystemExit("no dhm-20.eep row in rom_set.txt")


def zip_archive(entries, comment=b""):
    """entries: (name, method, data as stored, crc, size)."""
    body, directory = bytearray(), bytearray()
    for name, method, data, crc, size in entries:
        offset = len(body)
        body += struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, method, 0, 0x21, crc, len(data), size,
                            len(name), 0) + name + data
        directory += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, method, 0, 0x21, crc,
                                 len(data), size, len(name), 0, 0, 0, 0, 0, offset) + name
    return bytes(body + directory + struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(entries), len(entries),
                                                len(directory), len(body), len(comment)) + comment)


def write(folder, name, data):
    os.makedirs(os.path.join(HERE, "corpus", folder), exist_ok=True)
    with open(os.path.join(HERE, "corpus", folder, name), "wb") as f:
        f.write(data)


def main():
    size = lambda n: struct.pack("<I", n)[:3]
    write("inflate", "dynamic", size(len(TEXT)) + deflate(TEXT))
    write("inflate", "fixed", size(len(TEXT)) + deflate(TEXT, 6, zlib.Z_FIXED))
    write("inflate", "stored", size(len(TEXT)) + deflate(TEXT, 0))
    write("inflate", "runs", size(3000) + deflate(bytes(1000) + b"x" * 1000 + bytes(1000), 9, zlib.Z_RLE))

    crc = eeprom_crc()
    eeprom = force_crc(bytes(range(128)), crc)
    write("rom_set", "end_record", zip_archive([]))
    write("rom_set", "eeprom_deflated", zip_archive([(b"dhm-20.eep", 8, deflate(eeprom), crc, 128)]))
    write("rom_set", "eeprom_stored_twice", zip_archive([(b"a", 0, eeprom, crc, 128), (b"b", 0, eeprom, crc, 128)],
                                                        b"a comment"))
    write("rom_set", "other_file", zip_archive([(b"x", 8, deflate(TEXT), zlib.crc32(TEXT), len(TEXT))]))
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "dhm-20.eep"), "wb") as f:
            f.write(eeprom)
        subprocess.run(["zip", "-q", "-X", "-fz", "z.zip", "dhm-20.eep"], cwd=work, check=True)
        with open(os.path.join(work, "z.zip"), "rb") as f:
            write("rom_set", "zip64", f.read())


main()
