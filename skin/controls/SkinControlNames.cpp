#include "skin/controls/SkinControlNames.h"
