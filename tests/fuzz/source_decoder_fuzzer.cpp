// libFuzzer target: the source decoder on arbitrary bytes, as the main file
// under each QXENCODING mode. Besides the sanitizers' findings it checks what
// the decoder promises: with cp866 the bytes come through as they are, so does
// a file of ASCII alone in every mode, a file read as UTF-8 turns into CP866
// text whose UTF-8 form is the file (less its byte-order mark), and an
// undecodable file is a compile error, never a crash.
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

    decoded plain = decode(bytes, encoding_mode::CP866);
    if (plain.error || plain.as_utf8 || plain.text != bytes) finding("cp866: the bytes did not come through as they are");

    for (encoding_mode mode : {encoding_mode::AUTO, encoding_mode::UTF8}) {
        decoded d = decode(bytes, mode);
        if (ascii_only(bytes) && (d.error || d.text != bytes)) finding("a file of ASCII alone was changed");
        if (d.error) {
            if (!d.as_utf8) finding("a compile error for a file not read as UTF-8");
            continue;
        }
        if (!d.as_utf8) {
            // (An empty file has nothing to decode.)
            if ((mode == encoding_mode::UTF8 && size > 0) || has_mark) finding("a UTF-8 file was read as bytes");
            if (d.text != bytes) finding("a file read as bytes was changed");
        } else if (utf8::from_cp866(d.text) != body) {
            finding("the CP866 text of a UTF-8 file is not the file");
        }
    }
    return 0;
}
