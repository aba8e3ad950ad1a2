#include "app/ZUGlobalData.h"
