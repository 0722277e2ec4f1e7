type t(object x)
    ? x
end type
