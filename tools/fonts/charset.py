#!/usr/bin/env python3
"""The characters the app can show, for cutting its embedded faces down to them.

    charset.py OUTPUT FILE...

Collects every character of the given files: the strings of JSON files (the book, the screens'
design data), and the whole text of any other file (the app's sources, where a character may
also be written as a \\u or \\U escape). Latin-1 and the common punctuation are always in, so that
whatever a reader types in Portuguese still shows. Writes one code point a line, as pyftsubset's
--unicodes-file reads them, and leaves OUTPUT alone when it would not change, so that the faces
are cut again only when the set changed.
"""
import json
import re
import sys

ALWAYS = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x00FF),  # Latin-1
    (0x2010, 0x2027),  # dashes, quotation marks, bullets, ellipsis
    (0x2030, 0x203A),  # per mille, primes, single guillemets
    (0x20AC, 0x20AC),  # euro sign
    (0x2122, 0x2122),  # trade mark
    (0x2212, 0x2212),  # minus
    (0xFFFD, 0xFFFD),  # what the text engine shows for a byte that is not UTF-8
]

ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings_of(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_of(item)


def characters_of(path):
    with open(path, encoding="utf-8") as file:
        text = file.read()
    if path.endswith(".json"):
        return set("".join(strings_of(json.loads(text))))
    escaped = {chr(int(short or long, 16)) for short, long in ESCAPE.findall(text)}
    return set(text) | escaped


def main(output, paths):
    code_points = {code for first, last in ALWAYS for code in range(first, last + 1)}
    for path in paths:
        try:
            code_points |= {ord(character) for character in characters_of(path)}
        except (OSError, UnicodeDecodeError, json.JSONDecodeError) as failure:
            sys.exit(f"charset.py: cannot read {path}: {failure}")
    shown = sorted(code for code in code_points if code >= 0x20 and not 0xD800 <= code <= 0xDFFF)
    text = "".join(f"U+{code:04X}\n" for code in shown)
    try:
        with open(output, encoding="utf-8") as file:
            if file.read() == text:
                return
    except OSError:
        pass
    with open(output, "w", encoding="utf-8") as file:
        file.write(text)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: charset.py OUTPUT FILE...")
    main(sys.argv[1], sys.argv[2:])
