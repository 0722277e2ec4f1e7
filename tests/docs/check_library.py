#!/usr/bin/env python3
"""Every global routine and constant of the library has its Russian twin (a
routine that hands its arguments to the English one or has the same body, a
constant defined as the English one) and both names in the reference (where
a numbered run may stand as `NAME1` … `NAME12`).

    check_library.py INCLUDE_DIR LIBRARY_MD
"""
import pathlib
import re
import sys

ROUTINE = re.compile(r'^global\s+(function|procedure|type)\s+(\w+)\s*\(')
END = re.compile(r'^end\s+(function|procedure|type)\b')
NAME = re.compile(r'\w+')


def strip_comment(line):
    """The line without its `--` comment (not inside a string or character)."""
    quote = None
    for i, c in enumerate(line):
        if quote:
            if c == '\\':
                continue
            if c == quote:
                quote = None
        elif c in '"\'':
            quote = c
        elif line.startswith('--', i):
            return line[:i]
    return line


def split_top_level(text):
    """Items of a comma list, commas inside brackets and strings left alone."""
    items, depth, quote, start = [], 0, None, 0
    for i, c in enumerate(text):
        if quote:
            if c == quote and text[i - 1] != '\\':
                quote = None
        elif c in '"\'':
            quote = c
        elif c in '({[':
            depth += 1
        elif c in ')}]':
            depth -= 1
        elif c == ',' and depth == 0:
            items.append(text[start:i])
            start = i + 1
    items.append(text[start:])
    return [s.strip() for s in items if s.strip()]


def source_text(data):
    """A library file's text: UTF-8 when it reads as UTF-8, else CP866."""
    if data.startswith(b'\xef\xbb\xbf'):
        return data[3:].decode('utf-8')
    try:
        return data.decode('utf-8')
    except UnicodeDecodeError:
        return data.decode('cp866')


def is_english(name):
    return name.isascii()


def read_library(folder):
    """{name: (file, kind, body or value)} of every global routine and constant."""
    found = {}
    for path in sorted(pathlib.Path(folder).glob('*.e')):
        lines = [strip_comment(l).rstrip() for l in source_text(path.read_bytes()).splitlines()]
        i = 0
        while i < len(lines):
            line = lines[i]
            m = ROUTINE.match(line)
            if m:
                body = []
                i += 1
                while i < len(lines) and not END.match(lines[i]):
                    body.append(lines[i])
                    i += 1
                found[m.group(2)] = (path.name, 'routine', '\n'.join(body))
            elif re.match(r'^global\s+constant\b', line):
                text = re.sub(r'^global\s+constant', '', line).strip()
                while (not text or text.endswith(',')) and i + 1 < len(lines):
                    i += 1
                    text += ' ' + lines[i].strip()
                for item in split_top_level(text):
                    name, _, value = item.partition('=')
                    found[name.strip()] = (path.name, 'constant', value.strip())
            i += 1
    return found


def main():
    library = read_library(sys.argv[1])
    reference = pathlib.Path(sys.argv[2]).read_text(encoding='utf-8')
    failed = False

    def fail(message):
        nonlocal failed
        failed = True
        print(message)

    english = {n for n in library if is_english(n)}
    twins = {}  # English name -> its Russian twins
    for name, (file, kind, text) in sorted(library.items()):
        if is_english(name):
            continue
        if kind == 'constant':
            target = text if text in english and library[text][1] == 'constant' else None
        else:
            called = [w for w in NAME.findall(text) if w in english and library[w][1] == 'routine']
            same = [n for n in english if library[n][1] == 'routine' and library[n][2].split() == text.split()]
            target = called[0] if called else same[0] if len(same) == 1 else None
        if not target:
            fail(f'{file}: {name} is the twin of no English {kind}')
        else:
            twins.setdefault(target, []).append(name)
    for name in sorted(english):
        file, kind, _ = library[name]
        if name not in twins:
            fail(f'{file}: the {kind} {name} has no Russian twin')
    runs = set()
    for prefix, first, last in re.findall(r'`(\w*?)(\d+)` … `\1(\d+)`', reference):
        runs.update(f'{prefix}{k}' for k in range(int(first), int(last) + 1))
    for name in sorted(library):
        if name not in runs and not re.search('`' + re.escape(name) + r'[`(]', reference):
            fail(f'{library[name][0]}: {name} is not in the library reference')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
