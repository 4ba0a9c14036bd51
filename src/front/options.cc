#include "front/options.h"
