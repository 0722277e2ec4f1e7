-- A CP866 program of the library's Russian names.
include std.e
? упорядочить({"ёж", "да", "ад"})
? прописные("ёж")
? значение("{1, 2}")
