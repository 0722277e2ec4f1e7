// Cooperative tasks (the initial task only, until the scheduler lands).
#include "executor/tasks.h"

int current_task = 0;

void InitTask() { current_task = 0; }
