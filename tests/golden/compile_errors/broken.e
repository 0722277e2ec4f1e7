-- an error inside an included file names that file
global procedure helper()
    ? 1 2
end procedure
