#!/usr/bin/env python3
"""Writes a zip archive with Python's zipfile, then damages it on request.

make_zip.py OUT [options] NAME=PATH...

  --method stored|deflated|bzip2   compression of every entry (deflated)
  --level N                        deflate level (default: zlib's)
  --comment N                      an archive comment of N bytes
  --zip64                          zip64 fields in the local headers
  --poke WHERE:I:OFFSET:WIDTH:VALUE
                                   overwrite WIDTH little-endian bytes at
                                   OFFSET of entry I's central directory
                                   entry (cd), local header (local), or of
                                   the end record (eocd; I is ignored)
  --flip I:OFFSET                  invert the byte at OFFSET of entry I's data
  --junk N                         append N zero bytes after the archive
  --prefix N                       put the archive after N bytes of a hole
                                   (a sparse file), its offsets moved on
"""
import argparse
import struct
import warnings
import zipfile

# Duplicate entry names are wanted here.
warnings.filterwarnings("ignore", "Duplicate name")


def entries(data):
    """Offsets of each central directory entry and of its local header."""
    end = data.rfind(b"PK\x05\x06")
    count, = struct.unpack_from("<H", data, end + 10)
    offset, = struct.unpack_from("<I", data, end + 16)
    found = []
    for _ in range(count):
        name, extra, comment = struct.unpack_from("<HHH", data, offset + 28)
        local, = struct.unpack_from("<I", data, offset + 42)
        found.append((offset, local))
        offset += 46 + name + extra + comment
    return end, found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("entry", nargs="*")
    parser.add_argument("--method", default="deflated", choices=["stored", "deflated", "bzip2"])
    parser.add_argument("--level", type=int)
    parser.add_argument("--comment", type=int, default=0)
    parser.add_argument("--poke", action="append", default=[])
    parser.add_argument("--flip", action="append", default=[])
    parser.add_argument("--junk", type=int, default=0)
    parser.add_argument("--prefix", type=int, default=0)
    parser.add_argument("--zip64", action="store_true")
    args = parser.parse_intermixed_args()

    method = {"stored": zipfile.ZIP_STORED, "deflated": zipfile.ZIP_DEFLATED,
              "bzip2": zipfile.ZIP_BZIP2}[args.method]
    with zipfile.ZipFile(args.out, "w", compression=method, compresslevel=args.level) as archive:
        for entry in args.entry:
            name, path = entry.split("=", 1)
            with open(path, "rb") as f:
                content = f.read()
            if args.zip64:
                with archive.open(name, "w", force_zip64=True) as entry:
                    entry.write(content)
            else:
                archive.writestr(name, content)
        archive.comment = b"c" * args.comment

    data = bytearray(open(args.out, "rb").read())
    end, found = entries(data)
    for poke in args.poke:
        where, index, offset, width, value = poke.split(":")
        cd, local = found[int(index)] if where != "eocd" else (None, None)
        base = {"cd": cd, "local": local, "eocd": end}[where]
        data[base + int(offset, 0):base + int(offset, 0) + int(width)] = int(value, 0).to_bytes(int(width), "little")
    for flip in args.flip:
        index, offset = (int(x, 0) for x in flip.split(":"))
        local = found[index][1]
        name, extra = struct.unpack_from("<HH", data, local + 26)
        data[local + 30 + name + extra + offset] ^= 0xFF
    data += bytes(args.junk)
    if args.prefix:
        for cd, _ in found:
            local, = struct.unpack_from("<I", data, cd + 42)
            struct.pack_into("<I", data, cd + 42, local + args.prefix)
        start, = struct.unpack_from("<I", data, end + 16)
        struct.pack_into("<I", data, end + 16, start + args.prefix)
    with open(args.out, "wb") as f:
        f.seek(args.prefix)
        f.write(data)


main()
