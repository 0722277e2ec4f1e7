// Temporary stubs of front-end phases not built yet; each goes when its phase lands.
#include "frontend/front_end.h"

