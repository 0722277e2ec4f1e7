// Cooperative tasks: the task table, the built-ins and the scheduler.
#pragma once

#include "values/object.h"

extern int current_task;

void InitTask();
object task_create(object routine_id, object args);
void task_schedule(object task_id, object schedule);
void task_yield();  // may switch tasks: the caller continues at tpc
object task_self();
void task_suspend(object task_id);
object task_list();
object task_status(object task_id);
void task_clock_stop();
void task_clock_start();
void terminate_task(int n);
void scheduler(double now);  // leaves the next instruction of the chosen task in tpc
