/*
 * Evaluates short arithmetic texts by recursive descent over parentheses. Each group is first
 * turned into a flat token list, where an inner group has already shrunk to one number, and the
 * list is then folded from left to right into an accumulator. One cursor is passed by reference
 * through all levels, so an outer group resumes just behind the ')' its inner group consumed. A
 * failure at any level returns false through all of them, and the caller's result is written only
 * at the very end.
 */
#include "model/MathExp.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Trace.h"

namespace N58237 {

const char* FindCloseParen(const char* open) {
  if (open == nullptr || *open != '(') return nullptr;
  int depth = 0;
  for (const char* p = open; *p; ++p) {
    if (*p == '(') {
      ++depth;
    } else if (*p == ')') {
      // The depth returns to zero only at the partner of the first '(': in "(a(b)c)d" the first
      // ')' leaves depth 1, and the second gives the position of d.
      if (--depth == 0) return p + 1;
    }
  }
  return nullptr;
}

const char* ScanDecimalNumber(const char* text, double* value) {
  const char* p = text;
  bool digits = false;
  while (*p >= '0' && *p <= '9') ++p, digits = true;
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') ++p, digits = true;
  }
  // At least one digit is required on either side of the point: "5." and ".5" are numbers, "." is
  // not.
  if (!digits) return nullptr;
  if (*p == 'e' || *p == 'E') {
    const char* e = p + 1;
    if (*e == '+' || *e == '-') ++e;
    // An exponent counts only if a digit follows; for "2e+" the number is 2 and the returned
    // position is the 'e'.
    if (*e >= '0' && *e <= '9') {
      while (*e >= '0' && *e <= '9') ++e;
      p = e;
    }
  }
  // strtod sees only the scanned characters. Given the whole text it would also accept forms
  // excluded here, such as reading "0x10" as 16.
  std::string number(text, p);
  *value = std::strtod(number.c_str(), nullptr);
  return p;
}

