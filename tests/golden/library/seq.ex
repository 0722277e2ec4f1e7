-- Sequences: reverse, sum, min, max, find_all, replace, head, tail, remove, insert.
include seq.e

? reverse({}) ? reverse({1, {2, 3}, "ab"}) ? перевернуть("абв") = "вба"
? sum({}) ? sum({1, 2.5, 3}) ? sum({{1, 2}, {10, 20}}) ? сумма({1, 1})
? min({3, -1.5, 7}) ? max({3, -1.5, 7}) ? max({"abc", "abd", 5}) ? наименьшее({2, 1}) ? наибольшее({2, 1})
? find_all(1, {1, 2, 1, 1.0, {1}}) ? find_all('x', "") ? найти_все("a", {"a", 'a', "a"})
puts(1, replace("a-b--c", "-", "+=") & "\n")
puts(1, replace("aaa", "aa", "b") & "\n")
? replace({1, 2, 3, 2}, 2, {}) ? replace({1, 2}, {}, 5) ? replace({{1}, 2}, {{1}}, {{9}})
puts(1, заменить("мама", "ма", "па") & "\n")
? head("abcdef", 2) ? head("ab", 5) ? tail("abcdef", 2) ? tail("ab", 5) ? head("ab", 0)
? начало({1, 2}, 1) ? конец({1, 2}, 1)
? remove({1, 2, 3}, 2) ? remove({1, 2, 3}, 3) ? remove({1}, 5) ? удалить("ab", 1)
? insert({1, 3}, 2, 2) ? insert({}, {1}, 1) ? insert({1}, 2, 9) ? вставить("ac", 'b', 2)
