integer lib
include lib.e as lib
