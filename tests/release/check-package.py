#!/usr/bin/env python3
"""Checks what a Windows user finds in the release ZIP: one folder named for the version with
kelvaro.exe as built, the guide and the change log, names marked as UTF-8 so that Windows shows
them in Japanese, and texts that Notepad reads (UTF-8 with a byte order mark, CR LF only, the
version filled in)."""
import sys
import zipfile

UTF8_NAMES = 0x800


def main():
    package, exe, version = sys.argv[1], sys.argv[2], sys.argv[3]
    folder = f"kelvaro-{version}-win32/"
    problems = []
    with zipfile.ZipFile(package) as archive:
        members = archive.infolist()
        names = [member.filename for member in members]
        expected = [folder + name for name in ("kelvaro.exe", "使い方.txt", "変更履歴.txt")]
        if names != expected:
            problems.append(f"members {names}, expected {expected}")
        for member in members:
            if not member.filename.isascii() and not member.flag_bits & UTF8_NAMES:
                problems.append(f"{member.filename}: name not marked as UTF-8")
        if archive.read(folder + "kelvaro.exe") != open(exe, "rb").read():
            problems.append("kelvaro.exe is not the program built")
        for name in ("使い方.txt", "変更履歴.txt"):
            data = archive.read(folder + name)
            if not data.startswith(b"\xef\xbb\xbf"):
                problems.append(f"{name}: no byte order mark")
            if data.count(b"\n") != data.count(b"\r\n") or data.count(b"\r") != data.count(b"\r\n"):
                problems.append(f"{name}: a line end other than CR LF")
            if not data.endswith(b"\r\n"):
                problems.append(f"{name}: the last line has no end")
            text = data[3:].decode("utf-8")
            if "@" in text:
                problems.append(f"{name}: a placeholder is left")
        if version not in archive.read(folder + "使い方.txt").decode("utf-8-sig"):
            problems.append("the guide does not name the version")
    for problem in problems:
        print(problem)
    if not problems:
        print(f"{package}: {', '.join(names)}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
