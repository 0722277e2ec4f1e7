// IL listings of small programs: the instructions the parser and the emitter
// choose for each construct, compared word for word.
#include <gtest/gtest.h>
#include <mimalloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/il_listing.h"
#include "values/cp866.h"

namespace {

// Pairs a complete program with the code expected for one of its routines. The comparison is
// exact, so a changed opcode, operand, temporary number or position fails the case. The
// description in what takes no part in compiling; it appears in the failure message.
struct IlCase {
    const char *what;
    const char *source;
    const char *routine;  // whose code is compared
    const char *code;
};

// A line holds a position, an opcode and its operands; @n is a jump to position n. Positions count
// words, so OP_ASSIGN with two operands at 1 puts the next instruction at 4. OP_BUILD_SEQ lists
// the element count, the elements from last to first and then the target: x = {x, y, 7} gives "3 7
// y x x". Temporaries are t1, t2 and so on, and a number is taken again once its value has been
// read. Changing the length of one instruction therefore shifts the positions and jump targets
// after it.
const IlCase kCases[] = {
    // ---- retargeting, _INT rewrites and type-check elision ----
    {"integer sum retargeted, no check", "integer x, a, b a = 1 b = 2\nx = a + b\n", "_toplevel_",
     "1 OP_ASSIGN_INT 1 a\n4 OP_ASSIGN_INT 2 b\n7 OP_PLUS_INT a b x\n11 OP_STOP\n"},
    {"atom target keeps OP_PLUS and checks", "atom x integer a, b a = 1 b = 2\nx = a + b\n", "_toplevel_",
     "1 OP_ASSIGN_INT 1 a\n4 OP_ASSIGN_INT 2 b\n7 OP_PLUS a b x\n11 OP_ATOM_CHECK x\n13 OP_STOP\n"},
    {"integer := integer", "integer x, y y = 1\nx = y\n", "_toplevel_",
     "1 OP_ASSIGN_INT 1 y\n4 OP_ASSIGN_INT y x\n7 OP_STOP\n"},
    {"integer := object is checked", "integer x object y y = 1\nx = y\n", "_toplevel_",
     "1 OP_ASSIGN 1 y\n4 OP_ASSIGN y x\n7 OP_INTEGER_CHECK x\n9 OP_STOP\n"},
    {"a result known to be an integer needs no check",
     "integer x sequence s s = {}\nx = length(s)\nx = s[1] + 0\n", "_toplevel_",
     "1 OP_ASSIGN {} s\n4 OP_LENGTH s x\n7 OP_SUBS s 1 t1\n11 OP_PLUS t1 0 x\n15 OP_INTEGER_CHECK x\n"
     "17 OP_STOP\n"},
    {"subscript into an integer", "integer x sequence s s = {1}\nx = s[1]\n", "_toplevel_",
     "1 OP_ASSIGN {1} s\n4 OP_SUBS_INT s 1 x\n8 OP_STOP\n"},
    {"plus one into an integer", "integer x x = 1\nx = x + 1\nx += 1\n", "_toplevel_",
     "1 OP_ASSIGN_INT 1 x\n4 OP_PLUS1_INT x 0 x\n8 OP_PLUS1_INT x 0 x\n12 OP_STOP\n"},
    {"result temporary reused by its own instruction", "object a, x a = 1\nx = (a + a) * a\n",
     "_toplevel_", "1 OP_ASSIGN 1 a\n4 OP_PLUS a a t1\n8 OP_MULTIPLY t1 a x\n12 OP_STOP\n"},

    // ---- folding ----
    {"sequence literals", "object x, y y = 5\nx = {1, 2, 3}\nx = {1, y}\nx = {x, y, 7}\nx = {}\n",
     "_toplevel_",
     "1 OP_ASSIGN 5 y\n4 OP_ASSIGN {1,2,3} x\n7 OP_BUILD_SEQ2 y 1 x\n11 OP_BUILD_SEQ 3 7 y x x\n"
     "17 OP_ASSIGN {} x\n20 OP_STOP\n"},
    {"integral doubles fold and stay doubles", "object x\nx = {1.0, 2}\nx = {1.5, 2.0, -3}\n", "_toplevel_",
     "1 OP_ASSIGN {1.0,2} x\n4 OP_BUILD_SEQ 3 -3 2.0 1.5 x\n10 OP_STOP\n"},
    {"unary minus", "object x x = -5\nx = -(-1073741824)\nconstant c = length({1})\nx = -c\n", "_toplevel_",
     "1 OP_ASSIGN -5 x\n4 OP_ASSIGN 1073741824.0 x\n7 OP_LENGTH {1} c\n10 OP_NEGATE c x\n13 OP_STOP\n"},
    {"constants get literal values", "constant c = 5, d = c\nobject x\nx = {d}\n", "_toplevel_",
     "1 OP_ASSIGN 5 c\n4 OP_ASSIGN c d\n7 OP_ASSIGN {5} x\n10 OP_STOP\n"},

    // ---- strength reduction ----
    {"strength reductions",
     "object x, y, t x = 1 y = 2\nt = x * 2\nt = 2 * x\nt = x / 2\nt = floor(x / 2)\n"
     "t = floor(x / y)\nt = power(x, 2)\nt = platform()\nt = 5 + x\nt = x + 1.0\n",
     "_toplevel_",
     "1 OP_ASSIGN 1 x\n4 OP_ASSIGN 2 y\n7 OP_PLUS x x t\n11 OP_PLUS x x t\n15 OP_DIV2 x 0 t\n"
     "19 OP_FLOOR_DIV2 x 0 t\n23 OP_FLOOR_DIV x y t\n27 OP_MULTIPLY x x t\n31 OP_ASSIGN 3 t\n"
     "34 OP_PLUS 5 x t\n38 OP_PLUS1 x 0 t\n42 OP_STOP\n"},
    {"op-assign goes through the reductions", "object x x = 3\nx *= 2\n", "_toplevel_",
     "1 OP_ASSIGN 3 x\n4 OP_PLUS x x x\n8 OP_STOP\n"},

    // ---- conditions ----
    {"compare-and-branch on integers", "integer a, b a = 1 b = 2\nif a < b then ? 1 end if\n", "_toplevel_",
     "1 OP_ASSIGN_INT 1 a\n4 OP_ASSIGN_INT 2 b\n7 OP_IF_LESS_INT a b @14\n11 OP_QPRINT 1 1\n14 OP_STOP\n"},
    {"compare-and-branch on objects", "object a, b a = 1 b = 2\nwhile a >= b do ? 1 end while\n",
     "_toplevel_",
     "1 OP_ASSIGN 1 a\n4 OP_ASSIGN 2 b\n7 OP_IF_GREATER_EQ a b @16\n11 OP_QPRINT 1 1\n"
     "14 OP_ENDWHILE @7\n16 OP_STOP\n"},
    {"if not f(x); while 1 has no test",
     "function f(object x) return x end function\nif not f(1) then ? 1 end if\nwhile 1 do ? 2 end while\n",
     "_toplevel_",
     "1 OP_CALL_ROUTINE f 1 t1\n5 OP_IF_NOT t1 @11\n8 OP_QPRINT 1 1\n11 OP_QPRINT 1 2\n"
     "14 OP_ENDWHILE @11\n16 OP_STOP\n"},
    {"if/elsif/else patches", "object x, y, z x = 1 y = 2 z = 3\nif x then y = 1 elsif z then y = 2 else y = 3 end if\n",
     "_toplevel_",
     "1 OP_ASSIGN 1 x\n4 OP_ASSIGN 2 y\n7 OP_ASSIGN 3 z\n10 OP_IF x @18\n13 OP_ASSIGN 1 y\n"
     "16 OP_ELSE @29\n18 OP_IF z @26\n21 OP_ASSIGN 2 y\n24 OP_ELSE @29\n26 OP_ASSIGN 3 y\n29 OP_STOP\n"},
    {"short-circuit and/or in if", "object a, b a = 1 b = 2\nif a and b then ? 1 end if\nif a or b then ? 2 end if\n",
     "_toplevel_",
     "1 OP_ASSIGN 1 a\n4 OP_ASSIGN 2 b\n7 OP_SC1_AND_IF a t1 @17\n11 OP_IF b @17\n14 OP_QPRINT 1 1\n"
     "17 OP_SC1_OR_IF a t1 @24\n21 OP_IF b @27\n24 OP_QPRINT 1 2\n27 OP_STOP\n"},
    {"mixed chain: (a and b) or c", "object a, b, c a = 1 b = 2 c = 3\nif a and b or c then ? 1 else ? 2 end if\n",
     "_toplevel_",
     "1 OP_ASSIGN 1 a\n4 OP_ASSIGN 2 b\n7 OP_ASSIGN 3 c\n10 OP_SC1_AND a t1 @17\n14 OP_SC2_AND b t1\n"
     "17 OP_SC1_OR_IF t1 t1 @24\n21 OP_IF c @29\n24 OP_QPRINT 1 1\n27 OP_ELSE @32\n29 OP_QPRINT 1 2\n"
     "32 OP_STOP\n"},
    {"and in a value evaluates both", "object a, b, x a = 1 b = 2\nx = a and b\n", "_toplevel_",
     "1 OP_ASSIGN 1 a\n4 OP_ASSIGN 2 b\n7 OP_AND a b x\n11 OP_STOP\n"},
    {"while with and leaves the loop", "object a, b a = 1 b = 1\nwhile a and b do ? 1 end while\n", "_toplevel_",
     "1 OP_ASSIGN 1 a\n4 OP_ASSIGN 1 b\n7 OP_SC1_AND_IF a t1 @19\n11 OP_WHILE b @19\n14 OP_QPRINT 1 1\n"
     "17 OP_ENDWHILE @7\n19 OP_STOP\n"},
    {"straightening into the loop test",
     "object d, c d = 1 c = 1\nprocedure s() end procedure\nwhile d do if c then s() end if end while\n",
     "_toplevel_",
     "1 OP_ASSIGN 1 d\n4 OP_ASSIGN 1 c\n7 OP_WHILE d @17\n10 OP_IF c @7\n13 OP_CALL_ROUTINE s\n"
     "15 OP_ENDWHILE @7\n17 OP_STOP\n"},
    {"exit from while 1", "object x x = 1\nwhile 1 do if x then exit end if ? x end while\n", "_toplevel_",
     "1 OP_ASSIGN 1 x\n4 OP_IF x @9\n7 OP_EXIT @14\n9 OP_QPRINT 1 x\n12 OP_ENDWHILE @4\n14 OP_STOP\n"},
    {"a < b < c is (a < b) < c", "object a, b, c, x a = 1 b = 2 c = 3\nx = a < b < c\n", "_toplevel_",
     "1 OP_ASSIGN 1 a\n4 OP_ASSIGN 2 b\n7 OP_ASSIGN 3 c\n10 OP_LESS a b t1\n14 OP_LESS t1 c x\n18 OP_STOP\n"},

    // ---- for loops ----
    {"for with and without by",
     "integer n n = 10\nfor i = 1 to n do ? i end for\nfor j = 1 to 10 by 2 do ? j end for\n", "_toplevel_",
     "1 OP_ASSIGN_INT 10 n\n4 OP_ASSIGN n t1\n7 OP_FOR_INT 1 t1 1 _toplevel_ i @22\n14 OP_QPRINT 1 i\n"
     "17 OP_ENDFOR_INT_UP1 @14 t1 i 1\n22 OP_FOR_INT 2 10 1 _toplevel_ j @37\n29 OP_QPRINT 1 j\n"
     "32 OP_ENDFOR @29 10 j 2\n37 OP_STOP\n"},
    {"for over objects, private loop variable",
     "procedure p(sequence s, object i)\nfor k = i to length(s) do ? k end for\nend procedure\n", "p",
     "1 OP_SEQUENCE_CHECK s\n3 OP_LENGTH s t1\n6 OP_FOR 1 t1 i p k @21\n13 OP_QPRINT 1 k\n"
     "16 OP_ENDFOR_INT_UP1 @13 t1 k 1\n21 OP_RETURN_PROC p\n"},

    // ---- subscripts, slices, $ ----
    {"element op-assignments and multi-level targets",
     "sequence x object i, y i = 1 y = 2\nx = {1,2}\nx[i] += y\nx[i] += 1\nx[i][i] = x[i]\nx[i][i][i] = y\n",
     "_toplevel_",
     "1 OP_ASSIGN 1 i\n4 OP_ASSIGN 2 y\n7 OP_ASSIGN {1,2} x\n10 OP_SUBS_OPASSIGN x i t1\n"
     "14 OP_PLUS t1 y t1\n18 OP_ASSIGN_SUBS x i t1\n22 OP_SUBS_OPASSIGN x i t1\n26 OP_PLUS1 t1 0 t1\n"
     "30 OP_ASSIGN_SUBS x i t1\n34 OP_LHS_SUBS1_COPY x i t1 t2\n39 OP_SUBS x i t3\n"
     "43 OP_CELL_ASSIGN_SUBS t1 i t3\n47 OP_ASSIGN t2 x\n50 OP_LHS_SUBS1 x i t3 t2\n"
     "55 OP_LHS_SUBS t3 i t3 0\n60 OP_CELL_ASSIGN_SUBS t3 i y\n64 OP_STOP\n"},
    {"element store on an object checks the sequence", "object x x = {0}\nx[1] = 5\nx[1][1] += 2\n",
     "_toplevel_",
     "1 OP_ASSIGN {0} x\n4 OP_ASSIGN_SUBS_CHECK x 1 5\n8 OP_LHS_SUBS1 x 1 t1 t2\n"
     "13 OP_CELL_SUBS_OPASSIGN t1 1 t3\n17 OP_PLUS t3 2 t3\n21 OP_CELL_ASSIGN_SUBS t1 1 t3\n25 OP_STOP\n"},
    {"integer element store", "sequence x x = {0}\nx[1] = 5\n", "_toplevel_",
     "1 OP_ASSIGN {0} x\n4 OP_ASSIGN_SUBS_INT x 1 5\n8 OP_STOP\n"},
    {"calls that may assign the target copy it",
     "sequence x x = {{1}}\nfunction f() x = {} return 1 end function\nx[1][1] = f()\nx[1] = f()\n",
     "_toplevel_",
     "1 OP_BUILD_SEQ 1 {1} x\n5 OP_LHS_SUBS1_COPY x 1 t1 t2\n10 OP_CALL_ROUTINE f t3\n"
     "13 OP_CELL_ASSIGN_SUBS t1 1 t3\n17 OP_ASSIGN t2 x\n20 OP_CALL_ROUTINE f t3\n23 OP_ASSIGN_SUBS x 1 t3\n"
     "27 OP_STOP\n"},
    {"a routine entered before the target does not copy",
     "function f() return 1 end function\nsequence x x = {{1}}\nx[1][1] = f()\n", "_toplevel_",
     "1 OP_BUILD_SEQ 1 {1} x\n5 OP_LHS_SUBS1 x 1 t1 t2\n10 OP_CALL_ROUTINE f t3\n"
     "13 OP_CELL_ASSIGN_SUBS t1 1 t3\n17 OP_STOP\n"},
    {"a routine that can run any code copies even when entered first",
     "function f() call_proc(1, {}) return 1 end function\nsequence x x = {{1}}\nx[1][1] = f()\n",
     "_toplevel_",
     "1 OP_BUILD_SEQ 1 {1} x\n5 OP_LHS_SUBS1_COPY x 1 t1 t2\n10 OP_CALL_ROUTINE f t3\n"
     "13 OP_CELL_ASSIGN_SUBS t1 1 t3\n17 OP_ASSIGN t2 x\n20 OP_STOP\n"},
    {"a private target is not copied for calls",
     "sequence x x = {}\nfunction f() x = {} return 1 end function\n"
     "procedure p() sequence y y = {{1}} y[1][1] = f() end procedure\n", "p",
     "1 OP_BUILD_SEQ 1 {1} y\n5 OP_LHS_SUBS1 y 1 t1 t2\n10 OP_CALL_ROUTINE f t3\n"
     "13 OP_CELL_ASSIGN_SUBS t1 1 t3\n17 OP_RETURN_PROC p\n"},
    {"values that may hold the target or a sequence on its path copy it",
     "sequence x x = {{1}}\nfunction f(object a) return a end function\nfunction g() return {x} end function\n"
     "x[1][1] = {x}\nx[1][1] = f(x)\nx[1][1] = g()\nx[1][1] = x[1][1] & x[2][1]\n",
     "_toplevel_",
     "1 OP_BUILD_SEQ 1 {1} x\n5 OP_LHS_SUBS1_COPY x 1 t1 t2\n10 OP_BUILD_SEQ 1 x t3\n"
     "14 OP_CELL_ASSIGN_SUBS t1 1 t3\n18 OP_ASSIGN t2 x\n21 OP_LHS_SUBS1_COPY x 1 t3 t2\n"
     "26 OP_CALL_ROUTINE f x t1\n30 OP_CELL_ASSIGN_SUBS t3 1 t1\n34 OP_ASSIGN t2 x\n"
     "37 OP_LHS_SUBS1_COPY x 1 t3 t2\n42 OP_CALL_ROUTINE g t1\n45 OP_CELL_ASSIGN_SUBS t3 1 t1\n"
     "49 OP_ASSIGN t2 x\n52 OP_LHS_SUBS1 x 1 t3 t2\n57 OP_SUBS x 1 t1\n61 OP_SUBS_CHECK t1 1 t1\n"
     "65 OP_SUBS x 2 t4\n69 OP_SUBS_CHECK t4 1 t4\n73 OP_CONCAT t1 t4 t4\n77 OP_CELL_ASSIGN_SUBS t3 1 t4\n"
     "81 OP_STOP\n"},
    {"a type check's effects belong to the routine that makes it",
     "sequence x x = {{1}}\ntype wipe(object o) x = {} return 1 end type\n"
     "function g() wipe w w = 5 return 9 end function\nx[1][1] = g()\n",
     "_toplevel_",
     "1 OP_BUILD_SEQ 1 {1} x\n5 OP_LHS_SUBS1_COPY x 1 t1 t2\n10 OP_CALL_ROUTINE g t3\n"
     "13 OP_CELL_ASSIGN_SUBS t1 1 t3\n17 OP_ASSIGN t2 x\n20 OP_STOP\n"},
    {"a constant with a computed value is not folded",
     "function f() return 1 end function\nconstant e = f()\nobject x\nx = -e\nx = {e}\n", "_toplevel_",
     "1 OP_CALL_ROUTINE f e\n4 OP_NEGATE e x\n7 OP_BUILD_SEQ 1 e x\n11 OP_STOP\n"},
    {"slices", "object s s = {1,2,3}\n? s[2..3]\ns[1..2] = {5,6}\ns[1..2] &= {5}\n", "_toplevel_",
     "1 OP_ASSIGN {1,2,3} s\n4 OP_SLICE s 2 3 t1\n9 OP_QPRINT 1 t1\n12 OP_ASSIGN_SLICE s 1 2 {5,6}\n"
     "17 OP_SLICE_OPASSIGN s 1 2 t1\n22 OP_CONCAT t1 {5} t1\n26 OP_ASSIGN_SLICE s 1 2 t1\n31 OP_STOP\n"},
    {"dollar forms", "sequence s s = {1}\n? s[$]\ns[1][$] = 0\n", "_toplevel_",
     "1 OP_ASSIGN {1} s\n4 OP_LENGTH s t1\n7 OP_SUBS s t1 t1\n11 OP_QPRINT 1 t1\n"
     "14 OP_LHS_SUBS1 s 1 t1 t2\n19 OP_CELL_LENGTH t1 t3\n22 OP_CELL_ASSIGN_SUBS t1 t3 0\n26 OP_STOP\n"},
    {"dollar measures the innermost sequence", "object s, t s = \"abc\" t = {\"xy\"}\n? s[length(t[$])]\n",
     "_toplevel_",
     "1 OP_ASSIGN \"abc\" s\n4 OP_BUILD_SEQ 1 \"xy\" t\n8 OP_LENGTH t t1\n11 OP_SUBS_CHECK t t1 t1\n"
     "15 OP_LENGTH t1 t1\n18 OP_SUBS_CHECK s t1 t1\n22 OP_QPRINT 1 t1\n25 OP_STOP\n"},
    {"concatenation chains", "object a, b, c, d, x a = 1 b = 2 c = 3 d = 4\nx = a & b & c & d\nx = a & b\n",
     "_toplevel_",
     "1 OP_ASSIGN 1 a\n4 OP_ASSIGN 2 b\n7 OP_ASSIGN 3 c\n10 OP_ASSIGN 4 d\n13 OP_CONCAT_N 4 d c b a x\n"
     "20 OP_CONCAT a b x\n24 OP_STOP\n"},

    // ---- calls ----
    {"direct recursion copies overwritten arguments",
     "function f(integer a, integer b)\nreturn f(b, a)\nend function\n", "f",
     "1 OP_INTEGER_CHECK a\n3 OP_INTEGER_CHECK b\n5 OP_ASSIGN a t1\n8 OP_CALL_ROUTINE f b t1 t1\n"
     "13 OP_RETURN_FUNC f t1\n16 OP_MISSING_RETURN\n"},
    {"built-in operand layouts",
     "object x x = routine_id(\"x\")\nx = get_key()\nx = find_from(1, {1}, 1)\nputs(1, \"a\")\n"
     "printf(1, \"%d\", {1})\nx = c_func(1, {})\nc_proc(1, {})\nx = time()\n",
     "_toplevel_",
     "1 OP_ROUTINE_ID _toplevel_ 201 \"x\" 1 x\n7 OP_GET_KEY x\n9 OP_FIND_FROM 1 {1} 1 x\n14 OP_PUTS 1 \"a\"\n"
     "17 OP_PRINTF 1 \"%d\" {1}\n21 OP_C_FUNC 1 {} _toplevel_ x\n26 OP_C_PROC 1 {} _toplevel_\n"
     "30 OP_TIME x\n32 OP_STOP\n"},
    {"trace() without trace compiles to nothing", "object x x = 1\ntrace(1)\n", "_toplevel_",
     "1 OP_ASSIGN 1 x\n4 OP_STOP\n"},

    // ---- assignment tracking ----
    {"file-level read checked once", "integer x\n? x\n? x\n", "_toplevel_",
     "1 OP_CHECK_ASSIGNED_ONCE x\n3 OP_QPRINT 1 x\n6 OP_QPRINT 1 x\n9 OP_STOP\n"},
    {"an assignment inside if does not count after it", "integer x, c c = 1\nif c then x = 1 end if\n? x\n",
     "_toplevel_",
     "1 OP_ASSIGN_INT 1 c\n4 OP_IF c @10\n7 OP_ASSIGN_INT 1 x\n10 OP_CHECK_ASSIGNED_ONCE x\n"
     "12 OP_QPRINT 1 x\n15 OP_STOP\n"},
    {"an elsif condition's reads count only inside its branch",
     "integer x, c c = 1\nif c then ? 1 elsif x then ? 2 end if\n? x\n", "_toplevel_",
     "1 OP_ASSIGN_INT 1 c\n4 OP_IF c @12\n7 OP_QPRINT 1 1\n10 OP_ELSE @20\n12 OP_CHECK_ASSIGNED_ONCE x\n"
     "14 OP_IF x @20\n17 OP_QPRINT 1 2\n20 OP_CHECK_ASSIGNED_ONCE x\n22 OP_QPRINT 1 x\n25 OP_STOP\n"},
    {"reads after a short-circuit operator are not recorded, in subscripts neither",
     "integer x, a\nsequence s s = {1}\na = 0\nif a and s[x] then ? 1 end if\n? x\n", "_toplevel_",
     "1 OP_ASSIGN {1} s\n4 OP_ASSIGN_INT 0 a\n7 OP_SC1_AND_IF a t1 @23\n11 OP_CHECK_ASSIGNED_ONCE x\n"
     "13 OP_SUBS s x t2\n17 OP_IF t2 @23\n20 OP_QPRINT 1 1\n23 OP_CHECK_ASSIGNED_ONCE x\n"
     "25 OP_QPRINT 1 x\n28 OP_STOP\n"},
    {"privates checked, parameters not", "procedure p(integer a)\ninteger v\n? a\n? v\nend procedure\n", "p",
     "1 OP_INTEGER_CHECK a\n3 OP_QPRINT 1 a\n6 OP_CHECK_ASSIGNED v\n8 OP_QPRINT 1 v\n11 OP_RETURN_PROC p\n"},

    // ---- type checks ----
    {"user types", "type t(integer i) return 1 end type\ntype u(sequence q) return 1 end type\nt v u w\n"
     "object o o = 1\nv = o\nw = o\n", "_toplevel_",
     "1 OP_ASSIGN 1 o\n4 OP_ASSIGN o v\n7 OP_INTEGER_CHECK v\n9 OP_CALL_ROUTINE t v t1\n13 OP_TYPE_CHECK\n"
     "14 OP_ASSIGN o w\n17 OP_CALL_ROUTINE u w t1\n21 OP_TYPE_CHECK\n22 OP_STOP\n"},
    {"without type_check keeps integer and sequence checks",
     "without type_check\ninteger x sequence s atom a object o\no = 1\nx = o\ns = o\na = o\n"
     "type t(integer i) return 1 end type\nt v\nv = o\n", "_toplevel_",
     "1 OP_ASSIGN 1 o\n4 OP_ASSIGN o x\n7 OP_INTEGER_CHECK x\n9 OP_ASSIGN o s\n12 OP_SEQUENCE_CHECK s\n"
     "14 OP_ASSIGN o a\n17 OP_ASSIGN o v\n20 OP_INTEGER_CHECK v\n22 OP_STOP\n"},

    // ---- trace ----
    {"with trace", "with trace\nobject x\nx = 1\n? x\nprocedure p(object a)\n? a\nend procedure\n"
     "for i = 1 to 2 do p(i) end for\ntrace(1)\n", "_toplevel_",
     "1 OP_STARTLINE 3\n3 OP_ASSIGN 1 x\n6 OP_DISPLAY_VAR x\n8 OP_STARTLINE 4\n10 OP_QPRINT 1 x\n"
     "13 OP_STARTLINE 8\n15 OP_FOR_INT 1 2 1 _toplevel_ i @33\n22 OP_DISPLAY_VAR i\n24 OP_CALL_ROUTINE p i\n"
     "27 OP_UPDATE_GLOBALS\n28 OP_ENDFOR_INT_UP1 @22 2 i 1\n33 OP_ERASE_SYMBOL i\n35 OP_STARTLINE 9\n"
     "37 OP_TRACE 1\n39 OP_STOP\n"},
    {"with trace in a routine", "with trace\nprocedure p(object a)\n? a\nend procedure\n", "p",
     "1 OP_ERASE_PRIVATES p\n3 OP_DISPLAY_VAR a\n5 OP_UPDATE_GLOBALS\n6 OP_STARTLINE 3\n8 OP_QPRINT 1 a\n"
     "11 OP_STARTLINE 4\n13 OP_ERASE_PRIVATES p\n15 OP_RETURN_PROC p\n"},
};

// Carries no state of its own, since il_compile() builds what a case needs; it exists to give the
// table's rows to TEST_P.
class IlListing : public testing::TestWithParam<IlCase> {};

// Compiles the case's program and cuts the code of the named routine out of the full listing. The
// message adds the whole listing, so a mismatch can be judged in the context of the other
// routines.
TEST_P(IlListing, Code) {
    const IlCase &c = GetParam();
    il_result r = il_compile(c.source);
    // Stops here if the program did not compile and shows the error report, which says more than a
    // failed comparison of listings would.
    ASSERT_EQ(r.status, 0) << r.ex_err;
    EXPECT_EQ(il_code(r.listing, c.routine), c.code) << c.what << "\n" << r.listing;
}

// GoogleTest numbers these tests by their index in kCases, so a row inserted in the middle
// renumbers those after it. The description printed on failure is the steadier way to identify a
// case.
INSTANTIATE_TEST_SUITE_P(Constructs, IlListing, testing::ValuesIn(kCases));

// Checks the table after "lines" in the listing, which ties source lines to code. An entry is the
// position of the line's first instruction less one, -1 marks a line without code for this
// routine, and -2 ends the table.
TEST(IlLineTable, RecordsStatementStartsPerLine) {
    il_result r = il_compile("object x\nx = 1 x = 2\n\n? x\nprocedure p()\n? 1\nend procedure\n? 2\n");
    ASSERT_EQ(r.status, 0) << r.ex_err;
    // Line 1 is a declaration, line 3 empty, lines 5-7 a routine; a second
    // statement on a line records nothing.
    EXPECT_EQ(r.listing,
              "routine _toplevel_\n1 OP_ASSIGN 1 x\n4 OP_ASSIGN 2 x\n7 OP_QPRINT 1 x\n10 OP_QPRINT 1 2\n13 OP_STOP\n"
              "lines -1 0 -1 6 -1 -1 -1 9 -2\n"
              "routine p\n1 OP_QPRINT 1 1\n4 OP_RETURN_PROC p\nlines 0 0 3 -2\n");
}

// Covers two kinds of warning in one program: a call that a short-circuit operator may skip, and a
// statement placed after one that never lets control go on.
TEST(IlWarnings, ShortCircuitedCallsAndUnreachedStatements) {
    il_result r = il_compile(
        "object a, x a = 1\n"
        "function f(object y) x = y return y end function\n"
        "function g(object y) x = y return y end function\n"
        "if a and f(x) then ? 1 end if\n"
        "x = a and f(x)\n"
        "if a and g(f(x)) then ? 1 end if\n"
        "procedure p()\nabort(1)\n? 1\nend procedure\n"
        "procedure q()\nwhile 1 do exit ? 2 end while\nreturn\nend procedure\n"
        "function h()\nreturn 1\n? 3\nend function\n");
    ASSERT_EQ(r.status, 0) << r.ex_err;
    // Comparing the complete text also proves that no further warning was given and that they come
    // in source order.
    EXPECT_EQ(r.warnings,
              "Warning: prog.ex:4 - call to f() might be short-circuited\n"
              "Warning: prog.ex:6 - call to g() might be short-circuited\n"
              "Warning: prog.ex:9 - statement after abort() will never be executed\n"
              "Warning: prog.ex:12 - statement after exit will never be executed\n"
              "Warning: prog.ex:17 - statement after return will never be executed\n");
}

// Nesting far deeper than any program needs is refused, never a stack
// overflow, whatever the frame sizes of the build.
TEST(IlLimits, DeepNestingIsACompileError) {
    // Far above the limit, while the 200 levels at the end of the test must still compile. The
    // exact limit lies between the two and is not fixed here.
    const int depth = 20000;
    // Two shapes are tried because expressions and statement blocks nest by different constructs:
    // one line with 20000 open parentheses, and 20000 if statements inside one another. Both are
    // properly closed, so depth is the reason for the refusal and not a missing end.
    const std::string parens = "? " + std::string(depth, '(') + "1" + std::string(depth, ')') + "\n";
    std::string blocks = "object x x = 1\n";
    for (int i = 0; i < depth; i++) blocks += "if x then\n";
    for (int i = 0; i < depth; i++) blocks += "end if\n";
    for (const std::string &source : {parens, blocks}) {
        il_result r = il_compile(source);
        EXPECT_EQ(r.status, 1);
        // An error report repeats the offending source line, and the parenthesised one is over
        // 40000 characters long, so the message is cut to its first 200.
        EXPECT_NE(r.ex_err.find("program is nested too deeply"), std::string::npos) << r.ex_err.substr(0, 200);
    }
    // Guards against a limit set too low: 200 nested parentheses must be accepted.
    il_result ok = il_compile("? " + std::string(200, '(') + "1" + std::string(200, ')') + "\n");
    EXPECT_EQ(ok.status, 0) << ok.ex_err.substr(0, 200);
}

// A program may define a routine with a built-in's name. The call after it must then go to the
// program's own length, as OP_CALL_ROUTINE and not OP_LENGTH, and the warning carries no file or
// line.
TEST(IlWarnings, RedefinedBuiltin) {
    il_result r = il_compile("function length(object x) return x end function\n? length(5)\n");
    ASSERT_EQ(r.status, 0) << r.ex_err;
    EXPECT_EQ(r.warnings, "Warning: built-in routine length() redefined\n");
    EXPECT_EQ(il_code(r.listing, "_toplevel_"), "1 OP_CALL_ROUTINE length 5 t1\n5 OP_QPRINT 1 t1\n8 OP_STOP\n");
}

// The English and Russian spellings give the same tokens, so twins compile
// to the same IL.
TEST(IlBilingual, RussianAndMixedTwinsCompileIdentically) {
    // Touches declarations, a function, the built-in length, an if with elsif and else, a for with
    // by, a while and an exit, so the keywords of these constructs are compared. It declares no
    // integer, whose two spellings do not give the same code, as the next test shows.
    const std::string english =
        "sequence s object x\n"
        "s = {1, 2}\n"
        "function f(object a) return length(s) + a end function\n"
        "if length(s) then ? 1 elsif x then ? 2 else ? 3 end if\n"
        "for i = 1 to 3 by 1 do x = f(i) while x and 1 do exit end while end for\n";
    // CP866 puts the Cyrillic words into code page 866, the form in which the front end receives
    // them. Variable and routine names stay in Latin letters, because they are printed in the
    // listing and would otherwise differ from the English twin.
    const std::string russian = std::string(CP866(
        "ряд s объект x\n"
        "s = {1, 2}\n"
        "функция f(объект a) выдать длина(s) + a стоп функция\n"
        "если длина(s) то ? 1 а_если x то ? 2 иначе ? 3 стоп если\n"
        "от i = 1 до 3 по 1 цикл x = f(i) пока x и 1 цикл выйти стоп пока стоп от\n"));
    // Mixes the languages inside single constructs too: a block opened with "while" is closed with
    // "end пока", and one opened with "for" with "стоп for". The words that open and close a block
    // need not be in the same language.
    const std::string mixed = std::string(CP866(
        "ряд s object x\n"
        "s = {1, 2}\n"
        "function f(объект a) return длина(s) + a стоп function\n"
        "if length(s) то ? 1 elsif x then ? 2 иначе ? 3 end если\n"
        "for i = 1 до 3 by 1 цикл x = f(i) while x и 1 do выйти end пока стоп for\n"));
    // All three programs break their lines at the same places. That matters because the listings
    // compared below include the line tables as well as the instructions.
    il_result e = il_compile(english), r = il_compile(russian), m = il_compile(mixed);
    ASSERT_EQ(e.status, 0) << e.ex_err;
    ASSERT_EQ(r.status, 0) << r.ex_err;
    ASSERT_EQ(m.status, 0) << m.ex_err;
    EXPECT_EQ(r.listing, e.listing);
    EXPECT_EQ(m.listing, e.listing);
}

// The Russian word for integer still restricts the variable's values, but it does not bring the
// integer forms of the instructions. This is the exception to the rule that twins compile alike,
// and the test holds it in place.
TEST(IlBilingual, OnlyTheEnglishIntegerCountsAsInteger) {
    il_result e = il_compile("integer a, b, x a = 1 b = 2\nx = a + b\n");
    // Just x is declared with the Russian word. The operands a and b stay English integers, so any
    // difference in the code comes from the type of the target.
    il_result r = il_compile(std::string("integer a, b a = 1 b = 2\n") + CP866("целое") + " x\nx = a + b\n");
    ASSERT_EQ(e.status, 0) << e.ex_err;
    ASSERT_EQ(r.status, 0) << r.ex_err;
    EXPECT_EQ(il_code(e.listing, "_toplevel_"),
              "1 OP_ASSIGN_INT 1 a\n4 OP_ASSIGN_INT 2 b\n7 OP_PLUS_INT a b x\n11 OP_STOP\n");
    // The sum is the general OP_PLUS followed by OP_INTEGER_CHECK on x, where the English program
    // has OP_PLUS_INT and no check. The two extra words move OP_STOP from 11 to 13.
    EXPECT_EQ(il_code(r.listing, "_toplevel_"),
              "1 OP_ASSIGN_INT 1 a\n4 OP_ASSIGN_INT 2 b\n7 OP_PLUS a b x\n11 OP_INTEGER_CHECK x\n13 OP_STOP\n");
}

// Compiles the same body under both spellings of an option and requires equal listings, then looks
// at one option's effect directly.
TEST(IlOptions, RussianOptionNamesActLikeTheEnglish) {
    const char *body = "integer x object o o = 1\nx = o\n? x\n";
    // The pairs hold bare pointers, so the text that CP866 returns must live on until the loop has
    // finished. Options that leave the code of this body alone are still worth a row, because a
    // name the front end did not know would show as a failed compilation or a different listing.
    const std::pair<const char *, const char *> pairs[] = {
        {"with trace\n", CP866("с трассир\n")},
        {"without type_check\n", CP866("без тип_про\n")},
        {"with profile\n", CP866("с проф_оп\n")},
        {"without warning\n", CP866("без предупр\n")},
        {"without profile_time\n", CP866("без проф_вр\n")},
    };
    for (const auto &[english, russian] : pairs) {
        il_result e = il_compile(std::string(english) + body);
        il_result r = il_compile(std::string(russian) + body);
        ASSERT_EQ(e.status, 0) << e.ex_err;
        ASSERT_EQ(r.status, 0) << r.ex_err;
        EXPECT_EQ(r.listing, e.listing) << english;
    }
    il_result traced = il_compile(std::string(CP866("с трассир\n")) + body);
    EXPECT_EQ(il_code(traced.listing, "_toplevel_"),
              "1 OP_STARTLINE 2\n3 OP_ASSIGN 1 o\n6 OP_DISPLAY_VAR o\n8 OP_STARTLINE 3\n10 OP_ASSIGN o x\n"
              "13 OP_INTEGER_CHECK x\n15 OP_DISPLAY_VAR x\n17 OP_STARTLINE 4\n19 OP_QPRINT 1 x\n22 OP_STOP\n");
}

// A number after with is accepted and produces no code, so the print is the first instruction, at
// position 1. The warning switches after it generate nothing either.
TEST(IlOptions, VersionNumbersAfterWithAreIgnored) {
    il_result r = il_compile("with 3.0\nwith warning\nwithout warning\n? 1\n");
    ASSERT_EQ(r.status, 0) << r.ex_err;
    EXPECT_EQ(il_code(r.listing, "_toplevel_"), "1 OP_QPRINT 1 1\n4 OP_STOP\n");
}

}  // namespace

