#pragma once
// The sine and cosine of an angle for the transforms and shapes that turn. The C library's float
// versions lie, with their tables, in pages of libm that nothing else a window runs touches (on
// x86-64 its FMA variants sit apart from the rest), and a page once touched stays in the process;
// the same values, each rounded to the nearest float, come from a few lines of double arithmetic.

namespace player {

struct SineCosine {
  float sine = 0.0F;
  float cosine = 1.0F;
};

SineCosine sine_cosine(float radians);

}  // namespace player
