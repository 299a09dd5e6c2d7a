#include "tools/testhost/MonkeyCommits.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "gui/browsers/dialogs/SoundDialogs.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/frame/BindingRules.h"
#include "gui/frame/SynthLayer.h"
#include "model/Section.h"
#include "model/StringConverter.h"
#include "tools/testhost/MonkeySpelling.h"
#include "tools/testhost/MonkeyTyping.h"

namespace {

// The length of a name in the command dialogs.
constexpr size_t kDialogNameLength = 24;

// The fields of the dialogs that name what they store: Write's new name, Rename's and Store
// Preset's name.
bool IsDialogNameField(CTabPageBase* dialog, int id) {
  if (dynamic_cast<N58237::WriteBrowser*>(dialog) != nullptr) return id == 2;
  if (dynamic_cast<N58237::RenameBrowser*>(dialog) != nullptr) return id == 0;
  if (dynamic_cast<N58237::StoreHiLevelParamBrowser*>(dialog) != nullptr) return id == 0;
  return false;
}

// A source number as the dialogs show one: digits, then a blank and the sound's name.
bool ShowsNumberAndName(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) ++i;
  return i > 0 && i < text.size() && text[i] == ' ';
}

// The number of a text of digits alone (at most four); -1 for any other text.
int PlainNumber(const std::string& text) {
  if (text.empty() || text.size() > 4) return -1;
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return -1;
  return std::stoi(text);
}

int LeadingDigits(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) ++i;
  return i == 0 ? -1 : std::stoi(text.substr(0, std::min<size_t>(i, 9)));
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// What a field shows, as a musician reads it.
std::string Shown(CPvlControl* field) {
  const char* text = field != nullptr ? field->GetText() : nullptr;
  return TrimRight(text != nullptr ? text : "");
}

// The field shows a value's text: a knob as much of it as its text box holds, a value box up to
// its length, other fields all of it.
bool ShowsAsText(CPvlControl* field, const std::string& text) {
  const std::string shown = Shown(field);
  size_t room = std::string::npos;
  if (auto* box = dynamic_cast<CPvlCtrlCharEditText*>(field)) room = size_t(std::max(0, box->GetMaxLength()));
  const std::string want = TrimRight(text.substr(0, std::min(room, text.size())));
  if (dynamic_cast<CTqrCtrlKnob*>(field) != nullptr) return !shown.empty() && want.compare(0, shown.size(), shown) == 0;
  return shown == want;
}

}  // namespace

CommitExpectation CommitExpectation::Before(CPvlControl* field, CTabPageBase* dialog) {
  CommitExpectation e;
  if (field == nullptr) return e;
  if (dialog != nullptr) {
    // A browser's or picker's fields store nothing of their own.
    if (dynamic_cast<N58237::CommandDialog*>(dialog) == nullptr) return e;
    if (IsDialogNameField(dialog, field->GetBindingId())) {
      e.m_kind = Kind::kDialogName;
    } else if (ShowsNumberAndName(Shown(field))) {
      e.m_kind = Kind::kDialogNumber;
    }
    return e;
  }
  auto* page = dynamic_cast<N58237::ZuSynthLayer*>(field->GetParentLayer());
  const N58237::ParamBinding binding = page != nullptr ? page->FindBindingOf(field) : N58237::ParamBinding{nullptr, -1};
  if (binding.section == nullptr || binding.paramId == -1) return e;
  if (!binding.section->GetParamInfoByID(binding.paramId, &e.m_row)) return e;
  e.m_kind = Kind::kRow;
  e.m_section = binding.section;
  e.m_paramId = binding.paramId;
  e.m_before = binding.section->GetValue(binding.paramId);
  return e;
}

int CommitExpectation::NameLength() const {
  if (m_kind == Kind::kDialogName) return int(kDialogNameLength);
  if (m_kind == Kind::kRow && m_row.type == N58237::PT_STRING) return int(N58237::AccessorKindBytes(m_row.kind));
  return 0;
}