namespace {

enum class Op { kNone, kLE, kLT, kGE, kGT, kEQ, kNE, kNot, kAnd, kMul, kAdd, kSub, kDiv, kOr };

template <typename T>
struct Token {
  Op op;    // kNone: a number
  T value;  // the number
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Two-character operators first, in the order the language defines.
Op ReadOperator(const char*& p) {
  struct Spelling {
    const char* text;
    Op op;
  };
  // The first match wins, so "<=" must stand before "<", and "!=" before "!"; otherwise "v!=0"
  // would split into "!" and "=".
  static const Spelling kOps[] = {{"<=", Op::kLE}, {"<", Op::kLT},  {">=", Op::kGE}, {">", Op::kGT},  {"=", Op::kEQ},
                                  {"!=", Op::kNE}, {"!", Op::kNot}, {"&", Op::kAnd}, {"*", Op::kMul}, {"+", Op::kAdd},
                                  {"-", Op::kSub}, {"/", Op::kDiv}, {"|", Op::kOr}};
  for (const Spelling& s : kOps) {
    size_t n = s.text[1] ? 2 : 1;
    if (p[0] == s.text[0] && (n == 1 || p[1] == s.text[1])) {
      p += n;
      return s.op;
    }
  }
  return Op::kNone;
}

// Deeper nesting than any value format needs is refused before it can exhaust the stack.
constexpr int kMaxNesting = 64;

// Declared ahead because Tokenize and EvaluateGroup call each other.
template <typename T>
bool EvaluateGroup(const char*& p, const char* end, T v, int depth, T* result);

// Reads the tokens of one group in a single pass: the whole text at depth 0, or the inside of a
// parenthesis up to its ')' (p then stands behind it). A '(' evaluates its group on the spot.
template <typename T>
bool Tokenize(const char*& p, const char* end, T v, int depth, std::vector<Token<T>>* tokens) {
  for (;;) {
    while (p < end && IsBlank(*p)) ++p;
    if (p >= end) {
      if (depth == 0) return true;
      TracePrintf("mathexp: parenthesis missmatch\n");
      return false;
    }
    // At depth 0 a ')' has no group to close, so it falls through and ends as an invalid token.
    if (*p == ')' && depth > 0) {
      ++p;
      return true;
    }
    if (*p == '(') {
      if (depth >= kMaxNesting) {
        TracePrintf("mathexp: nesting too deep\n");
        return false;
      }
      ++p;
      T inner{};
      if (!EvaluateGroup<T>(p, end, v, depth + 1, &inner)) return false;
      tokens->push_back({Op::kNone, inner});
      continue;
    }
    // A minus is always an operator token here; ReadOperand decides by position whether it is a
    // sign.
    Op op = ReadOperator(p);
    if (op != Op::kNone) {
      tokens->push_back({op, T{}});
      continue;
    }
    if (*p == 'v') {
      tokens->push_back({Op::kNone, v});
      ++p;
      continue;
    }
    double number = 0;
    const char* next = ScanDecimalNumber(p, &number);
    if (next == nullptr || next > end) {
      TracePrintf("mathexp: invalid token\n");
      return false;
    }
    tokens->push_back({Op::kNone, static_cast<T>(number)});
    p = next;
  }
}

// Reads one operand at tokens[i]: a number, or ! or - right before a number.
template <typename T>
bool ReadOperand(const std::vector<Token<T>>& tokens, size_t& i, T* value) {
  if (i >= tokens.size()) return false;
  Op unary = tokens[i].op;
  if (unary == Op::kNone) {
    *value = tokens[i++].value;
    return true;
  }
  // Unary operators don't stack: "--v" fails, while "-(v+1)" works because the group is already a
  // number token.
  if ((unary != Op::kNot && unary != Op::kSub) || i + 1 >= tokens.size() || tokens[i + 1].op != Op::kNone) {
    return false;
  }
  T x = tokens[i + 1].value;
  *value = unary == Op::kNot ? (x == T(0) ? T(1) : T(0)) : static_cast<T>(-x);
  i += 2;
  return true;
}

template <typename T>
T Apply(Op op, T a, T b) {
  switch (op) {
    case Op::kAdd:
      return static_cast<T>(a + b);
    case Op::kSub:
      return static_cast<T>(a - b);
    case Op::kMul:
      return static_cast<T>(a * b);
    case Op::kDiv:
      return static_cast<T>(a / b);
    case Op::kLT:
      return a < b ? T(1) : T(0);
    case Op::kGT:
      return a > b ? T(1) : T(0);
    case Op::kLE:
      return a <= b ? T(1) : T(0);
    case Op::kGE:
      return a >= b ? T(1) : T(0);
    case Op::kEQ:
      return a == b ? T(1) : T(0);
    case Op::kNE:
      return a == b ? T(0) : T(1);
    case Op::kAnd:
      return (a != T(0) && b != T(0)) ? T(1) : T(0);
    case Op::kOr:
      return (a == T(0) && b == T(0)) ? T(0) : T(1);
    // Not reached from EvaluateGroup, which rejects kNone and kNot before calling.
    default:
      return a;
  }
}

template <typename T>
bool EvaluateGroup(const char*& p, const char* end, T v, int depth, T* result) {
  std::vector<Token<T>> tokens;
  if (!Tokenize<T>(p, end, v, depth, &tokens)) return false;
  if (tokens.empty()) return false;
  size_t i = 0;
  // The first operand seeds the accumulator, then operator and operand pairs follow. With v = 10,
  // "-v*2+100" runs -10, -20, 80.
  T acc{};
  if (!ReadOperand(tokens, i, &acc)) {
    TracePrintf("mathexp: invalid token sequence\n");
    return false;
  }
  while (i < tokens.size()) {
    Op op = tokens[i].op;
    ++i;
    T operand{};
    // Two adjacent numbers ("2 3"), a "!" in binary position or a trailing operator ("v+") end
    // here.
    if (op == Op::kNone || op == Op::kNot || !ReadOperand(tokens, i, &operand)) {
      TracePrintf("mathexp: invalid token sequence\n");
      return false;
    }
    // The assignment to T rounds every intermediate result to the form's precision.
    acc = Apply(op, acc, operand);
  }
  *result = acc;
  return true;
}

template <typename T>
bool EvaluateText(const char* text, T v, T* result) {
  if (text == nullptr || result == nullptr) return false;
  const char* end = text;
  while (*end) ++end;
  const char* p = text;
  return EvaluateGroup<T>(p, end, v, 0, result);
}

}  // namespace

bool mathexp(const char* text, float v, float* result) { return EvaluateText<float>(text, v, result); }

bool mathexp(const char* text, double v, double* result) { return EvaluateText<double>(text, v, result); }

}  // namespace N58237