namespace {

// Every compilation starts afresh: in one process, a program compiles to the
// same IL and warnings whatever was compiled before it, a compile error
// left in the middle of a routine included.
TEST(IlCompile, EveryCompilationInAProcessStartsAfresh) {
    // The three programs are chosen to disturb one another if anything survived a compilation.
    // This one has the names x, p and a, and is compiled without tracing.
    const char *first =
        "integer x x = 1\n"
        "procedure p(integer a)\n? a + x\nend procedure\n"
        "p(2)\n";
    // Turns tracing on, which would add instructions to a later program if the option stayed set.
    // The unused parameter produces a warning, so leftover or lost warnings would show as well.
    const char *second =
        "with trace\n"
        "sequence s s = {1, 2}\n"
        "function f(object o, object unused) return o end function\n"
        "? f(s[1..2], 0)\n";
    // Redefines a built-in and then fails inside an open parenthesis, a while loop and a
    // procedure, so the parser stops with all three unfinished. A definition of length that stayed
    // behind, or an unclosed block, would reach the next compilation.
    const char *broken =
        "function length(object x) return x end function\n"
        "procedure q(object b) while 1 do ? (1 +\nend while end procedure\n";

    // These first results are the reference for the repeated compilations at the end. They are
    // also checked against fixed text below, so that two equally wrong runs cannot pass by
    // agreeing with each other.
    il_result a = il_compile(first);
    il_result b = il_compile(second);
    ASSERT_EQ(a.status, 0) << a.ex_err;
    ASSERT_EQ(b.status, 0) << b.ex_err;
    EXPECT_EQ(a.listing,
              "routine _toplevel_\n1 OP_ASSIGN_INT 1 x\n4 OP_CALL_ROUTINE p 2\n7 OP_STOP\nlines 0 -1 -1 -1 3 -2\n"
              "routine p\n1 OP_INTEGER_CHECK a\n3 OP_PLUS a x t1\n7 OP_QPRINT 1 t1\n10 OP_RETURN_PROC p\n"
              "lines 0 2 9 -2\n");
    EXPECT_EQ(a.warnings, "");
    EXPECT_EQ(b.listing,
              "routine _toplevel_\n1 OP_STARTLINE 2\n3 OP_ASSIGN {1,2} s\n6 OP_DISPLAY_VAR s\n8 OP_STARTLINE 4\n"
              "10 OP_SLICE s 1 2 t1\n15 OP_CALL_ROUTINE f t1 0 t1\n20 OP_UPDATE_GLOBALS\n21 OP_QPRINT 1 t1\n"
              "24 OP_STOP\nlines -1 0 -1 7 -2\n"
              "routine f\n1 OP_ERASE_PRIVATES f\n3 OP_DISPLAY_VAR o\n5 OP_DISPLAY_VAR unused\n7 OP_UPDATE_GLOBALS\n"
              "8 OP_ERASE_PRIVATES f\n10 OP_RETURN_FUNC f o\n13 OP_MISSING_RETURN\nlines 0 -2\n");
    EXPECT_EQ(b.warnings, "Warning: parameter unused in f() in prog.ex is not used\n");

    // The failure has to come back as a status, with the process still able to compile the next
    // program. The report gives file and line, the message, and the source line with a caret under
    // the last letter of the offending word, here column 3 for "end". Warnings collected before
    // the error follow it.
    il_result failed = il_compile(broken);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.ex_err,
              "prog.ex:3\nSyntax error - expected to see an expression, not 'end'\nend while end procedure\n  ^\n\n"
              "Warning: built-in routine length() redefined\n\n");

