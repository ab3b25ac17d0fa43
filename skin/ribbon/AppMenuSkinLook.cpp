#include "skin/ribbon/AppMenuSkinLook.h"
