// The interactive prompt's compilations.
#include "frontend/interactive.h"

#include "frontend/backend.h"
#include "frontend/compile_errors.h"
#include "frontend/emitter.h"
#include "frontend/front_end.h"
#include "frontend/globals.h"
#include "frontend/input_rollback.h"
#include "frontend/parser.h"
#include "frontend/source_encoding.h"
#include "frontend/source_reader.h"
#include "frontend/symtab.h"
#include "frontend/tokens.h"

namespace {

// Entries handed off to the executor so far: the next addition starts after them.
int handed_off = 0;

// One expression and nothing after it, printed as `?` prints.
void expression_input() {
    StartSourceLine(1);
    PrintStatement();
    ExecCommand();
    if (next_token().number != TK_END_OF_FILE) {
        // Not an expression after all: the statement's error is the one to show.
        fe::HeldError.clear();
        fe::HeldAtEnd = false;
        throw compile_error_reported{};
    }
    EndInput();
}

// The top level starts afresh: what it held has run.
void start_top_level() {
    sym_entry &t = symtab.SymTab[symtab.TopLevelSub];
    t.code = word_list{};
    t.line_table = word_list{};
    t.first_line = reader.gline_number + 1;
    emitter.Code.clear();
    emitter.LineTable.clear();
    emitter.LastLineNumber = -1;
    emitter.previous_op = -1;
    parsing.CurrentSub = symtab.TopLevelSub;
    ClearPutback();
}

compiled_input compile_input(FILE *text, bool decoded, bool as_expression) {
    compiled_input result;
    input_mark mark = TakeInputMark();
    start_top_level();
    reader.src_file = text;
    reader.decoded_stream = decoded ? text : nullptr;
    fe::HoldErrors = true;
    fe::HeldError.clear();
    CompileErrorsUnwind unwind;
    try {
        read_line();
        if (as_expression)
            expression_input();
        else
            parser();
    } catch (const compile_error_reported &) {
        result.outcome = fe::HeldAtEnd ? input_outcome::INCOMPLETE : input_outcome::FAILED;
        result.error = fe::HeldError;
        RollBackInput(mark);
        return result;
    }
    reader.decoded_stream = nullptr;
    // The next input's first line follows this one's last: the end-of-input
    // line is no line of the file.
    reader.line_number--;
    // Shown by the prompt now, not at the end of the session.
    result.warnings = std::move(warning_list);
    warning_list.clear();
    std::vector<std::pair<int, int>> relinks;
    for (const auto &link : ChangedLinks(mark))
        if (link.first <= handed_off) relinks.push_back(link);
    result.addition = WriteAdditionBlocks(handed_off + 1, relinks);
    handed_off = SymTabLength();
    result.outcome = input_outcome::COMPILED;
    return result;
}

}  // namespace

compiled_input StartInteractive(FILE *main_file) {
    StartCompileErrors();
    InitGlobals();
    StartSource(nullptr);
    InitSymTab();
    InitEmit();
    InitParser();
    InitLex();
    parsing.interactive = true;
    handed_off = 0;
    return compile_input(main_file, false, false);
}

compiled_input CompileTyped(const std::string &bytes, bool as_expression, bool utf8) {
    reader.current_file_no = 1;
    FILE *text = decode_typed_source(bytes, utf8, reader.line_number);
    return compile_input(text, true, as_expression);
}

void PassOverTyped(const std::string &bytes) {
    for (char c : bytes)
        if (c == '\n') reader.line_number++;
}
