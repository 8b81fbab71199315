#!/usr/bin/env python3
"""Packs the release: OUTDIR/nowplay-VERSION.zip and OUTDIR/SHA256SUMS.

Usage: pack-release.py VERSION WIN32_DLL WIN64_DLL OUTDIR

scripts/release.sh and the end-to-end tests' fixture both pack with it, so
the tests unpack an archive made exactly as the release is. The same inputs
give the same bytes: entries in name order, all with the last commit's time
(SOURCE_DATE_EPOCH when set), the same permissions and no extra fields. The
text files get Windows line ends. SHA256SUMS lists the archive and both DLLs
by their paths inside it, so that `sha256sum -c SHA256SUMS` beside the
unpacked archive checks all three.
"""
import hashlib
import os
import subprocess
import sys
import time
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TEXT_FILES = {  # name in the archive: path in the repository
    "CHANGELOG.md": "CHANGELOG.md",
    "LICENSE": "LICENSE",
    "README.md": "README.md",
    "REFERENCE.md": "REFERENCE.md",
    "nowplay.mrc": "examples/nowplay.mrc",
}
DLL_NAMES = ("win32/nowplay.dll", "win64/nowplay.dll")
# ZIP times start in 1980; SOURCE_DATE_EPOCH=0 is a common choice all the same.
ZIP_EPOCH = 315532800


def fail(message):
    sys.exit(f"pack-release: {message}")


def read(path):
    try:
        return Path(path).read_bytes()
    except OSError as error:
        fail(f"cannot read {path}: {error.strerror}")


def source_date_epoch():
    value = os.environ.get("SOURCE_DATE_EPOCH")
    if value is None:
        log = subprocess.run(["git", "-C", str(ROOT), "log", "-1", "--format=%ct"], capture_output=True, text=True)
        if log.returncode != 0:
            fail(f"SOURCE_DATE_EPOCH is not set and git cannot tell the last commit's time: {log.stderr.strip()}")
        value = log.stdout.strip()
    if not value.isdigit():
        fail(f"SOURCE_DATE_EPOCH is not a number of seconds: {value!r}")
    return int(value)


def windows_line_ends(text):
    return text.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def entry(name, date_time):
    info = zipfile.ZipInfo(name, date_time)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = 3  # Unix, whatever packs it, so that the mode below is read
    info.external_attr = 0o100644 << 16  # a regular file, rw-r--r--
    return info


def pack(version, dlls, outdir):
    contents = {name: windows_line_ends(read(ROOT / source)) for name, source in TEXT_FILES.items()}
    contents.update({name: read(dll) for name, dll in zip(DLL_NAMES, dlls)})
    date_time = time.gmtime(max(source_date_epoch(), ZIP_EPOCH))[:6]

    outdir.mkdir(parents=True, exist_ok=True)
    archive = outdir / f"nowplay-{version}.zip"
    with zipfile.ZipFile(archive, "w") as packed:
        for name in sorted(contents):
            packed.writestr(entry(name, date_time), contents[name], compresslevel=9)

    listed = [(archive.name, archive.read_bytes())] + [(name, contents[name]) for name in DLL_NAMES]
    sums = "".join(f"{hashlib.sha256(data).hexdigest()}  {name}\n" for name, data in listed)
    (outdir / "SHA256SUMS").write_text(sums)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        fail("usage: pack-release.py VERSION WIN32_DLL WIN64_DLL OUTDIR")
    pack(sys.argv[1], sys.argv[2:4], Path(sys.argv[4]))
