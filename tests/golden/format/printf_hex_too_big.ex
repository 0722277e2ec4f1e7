-- %x takes no negative double beyond the signed 32-bit range
printf(1, "%x\n", 4294967295.0)
printf(1, "%x\n", -1.5e10)
