/*
 * Registers a tab's pictures and its items as plain data, with only the item list marked as
 * allowed to be empty. GameDressUp walks that list to build the item ids and the restore lookup.
 */
#include "core/EquippableItemGroup.h"

DEFINE_TYPE(EquippableItemGroup, TypeBuilder<EquippableItemGroup>("EquippableItemGroup")
                                     .Base<CheckedBehaviour>()
                                     .Field("icon", &EquippableItemGroup::icon)
                                     .Field("bg", &EquippableItemGroup::bg)
                                     .Field("bgSelected", &EquippableItemGroup::bgSelected)
                                     .Field("itemBg", &EquippableItemGroup::itemBg)
                                     .Field("itemBgEquipped", &EquippableItemGroup::itemBgEquipped)
                                     .Field("items", &EquippableItemGroup::items, CanBeEmpty))
