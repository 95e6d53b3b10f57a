/*
 * Registers the abstract hue panel type, which adds no designer fields.
 */
#include "core/RecolourPanel.h"

DEFINE_TYPE(RecolourPanel, TypeBuilder<RecolourPanel>("RecolourPanel").Base<Component>())
