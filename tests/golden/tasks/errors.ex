-- every failure message of the task routines
include include/inner.e
sequence letters
letters = "abcdefghijklmnopq"
for i = 1 to length(letters) do
    run_program("include/task_errors.ex " & letters[i])
    show_file("inner.err")
end for
