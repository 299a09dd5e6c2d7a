#pragma once
// What an entry committed by Return or OK must leave behind, judged from the text the musician
// typed (never from the field's own text): a page's field bound to a row stores what the page's
// typed-entry rule makes of that text (ResolveTypedEntry), clamped to the row's range, or nothing
// for a text that names no value, and shows that value's text; a name row stores the text cut to
// the name's length. In a command dialog a name field shows the text cut to a name's 24
// characters, and a number field that shows "NNN name" shows the typed number (a plain number
// within its range). A spelling of a value's shown text (MonkeySpelling.h) is judged from that
// text alone: the row holds the value, or one that shows the same text, and the field shows it.
// Other fields are not judged. GUI thread only.
#include <string>

#include "model/ParamInfo.h"

class CPvlControl;
class CTabPageBase;

namespace N58237 {
class ISection;
}

class CommitExpectation {
 public:
  // Taken just before the entry ends: the row the field shows and its value then, or the kind of
  // the dialog field (`dialog`: the modal page on screen, null on a page; only a command dialog's
  // fields are judged there).
  static CommitExpectation Before(CPvlControl* field, CTabPageBase* dialog);
  bool Judged() const { return m_kind != Kind::kNone; }
  bool JudgesName() const { return m_kind == Kind::kDialogName; }
  // The length of the name the field holds (the most letters it takes); 0 for a field of a value.
  int NameLength() const;
  // The row the field shows (a page's field); null for other fields.
  const N58237::ParamInfo* Row() const { return m_kind == Kind::kRow ? &m_row : nullptr; }
  // On a page's field: the text typed spells `value`, whose shown text is `shown`.
  void ExpectSpelling(int value, const std::string& shown);
  // Empty when the field (and its row) hold what `typed` means; else what they hold and what the
  // text means, for the report.
  std::string Judge(CPvlControl* field, const std::string& typed) const;

 private:
  enum class Kind { kNone, kRow, kSpelling, kDialogName, kDialogNumber };
  std::string JudgeRow(CPvlControl* field, const std::string& typed) const;
  std::string JudgeSpelling(CPvlControl* field) const;
  Kind m_kind = Kind::kNone;
  N58237::ISection* m_section = nullptr;
  int m_paramId = -1;
  N58237::ParamInfo m_row{};
  int m_before = 0;
  int m_spelt = 0;          // the value a spelling spells
  std::string m_speltText;  // and its shown text
};
