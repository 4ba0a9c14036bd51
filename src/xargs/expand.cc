#include "xargs/expand.h"
