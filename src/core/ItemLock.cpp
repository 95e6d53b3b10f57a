/*
 * Registers the abstract lock type by name, with Component as base.
 */
#include "core/ItemLock.h"

DEFINE_TYPE(ItemLock, TypeBuilder<ItemLock>("ItemLock").Base<Component>())
