#!/usr/bin/env python3
"""Writes a gzip-compressed tar archive whose members are taken literally, for the updater's
refusal tests: names such as ../evil or /etc/passwd that tar itself would not write.

  make_tar.py OUT MEMBER...
  MEMBER is file:NAME=CONTENT (mode 0755 when NAME ends in kv2, else 0644), copy:NAME=PATH (the
  bytes of the file at PATH, modes as file:), plain:NAME=CONTENT (mode 0644 whatever its name),
  dir:NAME, link:NAME=TARGET (a symbolic link) or fifo:NAME.
"""
import io
import sys
import tarfile


def main():
    out, members = sys.argv[1], sys.argv[2:]
    with tarfile.open(out, "w:gz", format=tarfile.GNU_FORMAT) as tar:
        for member in members:
            kind, _, rest = member.partition(":")
            name, _, value = rest.partition("=")
            info = tarfile.TarInfo(name)
            info.mtime = 1700000000
            if kind in ("file", "copy", "plain"):
                if kind == "copy":
                    with open(value, "rb") as f:
                        data = f.read()
                else:
                    data = value.encode()
                info.size = len(data)
                info.mode = 0o755 if kind != "plain" and name.endswith("kv2") else 0o644
                tar.addfile(info, io.BytesIO(data))
            elif kind == "dir":
                info.type = tarfile.DIRTYPE
                info.mode = 0o755
                tar.addfile(info)
            elif kind == "link":
                info.type = tarfile.SYMTYPE
                info.linkname = value
                tar.addfile(info)
            elif kind == "fifo":
                info.type = tarfile.FIFOTYPE
                info.mode = 0o755
                tar.addfile(info)
            else:
                sys.exit("unknown member kind: " + member)


if __name__ == "__main__":
    main()
