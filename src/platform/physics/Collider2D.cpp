/*
 * Registers the abstract collider type under Component, with no fields of its own.
 */
#include "platform/physics/Collider2D.h"

DEFINE_TYPE(Collider2D, TypeBuilder<Collider2D>("Collider2D").Base<Component>())
