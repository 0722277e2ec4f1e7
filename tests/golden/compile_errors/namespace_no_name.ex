include lib.e as l
? l:
