-- Regular expressions on PCRE2 (libpcre2-8), the Perl-compatible engine,
-- through the C interface. Patterns and texts go to it as UTF-8 in its
-- Unicode mode, so a Cyrillic letter is one character to the pattern and
-- case-insensitive matching knows Cyrillic; byte offsets come back as
-- positions of the program's text.

include dll.e
include utf8.e

global constant
    RE_CASELESS = #00000008,   -- letters match in either case
    RE_MULTILINE = #00000400,  -- ^ and $ match at every line
    RE_DOTALL = #00000020,     -- . matches a line end too
    RE_EXTENDED = #00000080    -- blanks and # comments in the pattern are ignored
global constant
    РВ_БЕЗ_РЕГИСТРА = RE_CASELESS, РВ_МНОГОСТРОЧНО = RE_MULTILINE,
    РВ_ТОЧКА_ВСЁ = RE_DOTALL, РВ_РАСШИРЕННО = RE_EXTENDED

constant PCRE2_UTF = #00080000, PCRE2_UCP = #00020000, PCRE2_MATCH_INVALID_UTF = #04000000,
         PCRE2_SUBSTITUTE_GLOBAL = #100, PCRE2_SUBSTITUTE_UNSET_EMPTY = #400,
         PCRE2_SUBSTITUTE_OVERFLOW_LENGTH = #1000, PCRE2_ERROR_NOMEMORY = -48,
         PCRE2_INFO_CAPTURECOUNT = 4, PCRE2_JIT_COMPLETE = 1,
         USER_OPTIONS = RE_CASELESS + RE_MULTILINE + RE_DOTALL + RE_EXTENDED

atom pcre
integer compile_, error_message, match_data_new, match_, ovector, pattern_info,
        substitute, jit_compile, code_free, match_data_free
pcre = 0

-- Opens PCRE2 at the first use, so that a program that includes the whole
-- library runs where PCRE2 is missing until it asks for a pattern.
procedure open_pcre()
    pcre = open_dll("libpcre2-8.so.0")
    if pcre = 0 then
        machine_proc(84, "regex.e: the PCRE2 library libpcre2-8.so.0 does not open: " & dll_error())
    end if
    compile_ = define_c_func(pcre, "pcre2_compile_8",
        {C_POINTER, C_SIZE_T, C_UINT, C_POINTER, C_POINTER, C_POINTER}, C_POINTER)
    error_message = define_c_func(pcre, "pcre2_get_error_message_8", {C_INT, C_POINTER, C_SIZE_T}, C_INT)
    match_data_new = define_c_func(pcre, "pcre2_match_data_create_from_pattern_8",
        {C_POINTER, C_POINTER}, C_POINTER)
    match_ = define_c_func(pcre, "pcre2_match_8",
        {C_POINTER, C_POINTER, C_SIZE_T, C_SIZE_T, C_UINT, C_POINTER, C_POINTER}, C_INT)
    ovector = define_c_func(pcre, "pcre2_get_ovector_pointer_8", {C_POINTER}, C_POINTER)
    pattern_info = define_c_func(pcre, "pcre2_pattern_info_8", {C_POINTER, C_UINT, C_POINTER}, C_INT)
    substitute = define_c_func(pcre, "pcre2_substitute_8",
        {C_POINTER, C_POINTER, C_SIZE_T, C_SIZE_T, C_UINT, C_POINTER, C_POINTER,
         C_POINTER, C_SIZE_T, C_POINTER, C_POINTER}, C_INT)
    jit_compile = define_c_func(pcre, "pcre2_jit_compile_8", {C_POINTER, C_UINT}, C_INT)
    code_free = define_c_proc(pcre, "pcre2_code_free_8", {C_POINTER})
    match_data_free = define_c_proc(pcre, "pcre2_match_data_free_8", {C_POINTER})
end procedure

-- Compiled patterns, per handle: the code, its match data, its group count.
sequence codes, match_datas, ovectors, group_counts, cache_patterns, cache_handles
codes = {}
ovectors = {}
match_datas = {}
group_counts = {}
cache_patterns = {}   -- the texts given in place of a handle, compiled once
cache_handles = {}
sequence last_error
last_error = ""

