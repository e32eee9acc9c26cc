#pragma once
// The collision interface shared by balls, flags and course-life actors. A test is a moving
// point (From to To, nearest approach to Where) or a sphere (Position); either way it carries
// a radius and says whether, and what, it hit.
#include "interfaces/APosition.h"
#include "interfaces/Vector.h"

class CollidableObjectC;

struct CollisionInfoS {
    APosition From;
    APosition To;
    float Radius = 0.0f;
    bool Hit = false;
    APosition Where;
    CVector3 Position = CVector3(0.0f, 0.0f, 0.0f);
    CollidableObjectC* Object = nullptr;
};

// An object balls and actors can collide with.
class CollidableObjectC {
public:
    CollidableObjectC() = default;
    // Copies nothing: a copy is a new object.
    CollidableObjectC(const CollidableObjectC&) {}
    CollidableObjectC& operator=(const CollidableObjectC&) { return *this; }
    virtual ~CollidableObjectC();

    // True on a hit.
    virtual bool DetectObjectCollision(CollisionInfoS& info) = 0;
    virtual void HandleObjectCollision(CollisionInfoS&) {}
};
