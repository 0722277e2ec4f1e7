// JSON-RPC messages framed by "Content-Length" headers, on file descriptors.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Reads framed messages from a descriptor, one body at a time.
class message_reader {
public:
    explicit message_reader(int fd) : fd_(fd) {}
    // The next message's body; an empty optional at the end of the input.
    // A header block without a usable Content-Length gives an empty body
    // (the caller answers it as a parse error) and reading goes on after it.
    std::optional<std::string> next();

private:
    bool fill();  // more bytes into buffer_; false at the end of the input
    int fd_;
    std::string buffer_;
    size_t start_ = 0;  // unread bytes begin here
};

// The largest body read; a longer one is skipped and answered as an error.
constexpr size_t MAX_MESSAGE_BYTES = 256u << 20;

// Writes one message, whole (the descriptor may be a pipe).
void WriteMessage(int fd, const nlohmann::json &message);
