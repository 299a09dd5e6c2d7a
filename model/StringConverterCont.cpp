#include "model/StringConverterCont.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "model/MathExp.h"
#include "model/TypedText.h"

namespace N58237 {

namespace {
constexpr int32_t kExactFloatLimit = 8388607;  // 0x7FFFFF: integers beyond it are not exact in a float

template <typename I, typename F>
I RoundHalfAwayT(F x) {
  if (std::isnan(x)) return 0;
  // Done in long double so that x + 0.5 cannot round up on its own (0.49999997f + 0.5f is 1.0f).
  long double r = static_cast<long double>(x);
  r = r >= 0 ? std::trunc(r + 0.5L) : std::trunc(r - 0.5L);
  if (r >= static_cast<long double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  if (r <= static_cast<long double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  return static_cast<I>(r);
}

// Reads a decimal number at the start of text: leading blanks, an optional sign, then the
// evaluator's decimal form. Trailing text is ignored; *end (optional) is the position behind it.
bool ReadLeadingNumber(const char* text, double* value, const char** end = nullptr) {
  if (text == nullptr) return false;
  while (IsTextBlank(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  double v = 0;
  const char* behind = ScanDecimalNumber(text, &v);
  if (behind == nullptr) return false;
  *value = negative ? -v : v;
  if (end != nullptr) *end = behind;
  return true;
}

// "lo~hi" or a single number for both; the bounds that read nothing stay as given.
void ReadIntPair(const std::string& field, int32_t* lo, int32_t* hi) {
  size_t tilde = field.find('~');
  int32_t a = 0, b = 0;
  bool hasA = ReadIntLiteral(field.substr(0, tilde).c_str(), &a);
  bool hasB = tilde != std::string::npos && ReadIntLiteral(field.substr(tilde + 1).c_str(), &b);
  if (hasA && hasB) {
    *lo = a;
    *hi = b;
  } else if (hasA || hasB) {
    *lo = *hi = hasA ? a : b;
  }
}

void ReadFloatPair(const std::string& field, float* lo, float* hi) {
  size_t tilde = field.find('~');
  double a = 0, b = 0;
  bool hasA = ReadLeadingNumber(field.substr(0, tilde).c_str(), &a);
  bool hasB = tilde != std::string::npos && ReadLeadingNumber(field.substr(tilde + 1).c_str(), &b);
  if (hasA && hasB) {
    *lo = static_cast<float>(a);
    *hi = static_cast<float>(b);
  } else if (hasA || hasB) {
    *lo = *hi = static_cast<float>(hasA ? a : b);
  }
}

ValueFormatSegment MakeSegment(const std::string& line, int32_t min, int32_t max) {
  ValueFormatSegment s{min, max, static_cast<float>(min), static_cast<float>(max), std::string(), {}};
  std::vector<std::string> fields = SplitText(line.c_str(), '\t');
  std::string last;
  if (fields.size() == 1) {
    last = fields[0];
  } else if (fields.size() == 2) {
    ReadIntPair(fields[0], &s.rawLow, &s.rawHigh);
    s.displayLow = static_cast<float>(s.rawLow);
    s.displayHigh = static_cast<float>(s.rawHigh);
    last = fields[1];
  } else if (fields.size() >= 3) {
    ReadIntPair(fields[0], &s.rawLow, &s.rawHigh);
    ReadFloatPair(fields[1], &s.displayLow, &s.displayHigh);
    last = fields[2];
  }
  std::vector<std::string> pieces = SplitText(last.c_str(), ',');
  if (!pieces.empty()) {
    s.format = pieces[0];
    s.expressions.assign(pieces.begin() + 1, pieces.end());
  }
  return s;
}

// What a segment prints around its number: the text before it ("A", "L", "CC#"; "" for none) and
// whether the number counts thousands (a "k" right behind it, as in "1.00k").
struct NumberForm {
  std::string prefix;
  bool kilo = false;
};

NumberForm FormOf(const std::string& format) {
  NumberForm form;
  size_t at = format.find('%');
  while (at != std::string::npos && at + 1 < format.size() && format[at + 1] == '%') at = format.find('%', at + 2);
  if (at == std::string::npos) return form;
  form.prefix = format.substr(0, at);
  size_t p = at + 1;
  while (p < format.size() && std::strchr("-+ #0", format[p]) != nullptr) ++p;
  while (p < format.size() && (IsAsciiDigit(format[p]) || format[p] == '.')) ++p;
  if (p < format.size() && format[p] == 'l') ++p;
  form.kilo = p + 1 < format.size() && format[p + 1] == 'k';
  return form;
}

// The number a typed text gives a segment, in the segment's printed unit. A text that does not
// start with a number may start with the segment's prefix (compared ignoring letter case), so that
// a shown text typed back gives its value; *prefixed tells whether the text was read in the
// segment's own form (its prefix typed, or a plain number for a segment without one). A plain
// number typed into a segment that counts thousands is a number of units: "1000" is 1.00k, while
// "1.00k" is read as shown.
bool ReadSegmentNumber(const ValueFormatSegment& s, const char* text, double* number, bool* ownForm) {
  const NumberForm form = FormOf(s.format);
  while (IsTextBlank(*text)) ++text;
  const char* end = nullptr;
  bool read = ReadLeadingNumber(text, number, &end);
  *ownForm = read && form.prefix.empty();
  if (!read && !form.prefix.empty()) {
    const size_t length = form.prefix.size();
    for (size_t i = 0; i < length; ++i) {
      if (text[i] == '\0' || LowerAscii(text[i]) != LowerAscii(form.prefix[i])) return false;
    }
    read = ReadLeadingNumber(text + length, number, &end);
    *ownForm = read;
  }
  if (!read) return false;
  if (form.kilo) {
    while (IsTextBlank(*end)) ++end;
    if (*end != 'k' && *end != 'K') *number /= 1000.0;
  }
  return true;
}

// The C libraries disagree on the sign of a NaN (glibc prints "-nan" for the NaN that 0/0 gives,
// the Windows runtime does not), so every NaN is printed as the positive quiet NaN: "nan".
double PrintableArg(double x) { return std::isnan(x) ? std::numeric_limits<double>::quiet_NaN() : x; }
}  // namespace

int RoundHalfAway(float x) { return RoundHalfAwayT<int>(x); }
int64_t RoundHalfAway(double x) { return RoundHalfAwayT<int64_t>(x); }

float MapLinear(float x, float fromLo, float fromHi, float toLo, float toHi) {
  long double r = static_cast<long double>(toLo) + (static_cast<long double>(x) - fromLo) *
                                                       (static_cast<long double>(toHi) - toLo) /
                                                       (static_cast<long double>(fromHi) - fromLo);
  return static_cast<float>(r);
}

double MapLinear(double x, double fromLo, double fromHi, double toLo, double toHi) {
  return toLo + (x - fromLo) * (toHi - toLo) / (fromHi - fromLo);
}

namespace {
// The printf arguments of a ranged segment for a stored value: the value mapped onto the display
// range, then each expression of it (one that fails gives 0). Wide raw ranges work in doubles.
void EvaluateArguments(const ValueFormatSegment& s, int value, size_t count, double* args) {
  if (s.NeedsDouble()) {
    double x = MapLinear(static_cast<double>(value), static_cast<double>(s.rawLow), static_cast<double>(s.rawHigh),
                         static_cast<double>(s.displayLow), static_cast<double>(s.displayHigh));
    for (size_t i = 0; i < count; ++i) {
      double r = 0;
      mathexp(s.expressions[i].c_str(), x, &r);
      args[i] = r;
    }
  } else {
    float x = MapLinear(static_cast<float>(value), static_cast<float>(s.rawLow), static_cast<float>(s.rawHigh),
                        s.displayLow, s.displayHigh);
    for (size_t i = 0; i < count; ++i) {
      float r = 0;
      mathexp(s.expressions[i].c_str(), x, &r);
      args[i] = r;
    }
  }
}

// The number a ranged segment prints for a stored value: its first argument.
double PrintedNumber(const ValueFormatSegment& s, int value) {
  double first = 0;
  EvaluateArguments(s, value, 1, &first);
  return first;
}
}  // namespace

bool ValueFormatSegment::NeedsDouble() const {
  return rawLow < -kExactFloatLimit || rawLow > kExactFloatLimit || rawHigh < -kExactFloatLimit ||
         rawHigh > kExactFloatLimit;
}

bool CheckValueFormat(const char* format, size_t argCount, std::string* error) {
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (format == nullptr) return true;
  size_t conversions = 0;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') ++p;
    // Width and precision stay small: the text fits the display, and a huge precision would make
    // printf allocate without bound.
    auto readSmall = [&p]() {
      int n = 0;
      for (; IsAsciiDigit(*p); ++p) n = n > kMaxFormatWidth ? n : n * 10 + (*p - '0');
      return n <= kMaxFormatWidth;
    };
    if (!readSmall()) return fail("width beyond the display");
    if (*p == '.') {
      ++p;
      if (!readSmall()) return fail("precision beyond the display");
    }
    if (*p == 'l') ++p;
    switch (*p) {
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        ++conversions;
        break;
      case '\0':
        return fail("format ends inside a conversion");
      default:
        return fail("conversion that does not take a floating-point argument");
    }
  }
  if (conversions > argCount) return fail("more conversions than expressions");
  return true;
}

CStringConverterCont::CStringConverterCont(int /*pmid*/, int32_t min, int32_t max, const char* format) {
  m_range = {min, max};
  for (const std::string& line : SplitText(format, '\n')) {
    ValueFormatSegment s = MakeSegment(line, min, max);
    if (s.rawLow < m_range.min) m_range.min = s.rawLow;
    if (s.rawHigh > m_range.max) m_range.max = s.rawHigh;
    m_segments.push_back(std::move(s));
  }
  bool left = false, right = false;
  for (const ValueFormatSegment& s : m_segments) {
    if (!s.IsRendering()) continue;
    const std::string prefix = TypedKey(FormOf(s.format).prefix);
    left = left || prefix == "l";
    right = right || prefix == "r";
    m_hertz = m_hertz || FormOf(s.format).kilo;
  }
  m_sides = left && right;
}

DisplayText CStringConverterCont::ToString(int value) const {
  for (const ValueFormatSegment& s : m_segments) {
    if (value < s.rawLow || value > s.rawHigh) continue;
    if (s.IsSingleValue()) {
      return DisplayText(GetTextField(s.format.c_str(), 0, '|'), GetTextField(s.format.c_str(), 1, '|'));
    }
    if (!s.IsRendering()) return DisplayText();
    size_t count = s.expressions.size() < kMaxFormatArguments ? s.expressions.size() : kMaxFormatArguments;
    // A format that would read an argument other than a double prints nothing rather than
    // reading garbage; the table checker rejects such formats.
    if (!CheckValueFormat(s.format.c_str(), count, nullptr)) return DisplayText();
    double args[kMaxFormatArguments] = {};
    EvaluateArguments(s, value, count, args);
    for (size_t i = 0; i < count; ++i) args[i] = PrintableArg(args[i]);
    char text[128];
    // Arguments the format does not use are ignored by printf, so all slots are always passed.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
#endif
    int n =
        std::snprintf(text, sizeof text, s.format.c_str(), args[0], args[1], args[2], args[3], args[4], args[5],
                      args[6], args[7], args[8], args[9], args[10], args[11], args[12], args[13], args[14], args[15]);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    if (n < 0) return DisplayText();
    return DisplayText(text);
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return DisplayText(text);
}

bool CStringConverterCont::Accept(const ValueFormatSegment& s, const char* text, int* value, Miss* miss) const {
  if (s.IsSingleValue()) {
    std::string literal = GetTextField(s.format.c_str(), 0, '|');
    size_t lt = std::strlen(text);
    size_t m = lt < literal.size() ? lt : literal.size();
    for (size_t i = 0; i < m; ++i) {
      if (LowerAscii(text[i]) != LowerAscii(literal[i])) return false;
    }
    *value = s.rawLow;
    return true;
  }
  if (!s.IsRendering()) return false;
  double number = 0;
  bool ownForm = false;
  if (!ReadSegmentNumber(s, text, &number, &ownForm)) return false;
  return Place(s, number, ownForm ? miss : nullptr, value);
}

bool CStringConverterCont::Place(const ValueFormatSegment& s, double number, Miss* miss, int* value) const {
  // The stored value whose printed number is the given one. The printed number is a straight line
  // of the stored value (the display mapping and expressions such as v/10 or v*5), so the line
  // through the segment's two ends leads back to it.
  const double low = PrintedNumber(s, s.rawLow), high = PrintedNumber(s, s.rawHigh);
  int64_t raw = 0;
  if (low == high) {
    raw = number == low ? s.rawLow : (number < low ? int64_t(s.rawLow) - 1 : int64_t(s.rawHigh) + 1);
  } else if (s.NeedsDouble()) {
    raw = RoundHalfAway(MapLinear(number, low, high, static_cast<double>(s.rawLow), static_cast<double>(s.rawHigh)));
  } else {
    raw = RoundHalfAway(MapLinear(static_cast<float>(number), static_cast<float>(low), static_cast<float>(high),
                                  static_cast<float>(s.rawLow), static_cast<float>(s.rawHigh)));
  }
  if (raw >= s.rawLow && raw <= s.rawHigh) {
    *value = static_cast<int>(raw);
    return true;
  }
  // Beyond the segment: its nearer end, and how far the number lies from what that end prints
  // (in units, so that segments counting thousands compare with the others).
  if (miss != nullptr) {
    const int end = raw < s.rawLow ? s.rawLow : s.rawHigh;
    const double unit = FormOf(s.format).kilo ? 1000.0 : 1.0;
    const Miss here{true, end, number * unit, PrintedNumber(s, end) * unit};
    if (!miss->found || here.IsNearerThan(*miss)) *miss = here;
  }
  return false;
}

// Far beyond every end, the distances to two ends round to the same double (1e19 - 10 and
// 1e19 - 50 are both 1e19): the end that lies between the other one and the typed number is the
// nearer one then, so that a larger number never reads as a smaller value. A true tie keeps the
// earlier segment's end.
bool CStringConverterCont::Miss::IsNearerThan(const Miss& other) const {
  const double distance = std::fabs(typed - shown), otherDistance = std::fabs(other.typed - other.shown);
  if (distance != otherDistance) return distance < otherDistance;
  return other.shown < shown ? shown <= typed : shown < other.shown && shown >= typed;
}

int CStringConverterCont::FromString(const char* text) const {
  int value = 0;
  return Read(text != nullptr ? text : "", &value) ? value : 0;
}

bool CStringConverterCont::Read(const char* text, int* value) const {
  Miss nearest;
  for (const ValueFormatSegment& s : m_segments) {
    if (Accept(s, text, value, &nearest)) return true;
  }
  // A stored value that no segment covers is shown as its plain integer and reads back as one; a
  // stored value shown as a word ("Legato") reads back from its plain integer typed alone as well,
  // since no segment shows that number. Any other number no segment shows, typed in the segments'
  // own form, takes the shown value nearest to it: 80 on a scale that starts at 100 Hz gives
  // 100 Hz, 20000 on one that ends at 10.0k gives 10.0k. Any other text is read as a stored value.
  int32_t literal = 0;
  const char* end = nullptr;
  const bool integer = ReadIntLiteral(text, &literal, &end);
  if (integer && literal >= m_range.min && literal <= m_range.max) {
    const ValueFormatSegment* first = nullptr;
    for (const ValueFormatSegment& s : m_segments) {
      if (literal >= s.rawLow && literal <= s.rawHigh) {
        first = &s;
        break;
      }
    }
    if (first == nullptr) {
      *value = literal;
      return true;
    }
    while (IsTextBlank(*end)) ++end;
    if (first->IsSingleValue() && *end == '\0') {
      *value = literal;
      return true;
    }
  }
  if (nearest.found) {
    *value = nearest.value;
    return true;
  }
  if (!integer) return false;
  *value = literal;
  return true;
}

// ---- Typed entries ----

namespace {
// The key of a literal segment's long text.
std::string LiteralKey(const ValueFormatSegment& s) { return TypedKey(GetTextField(s.format.c_str(), 0, '|')); }

// Whether a typed key spells a literal whole: its key, or its key without the plus sign it begins
// with ("inf" for "+Inf", as "5" for "+05").
bool SpellsLiteral(const std::string& literalKey, const std::string& key) {
  return literalKey == key ||
         (literalKey.size() > 1 && literalKey[0] == '+' && literalKey.compare(1, std::string::npos, key) == 0);
}

bool HoldsDigit(const std::string& text) { return text.find_first_of("0123456789") != std::string::npos; }

// What a shown text holds behind its number: "%" of "050%", ":70" of "30:70", ":Sample 12" of
// "0012:Sample 0012", "" of "1.00k" (its "k" counts thousands) and of a text without a number.
std::string TailAfterNumber(const std::string& shown) {
  TypedNumber number;
  return ReadTypedNumber(shown, &number) ? number.rest : std::string();
}
}  // namespace

bool CStringConverterCont::TryFromString(const char* text, int* value) const {
  const std::string typed = TrimBlanks(text);
  if (typed.empty()) return false;
  // A literal spelled whole: "C64" or "c0064" for "C064", "inf" for "+Inf", "---" for "---".
  const std::string key = TypedKey(typed);
  for (const ValueFormatSegment& s : m_segments) {
    if (s.IsSingleValue() && SpellsLiteral(LiteralKey(s), key)) {
      *value = s.rawLow;
      return true;
    }
  }
  if (!HoldsLetterOrDigit(typed)) return false;
  // Numbers are read from the key, where a number's zeros and plus sign no longer count and a
  // segment's printed prefix compares in either letter case ("g(01)5" for "g(1)005").
  TypedNumber number;
  if (ReadTypedNumber(key, &number)) return ReadTypedNumberValue(key, number, value);
  // A word names the first literal it begins ("o" for Off, "leg" for Legato), unless it begins a
  // segment's own number form: "L" and "R" on a pan are sides without a number, not "L063" or "RND".
  for (const ValueFormatSegment& s : m_segments) {
    if (s.IsRendering() && KeyBegins(TypedKey(FormOf(s.format).prefix), key)) return false;
  }
  // A literal shown with a number (a note, "C064", "Inf:1") is named by a word only when no other
  // literal begins with it: "c" is the centre of a pan, but no note of the eleven C's.
  const ValueFormatSegment* first = nullptr;
  int count = 0;
  for (const ValueFormatSegment& s : m_segments) {
    const std::string literal = s.IsSingleValue() ? LiteralKey(s) : std::string();
    if (literal.empty() || !(KeyBegins(literal, key) || (literal[0] == '+' && KeyBegins(literal.substr(1), key))))
      continue;
    if (first == nullptr) first = &s;
    if (LiteralKey(s) != LiteralKey(*first)) ++count;
  }
  if (first == nullptr || (count > 0 && HoldsDigit(LiteralKey(*first)))) return false;
  *value = first->rawLow;
  return true;
}

bool CStringConverterCont::ShownBy(const ValueFormatSegment& segment, int value) const {
  for (const ValueFormatSegment& s : m_segments) {
    if (value >= s.rawLow && value <= s.rawHigh) return &s == &segment;
  }
  return false;
}

bool CStringConverterCont::RestFits(int value, const std::string& rest) const {
  if (rest.empty()) return true;
  const std::string tail = TypedKey(TailAfterNumber(ToString(value).Long().c_str()));
  return KeyBegins(tail, TypedKey(rest));
}

bool CStringConverterCont::ReadTypedNumberValue(const std::string& typed, const TypedNumber& whole, int* value) const {
  std::string text = typed;
  // On a pan a number without a side is an offset from the centre: minus to the left, plus or no
  // sign to the right ("-10" is L010, "10" and "+10" R010), 0 the centre; never RND.
  if (m_sides && whole.lead.empty()) {
    if (whole.value == 0) {
      for (const ValueFormatSegment& s : m_segments) {
        if (s.IsSingleValue() && LiteralKey(s).rfind('c', 0) == 0 && RestFits(s.rawLow, whole.rest)) {
          *value = s.rawLow;
          return true;
        }
      }
      return false;
    }
    const size_t digits = text.find_first_not_of('-');
    text = std::string(whole.value < 0 ? "l" : "r") + text.substr(digits == std::string::npos ? text.size() : digits);
  }
  Miss nearest;
  bool rendering = false;
  for (const ValueFormatSegment& s : m_segments) {
    if (!s.IsRendering()) continue;
    rendering = true;
    // The text a segment prints before its number may be typed with it ("CC#7", "u5", "g(1)5") or
    // left out ("7"); any other text before the number is not this segment's.
    const NumberForm form = FormOf(s.format);
    const std::string prefix = TypedKey(form.prefix);
    const bool prefixed = !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
    TypedNumber number;
    if (!ReadTypedNumber(prefixed ? text.substr(prefix.size()) : text, &number) || !number.lead.empty()) continue;
    // A field that shows kilohertz ("1.00k") is a frequency: "Hz" may follow the number.
    if (m_hertz && IsHertz(number.rest)) number.rest.clear();
    const double printed = form.kilo ? number.value / 1000.0 : number.value;
    Miss miss;
    int raw = 0;
    if (Place(s, printed, &miss, &raw)) {
      if (!RestFits(raw, number.rest)) continue;
      *value = raw;
      return true;
    }
    // The nearest value that this segment shows with its number: an end that an earlier segment
    // shows as a word ("Off" at 0 before 001..127) is not a number of this one.
    const int inward = miss.value == s.rawLow ? 1 : -1;
    while (miss.found && !ShownBy(s, miss.value)) {
      miss.value += inward;
      miss.found = miss.value >= s.rawLow && miss.value <= s.rawHigh;
    }
    if (!miss.found || !RestFits(miss.value, number.rest)) continue;
    miss.shown = PrintedNumber(s, miss.value) * (form.kilo ? 1000.0 : 1.0);
    if (!nearest.found || miss.IsNearerThan(nearest)) nearest = miss;
  }
  const bool plain = whole.lead.empty() && whole.rest.empty() && whole.integer && whole.value >= m_range.min &&
                     whole.value <= m_range.max;
  if (plain && !m_sides) {
    // A stored value that no segment covers shows as its plain number and reads back from it; in a
    // field that shows words only (note names, PROG/Off/On) a plain number is the stored value
    // ("60" is C4). Where numbers are shown, a word at the range's end is never reached this way.
    const int stored = static_cast<int>(whole.value);
    bool covered = false;
    for (const ValueFormatSegment& s : m_segments) covered = covered || (stored >= s.rawLow && stored <= s.rawHigh);
    if (!covered || !rendering) {
      *value = stored;
      return true;
    }
  }
  // A number beyond every segment takes the nearest value shown as a number.
  if (!nearest.found) return false;
  *value = nearest.value;
  return true;
}

}  // namespace N58237
