#pragma once
// The small arithmetic language of the value formats' printf arguments ("v", "100-v", "-v*2+100",
// "(100+v)", "v>5&v<10"): numbers, the variable v, parentheses, unary ! and -, and the binary
// operators + - * / < > <= >= = != & |, reduced strictly from left to right (no precedence:
// 1+2*3 is 9). Errors trace one of "mathexp: parenthesis missmatch\n", "mathexp: invalid token\n",
// "mathexp: invalid token sequence\n" or "mathexp: nesting too deep\n" (more than 64 parentheses
// inside each other) and leave the result untouched. The text is read once from left to right.
// Reentrant, any thread.

namespace N58237 {

// Single precision: every intermediate result is rounded to a float. False for a null or empty
// text (no trace) and for every error; *result is written only on success.
bool mathexp(const char* text, float v, float* result);
// The same rules in double precision.
bool mathexp(const char* text, double v, double* result);

// The position just behind the ')' matching the '(' at open, counting nested parentheses; null
// when the text ends first (or open is not a '(').
const char* FindCloseParen(const char* open);

// Reads a decimal floating-point number at text (digits with an optional fraction and exponent,
// no sign, no hexadecimal, no inf or nan) and returns the position behind it, or null when none
// starts there. The number is converted with the C library's correctly rounded conversion, so
// both builds read the same value.
const char* ScanDecimalNumber(const char* text, double* value);

}  // namespace N58237
