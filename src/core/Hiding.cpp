/*
 * Registers the marker type under its name, without fields or methods.
 */
#include "core/Hiding.h"

DEFINE_TYPE(Hiding, TypeBuilder<Hiding>("Hiding").Base<Component>())
