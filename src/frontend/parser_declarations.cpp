// The top level of the parser: the program loop, routine definitions,
// variable and constant declarations, privates, `with`/`without`, and the
// switching of the code list between the top level and a routine.
#include <string>

#include "frontend/compile_errors.h"
#include "frontend/emitter.h"
#include "frontend/front_end.h"
#include "frontend/globals.h"
#include "frontend/keywords.h"
#include "frontend/name_index.h"
#include "frontend/parser.h"
#include "frontend/scanner.h"
#include "frontend/source_reader.h"
#include "frontend/symtab.h"
#include "values/cp866.h"

parser_state parsing;
int largest_stack_space = 0;

namespace {

[[noreturn]] COLD void name_expected() { CompileErr("a name is expected here"); }

inline sym_entry &S(int s) { return symtab.SymTab[s]; }

bool IsNameToken(int t) {
    return t == TK_VARIABLE || t == TK_FUNC_NAME || t == TK_TYPE_NAME || t == TK_PROC_NAME;
}

// A new entry named like s, at the head of its bucket, hiding s.
int Shadow(int s, int var_number, int scope, int token, int declared_type) {
    // The new entry reuses the hash of s and takes the old bucket head as its successor, so a
    // lookup from the head meets it before s.
    int h = S(s).hash;
    int e = NewEntry(S(s).name, var_number, scope, token, h, symtab.buckets[h], declared_type);
    symtab.buckets[h] = e;
    return e;
}

void UnlinkFromBucket(int s) { Hide(s); }

void LinkAtBucketHead(int s) {
    int h = S(s).hash;
    S(s).hash_next = symtab.buckets[h];
    symtab.buckets[h] = s;
}

}  // namespace

void CreateTopLevel() {
    sym_entry &t = S(symtab.TopLevelSub);
    t.arg_count = 0;
    t.temp_list = 0;
    t.code = word_list{};
    t.line_table = word_list{};
    t.first_line = 1;
}

void EndLineTable() { emitter.LineTable.push_back(-2); }

void EnterTopLevel() {
    // CurrentSub is 0 only after InitParser's reset, when no routine's output is waiting.
    // Otherwise the emitter holds a routine's lists, which must be stored in its entry before the
    // top level's lists replace them.
    if (parsing.CurrentSub != 0) {
        EndLineTable();
        S(parsing.CurrentSub).line_table = std::move(emitter.LineTable);
        S(parsing.CurrentSub).code = std::move(emitter.Code);
    }
    sym_entry &t = S(symtab.TopLevelSub);
    // The top level's lists move back into the emitter, so its code continues where LeaveTopLevel
    // broke it off.
    emitter.LineTable = t.line_table ? std::move(*t.line_table) : word_list{};
    emitter.Code = t.code ? std::move(*t.code) : word_list{};
    // The last operation emitted belongs to the other code list, so it must not count as the
    // predecessor of the next one.
    emitter.previous_op = -1;
    parsing.CurrentSub = symtab.TopLevelSub;
}

void LeaveTopLevel() {
    emitter.LastLineNumber = -1;
    sym_entry &t = S(symtab.TopLevelSub);
    t.line_table = std::move(emitter.LineTable);
    t.code = std::move(emitter.Code);
    // A moved-from list has no guaranteed content, so both are cleared to give the routine an
    // empty start.
    emitter.LineTable.clear();
    emitter.Code.clear();
    emitter.previous_op = -1;
}

void EndInput() {
    // The input's file is read to its end; file 1 goes on with the next input.
    if (reader.src_file) fclose(reader.src_file);
    reader.src_file = nullptr;
    emit_opcode(OP_CALLBACK_RETURN);
    emitter.previous_op = -1;
    ExecCommand();
    EndLineTable();
    S(symtab.TopLevelSub).code = emitter.Code;
    S(symtab.TopLevelSub).line_table = emitter.LineTable;
}

void InitParser() {
    parsing = {};
    MeasureStack();
    largest_stack_space = 1;
    CreateTopLevel();
    EnterTopLevel();
}

[[noreturn]] void not_supported_compile(const char *what) {
    CompileErr("%s is not supported in Ostrune for %s", what, version_name);
}

void SetWith(int on) {
    std::string option = StringToken();
    switch (FindWithOption(option)) {
    case WITH_TYPE_CHECK: OpTypeCheck = on; break;
    case WITH_PROFILE:
        OpProfileStatement = on;
        // Set once and not cleared by a later `without`, so it tells whether profiling was on for
        // some part of the program.
        if (on) AnyStatementProfile = 1;
        break;
    case WITH_PROFILE_TIME:
        // Only switching it on is refused; `without` passes and leaves the option at 0.
        if (on) not_supported_compile(CP866("profile_time-проф_вр"));
        OpProfileTime = 0;
        break;
    case WITH_TRACE: OpTrace = on; break;
    case WITH_WARNING: OpWarning = on; break;
    case WITH_OPTIONS:
        // a version number after `with` is accepted and ignored
        if (!(on && !option.empty() && option[0] >= '0' && option[0] <= '9'))
            CompileErr("unknown with/without option");
        break;
    }
}

