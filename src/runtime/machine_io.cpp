// Machine services that reach files, directories and the screen image.
#include "runtime/machine_io.h"

#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "runtime/files.h"
#include "runtime/machine.h"
#include "runtime/os_services.h"
#include "runtime/text_edges.h"
#include "terminal/screen.h"
#include "terminal/text_encoding.h"
#include "values/failure.h"

namespace {

// Serves the requests that work on open files, directories and the cells of the screen, and builds
// their results as sequences. machine_io picks the work by code: file codes first turn a file
// number into a stream, and Dir and the cell routines return finished sequences or a status.
// Seeking and telling the position must allow for text read ahead or still buffered, so they work
// together with the read-ahead functions of the file layer.
object seq_of(std::initializer_list<object> items) {
    s1 *s = NewS1((int64_t)items.size());
    int i = 1;
    for (object x : items) Elems(s)[i++] = x;
    return MakeSeq(s);
}

// The number is checked before it indexes the table; msg lets each service name itself when the
// file is closed.
FILE *open_stream(object n, const char *msg) {
    int fn = CheckFileNumber(n);
    if (user_file[fn].access == 0 || !user_file[fn].stream) RTFatal("%s", msg);
    return user_file[fn].stream;
}

// Builds {name, attributes, size, year, month, day, hour, minute, second} in local time. stat
// follows links, so a link to a directory is marked "d", and an entry that cannot be examined
// keeps its name with zeros.
object dir_entry(const char *name, const char *path) {
    struct stat st;
    bool ok = stat(path, &st) == 0;
    object attr = NewString(ok && S_ISDIR(st.st_mode) ? "d" : "");
    if (!ok) return seq_of({text_from_system(name), attr, 0, 0, 0, 0, 0, 0, 0});
    struct tm tmv;
    localtime_r(&st.st_mtime, &tmv);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    return seq_of({text_from_system(name), attr, MakeInt64((int64_t)st.st_size), tmv.tm_year + 1900, tmv.tm_mon + 1,
                   tmv.tm_mday, tmv.tm_hour, tmv.tm_min, tmv.tm_sec});
}

object list_of(const std::vector<object> &items) {
    s1 *s = NewS1((int64_t)items.size());
    for (size_t i = 0; i < items.size(); i++) Elems(s)[i + 1] = items[i];
    return MakeSeq(s);
}

object read_cell(object arg) {
    int line = get_int(machine_element(arg, 1)), col = get_int(machine_element(arg, 2));
    // Positions count from 1. Both the current screen size and the array's fixed size are checked,
    // so the index below stays inside screen_image; a position outside reads as a blank with
    // attribute 0.
    if (line < 1 || col < 1 || line > line_max || col > col_max || line > MAX_LINES || col > MAX_COLS)
        return seq_of({32, 0});
    const screen_cell &c = screen_image[line - 1][col - 1];
    // The attribute packs both colours: background 1 and foreground 14 give 30, which write_cells
    // splits back into 14 and 1.
    return seq_of({c.ch, c.bg * 16 + c.fg});
}

object write_cells(object arg) {
    int line = get_int(machine_element(arg, 1)), col = get_int(machine_element(arg, 2));
    object pairs = machine_element(arg, 3);
    if (!IsSequence(pairs) || SeqPtr(pairs)->length % 2 != 0)
        RTFatal("third argument to put_screen_char() must be a sequence of even length");
    // The output below moves the cursor, so its place is kept and restored afterwards.
    int saved_line = screen_line, saved_col = screen_col;
    SetPosition(line, col);
    s1 *p = SeqPtr(pairs);
    for (int i = 1; i + 1 <= p->length; i += 2) {
        uint32_t ch = get_pos_int("put_screen_char()", Elems(p)[i]);
        uint32_t attr = get_pos_int("put_screen_char()", Elems(p)[i + 1]);
        SetTColor((object)(attr & 15));
        // Three bits are kept for the background: attribute 200 gives foreground 8 and background
        // 4.
        SetBColor((object)((attr >> 4) & 7));
        char text[2] = {(char)ch, 0};
        screen_output(stdout, text);
    }
    SetPosition(saved_line, saved_col);
    flush_screen();
    return 1;
}

}  // namespace

object Dir(object name) {
    if (!IsSequence(name)) RTFatal("name for dir() must be a sequence");
    if (SeqPtr(name)->length > 255) RTFatal("name for dir() is too long");
    std::string path = system_text(name);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return -1;
    std::vector<object> list;
    if (S_ISDIR(st.st_mode)) {
        DIR *d = opendir(path.c_str());
        if (!d) return -1;
        // Entries come in the order the system returns them, unsorted, with "." and ".." among
        // them where it lists them.
        while (struct dirent *e = readdir(d)) {
            std::string full = path + "/" + e->d_name;
            list.push_back(dir_entry(e->d_name, full.c_str()));
        }
        closedir(d);
    } else {
        const char *base = path.c_str();
        // Keeps what follows the last slash of either kind, so "a/b.txt" is listed as "b.txt".
        for (const char *q = base; *q; q++)
            if (*q == '/' || *q == '\\') base = q + 1;
        list.push_back(dir_entry(base, path.c_str()));
    }
    return list_of(list);
}

object machine_io(int code, object arg) {
    switch (code) {
    case 13:
        return seq_of({config.monitor == 1 || config.monitor == 2 ? 0 : 1, config.mode, config.numtextrows,
                       config.numtextcols, config.numxpixels, config.numypixels, config.numcolors,
                       config.numvideopages});
    case 19: {
        FILE *f = open_stream(machine_element(arg, 1), "file must be open for seek()");
        uint32_t pos = get_pos_int("seek", machine_element(arg, 2));
        // Bytes read ahead belong to the old position; if they were kept, getc would hand them out
        // after the move. 0xFFFFFFFF asks for the end of the file.
        forget_read_ahead(f);
        int r = pos == 0xFFFFFFFFu ? fseek(f, 0, SEEK_END) : fseeko(f, (off_t)pos, SEEK_SET);
        return r == 0 ? 0 : -1;
    }
    case 20: {
        FILE *f = open_stream(arg, "file must be open for where()");
        // Text waiting in a UTF-8 file's buffer is not yet the bytes it will be.
        if (speaks_utf8(f)) fflush(f);
        off_t at = ftello(f);
        if (at < 0) RTFatal("where() failed on this file");
        // The stream is already past text the program has not received. With the stream at 120 and
        // 15 bytes waiting, the program is at 105.
        return MakeInt64((int64_t)at - read_ahead_bytes(f));
    }
    case 22:
        return Dir(arg);
    case 26:
        return get_key(1);
    case 58:
        return read_cell(arg);
    case 59:
        return write_cells(arg);
    case 60: {
        FILE *f = which_file(arg, ACCESS_WRITE);
        // DOING_SPRINTF is a marker and not a real stream, so it must not reach fflush.
        if (f && f != DOING_SPRINTF && fflush(f) != 0) output_failed(f, errno);
        return 1;
    }
    case 61: {
        FILE *f = open_stream(machine_element(arg, 1), "file must be open for lock_file()");
        int kind = get_int(machine_element(arg, 2));
        // Kind 1 asks for a shared lock, any other kind for an exclusive one. LOCK_NB makes the
        // call return at once, so a lock held elsewhere gives 0 instead of waiting.
        return flock(descriptor_of(f), (kind == 1 ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0;
    }
    case 62: {
        FILE *f = open_stream(machine_element(arg, 1), "file must be open for unlock_file()");
        flock(descriptor_of(f), LOCK_UN);
        return 1;
    }
    default:
        machine_not_supported(code);
    }
}