std::string CommitExpectation::Judge(CPvlControl* field, const std::string& typed) const {
  const std::string shown = Shown(field);
  switch (m_kind) {
    case Kind::kNone:
      return std::string();
    case Kind::kRow:
      return JudgeRow(field, typed);
    case Kind::kSpelling:
      return JudgeSpelling(field);
    case Kind::kDialogName: {
      const std::string expected = TrimRight(typed.substr(0, kDialogNameLength));
      if (shown == expected) return std::string();
      return "the field shows " + Quoted(shown) + "; the text names " + Quoted(expected);
    }
    case Kind::kDialogNumber: {
      // A plain number within the field's range shows as typed (a GM bank's numbers are shown
      // and typed one higher than stored, so 0 is left out).
      const int number = PlainNumber(typed);
      if (number < std::max(1, field->GetMin() + 1) || number > field->GetMax()) return std::string();
      if (LeadingDigits(shown) == number) return std::string();
      return "the field shows " + Quoted(shown) + "; the text names " + std::to_string(number);
    }
  }
  return std::string();
}

void CommitExpectation::ExpectSpelling(int value, const std::string& shown) {
  if (m_kind != Kind::kRow) return;
  m_kind = Kind::kSpelling;
  m_spelt = value;
  m_speltText = shown;
}

// The row stores what the page's rule makes of the text, clamped to its range; a text that names
// no value leaves the row as it was. The field then shows the stored value's text.
std::string CommitExpectation::JudgeRow(CPvlControl* field, const std::string& typed) const {
  const N58237::TypedEntry entry = N58237::ResolveTypedEntry(m_row, typed.c_str());
  const std::string shown = Shown(field);
  if (entry.action == N58237::TypedEntry::kSetText) {
    const size_t length = N58237::AccessorKindBytes(m_row.kind);
    const std::string expected = TrimRight(typed.substr(0, length != 0 ? length : typed.size()));
    const std::string stored = TrimRight(UpToNul(m_section->GetValueText(m_paramId).Long()));
    if (stored == expected && ShowsAsText(field, stored)) return std::string();
    return "the row holds " + Quoted(stored) + ", the field shows " + Quoted(shown) + "; the text names " +
           Quoted(expected);
  }
  const int expected = entry.action == N58237::TypedEntry::kSetValue
                           ? std::clamp(entry.value, m_row.minValue, std::max(m_row.minValue, m_row.maxValue))
                           : m_before;
  const int stored = m_section->GetValue(m_paramId);
  const std::string expectedText =
      m_row.converter != nullptr ? UpToNul(m_row.converter->ToString(expected).Long()) : std::string();
  if (stored == expected && (m_row.converter == nullptr || ShowsAsText(field, expectedText))) return std::string();
  const std::string storedText = UpToNul(m_section->GetValueText(m_paramId).Long());
  return "the row holds " + std::to_string(stored) + " " + Quoted(storedText) + ", the field shows " + Quoted(shown) +
         "; the text means " + std::to_string(expected) + " " + Quoted(expectedText) +
         (entry.action == N58237::TypedEntry::kNone ? " (it names no value: the row keeps its value)" : "");
}

// The spelling means its value: the row holds it, or a value whose text is the same but for the
// letter case, and the field shows that value's text.
std::string CommitExpectation::JudgeSpelling(CPvlControl* field) const {
  const int stored = m_section->GetValue(m_paramId);
  const std::string storedText = UpToNul(m_row.converter->ToString(stored).Long());
  const bool same = stored == m_spelt || LowerCase(N58237::TrimBlanks(storedText.c_str())) == LowerCase(m_speltText);
  if (same && ShowsAsText(field, storedText)) return std::string();
  return "the row holds " + std::to_string(stored) + " " + Quoted(storedText) + ", the field shows " +
         Quoted(Shown(field)) + "; the text spells " + std::to_string(m_spelt) + " " + Quoted(m_speltText);
}
