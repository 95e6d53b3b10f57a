/*
 * Places an object's children in a row from left to right, each at its own size, with padding
 * around the row and spacing between. Relayout first fits the object's width to the row if asked,
 * then aligns the row in the inner area and rewrites each child's anchoredPosition. It also
 * teaches the field system to read and write padding.
 */
#include "platform/ui/HorizontalLayout.h"

#include <vector>

#include "platform/core/SceneObject.h"

template <>
struct FieldTraits<LayoutPadding> {
    // [left, right, top, bottom], or one number for all four sides.
    static FieldOps Ops() {
        return fieldtraits::Simple<LayoutPadding>(
            FieldKind::Other,
            [](LayoutPadding& p, const Value& v, std::string& e) {
                if (v.IsNumber()) {
                    float x = static_cast<float>(v.AsNumber());
                    p = {x, x, x, x};
                    return true;
                }
                float f[4] = {0, 0, 0, 0};
                if (!fieldtraits::ReadFloats(v, f, 4, 4, e)) {
                    // Replaces the reader's own message with one naming both accepted forms; the
                    // padding keeps its former value on failure.
                    e = "padding is [left, right, top, bottom] or one number";
                    return false;
                }
                p = {f[0], f[1], f[2], f[3]};
                return true;
            },
            [](const LayoutPadding& p) {
                // Written as four numbers even when read from one: 8 comes back as [8, 8, 8, 8].
                Value a = Value::MakeArray();
                for (float x : {p.left, p.right, p.top, p.bottom}) a.Push(Value(static_cast<double>(x)));
                return a;
            });
    }
};

DEFINE_TYPE(HorizontalLayout, TypeBuilder<HorizontalLayout>("HorizontalLayout")
                                  .Base<Component>()
                                  .Field("spacing", &HorizontalLayout::spacing, CanBeNegative | CanBeZero)
                                  .Field("padding", &HorizontalLayout::padding)
                                  .Field("childAlignment", &HorizontalLayout::childAlignment)
                                  .Field("fitWidth", &HorizontalLayout::fitWidth)
                                  .Method("Relayout", &HorizontalLayout::Relayout))

namespace {
std::vector<RectTransform*> LaidOutChildren(const SceneObject& o) {
    std::vector<RectTransform*> out;
    for (auto& ch : o.Children())
        if (ch->ActiveSelf())
            if (auto* rt = ch->GetRectTransform()) out.push_back(rt);
    return out;
}
}  // namespace

float HorizontalLayout::PreferredWidth() const {
    if (!Owner()) return 0;
    auto children = LaidOutChildren(*Owner());
    float w = padding.left + padding.right;
    // Spacing goes between children only: three of width 40 with spacing 5 and side padding 10
    // need 20 + 120 + 10 = 150. With no children the padding alone remains.
    for (size_t i = 0; i < children.size(); ++i) w += children[i]->Size().x + (i > 0 ? spacing : 0);
    return w;
}

void HorizontalLayout::Relayout() {
    RectTransform* self = Owner() ? Owner()->GetRectTransform() : nullptr;
    if (!self) return;
    auto children = LaidOutChildren(*Owner());
    if (fitWidth) {
        // Width = parent span * (anchorMax - anchorMin) + sizeDelta: solve for the size delta.
        float want = PreferredWidth();
        float now = self->Size().x;
        self->sizeDelta.x += want - now;
    }
    // Read after the fit above, so the placement uses the new width.
    Rect r = self->LocalRect();
    float innerW = r.w - padding.left - padding.right;
    float innerH = r.h - padding.top - padding.bottom;
    float rowW = PreferredWidth() - padding.left - padding.right;
    // The alignment counts row by row from the upper left: 5 gives column 5 % 3 = 2 (right) and
    // row 5 / 3 = 1 (middle).
    int a = static_cast<int>(childAlignment);
    float column = a % 3 == 0 ? 0.0f : a % 3 == 1 ? 0.5f : 1.0f;  // left, centre, right
    float row = a / 3 == 0 ? 1.0f : a / 3 == 1 ? 0.5f : 0.0f;  // 1 = upper edge
    // Only the leftover width is shared out; a row wider than the inner area makes it negative, so
    // a centred row spills over equally on both sides.
    float x = r.x + padding.left + (innerW - rowW) * column;
    float bottom = r.y + padding.bottom;
    for (RectTransform* c : children) {
        Vec2 size = c->Size();
        // Where the child's pivot has to land, in this object's frame.
        Vec2 pivotAt{x + size.x * c->pivot.x, bottom + (innerH - size.y) * row + size.y * c->pivot.y};
        Affine2 m = c->LocalMatrix();
        // The matrix translation less the current position is where the pivot would sit at
        // anchoredPosition zero, whatever the anchors. With tx 50 and position 20 that is 30, so
        // reaching 80 needs a position of 50.
        Vec2 anchorOrigin{m.tx - c->anchoredPosition.x, m.ty - c->anchoredPosition.y};
        c->anchoredPosition = pivotAt - anchorOrigin;
        x += size.x + spacing;
    }
}
