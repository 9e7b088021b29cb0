// Colour measures for checking that things read apart: sRGB <-> linear light, CIE Lab (D65),
// colour differences (CIE76 and CIEDE2000), colour-vision-deficiency simulation and the
// WCAG contrast ratio. Pure functions of colours; alpha is ignored throughout.
#pragma once
#include "platform/types.h"

namespace color_science {

struct Rgb { double r = 0, g = 0, b = 0; };
struct Lab { double L = 0, a = 0, b = 0; };

// One sRGB channel (0..1) to linear light and back; values are clamped into 0..1.
double to_linear(double srgb);
double to_srgb(double linear);
Rgb linear(const Color& c);
Color from_linear(const Rgb& lin);

// CIE L*a*b* under D65, the white of sRGB.
Lab lab(const Color& c);
double delta_e76(const Lab& x, const Lab& y);
double delta_e2000(const Lab& x, const Lab& y);

// How a colour looks to a dichromat: Machado, Oliveira & Fernandes (2009), severity 1.0,
// applied in linear RGB and clamped back into the sRGB gamut.
enum class Vision { Normal, Protanopia, Deuteranopia };
Color simulate(const Color& c, Vision v);

// WCAG relative luminance and the contrast ratio between two colours (1 to 21).
double luminance(const Color& c);
double contrast(const Color& x, const Color& y);

// The colour difference the game's rules use, between two colours as seen with vision v.
double distance(const Color& x, const Color& y, Vision v = Vision::Normal);

}  // namespace color_science
