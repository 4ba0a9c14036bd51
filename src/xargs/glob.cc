#include "xargs/glob.h"