    // The order is now reversed: the second program runs straight after the broken one, and the
    // first straight after the one with tracing. Each thus follows the program most likely to
    // leave something behind for it, and must match its earlier result in status, listing and
    // warnings.
    il_result b_again = il_compile(second);
    il_result a_again = il_compile(first);
    EXPECT_EQ(b_again.status, 0);
    EXPECT_EQ(b_again.listing, b.listing);
    EXPECT_EQ(b_again.warnings, b.warnings);
    EXPECT_EQ(a_again.status, 0);
    EXPECT_EQ(a_again.listing, a.listing);
    EXPECT_EQ(a_again.warnings, a.warnings);
}

// The files of one compilation are not part of the next: an include is read
// again, not taken for a file the program already has.
TEST(IlCompile, IncludesAreReadAgainByTheNextCompilation) {
    // mkdtemp writes the unique name over the X characters, so this has to be a writable array and
    // not a pointer to a literal. A directory of its own keeps test runs in parallel from sharing
    // the include file.
    char tmpl[] = "/tmp/ostrune_il_lib_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string lib = std::string(tmpl) + "/lib.e";
    FILE *f = fopen(lib.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("global function f() return 7 end function\n", f);
    fclose(f);
    // The include is named by its absolute path, so finding it does not depend on the directory in
    // which the compilation runs.
    const std::string program = "include " + lib + "\n? f()\n";
    // Both compilations happen while the file exists. If the second took the include for one
    // already read, it would have no definition of f, and its status or listing would differ from
    // the first.
    il_result first = il_compile(program);
    il_result second = il_compile(program);
    // Clean-up comes before the assertions, because a failed ASSERT returns from the test at once
    // and would leave the files behind. The file goes first, as rmdir removes empty directories
    // only.
    unlink(lib.c_str());
    rmdir(tmpl);
    ASSERT_EQ(first.status, 0) << first.ex_err;
    ASSERT_EQ(second.status, 0) << second.ex_err;
    EXPECT_EQ(second.listing, first.listing);
    EXPECT_EQ(il_code(first.listing, "f"), "1 OP_RETURN_FUNC f 7\n4 OP_MISSING_RETURN\n");
}

// Asks mimalloc for the memory of the process now resident, the fourth of its output values, and
// passes null for those not wanted. The current figure is needed, not the peak, since the test
// compares the state before and after a loop.
size_t resident_bytes() {
    size_t rss = 0;
    mi_process_info(nullptr, nullptr, nullptr, &rss, nullptr, nullptr, nullptr, nullptr);
    return rss;
}

// A compilation that is not run gives its literals back: compiling again and
// again does not grow the process (a 1 MB string literal is 4 MB of objects,
// so twenty kept would be 80 MB), whether the program compiled or not.
TEST(IlCompile, RepeatedCompilationsKeepNoLiterals) {
    // 1 << 20 is 1048576 letters, large enough for a handful of retained copies to stand out from
    // the ordinary movement of the heap.
    const std::string literal = "\"" + std::string(1 << 20, 'a') + "\"";
    // The second program ends in an operator without its right operand, so it fails after the long
    // literal has been read. That covers the release of literals on the error path as well as
    // after a successful compilation.
    for (const std::string &program : {"? " + literal + "\n? 1.5\n", "? " + literal + "\n? 1.5 +\n"}) {
        // The expected status follows from the last characters: the text ending in "+" must give
        // 1, the other 0.
        const int status = program.ends_with("+\n") ? 1 : 0;
        ASSERT_EQ(il_compile(program).status, status);  // the process's first growth
        // Measured after one compilation, so that memory the process acquires once and then reuses
        // is not counted as growth.
        const size_t before = resident_bytes();
        for (int i = 0; i < 20; i++) ASSERT_EQ(il_compile(program).status, status);
        // The allowance is 30 MB. Twenty compilations that keep nothing stay well under it, while
        // keeping eight of the 4 MB literals would already exceed it with 32 MB. The message shows
        // the last 12 characters of the program, enough to tell the two apart without printing a
        // megabyte.
        EXPECT_LT(resident_bytes(), before + (30u << 20)) << program.substr(program.size() - 12);
    }
}

}  // namespace
