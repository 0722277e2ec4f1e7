include values.e as v
without warning
with type_check
sequence s
s = v:sprint({1, -2.5, "ab", {}})
? v:value(s)
