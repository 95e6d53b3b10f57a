/*
 * Registers the abstract portrait component, which adds no designer fields.
 */
#include "core/PortraitMaker.h"

DEFINE_TYPE(PortraitMaker, TypeBuilder<PortraitMaker>("PortraitMaker").Base<Component>())
