// The server's loop: messages in on one thread, compilations and answers on
// this one, a compilation abandoned when a newer edit arrives.
#include "lsp/language_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "frontend/compile_errors.h"
#include "lsp/json_rpc.h"
#include "lsp/language_features.h"
#include "lsp/program_model.h"
#include "terminal/text_encoding.h"

using nlohmann::json;

namespace {

// JSON-RPC and LSP error codes.
constexpr int PARSE_ERROR = -32700;
constexpr int INVALID_REQUEST = -32600;
constexpr int METHOD_NOT_FOUND = -32601;
constexpr int INVALID_PARAMS = -32602;
constexpr int SERVER_NOT_INITIALIZED = -32002;

constexpr int MAX_COORDINATE = 1 << 30;

// Messages read on the input thread, waiting for the main one.
struct inbox {
    std::mutex lock;
    std::condition_variable arrived;
    std::deque<std::string> messages;
    bool ended = false;
    std::atomic<int> waiting_edits{0};  // didChange messages not yet handled
};
inbox incoming;

bool is_edit(const std::string &body) { return body.find("\"textDocument/didChange\"") != std::string::npos; }

void read_input(int fd) {
    message_reader reader(fd);
    while (std::optional<std::string> body = reader.next()) {
        std::lock_guard<std::mutex> hold(incoming.lock);
        if (is_edit(*body)) incoming.waiting_edits++;
        incoming.messages.push_back(std::move(*body));
        incoming.arrived.notify_one();
    }
    std::lock_guard<std::mutex> hold(incoming.lock);
    incoming.ended = true;
    incoming.arrived.notify_one();
}

bool newer_edit_waiting() { return incoming.waiting_edits.load(std::memory_order_relaxed) > 0; }

struct document {
    std::string uri;
    source_text text;
    long long version = 0;
    bool stale = true;  // edited since its model was made
    std::shared_ptr<const program_model> model;
};

class server {
public:
    explicit server(int out) : out_(out) {}
    // False once "exit" has come.
    bool handle(const std::string &body);
    // Compiles one edited document and publishes its diagnostics; false when none waits.
    bool refresh_one();
    int exit_status() const { return shut_down_ ? 0 : 1; }

private:
    void reply(const json &id, json result) { WriteMessage(out_, {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}}); }
    void fail(const json &id, int code, const std::string &message) {
        WriteMessage(out_, {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
    }
    void notify(const char *method, json params) {
        WriteMessage(out_, {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
    }
    void request(const json &id, const std::string &method, const json &params);
    void notification(const std::string &method, const json &params);
    void open(const json &params);
    void change(const json &params);
    void mark_dependents_stale(const std::string &path);
    std::string program_of(const std::string &path) const;
    bool compile(document &doc, const std::string &path, bool abandonable);
    void publish(const document &doc, const std::string &path);
    open_documents texts() const;

    int out_;
    bool initialized_ = false;
    bool shut_down_ = false;
    std::map<std::string, document> documents_;  // by path
};

// A line or column of the editor's, held to what a text can have (a number
// of any other kind or size is a wrong parameter, never a conversion of it).
int coordinate(const json &p, const char *key) {
    const json &v = p.at(key);
    if (!v.is_number_integer()) throw std::invalid_argument(std::string(key) + " is not an integer");
    if (v.is_number_unsigned()) return (int)std::min<uint64_t>(v.get<uint64_t>(), MAX_COORDINATE);
    return (int)std::clamp<int64_t>(v.get<int64_t>(), 0, MAX_COORDINATE);
}

long long version_of(const json &item) {
    auto v = item.find("version");
    if (v == item.end() || !v->is_number_integer()) return 0;
    if (v->is_number_unsigned()) return (long long)std::min<uint64_t>(v->get<uint64_t>(), INT64_MAX);
    return v->get<long long>();
}

editor_position position_of(const json &params) {
    const json &p = params.at("position");
    return {coordinate(p, "line"), coordinate(p, "character")};
}

std::string path_of(const json &params) { return PathOfUri(params.at("textDocument").at("uri").get<std::string>()); }

open_documents server::texts() const {
    open_documents all;
    for (const auto &[path, doc] : documents_) all[path] = doc.text.text;
    return all;
}

// An included file is compiled as part of the open program that includes
// it, so that it sees the names declared before it; a file no open program
// includes is compiled as a main file of its own.
std::string server::program_of(const std::string &path) const {
    for (const auto &[other, doc] : documents_)
        if (other != path && doc.model && doc.model->main_path == other && doc.model->file_of_path(path) > 1)
            return other;
    return path;
}

bool server::compile(document &doc, const std::string &path, bool abandonable) {
    std::string program = program_of(path);
    std::shared_ptr<const program_model> model =
        CompileModel(program, texts(), abandonable ? newer_edit_waiting : nullptr);
    if (!model) return false;
    if (program != path) {
        document &main = documents_[program];
        main.model = model;
        main.stale = false;
        publish(main, program);
    }
    doc.model = model;
    doc.stale = false;
    // The open files this program includes have their answers from it too.
    for (auto &[other, included] : documents_) {
        if (other == path || other == program || model->file_of_path(other) <= 1) continue;
        if (included.model && included.model->main_path != other && included.model->main_path != program) continue;
        included.model = model;
        included.stale = false;
        publish(included, other);
    }
    return true;
}

void server::publish(const document &doc, const std::string &path) {
    json params = {{"uri", doc.uri}, {"diagnostics", doc.model ? Diagnostics(*doc.model, path) : json::array()}};
    params["version"] = doc.version;
    notify("textDocument/publishDiagnostics", std::move(params));
}

bool server::refresh_one() {
    for (auto &[path, doc] : documents_) {
        if (!doc.stale) continue;
        if (compile(doc, path, true)) publish(doc, path);
        return true;
    }
    return false;
}

void server::mark_dependents_stale(const std::string &path) {
    for (auto &[other, doc] : documents_)
        if (other == path || (doc.model && doc.model->file_of_path(path) != 0)) doc.stale = true;
}

void server::open(const json &params) {
    const json &item = params.at("textDocument");
    std::string uri = item.at("uri").get<std::string>();
    std::string path = PathOfUri(uri);
    if (path.empty()) return;
    document &doc = documents_[path];
    doc.uri = uri;
    doc.text = source_text(item.at("text").get<std::string>(), false);
    doc.version = version_of(item);
    mark_dependents_stale(path);
}

void server::change(const json &params) {
    std::string path = path_of(params);
    auto it = documents_.find(path);
    if (it == documents_.end()) return;
    document &doc = it->second;
    std::string text = doc.text.text;
    for (const json &edit : params.at("contentChanges")) {
        if (!edit.contains("range")) {
            text = edit.at("text").get<std::string>();
            continue;
        }
        // A range edit: its ends as byte offsets of the text being edited.
        source_text now(text, false);
        auto offset = [&](const json &p) {
            int line = coordinate(p, "line");
            int character = coordinate(p, "character");
            if (line >= now.line_count()) return text.size();
            size_t start = now.line_starts[(size_t)line];
            size_t end = text.find('\n', start);
            std::string_view l(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
            return start + ByteOfEditorColumn(l, character);
        };
        const json &range = edit.at("range");
        size_t from = offset(range.at("start")), to = offset(range.at("end"));
        if (to < from) std::swap(from, to);
        text.replace(from, to - from, edit.at("text").get<std::string>());
    }
    doc.text = source_text(std::move(text), false);
    doc.version = version_of(params.at("textDocument"));
    mark_dependents_stale(path);
}

void server::notification(const std::string &method, const json &params) {
    if (method == "textDocument/didOpen") {
        open(params);
    } else if (method == "textDocument/didChange") {
        change(params);
    } else if (method == "textDocument/didSave") {
        mark_dependents_stale(path_of(params));
    } else if (method == "textDocument/didClose") {
        std::string path = path_of(params);
        auto it = documents_.find(path);
        if (it == documents_.end()) return;
        notify("textDocument/publishDiagnostics", {{"uri", it->second.uri}, {"diagnostics", json::array()}});
        documents_.erase(it);
        mark_dependents_stale(path);
    }
    // Everything else ($/cancelRequest, initialized, ...) needs nothing.
}

void server::request(const json &id, const std::string &method, const json &params) {
    if (method == "initialize") {
        initialized_ = true;
        json capabilities = {
            {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", true}}},
            {"hoverProvider", true},
            {"completionProvider", {{"triggerCharacters", json::array()}}},
            {"definitionProvider", true},
            {"referencesProvider", true},
            {"documentSymbolProvider", true},
            {"signatureHelpProvider", {{"triggerCharacters", {"(", ","}}}},
        };
        reply(id, {{"capabilities", capabilities}, {"serverInfo", {{"name", "ostrune"}}}});
        return;
    }
    if (!initialized_) return fail(id, SERVER_NOT_INITIALIZED, "the server is not initialized");
    if (method == "shutdown") {
        shut_down_ = true;
        return reply(id, nullptr);
    }
    if (shut_down_) return fail(id, INVALID_REQUEST, "the server is shut down");
    static const char *const document_methods[] = {"textDocument/hover", "textDocument/completion",
                                                   "textDocument/definition", "textDocument/references",
                                                   "textDocument/documentSymbol", "textDocument/signatureHelp"};
    if (std::find(std::begin(document_methods), std::end(document_methods), method) == std::end(document_methods))
        return fail(id, METHOD_NOT_FOUND, "unknown method " + method);

    std::string path = path_of(params);
    auto it = documents_.find(path);
    if (it == documents_.end()) {
        // Not open: an empty answer.
        bool lists = method == "textDocument/references" || method == "textDocument/documentSymbol";
        if (method == "textDocument/completion") return reply(id, {{"isIncomplete", false}, {"items", json::array()}});
        return reply(id, lists ? json::array() : json(nullptr));
    }
    document &doc = it->second;
    // Completion answers from the last model even when the text has moved on
    // since (the names above the cursor rarely change while typing a word);
    // the others need the text's own positions.
    if (!doc.model || (doc.stale && method != "textDocument/completion")) {
        compile(doc, path, false);
        publish(doc, path);
    }
    const program_model &model = *doc.model;
    document_view view{model, path, doc.text, model.file_of_path(path)};
    if (method == "textDocument/hover") return reply(id, Hover(view, position_of(params)));
    if (method == "textDocument/completion") return reply(id, Completion(view, position_of(params)));
    if (method == "textDocument/definition") return reply(id, Definition(view, position_of(params)));
    if (method == "textDocument/references") {
        bool declaration = params.contains("context") && params["context"].value("includeDeclaration", false);
        return reply(id, References(view, position_of(params), declaration));
    }
    if (method == "textDocument/documentSymbol") return reply(id, DocumentSymbols(view));
    return reply(id, SignatureHelp(view, position_of(params)));
}

bool server::handle(const std::string &body) {
    json message = json::parse(body, nullptr, false);
    if (message.is_discarded()) {
        fail(nullptr, PARSE_ERROR, "the message is not JSON");
        return true;
    }
    if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
        // A response to us (we send no requests), or nonsense.
        if (!(message.is_object() && message.contains("id") && (message.contains("result") || message.contains("error"))))
            fail(message.is_object() && message.contains("id") ? message["id"] : json(nullptr), INVALID_REQUEST,
                 "not a request");
        return true;
    }
    std::string method = message["method"].get<std::string>();
    json params = message.contains("params") ? message["params"] : json::object();
    bool is_request = message.contains("id");
    json id = is_request ? message["id"] : json(nullptr);
    if (is_request && !(id.is_number_integer() || id.is_string())) {
        fail(nullptr, INVALID_REQUEST, "the id is neither a number nor a string");
        return true;
    }
    if (method == "exit") return false;
    try {
        if (is_request) request(id, method, params);
        else if (initialized_ && !shut_down_) notification(method, params);
    } catch (const std::exception &e) {
        // Parameters of the wrong shape.
        if (is_request) fail(id, INVALID_PARAMS, std::string("bad parameters: ") + e.what());
    }
    return true;
}

}  // namespace

void RunLanguageServer() {
    // The protocol has the standard streams to itself: nothing else may read
    // a key from the input or write to the output.
    int in = dup(0), out = dup(1);
    if (in < 0 || out < 0) _exit(1);
    int null = open("/dev/null", O_RDONLY);
    if (null >= 0) {
        dup2(null, 0);
        close(null);
    }
    dup2(2, 1);
    InitEncoding();  // QXENCODING decides how sources are read, as in a run
    signal(SIGPIPE, SIG_IGN);
    fe::WaitAtEnd = false;

    std::thread input(read_input, in);
    input.detach();  // it ends with the input, or with the process
    server s(out);
    for (;;) {
        std::string body;
        {
            std::unique_lock<std::mutex> hold(incoming.lock);
            if (incoming.messages.empty() && !incoming.ended) {
                hold.unlock();
                if (s.refresh_one()) continue;
                hold.lock();
                incoming.arrived.wait(hold, [] { return !incoming.messages.empty() || incoming.ended; });
            }
            if (incoming.messages.empty()) break;  // the input ended
            body = std::move(incoming.messages.front());
            incoming.messages.pop_front();
            if (is_edit(body)) incoming.waiting_edits--;
        }
        if (!s.handle(body)) break;
    }
    // The input thread may still be reading: end here, before anything it
    // uses is destroyed. Every answer has been written already.
    _exit(s.exit_status());
}
