#!/usr/bin/env ostrune
puts(1, "ok\n") -- a comment
