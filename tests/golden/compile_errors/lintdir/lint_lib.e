-- Its locals are checked when this file ends, under its own base name.
constant unread_constant = 1
integer written_only
written_only = 2
global constant exported = 3
