#!/usr/bin/env python3
"""Reads the version resource of kelvaro.exe as Windows' file properties show it and checks it
against the project version: the fixed file and product version, and for Japanese and for
English the product name, description and version texts, listed in the translation table."""
import struct
import sys

JAPANESE, ENGLISH = "041104B0", "040904B0"
DESCRIPTIONS = {
    JAPANESE: "閉じた三角形をソリッドで塗りつぶす外部コマンド",
    ENGLISH: "External command that fills closed triangles with solids",
}


def align(offset):
    return (offset + 3) & ~3


def parse_node(data, start):
    """One node of the version tree: (key, value bytes, text value flag, children), its end."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, start)
    key_end = start + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[start + 6:key_end].decode("utf-16-le")
    value_start = align(key_end + 2)
    value_size = value_length * 2 if is_text else value_length
    value = data[value_start:value_start + value_size]
    children, child = [], align(value_start + value_size)
    while child < start + length:
        node, child = parse_node(data, child)
        children.append(node)
    return (key, value, is_text, children), align(start + length)


def text(value):
    return value.decode("utf-16-le").rstrip("\0")


def main():
    exe, version = sys.argv[1], sys.argv[2]
    data = open(exe, "rb").read()
    at = data.find("VS_VERSION_INFO".encode("utf-16-le"))
    if at < 0:
        print("no version resource")
        return 1
    (key, fixed, _, children), _ = parse_node(data, at - 6)
    problems = []
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    major, minor, patch = (int(part) for part in version.split("."))
    expected = ((major << 16) | minor, patch << 16)
    if signature != 0xFEEF04BD or (file_ms, file_ls) != expected or (product_ms, product_ls) != expected:
        problems.append(f"fixed version {file_ms:#x} {file_ls:#x} / {product_ms:#x} {product_ls:#x}")
    blocks = {name: node for name, _, _, node in children}
    tables = {name: {k: text(v) for k, v, _, _ in strings} for name, _, _, strings in blocks["StringFileInfo"]}
    for language, description in DESCRIPTIONS.items():
        strings = tables.get(language, {})
        wanted = {"ProductName": "Kelvaro", "FileDescription": description, "FileVersion": version,
                  "ProductVersion": version, "OriginalFilename": "kelvaro.exe"}
        for name, value in wanted.items():
            if strings.get(name) != value:
                problems.append(f"{language} {name}: {strings.get(name)!r}, expected {value!r}")
    translation = next(v for k, v, _, _ in blocks["VarFileInfo"] if k == "Translation")
    if struct.unpack("<4H", translation) != (0x0411, 1200, 0x0409, 1200):
        problems.append(f"translation table {translation.hex()}")
    for problem in problems:
        print(problem)
    if not problems:
        print(f"version resource of {exe}: {version}, Japanese and English")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
