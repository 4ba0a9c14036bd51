#include "archive/sfx.h"
