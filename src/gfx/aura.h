// The TESLA's aura: a soft disc, faint inside, brightening to a ring at the weapon's reach.
// One profile gives both its picture as a texture and the mesh it is drawn with: rings of
// vertex alpha, none of them outside the field, none beyond the disc's edge.
#pragma once
#include "platform/image.h"
#include "platform/scene.h"

// The aura's alpha at distance d from the centre, d = 1 at its reach.
double aura_alpha(double d);
// The profile as an n × n texture, the disc filling it.
Image aura_image(int n);
// The disc of `radius` round (0, 0) in `c` as rings with the profile's alpha between them;
// pieces wholly outside the rectangle keep_tl, keep_size (the field, in the same units) are
// left out.
void aura_mesh(Canvas& c, float radius, Vec2 keep_tl, Vec2 keep_size);
