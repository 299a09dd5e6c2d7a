#include "tests/model/TableChecker.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "model/Accessor.h"
#include "model/MathExp.h"
#include "model/ParamTable.h"
#include "model/StringConverter.h"
#include "model/StringConverterCont.h"
#include "tests/model/TypedTextCheck.h"

namespace N58237 {
namespace {

const char* const kUnits[] = {"",     "Cent", "cent", "dB",  "Hz",      "%",   "ms",
                              "msec", "s",    "sec",  "deg", "1/2tone", "bit", "RPM"};

bool KnownUnit(const char* unit) {
  for (const char* known : kUnits) {
    if (std::strcmp(unit, known) == 0) return true;
  }
  return false;
}

bool Fits16(int32_t v) { return v >= -32768 && v <= 32767; }

class Report {
 public:
  Report(const TableRegistryEntry& entry, PMID pmid, std::vector<std::string>* out)
      : m_entry(entry), m_pmid(pmid), m_out(out) {}
  void Table(const std::string& what) {
    m_out->push_back(std::string(m_entry.name) + " (" + m_entry.source + ", model " + std::to_string(m_pmid) +
                     "): " + what);
  }
  void Row(uint32_t index, const ParamInfo& row, const std::string& what) {
    char head[64];
    std::snprintf(head, sizeof head, "row %u (id 0x%08" PRIX32 "): ", index, static_cast<uint32_t>(row.id));
    Table(head + what);
  }

