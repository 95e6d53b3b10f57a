#include "screenshots/screenlook.h"

#include <algorithm>

#include "appearance/CashImageDoll.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"

DEFINE_TYPE(screenlook, TypeBuilder<screenlook>("screenlook").Base<Component>().Field("sr", &screenlook::sr))

void screenlook::Update() {
    Image* image = sr.Get();
    const std::shared_ptr<Texture>& latest = CashImageDoll::cashed();
    if (!image || !latest) return;
    // A new sprite only when the portrait changed; the old one goes with its last holder.
    if (latest != shown_ || !sprite_) {
        auto s = std::make_shared<Sprite>();
        s->texture = latest;
        s->path = "portrait";
        // Cut from the top-left corner, 1024 pixels a side at most: never past the picture's edge.
        s->rect = {0, 0, static_cast<float>(std::min(1024, latest->width)), static_cast<float>(std::min(1024, latest->height))};
        s->pivot = {0.5f, 0.5f};
        s->pixelsPerUnit = 100;
        sprite_ = std::move(s);
        shown_ = latest;
    }
    if (image->sprite != sprite_) image->sprite = sprite_;
}
