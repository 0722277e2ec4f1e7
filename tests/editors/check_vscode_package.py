"""The VS Code folder: package.json fits its schema (the language client as
the one dependency, started on an Ostrune document), every file it names is
there, and the extension starts the server as `ostrune --lsp`.

    check_vscode_package.py <source dir>
"""
import json
import os
import sys

import jsonschema

source = sys.argv[1]
folder = os.path.join(source, 'editors', 'vscode')
with open(os.path.join(folder, 'package.json'), encoding='utf-8') as f:
    package = json.load(f)
with open(os.path.join(source, 'tests', 'editors', 'vscode_package.schema.json'), encoding='utf-8') as f:
    schema = json.load(f)
failed = False
validator = jsonschema.Draft202012Validator(schema)
for error in validator.iter_errors(package):
    print('package.json: %s at %s' % (error.message, '/'.join(map(str, error.path))))
    failed = True
named = [package.get('main', '')]
contributes = package.get('contributes', {})
named += [g.get('path', '') for g in contributes.get('grammars', [])]
named += [l.get('configuration', '') for l in contributes.get('languages', []) if 'configuration' in l]
for path in named:
    if not os.path.isfile(os.path.join(folder, path)):
        print('package.json names %s, which is not in editors/vscode' % path)
        failed = True
with open(os.path.join(folder, 'extension.js'), encoding='utf-8') as f:
    extension = f.read()
for needed in ("require('vscode-languageclient/node')", "args: ['--lsp']", "language: 'ostrune'"):
    if needed not in extension:
        print('extension.js lacks %s' % needed)
        failed = True
sys.exit(1 if failed else 0)
