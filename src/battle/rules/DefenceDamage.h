#pragma once

namespace rules {

// An attack amount after the defence D, once the flat penetration cpen and then
// the fraction pen have been taken off a positive defence. Defence 100 halves the
// amount; zero or negative defence uses a × (2 − 100 / (D + 100)).
//
// The formula has no value at D = −100 and runs off to infinity next to it; a
// defence of −100 or less uses the factor 2 (the branch's value far below zero),
// and the result is always a finite number (NaN inputs give 0).
float CalcDeffenceDamage(float a, float D, float pen = 0, float cpen = 0);

}  // namespace rules
