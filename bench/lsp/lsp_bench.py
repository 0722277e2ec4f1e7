"""The language server's speed on a 10 000-line program (UTF-8, Russian and
English names, including the whole library): the time from an edit to its
diagnostics, and the time of a completion request, medians of many rounds.

    python3 bench/lsp/lsp_bench.py [OSTRUNE] [ROUNDS]

Prints the README's table. Not a test: nothing here fails on time.
"""
import os
import statistics
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', '..', 'tests', 'lsp'))
from lsp_client import Server  # noqa: E402

ostrune = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', '..', 'build', 'ostrune'))
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 40


def program(lines):
    """About `lines` lines: routines with parameters, privates, loops and calls."""
    out = ['include std.e', 'sequence итог', 'итог = {}']
    n = 0
    while len(out) < lines - 20:
        out += ['-- Routine %d.' % n,
                'function счёт_%d(sequence данные, integer шаг)' % n,
                '    integer всего',
                '    sequence слова',
                '    всего = 0',
                '    слова = split("a b c", \' \')',
                '    for i = 1 to length(данные) by шаг do',
                '        if integer(данные[i]) then',
                '            всего += данные[i] * %d' % (n % 7 + 1),
                '        else',
                '            всего += length(данные[i]) + length(слова)',
                '        end if',
                '    end for',
                '    return всего + %s' % ('счёт_%d(данные[2..$], шаг + 1)' % (n - 1) if n else '0'),
                'end function',
                'итог = append(итог, счёт_%d({1, "аб", 3}, 1))' % n,
                '']
        n += 1
    while len(out) < lines - 1:
        out.append('итог = append(итог, length(итог))')
    out.append('? sum(итог)')
    return '\n'.join(out) + '\n'


def main():
    root = tempfile.mkdtemp(prefix='ostrune_lsp_bench_')
    path = os.path.join(root, 'big.ex')
    uri = 'file://' + path
    text = program(10000)
    lines = text.count('\n')
    server = Server(ostrune, root)
    server.initialize(root)
    server.open(path, text)
    first = server.diagnostics(uri, 1)
    assert first == [], first
    diagnostics, completions, everything = [], [], []
    for r in range(rounds):
        version = r + 2
        # A keystroke: the last line changes, and its diagnostics come back.
        edited = text + ('итог = append(итог, %d)\n' % r if r % 2 else 'печ\n')
        start = time.perf_counter()
        server.notify('textDocument/didChange', {'textDocument': {'uri': uri, 'version': version},
                                                 'contentChanges': [{'text': edited}]})
        server.diagnostics(uri, version)
        diagnostics.append(time.perf_counter() - start)
        start = time.perf_counter()
        server.request('textDocument/completion', {'textDocument': {'uri': uri},
                                                   'position': {'line': lines, 'character': 3}})
        completions.append(time.perf_counter() - start)
        # With nothing typed yet: every name visible there.
        start = time.perf_counter()
        server.request('textDocument/completion', {'textDocument': {'uri': uri},
                                                   'position': {'line': lines, 'character': 0}})
        everything.append(time.perf_counter() - start)
    server.close()
    print('| program | diagnostics after an edit | completion of a prefix | completion of every name |')
    print('|---------|------:|------:|------:|')
    print('| %d lines | %.1f ms | %.1f ms | %.1f ms |' % (lines, statistics.median(diagnostics) * 1e3,
                                                       statistics.median(completions) * 1e3,
                                                       statistics.median(everything) * 1e3))


main()
