#include "front/usage.h"
