include "lib.e
