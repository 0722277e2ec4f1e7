// Where the program names things: every name the scanner reads, which entry
// it named and whether it declared that entry, and the lines each routine
// spans. Kept only while recording is on (the language server asks for it);
// a normal compilation pays one test a name.
#pragma once

#include <vector>

struct name_occurrence {
    int entry;      // symbol-table entry the name stands for
    int file_no;
    int line;       // within its file, from 1
    int column;     // 0-based byte offset of the first letter in the scanner's line
    int length;     // bytes
    bool declares;  // this is the entry's declaration
    int routine;    // for a declaration: the routine it belongs to (0 the top level)
};

struct routine_span {
    int entry;
    int file_no;
    int first_line;  // the header's line within the file
    int last_line;   // the line of its `end`
};

struct name_index_state {
    bool recording = false;
    std::vector<name_occurrence> occurrences;
    std::vector<routine_span> routines;
};
extern name_index_state name_index;

// Both keep what recording collected and start a new collection.
void StartNameIndex(bool recording);

// The scanner read a name naming `entry`, at [column, column + length) of the current line.
void NoteName(int entry, int column, int length);
// The newest occurrence of `named` (or occurrence number `at`, when given)
// declares `declared` (the same entry, or the one that shadows it), a name of
// `routine`.
void NoteDeclared(int named, int declared, int routine, int at = -1);
// The number of the newest occurrence, for a later NoteDeclared; -1 for none.
int LastNameRead();
// Routine `entry` ends on the current line; it began on `first_line` of this file.
void NoteRoutineEnd(int entry, int first_line);
