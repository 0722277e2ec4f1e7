// Framing of JSON-RPC messages.
#include "lsp/json_rpc.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Splits a byte stream into JSON-RPC bodies and writes messages in the same framing. The reader
// appends chunks to buffer_ and moves start_ past what it has consumed; next looks for a header
// block, takes the length from it, then calls fill until the whole body is there. fill may erase
// the consumed front and reset start_, so offsets found before a call to it must not be used after
// it.
bool message_reader::fill() {
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    char chunk[65536];
    for (;;) {
        ssize_t n = read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            buffer_.append(chunk, (size_t)n);
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
}

std::optional<std::string> message_reader::next() {
    // The header block ends at an empty line ("\r\n\r\n"; a bare "\n\n" is taken too).
    size_t end, body;
    for (;;) {
        size_t crlf = buffer_.find("\r\n\r\n", start_);
        size_t lf = buffer_.find("\n\n", start_);
        if (crlf != std::string::npos && (lf == std::string::npos || crlf <= lf)) {
            end = crlf;
            body = crlf + 4;
            break;
        }
        if (lf != std::string::npos) {
            end = lf;
            body = lf + 2;
            break;
        }
        if (buffer_.size() - start_ > 65536) {  // no header is that long: drop it
            start_ = buffer_.size();
            return std::string();
        }
        if (!fill()) return std::nullopt;
    }
    std::string header = buffer_.substr(start_, end - start_);
    // The header is consumed before it is judged, so a bad one cannot be read again by the next
    // call.
    start_ = body;
    long long length = -1;
    for (size_t at = 0; at < header.size();) {
        size_t eol = header.find('\n', at);
        if (eol == std::string::npos) eol = header.size();
        std::string line = header.substr(at, eol - at);
        at = eol + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        constexpr const char *key = "content-length:";
        if (line.size() > strlen(key) && strncasecmp(line.c_str(), key, strlen(key)) == 0) {
            char *stop = nullptr;
            const char *digits = line.c_str() + strlen(key);
            // strtoll sets errno on overflow but does not clear it, so an old value would spoil a
            // good length.
            errno = 0;
            length = strtoll(digits, &stop, 10);
            while (*stop == ' ' || *stop == '\t') stop++;
            // Only blanks may follow the digits: " 12 " gives 12, while "12x" gives -1 and so an
            // empty body.
            if (errno != 0 || *stop != 0 || stop == digits || length < 0) length = -1;
        }
    }
    if (length < 0) return std::string();
    size_t wanted = (size_t)length;
    if (wanted > MAX_MESSAGE_BYTES) {
        // Skipped as it arrives, never held.
        while (wanted > 0) {
            size_t held = buffer_.size() - start_;
            size_t take = std::min(held, wanted);
            start_ += take;
            wanted -= take;
            // Whatever is still wanted here exceeds what was held, so start_ is at the buffer's
            // end and fill drops the old bytes before reading more.
            if (wanted > 0 && !fill()) return std::nullopt;
        }
        return std::string();
    }
    while (buffer_.size() - start_ < wanted)
        if (!fill()) return std::nullopt;
    std::string message = buffer_.substr(start_, wanted);
    start_ += wanted;
    return message;
}

void WriteMessage(int fd, const nlohmann::json &message) {
    // With the replace handler, invalid UTF-8 in a string becomes U+FFFD; the default handler
    // would throw.
    std::string body = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string out = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    size_t done = 0;
    // A pipe may take only part of the data, so the rest is written from where the last call
    // stopped.
    while (done < out.size()) {
        ssize_t n = write(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the editor has gone
        done += (size_t)n;
    }
}
