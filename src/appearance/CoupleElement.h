#pragma once

// What a portrait asks of the list element it sits in: the couple that element stands for. The podium's
// element identity implements it, so the portrait finds its couple without knowing the podium.
class CoupleElement {
public:
    virtual int ElementCoupleId() const = 0;

protected:
    ~CoupleElement() = default;
};
