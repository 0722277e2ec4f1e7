call_proc(5, {})
