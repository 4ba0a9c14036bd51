#include "archive/touch.h"
