-- Four tasks each inside qsort with a comparison that yields: refused at
-- the first switch that would cross another task's C frames.
include include/qsort_tasks.e
sort_in_tasks(4)
