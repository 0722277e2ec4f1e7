-- Two tasks each inside qsort with a comparison that yields: the second
-- task's qsort runs above the first one's C frames, so resuming the first
-- inside its comparison would return through the second's C call. The
-- switch is refused.
include include/qsort_tasks.e
sort_in_tasks(2)
