// libFuzzer target: the source decoder on arbitrary bytes, as the main file
// under each QXENCODING mode. Besides the sanitizers' findings it checks what
// the decoder promises whichever way it decides: a file of ASCII alone, and
// any file read as CP866, comes through as it is; a file with a byte-order
// mark is read as UTF-8 (or is a compile error) unless QXENCODING is cp866;
// a file read as UTF-8 becomes its characters in CP866, one byte each; a
// file that cannot be decoded is a compile error, never a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontend/compile_errors.h"
#include "frontend/globals.h"
#include "frontend/source_encoding.h"
#include "frontend/source_reader.h"
#include "fuzz_support.h"
#include "terminal/text_encoding.h"
#include "values/utf8.h"

namespace {

struct decoded {
    bool error;        // a compile error was reported
    bool as_utf8;      // the file was read as UTF-8
    std::string text;  // what the scanner would read
};

decoded decode(std::string_view bytes, encoding_mode mode) {
    qx_encoding = mode;
    StartCompileErrors();
    file_name.assign({"", "fuzz.ex"});
    StartSource(nullptr);
    decoded d{false, false, ""};
    FILE *in = stream_of(bytes);
    // A compile error writes its report into the working directory.
    in_scratch_directory([&] {
        CompileErrorsUnwind unwind;
        try {
            FILE *out = decode_source(in);
            d.text = read_stream(out);
            fclose(out);
        } catch (const compile_error_reported &) {
            d.error = true;
        }
    });
    d.as_utf8 = source_read_as_utf8(1);
    return d;
}

bool ascii_only(std::string_view bytes) {
    for (unsigned char c : bytes)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    start_fuzz_process();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string_view bytes((const char *)data, size);
    bool has_mark = bytes.starts_with(utf8::BYTE_ORDER_MARK);
    std::string_view body = has_mark ? bytes.substr(utf8::BYTE_ORDER_MARK.size()) : bytes;

    for (encoding_mode mode : {encoding_mode::AUTO, encoding_mode::UTF8, encoding_mode::CP866}) {
        decoded d = decode(bytes, mode);
        if (ascii_only(bytes) && (d.error || d.text != bytes)) finding("a file of ASCII alone was changed");
        if (d.error) continue;
        if (!d.as_utf8) {
            if (has_mark && mode != encoding_mode::CP866) finding("a file with a byte-order mark was read as bytes");
            if (d.text != bytes) finding("a file read as bytes was changed");
        } else {
            // One byte a character: its CP866 byte, '?' where CP866 has none.
            std::string expected;
            if (utf8::to_cp866_lossy(body, expected) != 0 || d.text != expected)
                finding("the text of a UTF-8 file is not its characters in CP866");
        }
    }
    return 0;
}
