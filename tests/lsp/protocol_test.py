"""The language server over pipes: diagnostics with exact UTF-16 ranges on
UTF-8 Russian text, hover, completion, definition, references, symbols,
signature help, edits, robustness and the end of a session.

    protocol_test.py OSTRUNE
"""
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lsp_client import Server  # noqa: E402

OSTRUNE = os.path.abspath(sys.argv[1])
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print('FAIL:', what)


def utf16(text):
    return len(text.encode('utf-16-le')) // 2


def span(lines, line, word, nth=0):
    """The LSP range of the nth occurrence of word on line (from 0)."""
    text = lines[line]
    at = -1
    for _ in range(nth + 1):
        at = text.index(word, at + 1)
    return {'start': {'line': line, 'character': utf16(text[:at])},
            'end': {'line': line, 'character': utf16(text[:at + len(word)])}}


LIBRARY = """\
-- Twice the number.
global function двойное(integer x)
    return x * 2
end function
"""

MAIN = """\
include lib/strings.e
sequence имя
имя = "Ёжик"
печатать(1, двойное(length(имя)))
? длина(имя)
"""


def main():
    root = tempfile.mkdtemp(prefix='ostrune_lsp_')
    os.mkdir(os.path.join(root, 'lib'))
    with open(os.path.join(root, 'lib', 'strings.e'), 'w', encoding='utf-8') as f:
        f.write(LIBRARY)
    main_path = os.path.join(root, 'main.ex')
    with open(main_path, 'w', encoding='utf-8') as f:
        f.write(MAIN)
    main_uri = 'file://' + main_path
    lib_uri = 'file://' + os.path.join(root, 'lib', 'strings.e')
    lines = MAIN.splitlines()
    doc = {'textDocument': {'uri': main_uri}}

    def at(line, character):
        return dict(doc, position={'line': line, 'character': character})

    server = Server(OSTRUNE, root)
    caps = server.initialize(root)['capabilities']
    for capability in ('hoverProvider', 'completionProvider', 'definitionProvider', 'referencesProvider',
                       'documentSymbolProvider', 'signatureHelpProvider'):
        check(capability in caps, 'initialize announces ' + capability)

    server.open(main_path, MAIN)
    check(server.diagnostics(main_uri, 1) == [], 'a correct program has no diagnostics')

    # Hover: a built-in by its Russian name shows both names, the call and the description.
    hover = server.request('textDocument/hover', at(4, 3))['contents']['value']
    check('length(x)' in hover and 'длина' in hover and 'number of elements' in hover, 'hover on длина: ' + hover)
    hover = server.request('textDocument/hover', at(3, 14))['contents']['value']
    check('function двойное(integer x)' in hover and 'Twice the number.' in hover and 'strings.e:2' in hover,
          'hover on a library routine: ' + hover)
    hover = server.request('textDocument/hover', at(2, 1))['contents']['value']
    check('sequence имя' in hover and 'main.ex:2' in hover, 'hover on a variable: ' + hover)

    # Definition across an include, references with the declaration.
    definition = server.request('textDocument/definition', at(3, 14))
    lib_lines = LIBRARY.splitlines()
    check(definition == {'uri': lib_uri, 'range': span(lib_lines, 1, 'двойное')},
          'definition of двойное: %s' % definition)
    references = server.request('textDocument/references', dict(at(2, 0), context={'includeDeclaration': True}))
    expected = [{'uri': main_uri, 'range': span(lines, 1, 'имя')}, {'uri': main_uri, 'range': span(lines, 2, 'имя')},
                {'uri': main_uri, 'range': span(lines, 3, 'имя')}, {'uri': main_uri, 'range': span(lines, 4, 'имя')}]
    check(references == expected, 'references of имя: %s' % references)
    references = server.request('textDocument/references', dict(at(2, 0), context={'includeDeclaration': False}))
    check(len(references) == 3, 'references without the declaration')

    symbols = server.request('textDocument/documentSymbol', doc)
    check([(s['name'], s['kind']) for s in symbols] == [('имя', 13)], 'document symbols: %s' % symbols)

    signature = server.request('textDocument/signatureHelp', at(3, 20))
    check(signature and signature['signatures'][0]['label'] == 'двойное(integer x)' and signature['activeParameter'] == 0,
          'signature help in двойное(: %s' % signature)
    signature = server.request('textDocument/signatureHelp', at(3, 11))
    check(signature and signature['signatures'][0]['label'] == 'печатать(file, x)' and signature['activeParameter'] == 1,
          'signature help after the comma of печатать: %s' % signature)

    # An edit that leaves a word half-typed: the error is under the word,
    # and completion offers the Russian names that start so.
    edited = MAIN + 'печ\n'
    server.notify('textDocument/didChange', {'textDocument': {'uri': main_uri, 'version': 2},
                                             'contentChanges': [{'text': edited}]})
    completion = server.request('textDocument/completion', at(5, 3))
    items = {i['label']: i for i in completion['items']}
    check('печатать' in items and 'печатать_в_формате' in items, 'completion of печ: %s' % sorted(items))
    check(items.get('печатать', {}).get('detail', '').startswith('print'), 'the English twin in the detail')
    check(items.get('печатать_в_формате', {}).get('detail', '').startswith('printf'), 'the twin of печатать_в_формате')
    check(all(label.startswith('печ') for label in items), 'only names that start with печ')
    diagnostics = server.diagnostics(main_uri, 2)
    check(len(diagnostics) == 1 and diagnostics[0]['severity'] == 1 and
          diagnostics[0]['range'] == span(edited.splitlines(), 5, 'печ'),
          'the error under the half-typed word: %s' % diagnostics)

    # Completion of the program's own names, with the library routine's twin.
    server.notify('textDocument/didChange', {'textDocument': {'uri': main_uri, 'version': 3},
                                             'contentChanges': [{'range': {'start': {'line': 5, 'character': 0},
                                                                           'end': {'line': 5, 'character': 3}},
                                                                 'text': 'дв'}]})
    completion = server.request('textDocument/completion', at(5, 2))
    labels = [i['label'] for i in completion['items']]
    check('двойное' in labels, 'completion of the library routine двойное: %s' % labels)
    check(any(i['kind'] == 15 for i in server.request('textDocument/completion', at(5, 0))['items']),
          'snippets are offered')

    # Warnings before the error, each at its place; Cyrillic before the error on its line.
    text = 'procedure p()\n    integer unused\nend procedure\n? длина({1}) + )\n'
    server.notify('textDocument/didChange', {'textDocument': {'uri': main_uri, 'version': 4},
                                             'contentChanges': [{'text': text}]})
    diagnostics = server.diagnostics(main_uri, 4)
    tl = text.splitlines()
    check([d['severity'] for d in diagnostics] == [2, 1], 'a warning, then the error: %s' % diagnostics)
    if len(diagnostics) == 2:
        check(diagnostics[0]['range'] == span(tl, 2, 'end') and 'unused' in diagnostics[0]['message'],
              'the warning: %s' % diagnostics[0])
        check(diagnostics[1]['range'] == span(tl, 3, ')', 1) and
              diagnostics[1]['message'] == "Syntax error - expected to see an expression, not ')'",
              'the error after Cyrillic: %s' % diagnostics[1])

    # A character beyond the BMP and CP866: the file is read as bytes, and
    # the column still lands on the editor's character.
    text = 'puts(1, "😀 ё") x\n'
    server.notify('textDocument/didChange', {'textDocument': {'uri': main_uri, 'version': 5},
                                             'contentChanges': [{'text': text}]})
    diagnostics = server.diagnostics(main_uri, 5)
    check(len(diagnostics) == 1 and diagnostics[0]['range'] == span(text.splitlines(), 0, 'x'),
          'an error after an emoji: %s' % diagnostics)

    # An include that is not there.
    server.notify('textDocument/didChange', {'textDocument': {'uri': main_uri, 'version': 6},
                                             'contentChanges': [{'text': 'include nowhere.e\n'}]})
    diagnostics = server.diagnostics(main_uri, 6)
    check(len(diagnostics) == 1 and diagnostics[0]['message'].startswith("can't find nowhere.e"),
          'a missing include: %s' % diagnostics)

    # An open buffer stands in for its file: the include sees the unsaved text.
    server.open(os.path.join(root, 'lib', 'strings.e'), LIBRARY.replace('двойное', 'тройное'))
    server.notify('textDocument/didChange', {'textDocument': {'uri': main_uri, 'version': 7},
                                             'contentChanges': [{'text': MAIN}]})
    diagnostics = server.diagnostics(main_uri, 7)
    check(len(diagnostics) == 1 and 'двойное' in diagnostics[0]['message'],
          'the include is read from its open buffer: %s' % diagnostics)

    # An error in the open include: under its word in the include, and on
    # the first line of the program, with the place.
    broken = 'global function двойное(integer x)\n    return игрек\nend function\n'
    server.notify('textDocument/didChange', {'textDocument': {'uri': lib_uri, 'version': 2},
                                             'contentChanges': [{'text': broken}]})
    diagnostics = server.diagnostics(lib_uri, 2)
    check(len(diagnostics) == 1 and diagnostics[0]['range'] == span(broken.splitlines(), 1, 'игрек') and
          diagnostics[0]['message'] == 'игрек has not been declared', 'the error in the include: %s' % diagnostics)
    diagnostics = server.diagnostics(main_uri, 7)
    check(len(diagnostics) == 1 and diagnostics[0]['range']['start'] == {'line': 0, 'character': 0} and
          diagnostics[0]['message'].startswith(os.path.join(root, 'lib', 'strings.e') + ':2:'),
          "the include's error in the program: %s" % diagnostics)
    server.notify('textDocument/didClose', {'textDocument': {'uri': lib_uri}})

    # Robustness: none of these ends the session.
    server.send_raw(b'Content-Length: 8\r\n\r\n{"broken')
    reply = server.wait(lambda m: m.get('error', {}).get('code') == -32700)
    check(reply['id'] is None, 'malformed JSON is a parse error')
    reply = server.response(server.request_async('textDocument/unknownThing', {}))
    check(reply.get('error', {}).get('code') == -32601, 'an unknown method: %s' % reply)
    reply = server.response(server.request_async('textDocument/hover', {'textDocument': {'uri': main_uri},
                                                                        'position': {'line': 'x'}}))
    check(reply.get('error', {}).get('code') == -32602, 'parameters of the wrong shape: %s' % reply)
    reply = server.request('textDocument/hover', {'textDocument': {'uri': 'file:///nowhere/at/all.ex'},
                                                  'position': {'line': 0, 'character': 0}})
    check(reply is None, 'hover in a document that is not open')
    reply = server.request('textDocument/definition', at(10 ** 6, 10 ** 6))
    check(reply is None, 'a position past the end')

    # A 100 000-line buffer, edited before its first compilation can finish:
    # the newest version's diagnostics come, with the error where it is.
    big_path = os.path.join(root, 'big.ex')
    big_uri = 'file://' + big_path
    body = ''.join('x%d = %d\n' % (i % 50, i) for i in range(100000))
    declarations = ''.join('integer x%d\n' % i for i in range(50))
    server.open(big_path, declarations + body)
    for version in (2, 3):
        server.notify('textDocument/didChange', {'textDocument': {'uri': big_uri, 'version': version},
                                                 'contentChanges': [{'text': declarations + body + 'y%d = 1\n' % version}]})
    diagnostics = server.diagnostics(big_uri, 3, timeout=120)
    check(len(diagnostics) == 1 and diagnostics[0]['range']['start']['line'] == 100050 and
          'y3' in diagnostics[0]['message'], 'the 100 000-line buffer: %s' % diagnostics)
    check(server.request('textDocument/hover', {'textDocument': {'uri': big_uri},
                                                'position': {'line': 99999, 'character': 1}}) is not None,
          'hover in the big buffer')

    status = server.close()
    check(status == 0, 'exit after shutdown ends with status 0, not %s' % status)
    check(server.stray == [], 'nothing but messages on standard output: %s' % server.stray[:3])
    check(server.stderr == b'', 'nothing on standard error: %r' % server.stderr[:200])
    check(not os.path.exists(os.path.join(root, 'ex.err')), 'no ex.err')

    # A character CP866 lacks is one element of a string, and an error in a
    # name: the error covers the character's two UTF-16 units.
    env = dict(os.environ, QXENCODING='utf8')
    server = Server(OSTRUNE, root, env)
    server.initialize(root)
    text = 'sequence ё\nё = "а😀б"\nё😀 = 1\n'
    server.open(main_path, text)
    diagnostics = server.diagnostics(main_uri, 1)
    check(len(diagnostics) == 1 and diagnostics[0]['range'] == span(text.splitlines(), 2, '😀') and
          diagnostics[0]['message'] == 'character U+1F600 can only be in a string, a character constant or a comment',
          'QXENCODING=utf8: %s' % diagnostics)
    server.notify('exit', None)
    server.process.stdin.close()
    check(server.process.wait(timeout=60) == 1, 'exit without shutdown ends with status 1')

    if failures:
        print('%d failed' % len(failures))
        sys.exit(1)
    print('ok')


main()
