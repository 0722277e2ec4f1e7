include /dev/zero
? 1
