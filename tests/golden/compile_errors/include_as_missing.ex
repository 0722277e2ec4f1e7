include lib.e as