int SetPrivateScope(int s, int type, int n) {
    int declared = SetPrivateScopeOf(s, type, n);
    NoteDeclared(s, declared, parsing.CurrentSub);
    return declared;
}

int SetPrivateScopeOf(int s, int type, int n) {
    switch (S(s).scope) {
    case SCOPE_PRIVATE:
    case SCOPE_LOOP_PRIVATE:
        DefinedYet(s);  // reports the redefinition
        return Shadow(s, n, SCOPE_PRIVATE, TK_VARIABLE, type);
    case SCOPE_UNDEFINED:
    case SCOPE_AMBIGUOUS:
        S(s).scope = SCOPE_PRIVATE;
        S(s).var_number = n;
        S(s).declared_type = type;
        return s;
    case SCOPE_LOCAL:
    case SCOPE_GLOBAL:
    case SCOPE_BUILTIN:
        return Shadow(s, n, SCOPE_PRIVATE, TK_VARIABLE, type);
    default:
        InternalErr("SetPS");
    }
}

void Private_declaration(int type) {
    for (;;) {
        Token tok = next_token();
        if (!IsNameToken(tok.number) && tok.number != TK_NAMESPACE)
            CompileErr("a variable name is expected here");
        // Numbering runs on from the parameters: after two parameters the first private gets
        // number 2.
        SetPrivateScope(tok.entry, type, parsing.param_num);
        parsing.param_num += 1;
        tok = next_token();
        if (tok.number != TK_COMMA) {
            // The token that ended the list belongs to the caller, which reads it again to look
            // for another declaration.
            putback(tok);
            return;
        }
    }
}

// [global] type-name name {, name} | [global] constant name = expr {, name = expr}
void Global_declaration(int type, int is_global) {
    for (;;) {
        Token tok = next_token();
        if (!IsNameToken(tok.number)) name_expected();
        int s = tok.entry;
        DefinedYet(s);
        if (S(s).scope == SCOPE_GLOBAL || S(s).scope == SCOPE_BUILTIN)
            s = Shadow(s, 0, 0, TK_VARIABLE, 0);
        NoteDeclared(tok.entry, s, 0);
        S(s).scope = is_global ? SCOPE_GLOBAL : SCOPE_LOCAL;
        if (type != 0) {
            S(s).mode = MODE_NORMAL;
            S(s).declared_type = type;
        } else {
            S(s).mode = MODE_CONSTANT;
            // Not visible in its own initialiser.
            UnlinkFromBucket(s);
            tok_match(TK_EQUALS_SIGN);
            StartSourceLine(0);
            emit_opnd(s);
            Expr();
            LinkAtBucketHead(s);
            RelookPutback(s);
            S(s).usage = USAGE_WRITTEN;
            emit_op(OP_ASSIGN);
        }
        tok = next_token();
        if (tok.number != TK_COMMA) {
            putback(tok);
            return;
        }
    }
}

// [global] (procedure | function | type) name ( [type name {, type name}] )
//     {type name {, name}} statements end (procedure | function | type)
void SubProg(int kind, int is_global) {
    LeaveTopLevel();
    Token tok = next_token();
    if (!IsNameToken(tok.number)) name_expected();
    int s = tok.entry;
    DefinedYet(s);
    int routine_token = kind == TK_PROCEDURE ? TK_PROC_NAME
                        : kind == TK_FUNCTION ? TK_FUNC_NAME
                                              : TK_TYPE_NAME;
    if (S(s).scope == SCOPE_BUILTIN || S(s).scope == SCOPE_GLOBAL) {
        if (S(s).scope == SCOPE_BUILTIN) Warning("built-in routine %s() redefined", S(s).name.c_str());
        s = Shadow(s, 0, 0, routine_token, 0);
    }
    NoteDeclared(tok.entry, s, 0);
    int header_line = reader.line_number;
    symtab.temps_allocated = 0;
    parsing.CurrentSub = s;
    S(s).scope = is_global ? SCOPE_GLOBAL : SCOPE_LOCAL;
    S(s).token = routine_token;
    ExtendToRoutine(s);
    sym_entry &r = S(s);
    r.code.reset();
    r.line_table.reset();
    r.effects = 0;
    r.first_line = reader.gline_number;
    r.temp_list = 0;
    StartSourceLine(0);

    tok_match(TK_OPEN_PAREN);
    parsing.param_num = 0;
    std::vector<int> params;
    tok = next_token();
    while (tok.number != TK_CLOSE_PAREN) {
        if (tok.number != TK_TYPE_NAME && tok.number != TK_QUALIFIED_TYPE) {
            if (tok.number == TK_VARIABLE || tok.number == TK_QUALIFIED_VAR) UndefinedVar(tok.entry);
            CompileErr("a type is expected here");
        }
        int type = tok.entry;
        tok = next_token();
        if (!IsNameToken(tok.number) && tok.number != TK_NAMESPACE)
            CompileErr("a parameter name is expected here");
        int p = SetPrivateScope(tok.entry, type, parsing.param_num);
        parsing.param_num += 1;
        S(p).usage = USAGE_WRITTEN;
        params.push_back(p);
        tok = next_token();
        if (tok.number == TK_COMMA) {
            tok = next_token();
            if (tok.number == TK_CLOSE_PAREN)
                CompileErr("expected to see a parameter declaration, not ')'");
        } else if (tok.number != TK_CLOSE_PAREN) {
            CompileErr("badly-formed list of parameters - expected ',' or ')'");
        }
    }
    S(s).arg_count = parsing.param_num;
    if (kind == TK_TYPE && parsing.param_num != 1) CompileErr("types must have exactly one parameter");

    tok = next_token();
    while (tok.number == TK_TYPE_NAME || tok.number == TK_QUALIFIED_TYPE) {
        Private_declaration(tok.entry);
        tok = next_token();
    }
    for (int p : params) TypeCheck(p);
    if (OpTrace) {
        emit_op(OP_ERASE_PRIVATES);
        emit_addr(s);
        for (int p : params) {
            emit_op(OP_DISPLAY_VAR);
            emit_addr(p);
        }
        emit_op(OP_UPDATE_GLOBALS);
    }

    putback(tok);
    parsing.FuncReturn = 0;
    Statement_list();
    tok_match(TK_END);
    ExitScope();
    tok_match(kind);
    NoteRoutineEnd(s, header_line);

    if (kind == TK_PROCEDURE) {
        StartSourceLine(1);
        if (OpTrace) {
            emit_op(OP_ERASE_PRIVATES);
            emit_addr(s);
        }
        emit_op(OP_RETURN_PROC);
    } else {
        if (!parsing.FuncReturn)
            CompileErr(kind == TK_FUNCTION ? "no value returned from function"
                                           : "type must return true / false value");
        emit_op(OP_MISSING_RETURN);
    }
    S(s).stack_space = parsing.param_num + symtab.temps_allocated;
    if (S(s).stack_space > largest_stack_space) largest_stack_space = S(s).stack_space;
    StraightenBranches();
    EnterTopLevel();
}

