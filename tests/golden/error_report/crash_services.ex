-- the crash services' own failures, and a crash message removed again
include include/inner.e
sequence letters
letters = "abcd"
for i = 1 to length(letters) do
    run_program("include/crash_services.ex " & letters[i])
    show_file("inner.err")
end for
