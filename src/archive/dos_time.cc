#include "archive/dos_time.h"
