#include "archive/match_files.h"
