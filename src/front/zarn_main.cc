#include "front/zarn_main.h"
