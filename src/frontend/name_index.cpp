// Recording where names are read and declared.
#include "frontend/name_index.h"

#include "frontend/source_reader.h"

// Keeps one shared record of where names occur and which lines routines span. StartNameIndex
// empties it and sets whether to record; NoteName then appends each occurrence, and NoteDeclared
// later turns one of them into a declaration.
name_index_state name_index;

void StartNameIndex(bool recording) {
    name_index.occurrences.clear();
    name_index.routines.clear();
    name_index.recording = recording;
}

void NoteName(int entry, int column, int length) {
    name_index.occurrences.push_back(
        name_occurrence{entry, reader.current_file_no, reader.line_number, column, length, false, 0});
}

// Gives -1 when nothing has been read, which NoteDeclared takes as no known position.
int LastNameRead() { return (int)name_index.occurrences.size() - 1; }

void NoteDeclared(int named, int declared, int routine, int at) {
    if (!name_index.recording) return;
    auto &list = name_index.occurrences;
    if (at >= 0 && (size_t)at < list.size()) {
        name_occurrence &o = list[(size_t)at];
        if (o.entry == named) o = {declared, o.file_no, o.line, o.column, o.length, true, routine};
        // A valid position settles the matter: even when its entry differs, no search follows.
        return;
    }
    // Otherwise the declared name is one of the last few read (a type, a name, '=').
    for (size_t k = list.size(), seen = 0; k > 0 && seen < 8; k--, seen++) {
        name_occurrence &o = list[k - 1];
        // Skipping occurrences already marked keeps an earlier declaration from being overwritten.
        if (o.entry == named && !o.declares) {
            o.entry = declared;
            o.declares = true;
            o.routine = routine;
            return;
        }
    }
}

void NoteRoutineEnd(int entry, int first_line) {
    if (!name_index.recording) return;
    name_index.routines.push_back(routine_span{entry, reader.current_file_no, first_line, reader.line_number});
}
