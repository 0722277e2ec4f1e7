-- The value/sprint round trips of the fuzz target value_sprint_fuzzer, whose
-- main runs this program with the address of its C entry run_libfuzzer as
-- the first argument. libFuzzer calls check_input once an input; 0 means
-- every round trip held, 1 that one broke (said on standard error).
--
-- Each input is tried two ways: as text for value, and as operations that
-- build an object (any double from its bits, any nesting), so that sprint
-- meets every object and value every text.
include values.e
include dll.e
include memory.e

function broken(sequence what, object x, sequence text)
    puts(2, "value/sprint round trip: " & what & "\n  object: ")
    print(2, x)
    puts(2, "\n  text: ")
    print(2, text)
    puts(2, "\n")
    return 1
end function

-- sprint of x, read back by value, is x again and is written the same.
function round_trip(object x)
    sequence text
    object back
    text = sprint(x)
    if find('n', text) then
        return 0  -- inf and nan are written, but have no notation to read
    end if
    back = value(text)
    if back[1] != GET_SUCCESS then
        return broken("value cannot read what sprint wrote", x, text)
    end if
    if not equal(back[2], x) then
        return broken("value does not give back what sprint wrote", x, text)
    end if
    if not equal(sprint(back[2]), text) then
        return broken("sprint writes what value gave back otherwise", x, text)
    end if
    return 0
end function

-- The bytes as text: value and to_number answer with a status they know,
-- and what they read goes round.
function check_text(sequence text)
    object r
    r = value(text)
    if not find(r[1], {GET_SUCCESS, GET_EOF, GET_FAIL}) then
        return broken("value gave an unknown status", r, text)
    end if
    if r[1] = GET_SUCCESS then
        if round_trip(r[2]) then
            return 1
        end if
    end if
    r = to_number(text)
    if r[1] = GET_SUCCESS then
        if sequence(r[2]) then
            return broken("to_number gave a sequence", r, text)
        end if
        return round_trip(r[2])
    elsif r[1] != GET_FAIL then
        return broken("to_number gave an unknown status", r, text)
    end if
    return 0
end function

-- The little-endian number of n bytes from i.
function bytes_number(sequence bytes, integer i, integer n)
    atom x
    x = 0
    for k = i + n - 1 to i by -1 do
        x = x * 256 + bytes[k]
    end for
    return x
end function

-- An object built by the bytes, each (modulo 8) an operation: 0 opens a
-- sequence, 1 closes one; the others append an element made of the bytes
-- that follow: 2 a small integer (1 byte), 3 any integer (4 bytes), 4 any
-- double (8 bytes of its bits), 5 a float's value (4 bytes), 6 a character
-- (1 byte), 7 a whole number beyond the integers (7 bytes).
constant OPERAND_BYTES = {0, 0, 1, 4, 8, 4, 1, 7}

function object_of(sequence bytes)
    sequence stack  -- the sequences being built, the innermost last
    integer i, op, n
    object x
    stack = {{}}
    i = 1
    while i <= length(bytes) do
        op = remainder(bytes[i], 8)
        n = OPERAND_BYTES[op + 1]
        i += 1
        if op = 0 then
            stack = append(stack, {})
        elsif op = 1 then
            if length(stack) > 1 then
                stack[$ - 1] = append(stack[$ - 1], stack[$])
                stack = stack[1..$ - 1]
            end if
        elsif i + n - 1 <= length(bytes) then
            if op = 2 then
                x = bytes[i] - 128
            elsif op = 3 then
                x = remainder(bytes_number(bytes, i, 4), #80000000) - #40000000
            elsif op = 4 then
                x = float64_to_atom(bytes[i..i + 7])
            elsif op = 5 then
                x = float32_to_atom(bytes[i..i + 3])
            elsif op = 6 then
                x = bytes[i]
            else
                x = bytes_number(bytes, i, 7) + #40000000
            end if
            stack[$] = append(stack[$], x)
            i += n
        else
            exit
        end if
    end while
    while length(stack) > 1 do
        stack[$ - 1] = append(stack[$ - 1], stack[$])
        stack = stack[1..$ - 1]
    end while
    return stack[1]
end function

function check_input(atom data, atom size)
    sequence bytes
    bytes = peek({data, size})
    if check_text(bytes) then
        return 1
    end if
    return round_trip(object_of(bytes))
end function

sequence args
object entry
integer run_libfuzzer
args = command_line()
entry = to_number(args[3])
run_libfuzzer = define_c_func({}, entry[2], {C_POINTER}, C_INT)
abort(c_func(run_libfuzzer, {call_back({routine_id("check_input"), {C_POINTER, C_SIZE_T}, C_INT})}))
