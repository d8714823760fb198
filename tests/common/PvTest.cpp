#include "PvTest.h"
