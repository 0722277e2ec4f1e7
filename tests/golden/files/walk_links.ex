-- walk_dir does not go into symbolic links to directories unless asked,
-- and following them never loops back into a directory on the way down.
include std.e
integer count
function show(sequence directory, sequence entry)
    count += 1
    puts(1, directory & "/" & entry[D_NAME] & "\n")
    return 0
end function
count = 0
system("rm -rf loop && mkdir -p loop/a/b && touch loop/a/b/f && ln -s .. loop/a/back && ln -s a loop/same", 2)
? walk_dir("loop", routine_id("show"), 1)
? count
count = 0
? walk_dir("loop", routine_id("show"), WALK_FOLLOW_LINKS)
? count
system("rm -rf loop", 2)
