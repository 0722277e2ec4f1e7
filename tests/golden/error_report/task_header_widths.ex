-- the task header's dashes: 52 minus the text's length, 1 for texts of 52 to
-- 59 characters, 60 for longer ones; the main task inside a routine gets a
-- block too
procedure a_procedure_whose_name_has_forty_five_letters(integer n)
    task_yield()
    ? 1 / n
end procedure

procedure a_much_longer_procedure_name_that_passes_fifty_letters(integer n)
    for i = 1 to n do
        task_yield()
    end for
end procedure

procedure main_loop(integer rounds)
    for i = 1 to rounds do
        task_yield()
    end for
end procedure

atom t1, t2
t1 = task_create(routine_id("a_procedure_whose_name_has_forty_five_letters"), {0})
t2 = task_create(routine_id("a_much_longer_procedure_name_that_passes_fifty_letters"), {10})
task_schedule(t1, 1)
task_schedule(t2, 1)
main_loop(5)
