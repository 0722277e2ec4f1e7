// A line read from the keyboard with editing (arrows, Home/End, deleting
// whole characters, the lines typed before this in the run), through
// libedit, opened at the first such read so that a run that never reads a
// typed line does not load it.
#pragma once

#include <csignal>
#include <string>

enum class edited_read {
    LINE,         // bytes holds the line as the terminal sent it, '\n' ended
    END,          // end of input typed at an empty line
    UNAVAILABLE,  // no editing here: read standard input as it is
};

// Reads one line on the terminal of standard input and output, when both
// are terminals in a UTF-8 locale and libedit can be opened. The text on
// the cursor's line so far (a prompt) stays in front of the line. The
// screen image and cursor are left as the line's echo left them.
edited_read read_edited_line(std::string &bytes);

enum class prompt_read {
    LINE,         // bytes holds the line as the terminal sent it, '\n' ended
    END,          // Ctrl-D at an empty line
    INTERRUPTED,  // Ctrl-C: the line typed so far is dropped
    UNAVAILABLE,  // no editing here: read standard input as it is
};

// The interactive prompt's read of one line on the terminal (as
// read_edited_line, with an editor and a history of its own): `prompt`
// stands before the line; the lines entered before are recalled with the
// arrows and kept in history_file (read at the first call; none when
// empty). The signal handler of Ctrl-C sets *interrupted.
prompt_read read_prompt_line(const std::string &prompt, const std::string &history_file,
                             volatile sig_atomic_t *interrupted, std::string &bytes);
