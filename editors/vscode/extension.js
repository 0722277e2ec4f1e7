// Starts `ostrune --lsp` for Ostrune documents: diagnostics as you type,
// hover, completion, go to definition, references, symbols, signatures.
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

exports.activate = function activate(context) {
  const command = vscode.workspace.getConfiguration('ostrune').get('server.path') || 'ostrune';
  const server = { command, args: ['--lsp'] };
  client = new LanguageClient('ostrune', 'Ostrune', server, {
    documentSelector: [{ scheme: 'file', language: 'ostrune' }],
  });
  context.subscriptions.push({ dispose: () => client && client.stop() });
  return client.start();
};

exports.deactivate = function deactivate() {
  return client ? client.stop() : undefined;
};
