#include "state/ZUGlobalData.h"
