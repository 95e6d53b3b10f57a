#include "app/Registration.h"

#include "core/CheckedBehaviour.h"
#include "core/Game.h"
#include "core/MainActivity.h"
#include "core/Preloader.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/OpacityGroup.h"
#include "platform/RectMask.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

void RegisterComponentTypes() {
    // Engine
    for (const TypeInfo* t : {&Transform::Type(), &RectTransform::Type(), &Camera::Type(), &SpriteRenderer::Type(), &Canvas::Type(),
                              &Image::Type(), &Text::Type(), &Button::Type(), &OpacityGroup::Type(), &RectMask::Type()})
        TypeRegistry::Register(*t);
    // Game
    for (const TypeInfo* t : {&CheckedBehaviour::Type(), &Game::Type(), &Preloader::Type(), &MainActivity::Type()})
        TypeRegistry::Register(*t);
}
