include std.e
integer q q = queue_new() queue_close(q) queue_put(q, 1)
