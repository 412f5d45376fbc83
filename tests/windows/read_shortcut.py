#!/usr/bin/env python3
"""Prints what a Windows shortcut (.lnk) starts, one field a line, read by the Shell Link format:

    target C:\\...\\lumiva.exe
    arguments --desktop
    folder C:\\...
    icon C:\\...\\lumiva.exe,0
    description ...

Only the fields the shortcut has are printed; a file that is no shortcut fails.
"""
import struct
import sys

LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")
HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION, IS_UNICODE = 0x10, 0x20, 0x40, 0x80


def main():
    data = open(sys.argv[1], "rb").read()
    if len(data) < 76 or struct.unpack_from("<I", data, 0)[0] != 76 or data[4:20] != LINK_CLSID:
        sys.exit(f"read_shortcut: {sys.argv[1]} is not a shortcut")
    flags = struct.unpack_from("<I", data, 20)[0]
    icon_index = struct.unpack_from("<i", data, 56)[0]
    at = 76
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if flags & HAS_LINK_INFO:
        size, header, info_flags, _, base_at = struct.unpack_from("<IIIII", data, at)
        if info_flags & 1:  # VolumeIDAndLocalBasePath
            print("target", data[at + base_at:data.index(b"\0", at + base_at)].decode("latin-1"))
        at += size
    fields = []
    for flag, name in ((HAS_NAME, "description"), (HAS_RELATIVE_PATH, "relative"),
                       (HAS_WORKING_DIR, "folder"), (HAS_ARGUMENTS, "arguments"),
                       (HAS_ICON_LOCATION, "icon")):
        if not flags & flag:
            continue
        count = struct.unpack_from("<H", data, at)[0]
        at += 2
        width = 2 if flags & IS_UNICODE else 1
        # Some writers count the string's terminating null in, others leave it out.
        text = data[at:at + count * width].decode("utf-16-le" if width == 2 else "latin-1").rstrip("\0")
        at += count * width
        fields.append((name, f"{text},{icon_index}" if name == "icon" else text))
    for name, text in fields:
        print(name, text)


if __name__ == "__main__":
    main()
