// The component types of the screens.
#include "engine/registry.h"

void RegisterScreenTypes(engine::Registry&) {}