void parser() {
    Token tok = next_token();
    for (;;) {
        switch (tok.number) {
        case TK_VARIABLE:
        case TK_QUALIFIED_VAR:
            StartSourceLine(1);
            Assignment(tok);
            ExecCommand();
            break;
        case TK_PROC_NAME:
        case TK_QUALIFIED_PROC:
            StartSourceLine(1);
            Procedure_call(tok);
            ExecCommand();
            break;
        case TK_IF:
            StartSourceLine(1);
            IfStatement();
            ExecCommand();
            break;
        case TK_WHILE:
            StartSourceLine(1);
            WhileStatement();
            ExecCommand();
            break;
        case TK_FOR:
            StartSourceLine(1);
            ForStatement();
            ExecCommand();
            break;
        case TK_QUESTION:
            StartSourceLine(1);
            PrintStatement();
            ExecCommand();
            break;
        case TK_PROCEDURE:
        case TK_FUNCTION:
        case TK_TYPE:
            SubProg(tok.number, 0);
            break;
        case TK_GLOBAL:
            tok = next_token();
            if (tok.number == TK_PROCEDURE || tok.number == TK_FUNCTION || tok.number == TK_TYPE) {
                SubProg(tok.number, 1);
            } else if (tok.number == TK_CONSTANT) {
                Global_declaration(0, 1);
                ExecCommand();
            } else if (tok.number == TK_TYPE_NAME) {
                Global_declaration(tok.entry, 1);
            } else {
                if (tok.number == TK_VARIABLE || tok.number == TK_QUALIFIED_VAR) UndefinedVar(tok.entry);
                CompileErr("'global' must be followed by:\n"
                           "     <a type>, 'constant', 'procedure', 'type' or 'function'");
            }
            break;
        case TK_CONSTANT:
            Global_declaration(0, 0);
            ExecCommand();
            break;
        case TK_TYPE_NAME:
        case TK_QUALIFIED_TYPE:
            Global_declaration(tok.entry, 0);
            break;
        case TK_INCLUDE:
            IncludeScan();
            break;
        case TK_WITH:
            SetWith(1);
            break;
        case TK_WITHOUT:
            SetWith(0);
            break;
        case TK_RETURN:
            ReturnStatement();  // fails at file level
            break;
        case TK_EXIT:
            CompileErr("exit must be inside a loop");
        case TK_FUNC_NAME:
        case TK_QUALIFIED_FUNC:
            CompileErr("function result must be assigned or used");
        case TK_ILLEGAL_CHAR:
            CompileErr("illegal character");
        case TK_END_OF_FILE:
            if (parsing.interactive && reader.IncludeStk.empty()) {
                EndInput();
                return;
            }
            if (IncludePop()) {
                read_line();
                break;
            }
            emit_op(OP_STOP);
            ExecCommand();
            S(symtab.TopLevelSub).code = emitter.Code;
            EndLineTable();
            S(symtab.TopLevelSub).line_table = emitter.LineTable;
            return;
        default:
            CompileErr("unknown command");
        }
        tok = next_token();
    }
}
