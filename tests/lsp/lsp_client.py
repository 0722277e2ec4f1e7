"""A small Language Server Protocol client over pipes, for the tests."""
import json
import os
import queue
import subprocess
import threading


class Server:
    """`ostrune --lsp` as a child process; messages are dicts."""

    def __init__(self, ostrune, cwd, env=None):
        self.process = subprocess.Popen([ostrune, '--lsp'], cwd=cwd, env=env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.messages = queue.Queue()
        self.stray = []  # bytes on standard output that were not a framed message
        self.next_id = 1
        self.notifications = []
        threading.Thread(target=self._read, daemon=True).start()
        self.stderr = b''
        threading.Thread(target=self._read_stderr, daemon=True).start()

    def _read(self):
        out = self.process.stdout
        while True:
            header = b''
            while not header.endswith(b'\r\n\r\n'):
                c = out.read(1)
                if not c:
                    self.messages.put(None)
                    return
                header += c
            if not header.startswith(b'Content-Length: '):
                self.stray.append(header)
            length = int(header.split(b':')[1].split(b'\r')[0])
            body = out.read(length)
            self.messages.put(json.loads(body.decode('utf-8')))

    def _read_stderr(self):
        self.stderr = self.process.stderr.read()

    def send_raw(self, data):
        self.process.stdin.write(data)
        self.process.stdin.flush()

    def send(self, message):
        message = dict(message, jsonrpc='2.0')
        body = json.dumps(message, ensure_ascii=False).encode('utf-8')
        self.send_raw(b'Content-Length: %d\r\n\r\n' % len(body) + body)

    def notify(self, method, params):
        self.send({'method': method, 'params': params})

    def request_async(self, method, params=None):
        ident = self.next_id
        self.next_id += 1
        self.send({'id': ident, 'method': method, 'params': params or {}})
        return ident

    def wait(self, predicate, timeout=60):
        """The first message that satisfies predicate (others are kept as notifications)."""
        while True:
            message = self.messages.get(timeout=timeout)
            if message is None:
                raise EOFError('the server closed its output')
            if predicate(message):
                return message
            if 'method' in message:
                self.notifications.append(message)

    def response(self, ident, timeout=60):
        return self.wait(lambda m: m.get('id') == ident and 'method' not in m, timeout)

    def request(self, method, params=None):
        message = self.response(self.request_async(method, params))
        if 'error' in message:
            raise RuntimeError('%s: %s' % (method, message['error']))
        return message['result']

    def diagnostics(self, uri, version=None, timeout=60):
        """The next diagnostics published for uri (at that version, when given)."""
        for i, m in enumerate(self.notifications):
            if self._is_diagnostics(m, uri, version):
                del self.notifications[i]
                return m['params']['diagnostics']
        return self.wait(lambda m: self._is_diagnostics(m, uri, version), timeout)['params']['diagnostics']

    @staticmethod
    def _is_diagnostics(m, uri, version):
        return (m.get('method') == 'textDocument/publishDiagnostics' and m['params']['uri'] == uri
                and (version is None or m['params'].get('version') == version))

    def initialize(self, root):
        return self.request('initialize', {'processId': os.getpid(), 'rootUri': 'file://' + root,
                                           'capabilities': {}})

    def open(self, path, text, version=1):
        self.notify('textDocument/didOpen', {'textDocument': {
            'uri': 'file://' + path, 'languageId': 'ostrune', 'version': version, 'text': text}})

    def close(self):
        """shutdown and exit: the exit status."""
        self.request('shutdown')
        self.notify('exit', None)
        self.process.stdin.close()
        return self.process.wait(timeout=60)
