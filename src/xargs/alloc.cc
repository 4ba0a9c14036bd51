#include "xargs/alloc.h"
