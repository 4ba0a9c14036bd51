#include "xargs/split.h"
