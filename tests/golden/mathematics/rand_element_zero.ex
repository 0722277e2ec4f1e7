-- An integer element of 0 meets the library's wording, not the executor's.
? rand({3, 0})
