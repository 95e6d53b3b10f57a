/*
 * Registers the opacity group's fields and works out a graphic's inherited opacity by walking up
 * its parents.
 */
#include "platform/ui/OpacityGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

DEFINE_TYPE(OpacityGroup, TypeBuilder<OpacityGroup>("OpacityGroup")
                              .Base<Component>()
                              .Field("alpha", &OpacityGroup::alpha)
                              .Field("interactable", &OpacityGroup::interactable)
                              .Field("blocksRaycasts", &OpacityGroup::blocksRaycasts))

float Graphic::InheritedAlpha() const {
    float a = 1;
    // Starts at the graphic's own object, and the factors multiply: groups of 0.5 on the object
    // and 0.5 on its parent give 0.25. Disabled groups count as 1.
    for (SceneObject* o = Owner(); o; o = o->Parent())
        for (auto* g : o->GetComponents<OpacityGroup>())
            if (g->Enabled()) a *= g->alpha;
    return a;
}