 private:
  const TableRegistryEntry& m_entry;
  PMID m_pmid;
  std::vector<std::string>* m_out;
};

std::string Num(long long v) { return std::to_string(v); }

// The static row: fields that need no resolution.
void CheckStaticRow(const TableRegistryEntry& entry, uint32_t i, const ParamInfo& row, Report& report) {
  if (row.name == nullptr || row.unit == nullptr || row.format == nullptr) {
    report.Row(i, row, "name, unit or format is null");
    return;
  }
  if (row.accessor || row.converter || row.buffer || row.initValue != 0) {
    report.Row(i, row, "a static row carries run-time fields");
  }
  if (!KnownUnit(row.unit)) report.Row(i, row, std::string("unknown unit \"") + row.unit + "\"");
  if (row.type > PT_NUMBERFIELD) report.Row(i, row, "unknown type " + Num(row.type));
  if (row.kind >= AK_COUNT) report.Row(i, row, "unknown kind " + Num(row.kind));
  if (!Fits16(row.minValue) || !Fits16(row.maxValue) || !Fits16(row.defaultValue)) {
    report.Row(i, row, "default, min or max does not fit a signed 16-bit number");
  }
  if (row.type == PT_LABEL && ((row.id != 0 && row.id != -1) || row.kind != AK_NONE)) {
    report.Row(i, row, "a caption row has an id other than 0 or -1, or storage");
  }
  if (row.type == PT_STRING && !IsStringKind(row.kind)) report.Row(i, row, "a text row needs a text kind");
  if (IsValueType(row.type) && (IsStringKind(row.kind) || row.kind == AK_NONE)) {
    report.Row(i, row, "a value row needs a numeric kind");
  }
  uint32_t bits = AccessorKindBits(row.kind);
  if (bits != 0 && (row.startBit > row.endBit || row.endBit >= bits)) {
    report.Row(i, row,
               "bits " + Num(row.startBit) + "-" + Num(row.endBit) + " lie outside the " + Num(bits) +
                   " bits of kind " + Num(row.kind));
  }
  uint32_t bytes = AccessorKindBytes(row.kind);
  // Rows whose value lives in the section's own data are placed by the section, not the record.
  bool placedBySection = (row.flags & (PF_SECTION_VALUE | PF_DRUMKEY)) != 0 && row.type != PT_BOX;
  if (bytes != 0 && !placedBySection && static_cast<uint64_t>(row.offset) + bytes > entry.recordSize) {
    report.Row(i, row,
               "offset " + Num(row.offset) + " (+" + Num(bytes) + " bytes) lies outside the " + Num(entry.recordSize) +
                   "-byte record");
  }
}

// A list text: every value field is an integer literal, and there is at least one entry.
void CheckListFormat(uint32_t i, const ParamInfo& row, const std::string& format, Report& report) {
  std::vector<std::string> lines = SplitText(format.c_str(), '\n');
  if (lines.empty()) report.Row(i, row, "a list row has no entries");
  for (const std::string& line : lines) {
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::string field = line.substr(0, tab);
    int32_t value = 0;
    const char* end = nullptr;
    if (!ReadIntLiteral(field.c_str(), &value, &end) || *end != '\0') {
      report.Row(i, row, "list value \"" + field + "\" is not an integer");
    }
  }
}

// A numeric text: every ranged segment prints something with a sound printf format, and each of
// its expressions evaluates.
void CheckNumericConverter(uint32_t i, const ParamInfo& row, Report& report) {
  const auto* cont = dynamic_cast<const CStringConverterCont*>(row.converter);
  if (cont == nullptr) {
    report.Row(i, row, "a numeric row did not get a numeric converter");
    return;
  }
  for (const ValueFormatSegment& segment : cont->GetSegments()) {
    if (segment.IsSingleValue()) continue;
    if (!segment.IsRendering()) {
      report.Row(i, row, "segment \"" + segment.format + "\" shows nothing (no expression or no display range)");
      continue;
    }
    std::string error;
    if (!CheckValueFormat(segment.format.c_str(), segment.expressions.size(), &error)) {
      report.Row(i, row, "format \"" + segment.format + "\": " + error);
    }
    for (const std::string& expression : segment.expressions) {
      bool ok;
      if (segment.NeedsDouble()) {
        double out = 0;
        ok = mathexp(expression.c_str(), static_cast<double>(segment.displayLow), &out);
      } else {
        float out = 0;
        ok = mathexp(expression.c_str(), segment.displayLow, &out);
      }
      if (!ok) report.Row(i, row, "expression \"" + expression + "\" does not evaluate");
    }
  }
}

// Values written through the row's accessor read back unchanged: the range ends and the default
// of a numeric row, every position of a list row.
void CheckRoundTrip(uint32_t i, const ParamInfo& row, uint32_t recordSize, Report& report) {
  auto* accessor = dynamic_cast<IAccessorI*>(row.accessor);
  if (accessor == nullptr) return;
  std::vector<uint8_t> record(std::max<size_t>(recordSize, static_cast<size_t>(row.offset) + 4), 0);
  auto trip = [&](int v) {
    int back = accessor->Set(record.data(), row.offset, v);
    int read = accessor->Get(record.data(), row.offset);
    if (back != v || read != v) {
      report.Row(i, row, "value " + Num(v) + " is stored as " + Num(read) + " by its accessor");
      return false;
    }
    return true;
  };
  if (IsListType(row.type)) {
    for (int v = row.minValue; v <= row.maxValue; ++v) {
      if (!trip(v)) break;
    }
  } else {
    trip(row.minValue) && trip(row.maxValue) && trip(row.defaultValue);
  }
}

// The plain number a user types for a shown text that starts with a number: that number, in
// units where the text shows thousands ("1000" for "1.00k"); empty for any other text.
std::string PlainNumber(const std::string& shown) {
  const char* text = shown.c_str();
  const char* digits = text + (text[0] == '-' || text[0] == '+' ? 1 : 0);
  if (*digits == '.') ++digits;
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return std::string();
  char* end = nullptr;
  double number = std::strtod(text, &end);
  if (end == text) return std::string();
  if (*end == 'k') number *= 1000.0;
  char plain[64];
  std::snprintf(plain, sizeof plain, "%.10g", number);
  return plain;
}

// The segment that shows a stored value: the first that covers it; null when none does.
const ValueFormatSegment* ShowingSegment(const IStringConverter* converter, int v) {
  const auto* cont = dynamic_cast<const CStringConverterCont*>(converter);
  if (cont == nullptr) return nullptr;
  for (const ValueFormatSegment& segment : cont->GetSegments()) {
    if (v >= segment.rawLow && v <= segment.rawHigh) return &segment;
  }
  return nullptr;
}

// The number a shown text holds after any text before it ("MIDI CC#05" holds 5, "1.00k" 1000).
bool NumberShown(const std::string& shown, double* number) {
  const size_t at = shown.find_first_of("0123456789");
  if (at == std::string::npos) return false;
  const size_t start = at > 0 && shown[at - 1] == '-' ? at - 1 : at;
  char* end = nullptr;
  *number = std::strtod(shown.c_str() + start, &end);
  if (*end == 'k') *number *= 1000.0;
  return true;
}

// Whether a typed number lies within the numbers that the segment showing v shows from one of
// its ends to the other: such a number reads as one of that segment's values.
bool WithinShownSpan(const IStringConverter* converter, int v, double typed) {
  const ValueFormatSegment* segment = ShowingSegment(converter, v);
  double low = 0, high = 0;
  if (segment == nullptr || segment->IsSingleValue() ||
      !NumberShown(converter->ToString(segment->rawLow).Long(), &low) ||
      !NumberShown(converter->ToString(segment->rawHigh).Long(), &high))
    return false;
  return typed >= std::min(low, high) && typed <= std::max(low, high);
}

// Numbers typed far beyond every shown value read as one value however far they go (after the
// section's clamp into the row's range): a larger number never reads as a smaller value.
void CheckFarNumbers(uint32_t i, const ParamInfo& row, Report& report) {
  const IStringConverter* converter = row.converter;
  auto read = [&](const std::string& typed) {
    return std::clamp(converter->FromString(typed.c_str()), row.minValue, row.maxValue);
  };
  for (const std::string sign : {"", "-"}) {
    const std::string near = sign + "1" + std::string(12, '0');
    const int value = read(near);
    for (size_t zeros : {15, 16, 18, 19, 20, 24, 30, 40, 100, 300, 400}) {
      const std::string far = sign + "1" + std::string(zeros, '0');
      if (read(far) != value) {
        report.Row(i, row,
                   "1e" + std::to_string(zeros) + " typed" + (sign.empty() ? "" : " negative") + " gives " +
                       Num(read(far)) + ", 1e12 gives " + Num(value));
        return;
      }
    }
  }
}

// Every text a value row shows reads back as a value that shows the same text, and so does the
// plain number a user types for it. A value a numeric row shows as a word ("Legato") reads back
// from its stored number as well, unless that number lies among the numbers a segment shows ("16"
// on a row that shows 1-16 for 0-15 and "Track Channel" for 16). A typed entry reads them too
// (TypedTextFault). Each converter is walked once per range.
void CheckTextReadsBack(uint32_t i, const ParamInfo& row, Report& report,
                        std::set<std::tuple<const IStringConverter*, int32_t, int32_t>>& walked) {
  const IStringConverter* converter = row.converter;
  if (converter == nullptr || !walked.insert({converter, row.minValue, row.maxValue}).second) return;
  auto shown = [converter](int v) { return converter->ToString(v).Long(); };
  const bool numeric = IsNumericType(row.type);
  for (int v = row.minValue; v <= row.maxValue; ++v) {
    const std::string text = shown(v);
    if (text.empty()) continue;
    std::vector<std::string> typed = {text};
    if (numeric) {
      const std::string plain = PlainNumber(text);
      if (!plain.empty()) typed.push_back(plain);
    }
    for (const std::string& t : typed) {
      const int back = converter->FromString(t.c_str());
      if (shown(back) != text) {
        report.Row(i, row,
                   "\"" + t + "\" typed for " + Num(v) + " (\"" + text + "\") does not read back: it gives " +
                       Num(back) + " (\"" + shown(back) + "\")");
        return;
      }
    }
    const ValueFormatSegment* segment = numeric ? ShowingSegment(converter, v) : nullptr;
    if (segment != nullptr && segment->IsSingleValue()) {
      const std::string stored = Num(v);
      const int back = converter->FromString(stored.c_str());
      if (shown(back) != text && !WithinShownSpan(converter, back, v)) {
        report.Row(i, row,
                   "\"" + stored + "\" typed for \"" + text + "\" gives " + Num(back) + " (\"" + shown(back) + "\")");
        return;
      }
    }
  }
  if (numeric) CheckFarNumbers(i, row, report);
  const std::string typed = TypedTextFault(*converter, row.minValue, row.maxValue);
  if (!typed.empty()) report.Row(i, row, "typed back: " + typed);
}

}  // namespace

std::vector<PMID> ModelsNamedBy(const ParamTableDesc& desc) {
  std::set<PMID> models;
  for (uint32_t i = 0; i < desc.count; ++i) {
    const char* format = desc.rows[i].format;
    if (format == nullptr || std::strchr(format, '\f') == nullptr) continue;
    std::vector<std::string> pieces = SplitText(format, '\f');
    for (size_t p = 0; p < pieces.size(); p += 2) {  // a model id without its format counts too
      char* end = nullptr;
      unsigned long long id = std::strtoull(pieces[p].c_str(), &end, 0);
      if (end != pieces[p].c_str() && id <= 0xFF) models.insert(static_cast<PMID>(id));
    }
  }
  return std::vector<PMID>(models.begin(), models.end());
}

std::vector<std::string> CheckTable(const TableRegistryEntry& entry, PMID pmid) {
  std::vector<std::string> faults;
  Report report(entry, pmid, &faults);
  const ParamTableDesc* desc = entry.desc;
  if (desc == nullptr || (desc->count != 0 && desc->rows == nullptr)) {
    report.Table("no rows");
    return faults;
  }
  if (desc->count == 0) report.Table("the table is empty");
  if (entry.expectedCount != 0 && desc->count != entry.expectedCount) {
    report.Table("has " + Num(desc->count) + " rows, not the " + Num(entry.expectedCount) + " it declares");
  }

  std::set<int32_t> ids;
  for (uint32_t i = 0; i < desc->count; ++i) {
    const ParamInfo& row = desc->rows[i];
    CheckStaticRow(entry, i, row, report);
    if (IsAddressableRow(row) && !entry.sharedIds && !ids.insert(row.id).second) {
      report.Row(i, row, "the id repeats an earlier row's");
    }
  }
  if (!faults.empty()) return faults;  // resolving rows with broken storage proves nothing more

  CParamTable table(desc, pmid);
  std::set<std::tuple<const IStringConverter*, int32_t, int32_t>> walked;
  for (uint32_t i = 0; i < table.GetCount(); ++i) {
    const ParamInfo row = *table.GetRow(i);
    const ParamInfo& source = desc->rows[i];
    std::string format = CParamTable::SelectFormat(source.format, pmid);
    if (format.empty() && source.format[0] != '\0') report.Row(i, row, "no value format for this model");
    if (row.type == PT_STRING && row.accessor == nullptr) report.Row(i, row, "a text row got no accessor");
    if (!IsValueType(row.type)) continue;
    if (row.accessor == nullptr) report.Row(i, row, "a value row got no accessor");
    if (IsListType(row.type)) CheckListFormat(i, row, format, report);
    if (IsNumericType(row.type)) CheckNumericConverter(i, row, report);
    if (row.minValue > row.maxValue) {
      report.Row(i, row, "empty range " + Num(row.minValue) + ".." + Num(row.maxValue));
      continue;
    }
    if (row.defaultValue < row.minValue || row.defaultValue > row.maxValue) {
      report.Row(i, row,
                 "default " + Num(row.defaultValue) + " lies outside " + Num(row.minValue) + ".." + Num(row.maxValue));
    }
    CheckRoundTrip(i, row, entry.recordSize, report);
    CheckTextReadsBack(i, row, report, walked);
  }
  return faults;
}

std::vector<std::string> CheckTableAllModels(const TableRegistryEntry& entry) {
  std::vector<PMID> models = entry.desc && entry.desc->rows ? ModelsNamedBy(*entry.desc) : std::vector<PMID>{};
  if (models.empty()) models.push_back(0);
  std::vector<std::string> faults;
  for (PMID pmid : models) {
    std::vector<std::string> more = CheckTable(entry, pmid);
    faults.insert(faults.end(), more.begin(), more.end());
  }
  return faults;
}

}  // namespace N58237
