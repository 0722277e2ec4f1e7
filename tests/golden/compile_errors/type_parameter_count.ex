type t()
    return 1
end type
