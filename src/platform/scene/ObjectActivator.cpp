/*
 * Switches an object on or off through methods registered by name, so bindings can call them. The
 * object is looked up anew at each call, and the call does nothing when the lookup gives null.
 */
#include "platform/scene/ObjectActivator.h"

DEFINE_TYPE(ObjectActivator, TypeBuilder<ObjectActivator>("ObjectActivator")
                                 .Base<Component>()
                                 .Field("target", &ObjectActivator::target)
                                 .Method("Show", &ObjectActivator::Show)
                                 .Method("Hide", &ObjectActivator::Hide)
                                 .Method("Toggle", &ObjectActivator::Toggle))

SceneObject* ObjectActivator::Target() const { return target ? target.Get() : Owner(); }

void ObjectActivator::Show() {
    if (SceneObject* o = Target()) o->SetActive(true);
}

void ObjectActivator::Hide() {
    if (SceneObject* o = Target()) o->SetActive(false);
}

void ObjectActivator::Toggle() {
    if (SceneObject* o = Target()) o->SetActive(!o->ActiveSelf());
}
