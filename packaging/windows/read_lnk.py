# Prints what a Windows shortcut (.lnk, the Shell Link Binary File Format) points at, one
# "field=value" a line: target (the link info's local path), workdir, arguments, icon.
#   read_lnk.py FILE.lnk

import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION, IS_UNICODE = 0x10, 0x20, 0x40, 0x80


def read(data):
    if len(data) < 0x4C or struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise ValueError("not a shell link (header size)")
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    fields = {}
    if flags & HAS_LINK_INFO:
        size, header_size, info_flags, _volume, base_path = struct.unpack_from("<IIIII", data, at)
        if info_flags & 0x1:  # VolumeIDAndLocalBasePath
            local = data[at + base_path:data.index(b"\0", at + base_path)].decode("cp1252")
            if header_size >= 0x24:
                unicode_at = struct.unpack_from("<I", data, at + 0x1C)[0]
                if unicode_at:
                    start = at + unicode_at
                    end = start
                    while data[end:end + 2] != b"\0\0":
                        end += 2
                    local = data[start:end].decode("utf-16-le")
            fields["target"] = local
        at += size
    unicode = bool(flags & IS_UNICODE)
    for flag, name in ((HAS_NAME, "name"), (HAS_RELATIVE_PATH, "relative"), (HAS_WORKING_DIR, "workdir"),
                       (HAS_ARGUMENTS, "arguments"), (HAS_ICON_LOCATION, "icon")):
        if flags & flag:
            count = struct.unpack_from("<H", data, at)[0]
            at += 2
            width = 2 if unicode else 1
            raw = data[at:at + count * width]
            # Wine counts the closing NUL as well.
            fields[name] = raw.decode("utf-16-le" if unicode else "cp1252").rstrip("\0")
            at += count * width
    return fields


def main(argv):
    if len(argv) != 2:
        print(f"usage: {argv[0]} FILE.lnk", file=sys.stderr)
        return 2
    with open(argv[1], "rb") as f:
        fields = read(f.read())
    for name in ("target", "workdir", "arguments", "icon", "name", "relative"):
        if name in fields:
            print(f"{name}={fields[name]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
