#include "objects/Box.h"
#include "app/ZUApplication.h"