-- Scratch C memory: the subject, reused and grown.
atom subject_block, scratch
integer subject_room
subject_room = 0
subject_block = 0
scratch = allocate(16)

procedure put_subject(sequence bytes)
    if length(bytes) + 1 > subject_room then
        if subject_block then
            free(subject_block)
        end if
        subject_room = length(bytes) * 2 + 64
        subject_block = allocate(subject_room)
    end if
    poke(subject_block, bytes)
end procedure

global type regex(object r)
    -- a handle of a compiled pattern in use
    if integer(r) then
        if r >= 1 and r <= length(codes) then
            return codes[r] != 0
        end if
    end if
    return 0
end type

global type регвыр(object r)
    return regex(r)
end type

type pattern_text(object p)
    if sequence(p) then
        for i = 1 to length(p) do
            if not integer(p[i]) then
                return 0
            end if
        end for
        return 1
    end if
    return 0
end type

type regex_options(object o)
    if integer(o) then
        return and_bits(o, not_bits(USER_OPTIONS)) = 0
    end if
    return 0
end type

-- Positions of characters among the UTF-8 bytes of a text.
function char_at_byte(sequence s, integer nbytes)
    -- element i of the result is the character at byte offset i - 1
    sequence at
    integer b, c, w
    at = repeat(0, nbytes + 1)
    b = 1
    for i = 1 to length(s) do
        c = s[i]
        if c < 128 then
            w = 1
        elsif c < 176 or (c >= 224 and c < 248) then
            w = 2
        elsif c <= 255 then
            w = 3 - (c >= 248 and c != 249 and c != 251 and c != 252 and c != 254)
        elsif c >= BYTE_BAND then
            w = 1
        else
            c -= UNICODE_BAND
            w = 4 - (c < #10000) - (c < #800) - (c < #80)
        end if
        at[b] = i
        b += w
    end for
    at[b] = length(s) + 1
    return at
end function

-- Compiles a pattern with options (a sum of RE_ constants, or 0): its
-- handle, or -1 when the pattern is wrong (regex_error() tells why).
global function regex_compile(pattern_text pattern, regex_options options)
    sequence bytes
    atom code, block
    integer where, h
    if pcre = 0 then
        open_pcre()
    end if
    bytes = utf8_encode(pattern)
    block = allocate(length(bytes) + 1)
    poke(block, bytes)
    code = c_func(compile_, {block, length(bytes), options + PCRE2_UTF + PCRE2_UCP + PCRE2_MATCH_INVALID_UTF,
                             scratch, scratch + 8, 0})
    free(block)
    if code = 0 then
        block = allocate(256)
        if c_func(error_message, {peek4s(scratch), block, 256}) < 0 then
            poke(block, 0)
        end if
        where = peek8u(scratch + 8)
        if where < length(bytes) and length(bytes) != length(pattern) then
            where = length(utf8_decode(bytes[1..where]))
        elsif where > length(pattern) then
            where = length(pattern)
        end if
        last_error = sprintf("%s at character %d", {peek_string(block), where + 1})
        free(block)
        return -1
    end if
    if c_func(jit_compile, {code, PCRE2_JIT_COMPLETE}) then
        -- no JIT on this machine: the interpreter of PCRE2 runs it
    end if
    h = find(0, codes)
    if h = 0 then
        codes &= 0
        match_datas &= 0
        ovectors &= 0
        group_counts &= 0
        h = length(codes)
    end if
    codes[h] = code
    match_datas[h] = c_func(match_data_new, {code, 0})
    ovectors[h] = c_func(ovector, {match_datas[h]})  -- fixed for the match data's life
    if c_func(pattern_info, {code, PCRE2_INFO_CAPTURECOUNT, scratch}) = 0 then
        group_counts[h] = peek4u(scratch)
    end if
    return h
end function

global function регвыр_собрать(pattern_text pattern, regex_options options)
    return regex_compile(pattern, options)
end function

-- Why the last regex_compile gave -1.
global function regex_error()
    return last_error
end function

global function регвыр_ошибка()
    return regex_error()
end function

-- Gives back a compiled pattern; its handle may be given out again.
global procedure regex_free(regex r)
    integer i
    c_proc(match_data_free, {match_datas[r]})
    c_proc(code_free, {codes[r]})
    codes[r] = 0
    i = find(r, cache_handles)
    if i then
        cache_patterns = cache_patterns[1..i - 1] & cache_patterns[i + 1..$]
        cache_handles = cache_handles[1..i - 1] & cache_handles[i + 1..$]
    end if
end procedure

global procedure регвыр_освободить(regex r)
    regex_free(r)
end procedure

type regex_or_pattern(object r)
    -- a handle, or the text of a pattern (compiled once, with no options)
    integer i, h
    if regex(r) then
        return 1
    elsif not pattern_text(r) then
        return 0
    end if
    i = find(r, cache_patterns)
    if i then
        return 1
    end if
    h = regex_compile(r, 0)
    if h = -1 then
        puts(2, "regex: " & regex_error() & "\n")
        return 0
    end if
    cache_patterns = append(cache_patterns, r)
    cache_handles &= h
    return 1
end type

function handle_of(object r)
    if integer(r) then
        return r
    end if
    return cache_handles[find(r, cache_patterns)]
end function

-- The subject being matched: its text, its bytes and, when they differ,
-- where each byte offset falls among its characters.
sequence subject_text, byte_char
integer subject_bytes, identity

procedure load_subject(sequence s)
    sequence bytes
    bytes = utf8_encode(s)
    subject_text = s
    subject_bytes = length(bytes)
    identity = length(bytes) = length(s)
    if not identity then
        byte_char = char_at_byte(s, length(bytes))
    end if
    put_subject(bytes)
end procedure

function byte_offset(integer index)
    -- the byte offset of character index (1-based)
    if identity then
        return index - 1
    end if
    return length(utf8_encode(subject_text[1..index - 1]))
end function

-- Runs a match from byte offset start; the groups, or 0 when none. The
-- whole match's byte offsets are left in match_begin and match_end.
atom match_begin, match_end

function match_at(integer h, atom start)
    integer rc, n, first, last
    sequence pairs, groups
    atom b
    rc = c_func(match_, {codes[h], subject_block, subject_bytes, start, 0, match_datas[h], 0})
    if rc < 0 then
        if rc = -1 then
            return 0
        end if
        machine_proc(84, sprintf("regex: the match failed (PCRE2 error %d)", rc))
    end if
    n = group_counts[h] + 1
    pairs = peek8u({ovectors[h], 2 * n})
    match_begin = pairs[1]
    match_end = pairs[2]
    groups = repeat(0, n)
    for g = 1 to n do
        b = pairs[2 * g - 1]
        if g > rc or b > subject_bytes then
            groups[g] = {0, -1, ""}
        elsif identity then
            groups[g] = {b + 1, pairs[2 * g], subject_text[b + 1..pairs[2 * g]]}
        else
            first = byte_char[b + 1]
            last = byte_char[pairs[2 * g] + 1] - 1
            groups[g] = {first, last, subject_text[first..last]}
        end if
    end for
    return groups
end function

-- The first match in text from character from on: a sequence of groups,
-- group 0 (the whole match) first, each {first, last, text} (so that
-- text[first..last] is the group); {0, -1, ""} for a group that took no
-- part. 0 when there is no match.
global function regex_match_from(regex_or_pattern r, pattern_text s, integer from)
    object groups
    if from < 1 or from > length(s) + 1 then
        return 0
    end if
    load_subject(s)
    groups = match_at(handle_of(r), byte_offset(from))
    if atom(groups) then
        return 0
    end if
    return groups
end function

global function регвыр_найти_от(regex_or_pattern r, pattern_text s, integer from)
    return regex_match_from(r, s, from)
end function

global function regex_match(regex_or_pattern r, pattern_text s)
    return regex_match_from(r, s, 1)
end function

global function регвыр_найти(regex_or_pattern r, pattern_text s)
    return regex_match(r, s)
end function

-- 1 when the pattern matches somewhere in text, else 0.
global function regex_has(regex_or_pattern r, pattern_text s)
    integer rc, h
    sequence bytes
    h = handle_of(r)
    bytes = utf8_encode(s)
    put_subject(bytes)
    subject_bytes = length(bytes)
    rc = c_func(match_, {codes[h], subject_block, subject_bytes, 0, 0, match_datas[h], 0})
    return rc >= 0
end function

global function регвыр_есть(regex_or_pattern r, pattern_text s)
    return regex_has(r, s)
end function

-- Every match, left to right, each as regex_match gives it; after an
-- empty match the search goes on one character further.
global function regex_find_all(regex_or_pattern r, pattern_text s)
    sequence found
    object groups
    atom start
    integer h
    h = handle_of(r)
    load_subject(s)
    found = {}
    start = 0
    while start <= subject_bytes do
        groups = match_at(h, start)
        if atom(groups) then
            exit
        end if
        found = append(found, groups)
        start = match_end
        if match_begin = start then
            -- an empty match: step over one character
            start += 1
            while start < subject_bytes and not identity and byte_char[start + 1] = 0 do
                start += 1
            end while
        end if
    end while
    return found
end function

global function регвыр_найти_все(regex_or_pattern r, pattern_text s)
    return regex_find_all(r, s)
end function

-- The text of every match, left to right (as regex_find_all finds them).
global function regex_find_all_text(regex_or_pattern r, pattern_text s)
    sequence found
    found = regex_find_all(r, s)
    for i = 1 to length(found) do
        found[i] = found[i][1][3]
    end for
    return found
end function

global function регвыр_найти_все_тексты(regex_or_pattern r, pattern_text s)
    return regex_find_all_text(r, s)
end function

-- text with every match replaced by replacement, in which $0 is the whole
-- match, $1 to $99 (or ${1}) the groups, ${name} a named group and $$ a
-- dollar sign; a group that took no part is empty.
global function regex_replace(regex_or_pattern r, pattern_text s, pattern_text replacement)
    sequence rbytes
    atom out, rblock
    integer h, rc, size
    h = handle_of(r)
    load_subject(s)
    rbytes = utf8_encode(replacement)
    rblock = allocate(length(rbytes) + 1)
    poke(rblock, rbytes)
    size = subject_bytes * 2 + 64
    while 1 do
        out = allocate(size)
        poke8(scratch, size)
        rc = c_func(substitute, {codes[h], subject_block, subject_bytes, 0,
            PCRE2_SUBSTITUTE_GLOBAL + PCRE2_SUBSTITUTE_UNSET_EMPTY + PCRE2_SUBSTITUTE_OVERFLOW_LENGTH,
            match_datas[h], 0, rblock, length(rbytes), out, scratch})
        if rc != PCRE2_ERROR_NOMEMORY then
            exit
        end if
        free(out)
        size = peek8u(scratch) + 1
    end while
    free(rblock)
    if rc < 0 then
        free(out)
        rblock = allocate(256)
        if c_func(error_message, {rc, rblock, 256}) < 0 then
            poke(rblock, 0)
        end if
        machine_proc(84, "regex_replace: " & peek_string(rblock))
    end if
    rbytes = peek({out, peek8u(scratch)})
    free(out)
    if identity and length(rbytes) = length(utf8_decode(rbytes)) then
        return rbytes
    end if
    return utf8_decode(rbytes)
end function

global function регвыр_заменить(regex_or_pattern r, pattern_text s, pattern_text replacement)
    return regex_replace(r, s, replacement)
end function

-- The pieces of text between the matches (n matches give n + 1 pieces).
global function regex_split(regex_or_pattern r, pattern_text s)
    sequence found, pieces
    integer at
    found = regex_find_all(r, s)
    pieces = {}
    at = 1
    for i = 1 to length(found) do
        if found[i][1][2] >= found[i][1][1] or found[i][1][1] > at then
            pieces = append(pieces, s[at..found[i][1][1] - 1])
            at = found[i][1][2] + 1
        end if
    end for
    return append(pieces, s[at..$])
end function

global function регвыр_разбить(regex_or_pattern r, pattern_text s)
    return regex_split(r, s)
end function

-- text with every character that has a meaning in a pattern escaped, so
-- that it matches itself.
global function regex_escape(pattern_text s)
    sequence out
    out = {}
    for i = 1 to length(s) do
        if find(s[i], "\\^$.|?*+()[]{}-/#") then
            out &= '\\'
        end if
        out &= s[i]
    end for
    return out
end function

global function регвыр_экранировать(pattern_text s)
    return regex_escape(s)
end function
