"""Random and mutated messages for the language server, from a fixed seed:
whatever arrives, the server answers the next good request and ends
cleanly (under the sanitizer build a fault ends the process instead).

    fuzz_test.py OSTRUNE [MESSAGES]
"""
import json
import os
import random
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lsp_client import Server  # noqa: E402

OSTRUNE = os.path.abspath(sys.argv[1])
COUNT = int(sys.argv[2]) if len(sys.argv) > 2 else 600
rng = random.Random(20270104)

PROGRAM = """\
include std.e
-- Счётчик слов.
global function посчитать(sequence слова, integer от_кого)
    integer всего
    всего = 0
    for i = от_кого to length(слова) do
        всего += length(слова[i])
    end for
    return всего
end function
sequence s
s = разбить("груша яблоко", ' ')
printf(1, "%d\\n", {посчитать(s, 1)})
? длина(s) + sort({3, 1})
"""

METHODS = ['textDocument/hover', 'textDocument/completion', 'textDocument/definition', 'textDocument/references',
           'textDocument/documentSymbol', 'textDocument/signatureHelp', 'textDocument/didChange',
           'textDocument/didOpen', 'textDocument/didClose', 'textDocument/didSave', 'workspace/symbol',
           '$/cancelRequest', 'initialize', 'initialized', 'nonsense/method', '']


def random_value(depth=0):
    kind = rng.randrange(9 if depth < 3 else 6)
    if kind == 0:
        return None
    if kind == 1:
        return rng.choice([True, False])
    if kind == 2:
        return rng.choice([0, -1, 1, 2 ** 31, -2 ** 63, 2 ** 64 - 1, 10 ** 30, rng.randrange(-100, 100)])
    if kind == 3:
        return rng.choice([0.5, -1e308, 1e308, 3.0])
    if kind == 4:
        return ''.join(rng.choice('ab\u0451\u044f\U0001F600"\\\n{}( ') for _ in range(rng.randrange(12)))
    if kind == 5:
        return rng.choice(['file:///', 'file://' + ROOT + '/main.ex', 'http://x', 'file:///%zz', 'file://host/x'])
    if kind == 6:
        return [random_value(depth + 1) for _ in range(rng.randrange(4))]
    return {rng.choice(['line', 'character', 'uri', 'text', 'textDocument', 'position', 'range', 'start',
                        'end', 'contentChanges', 'version', 'context']): random_value(depth + 1)
            for _ in range(rng.randrange(5))}


def position():
    return {'line': rng.choice([0, 1, 2, 5, 12, 13, rng.randrange(-5, 40), 2 ** 40]),
            'character': rng.choice([0, 3, 7, 15, 30, rng.randrange(-5, 80), 2 ** 40])}


def good_message(uri, version):
    method = rng.choice(METHODS[:10])
    doc = {'uri': uri}
    if method == 'textDocument/didChange':
        text = PROGRAM
        cut = rng.randrange(len(text))
        change = rng.choice([
            {'text': text[:cut] + text[cut + rng.randrange(1, 8):]},  # a word cut short
            {'text': text[:cut] + rng.choice(['печ', '(', ')', '"', 'end ', '\U0001F600', '\0', 'ё']) + text[cut:]},
            {'range': {'start': position(), 'end': position()}, 'text': rng.choice(['', 'x', 'дли', '\n'])},
        ])
        return {'method': method, 'params': {'textDocument': dict(doc, version=version), 'contentChanges': [change]}}
    if method == 'textDocument/didOpen':
        return {'method': method, 'params': {'textDocument': dict(doc, version=version, languageId='ostrune',
                                                                  text=PROGRAM)}}
    if method in ('textDocument/didClose', 'textDocument/didSave'):
        return {'method': method, 'params': {'textDocument': doc}}
    return {'id': rng.randrange(1, 10 ** 6), 'method': method,
            'params': {'textDocument': doc, 'position': position(), 'context': {'includeDeclaration': True}}}


def mutate(data):
    data = bytearray(data)
    for _ in range(rng.randrange(1, 4)):
        if not data:
            break
        what = rng.randrange(3)
        i = rng.randrange(len(data))
        if what == 0:
            data[i] = rng.randrange(256)
        elif what == 1:
            del data[i:i + rng.randrange(1, 5)]
        else:
            data[i:i] = bytes([rng.randrange(256)])
    return bytes(data)


def frame(body):
    return b'Content-Length: %d\r\n\r\n' % len(body) + body


ROOT = tempfile.mkdtemp(prefix='ostrune_lsp_fuzz_')


def main():
    uri = 'file://' + ROOT + '/main.ex'
    server = Server(OSTRUNE, ROOT)
    server.initialize(ROOT)
    server.open(ROOT + '/main.ex', PROGRAM)
    for n in range(COUNT):
        kind = rng.randrange(10)
        if kind < 5:
            server.send(good_message(uri, n + 2))
        elif kind < 7:
            body = json.dumps(dict(good_message(uri, n + 2), jsonrpc='2.0')).encode('utf-8')
            server.send_raw(frame(mutate(body)))
        elif kind < 9:
            server.send({'id': rng.randrange(100), 'method': rng.choice(METHODS), 'params': random_value()})
        else:
            # Headers of the wrong kind; each ends with a good message so
            # that the stream finds its way back.
            server.send_raw(rng.choice([b'Content-Length: x\r\n\r\n', b'Content-Type: a\r\n\r\n',
                                        b'Content-Length: -5\r\n\r\n', b'\r\n\r\n']))
    # Still answering, and a clean end (an id none of the above had).
    server.next_id = 10 ** 9
    hover = server.request('textDocument/hover', {'textDocument': {'uri': 'file:///not/open.ex'},
                                                  'position': {'line': 0, 'character': 0}})
    assert hover is None, hover
    status = server.close()
    assert status == 0, 'exit status %s, standard error %r' % (status, server.stderr[-2000:])
    assert server.stray == [], server.stray[:3]
    assert not os.path.exists(os.path.join(ROOT, 'ex.err'))
    print('ok: %d messages' % COUNT)


main()
