#include "xargs/match.h"
