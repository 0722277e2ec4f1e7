// Temporary stubs of front-end phases not built yet; each goes when its phase lands.
#include "frontend/front_end.h"

void InitSymTab() {}
void InitEmit() {}
void InitParser() {}
void InitLex() {}
void read_line() {}
void parser() {}
void InitBackEnd() {}
void BackEnd() {}
