// "debug.log": the terminal layer's record of impossible states.
#pragma once

void debug_msg(const char *text);
void debug_int(int i);
void debug_dbl(double d);
