#pragma once

namespace meteors {

// Rounding sends exact halves to the even neighbour: 72.5 -> 72, 73.5 -> 74.
// The decimal forms scale in double precision so that float inputs such as
// 0.125f or 2.25f, which are exact in binary, land exactly on the half.
double RoundToEven(double value);
float RoundToInteger(float value);
float RoundToTenths(float value);      // 2.25 -> 2.2, 2.75 -> 2.8
float RoundToHundredths(float value);  // 0.125 -> 0.12

}  // namespace meteors
