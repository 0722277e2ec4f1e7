-- %x and %o of whole non-negative numbers beyond 32 bits, up to 2^64, show
-- their digits (addresses among them); integers and negative numbers keep
-- their 32-bit forms.
atom a
a = machine_func(16, 8)
? a > #FFFFFFFF                          -- an address above 2^32
? equal(sprintf("%x", a), sprintf("%x", floor(a / #10000)) & sprintf("%04x", remainder(a, #10000)))
printf(1, "%x|%o|%x|%x\n", {4294967296, 4294967296, #123456789ABC, #7FFFFFFFFFFFFFFF})
printf(1, "%x|%020x|%-12x|\n", {#FFFFFFFFFFFFF800, #800000000000, #10000000000})
printf(1, "%x|%x|%o|%x|%x\n", {255, -1, -1, -2147483648, 4294967295})
printf(1, "%x\n", 18446744073709551616)
