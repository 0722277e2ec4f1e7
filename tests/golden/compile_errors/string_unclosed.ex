puts(1, "abc
