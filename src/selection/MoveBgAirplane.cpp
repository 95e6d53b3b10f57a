/*
 * Each frame lowers a horizontal offset and writes it to the content of the ScrollView on the same
 * object, leaving the vertical position alone.
 */
#include "selection/MoveBgAirplane.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/ScrollView.h"

DEFINE_TYPE(MoveBgAirplane,
            TypeBuilder<MoveBgAirplane>("MoveBgAirplane").Base<Component>().Require<ScrollView>().Field("pos_x", &MoveBgAirplane::pos_x))

void MoveBgAirplane::Update() {
    ScrollView* scroll = GetComponent<ScrollView>();
    RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) {
        Log::Error("MoveBgAirplane on object " + Name() + " needs a ScrollView with content; it is switched off");
        SetEnabled(false);
        return;
    }
    // The test comes before the step, so 0.5 goes to 0, then to -0.5, and stays there.
    if (pos_x >= 0) pos_x -= 0.5f;
    content->anchoredPosition = {pos_x, content->anchoredPosition.y};
}
