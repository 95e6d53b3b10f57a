/*
 * Registers a doll's tabs as plain data; groups may be empty, and GameDressUp skips null entries
 * in it.
 */
#include "core/EquippableItemGroupList.h"

DEFINE_TYPE(EquippableItemGroupList, TypeBuilder<EquippableItemGroupList>("EquippableItemGroupList")
                                         .Base<CheckedBehaviour>()
                                         .Field("icon", &EquippableItemGroupList::icon)
                                         .Field("groups", &EquippableItemGroupList::groups, CanBeEmpty))
