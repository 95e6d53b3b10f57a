/*
 * Registers the component's type and its one sprite field by name.
 */
#include "appearance/ChangedIcons.h"

DEFINE_TYPE(ChangedIcons, TypeBuilder<ChangedIcons>("ChangedIcons").Base<Component>().Field("colorSprite", &ChangedIcons::colorSprite))
