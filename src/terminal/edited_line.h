// A line read from the keyboard with editing (arrows, Home/End, deleting
// whole characters, the lines typed before this in the run), through
// libedit, opened at the first such read so that a run that never reads a
// typed line does not load it.
#pragma once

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
