// `puts`: strings are converted to bytes in chunks, so that a long string
// costs one write per chunk and no allocation.
#include "runtime/puts.h"

#include <cerrno>
#include <cstdio>

#include "runtime/print_platform.h"
#include "runtime/printf.h"
#include "runtime/text_edges.h"
#include "values/failure.h"

namespace {

constexpr int PUTS_CHUNK = 1039;

// A character CP866 lacks, or a byte of the byte band: the character at a
// UTF-8 edge, '?' (that byte) elsewhere.
void write_band(FILE *f, object c) { screen_output_character(f, c); }

}  // namespace

void EPuts(object file, object x) {
    // The number that stands for sprintf's text is no file of puts.
    if (file == SPRINTF_FILE_NO) CheckFileNumber(file);
    FILE *f = write_stream(file);
    // Text for the screen goes through the terminal as a C string (a byte 0
    // ends the chunk there); text for a file is written byte for byte.
    bool via_terminal = f == stdout || f == stderr || f == nullptr;
    if (!via_terminal && current_screen != MAIN_SCREEN && leave_trace_screen &&
        might_go_screen(CheckFileNumber(file)))
        leave_trace_screen();

    char chunk[PUTS_CHUNK + 1];
    if (IsAtom(x)) {
        if (is_band_element(x)) {
            write_band(f, x);
            return;
        }
        chunk[0] = (char)doChar(x);
        chunk[1] = 0;
        if (via_terminal)
            screen_output(f, chunk);
        else if (fputc((unsigned char)chunk[0], f) == EOF)
            output_failed(f, errno);
        return;
    }
    const s1 *s = SeqPtr(x);
    const object *e = Elems(s);
    int length = s->length;
    for (int i = 1; i <= length;) {
        int n = 0;
        object band = 0;  // a band element that ended the chunk
        while (n < PUTS_CHUNK && i <= length) {
            object c = e[i++];
            if (is_band_element(c)) {
                band = c;
                break;
            }
            chunk[n++] = (char)doChar(c);
        }
        if (n > 0 && via_terminal) {
            chunk[n] = 0;
            screen_output(f, chunk);
        } else if (n > 0 && fwrite(chunk, 1, (size_t)n, f) != (size_t)n) {
            output_failed(f, errno);
        }
        if (band) write_band(f, band);
    }
}
