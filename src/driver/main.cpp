// Process entry.
#include "values/object.h"

int main() {
    InitEMalloc();
    return 0;
}
