#pragma once

namespace rules {

// An attack amount after the defence D, once the flat penetration cpen and then
// the fraction pen have been taken off a positive defence. Defence 100 halves the
// amount; zero or negative defence uses a × (2 − 100 / (D + 100)).
//
// Two mends keep that formula sound: its factor is never below 0 (from -50 down to
// -100 it would make a hit heal its target), and at D = -100, where it has no value,
// the factor is that floor of 0. Below -100 the formula applies as written. The
// result is always a finite number (NaN inputs give 0).
float CalcDeffenceDamage(float a, float D, float pen = 0, float cpen = 0);

}  // namespace rules
