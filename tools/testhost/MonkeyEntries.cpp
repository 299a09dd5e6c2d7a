#include "tools/testhost/MonkeyEntries.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <typeinfo>

#include "gui/browsers/dialogs/CommandDialog.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/frame/SynthLayer.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/frame/window/UtilityMenu.h"
#include "gui/framework/PvlWindow.h"
#include "model/Section.h"
#include "tools/testhost/EditorWindow.h"

namespace {

using N58237::CommandDialog;
using Press = MonkeyHands::Press;

// Three of the editor's 16 ms ticks: what a press or a key asks of the frame is done by then.
constexpr DWORD kSettleMs = 50;

// The layer's point in the window's client coordinates.
POINT InWindow(CPvlWindowLayer* layer, POINT at) {
  const PvlRect& r = layer->GetRect();
  return POINT{r.left + at.x, r.top + at.y};
}

bool Contains(const PvlRect& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

POINT Centre(const PvlRect& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A note name as the fields show them ("C#4", "A-1").
bool LooksLikeNote(const char* text) {
  if (text == nullptr || std::strchr("CDEFGAB", text[0]) == nullptr || text[0] == '\0') return false;
  const char* rest = text + 1;
  if (*rest == '#') ++rest;
  if (*rest == '-') ++rest;
  return std::isdigit(static_cast<unsigned char>(*rest)) != 0;
}

bool LooksLikeNumber(const char* text) {
  if (text == nullptr) return false;
  while (*text == ' ') ++text;
  return *text != '\0' && std::strchr("0123456789+-.", *text) != nullptr;
}

}  // namespace

const char* MonkeyEntries::EndName(End end) {
  static const char* const kNames[kEndCount] = {"Return",      "Escape",       "another field",  "tab",
                                                "mode button", "Utility menu", "sound arrow",    "editor closed",
                                                "OK",          "Cancel",       "a click outside"};
  return end >= 0 && end < kEndCount ? kNames[end] : "?";
}

// A value bar opens its field from its value text: one that shows none takes no typing; nor does a
// read-only value box (the top bar's sound name), nor a field inside a block whose page takes the
// presses there itself (the Program Play diagram's drum track program opens its edit page).
bool MonkeyEntries::IsField(CPvlControl* control) {
  const CPvlWindowLayer* layer = control->GetParentLayer();
  const PvlRect& r = control->GetBounds();
  if (layer != nullptr && layer->TakesPressItself((r.left + r.right) / 2, (r.top + r.bottom) / 2)) return false;
  if (auto* bar = dynamic_cast<CWyCtrlHorizontalValueBar*>(control)) return bar->GetTextBox().Width() > 0;
  if (auto* box = dynamic_cast<CPvlCtrlCharEditText*>(control)) return box->OpensForTyping();
  return dynamic_cast<CTqrCtrlKnob*>(control) != nullptr;
}

bool MonkeyEntries::IsCheckBox(CPvlControl* control) {
  if (control == nullptr || typeid(*control) != typeid(CPvlCtrlSwitch)) return false;
  const int id = control->GetBindingId();
  return id != CommandDialog::kOkId && id != CommandDialog::kCancelId;
}

// Asks the control itself: its edit-text engine is open for typing.
bool MonkeyEntries::HoldsEntry(CPvlControl* control) {
  if (auto* bar = dynamic_cast<CWyCtrlHorizontalValueBar*>(control)) return bar->IsEditing();
  if (auto* knob = dynamic_cast<CTqrCtrlKnob*>(control)) return knob->IsEditing();
  if (auto* box = dynamic_cast<CPvlCtrlCharEditText*>(control)) return box->IsEditing();
  return false;
}

POINT MonkeyEntries::TextPoint(CPvlControl* control) {
  const PvlRect& b = control->GetBounds();
  if (auto* bar = dynamic_cast<CWyCtrlHorizontalValueBar*>(control)) {
    const PvlRect box = bar->GetTextBox();
    return POINT{b.left + box.left + 2, b.top + (box.top + box.bottom) / 2};
  }
  return Centre(b);
}

// A control is alive while a layer of the editor's window holds it: pages, dialogs and the whole
// editor may have gone with the end of an entry.
bool MonkeyEntries::Alive(CPvlControl* control) const {
  N58237::BackgroundLayer* main = m_hands.Main();
  CPvlWindow* window = main != nullptr ? main->GetWindow() : nullptr;
  for (int i = 0; window != nullptr && i < window->GetLayerCount(); ++i) {
    CPvlWindowLayer* layer = window->GetLayer(i);
    for (int c = 0; layer != nullptr && c < layer->GetControlCount(); ++c)
      if (layer->GetControl(c) == control) return true;
  }
  return false;
}

std::vector<MonkeyEntries::Field> MonkeyEntries::FieldsOnScreen() const {
  std::vector<Field> fields;
  N58237::BackgroundLayer* main = m_hands.Main();
  CPvlWindow* window = main != nullptr ? main->GetWindow() : nullptr;
  if (window == nullptr || main->GetAboutLayer() != nullptr) return fields;
  auto usable = [](CPvlWindowLayer* layer, CPvlControl* control) {
    if (control == nullptr || !control->IsVisible() || !control->IsEnabled() || !IsField(control)) return false;
    // Hidden helper fields lie outside their page.
    const PvlRect& b = control->GetBounds();
    return b.left >= 0 && b.top >= 0 && b.right <= layer->GetWidth() && b.bottom <= layer->GetHeight();
  };
  if (CTabPageBase* modal = m_hands.ModalPage()) {
    // A press outside the open page closes it: only its own fields are reached.
    auto* layer = dynamic_cast<CPvlWindowLayer*>(modal);
    for (int c = 0; layer != nullptr && layer->IsVisible() && c < layer->GetControlCount(); ++c)
      if (usable(layer, layer->GetControl(c))) fields.push_back(Field{layer->GetControl(c), layer});
    return fields;
  }
  if (main->GetModalLayer() != nullptr) return fields;
  for (int i = 0; i < window->GetLayerCount(); ++i) {
    CPvlWindowLayer* layer = window->GetLayer(i);
    if (layer == nullptr || !layer->IsVisible()) continue;
    for (int c = 0; c < layer->GetControlCount(); ++c) {
      CPvlControl* control = layer->GetControl(c);
      if (!usable(layer, control)) continue;
      // The press goes to the topmost shown layer there: a field under another page is not reached.
      const POINT at = InWindow(layer, TextPoint(control));
      CPvlWindowLayer* top = nullptr;
      for (int j = window->GetLayerCount() - 1; j >= 0 && top == nullptr; --j) {
        CPvlWindowLayer* each = window->GetLayer(j);
        if (each != nullptr && each->IsVisible() && Contains(each->GetRect(), at)) top = each;
      }
      if (top == layer) fields.push_back(Field{control, layer});
    }
  }
  return fields;
}

// What a musician types into the field: a note name where it shows one, digits where it shows a
// number (now and then signed, with a decimal, or more than fits), letters where it shows a name;
// now and then anything at all.
std::string MonkeyEntries::TextFor(CPvlControl* control) {
  const char* shown = control->GetText();
  std::string text;
  if (m_hands.Pick(12) == 0) {
    for (unsigned n = 1 + m_hands.Pick(8); n > 0; --n) text += char(' ' + m_hands.Pick(95));
    return text;
  }
  if (LooksLikeNote(shown)) {
    text += "CDEFGAB"[m_hands.Pick(7)];
    if (m_hands.Pick(3) == 0) text += '#';
    const int octave = int(m_hands.Pick(11)) - 1;
    text += std::to_string(octave);
    return text;
  }
  if (LooksLikeNumber(shown)) {
    if (m_hands.Pick(6) == 0) text += '-';
    for (unsigned n = 1 + m_hands.Pick(m_hands.Pick(8) == 0 ? 6 : 3); n > 0; --n) text += char('0' + m_hands.Pick(10));
    if (m_hands.Pick(8) == 0) text += "." + std::to_string(m_hands.Pick(10));
    return text;
  }
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -";
  for (unsigned n = 1 + m_hands.Pick(14); n > 0; --n) text += kLetters[m_hands.Pick(sizeof kLetters - 1)];
  return text;
}

MonkeyEntries::End MonkeyEntries::PickEnd(bool inDialog) {
  struct Weight {
    End end;
    unsigned weight;
  };
  static const Weight kPage[] = {{kReturn, 30},    {kEscape, 15},     {kOtherField, 15}, {kTab, 10},
                                 {kModeButton, 8}, {kUtilityMenu, 8}, {kSoundArrow, 10}, {kEditorClosed, 4}};
  static const Weight kDialog[] = {{kReturn, 20}, {kEscape, 15}, {kOtherField, 20},
                                   {kOk, 25},     {kCancel, 10}, {kOutside, 10}};
  const Weight* table = inDialog ? kDialog : kPage;
  const size_t count = inDialog ? std::size(kDialog) : std::size(kPage);
  unsigned total = 0;
  for (size_t i = 0; i < count; ++i) total += table[i].weight;
  unsigned pick = m_hands.Pick(total);
  for (size_t i = 0; i < count; ++i) {
    if (pick < table[i].weight) return table[i].end;
    pick -= table[i].weight;
  }
  return kReturn;
}

bool MonkeyEntries::Plan(Entry* entry) {
  std::vector<Field> fields = FieldsOnScreen();
  if (fields.empty()) return false;
  const bool inDialog = m_hands.ModalPage() != nullptr;
  // The top bar's fields are few and store no row that a commit is judged by: they get one entry
  // in sixteen beside a page's fields, and where the page shows none, an entry one time in ten
  // (else no entry: the monkey does something else).
  std::vector<Field> top, page;
  for (const Field& f : fields) (f.layer == m_hands.Main() ? top : page).push_back(f);
  bool onTop = !top.empty() && m_hands.Pick(16) == 0;
  if (page.empty()) {
    if (m_hands.Pick(10) != 0) return false;
    onTop = true;
  }
  const std::vector<Field>& from = onTop ? top : page;
  const Field field = from[m_hands.Pick(unsigned(from.size()))];
  entry->field = field.control;
  entry->doubleClick = dynamic_cast<CPvlCtrlCharEditText*>(field.control) == nullptr || m_hands.Pick(2) == 0;
  // Two entries in five on a page's field that shows a row spell a value of the row.
  entry->spelt = false;
  if (!inDialog && !onTop && m_hands.Pick(5) < 2) {
    const CommitExpectation row = CommitExpectation::Before(field.control, nullptr);
    const auto pick = [this](unsigned n) { return m_hands.Pick(n); };
    entry->spelt = row.Row() != nullptr && PickSpelling(*row.Row(), pick, &entry->spelling);
  }
  entry->typed = entry->spelt ? entry->spelling.typed : TextFor(field.control);
  entry->end = entry->spelt ? kReturn : PickEnd(inDialog);
  entry->other = nullptr;
  if (entry->end == kOtherField) {
    std::vector<CPvlControl*> others;
    for (const Field& f : fields)
      if (f.control != field.control) others.push_back(f.control);
    if (others.empty()) {
      entry->end = kEscape;
    } else {
      entry->other = others[m_hands.Pick(unsigned(others.size()))];
    }
  }
  // A dialog that is not a command dialog (a browser's) has no OK: Return stands for it.
  if ((entry->end == kOk || entry->end == kCancel) && dynamic_cast<CommandDialog*>(m_hands.ModalPage()) == nullptr)
    entry->end = entry->end == kOk ? kReturn : kEscape;
  const POINT at = TextPoint(field.control);
  const char* shown = field.control->GetText();
  char text[256];
  std::snprintf(text, sizeof text, "entry: %s %s %d (\"%.24s\") on %s at %ld,%ld, type \"%s\", end by %s",
                entry->doubleClick ? "double click" : "click", ShortClassName(typeid(*field.control)).c_str(),
                int(field.control->GetBindingId()), shown != nullptr ? shown : "",
                ShortClassName(typeid(*field.layer)).c_str(), at.x, at.y, entry->typed.c_str(), EndName(entry->end));
  entry->text = text;
  if (entry->spelt) entry->text += ", a spelling of " + SpeltText(entry->spelling);
  return true;
}

bool MonkeyEntries::OpenAndType(CPvlControl* field, bool doubleClick, const std::string& typed, Typing* typing,
                                bool whole) {
  CPvlWindowLayer* layer = field->GetParentLayer();
  if (layer == nullptr) return false;
  ++m_tried;
  if (layer == m_hands.Main()) ++m_triedOnTop;
  if (m_hands.ModalPage() != nullptr) ++m_triedInDialogs;
  // The musician's text starts as what the field shows, without the blanks that pad it.
  const char* shown = field->GetText();
  typing->field = field;
  typing->entry = m_entryText;
  typing->text = TypedText(TrimRight(shown != nullptr ? shown : ""),
                           CommitExpectation::Before(field, m_hands.ModalPage()).NameLength());
  typing->trail = "\"" + typing->text.Text() + "\" " +
                  (doubleClick ? "double click" : "click, type \"" + typed.substr(0, 1) + "\"");
  typing->closed = false;
  m_hands.PressAt(layer, TextPoint(field), doubleClick ? Press::kDouble : Press::kClick);
  m_hands.Pump(kSettleMs);
  size_t next = 0;
  // A value box that took the keys with a click opens its entry on the first character, which
  // replaces the text it shows.
  if (!doubleClick && !typed.empty() && Alive(field)) {
    m_hands.Char(typed[next++]);
    m_hands.Pump(kSettleMs);
    typing->text.SelectAll();
    typing->text.Type(typed[0]);
  }
  if (!Alive(field) || !HoldsEntry(field)) return false;
  ++m_opened;
  // Where the double click left the caret, or what it selected; half the time the musician moves
  // the caret first (a click in the text, Down or Right), to add to what the field shows, or
  // clears the field for a text that replaces all of it.
  if (doubleClick) {
    FollowPress(field, typing);
    if (whole) {
      ClearField(typing);
    } else if (field->GetParentLayer() != m_hands.Main() && m_hands.Pick(2) == 0) {
      const unsigned how = m_hands.Pick(3);
      if (how == 0) {
        PressInField(typing, false);
      } else {
        EditingKeys(typing, how == 1 ? VK_DOWN : VK_RIGHT);
      }
    }
  }
  if (Alive(field)) TypeOn(typing, typed.substr(next));
  return true;
}

void MonkeyEntries::ClearField(Typing* typing) {
  const int length = typing->text.Length();
  if (length == 0 || (typing->text.SelStart() == 0 && typing->text.SelEnd() == length)) return;
  const std::string keys = "Down, Backspace x" + std::to_string(length);
  m_hands.Step(keys);
  m_hands.Key(VK_DOWN);
  typing->text.Down();
  for (int i = 0; i < length; ++i) {
    m_hands.Key(VK_BACK);
    typing->text.Backspace();
  }
  m_editingKeys += length + 1;
  m_hands.Pump(kSettleMs);
  typing->trail += ", " + keys;
}

void MonkeyEntries::TypeOn(Typing* typing, const std::string& more) {
  if (more.empty()) return;
  for (char c : more) {
    m_hands.Char(c);
    typing->text.Type(c);
  }
  m_hands.Pump(kSettleMs);
  typing->trail += ", type \"" + more + "\"";
  m_hands.Step("type \"" + more + "\"");
}

void MonkeyEntries::FollowPress(CPvlControl* field, Typing* typing) {
  const CPvlEditTextEngine* engine = EngineOf(field);
  if (engine == nullptr) return;
  const int caret = engine->GetCaret();
  if (!engine->HasSelection()) {
    typing->text.Place(caret);
    return;
  }
  const int anchor = caret == engine->GetSelStart() ? engine->GetSelEnd() : engine->GetSelStart();
  typing->text.Select(anchor, caret);
}

void MonkeyEntries::EditInField(Typing* typing) {
  // The top bar's fields take only some characters and store no row: they are typed into alone.
  if (typing->field->GetParentLayer() == m_hands.Main() || m_hands.Pick(3) == 0) return;
  for (unsigned edits = 1 + m_hands.Pick(3); edits > 0; --edits) {
    if (!Alive(typing->field) || typing->closed) return;
    const unsigned what = m_hands.Pick(20);
    if (what < 7) {
      PressInField(typing, false);
    } else if (what < 11) {
      PressInField(typing, true);
    } else {
      EditingKeys(typing);
    }
    if (!Alive(typing->field) || m_hands.Pick(3) == 0) continue;
    std::string more = TextFor(typing->field);
    TypeOn(typing, more.substr(0, 1 + m_hands.Pick(3)));
  }
}

MonkeyEntries::FieldPoint MonkeyEntries::PickFieldPoint(const Typing& typing, const DrawnGlyphs& glyphs) {
  CPvlControl* field = typing.field;
  const int length = typing.text.Length();
  const int drawn = int(glyphs.left.size());
  const std::string& text = typing.text.Text();
  const int lastAdvance = AdvanceOf(EngineOf(field), text[size_t(std::min(drawn, length) - 1)]);
  const PvlRect& b = field->GetBounds();
  // Where the field takes a press on its open text: the whole of a value box or knob, a value
  // bar's text box.
  RECT area{b.left, b.top, b.right, b.bottom};
  if (auto* bar = dynamic_cast<CWyCtrlHorizontalValueBar*>(field)) {
    const PvlRect box = bar->GetTextBox();
    area = RECT{std::max(b.left, b.left + box.left), std::max(b.top, b.top + box.top),
                std::min(b.right, b.left + box.right), std::min(b.bottom, b.top + box.bottom)};
  }
  const int y = std::clamp(glyphs.top + glyphs.height / 2, int(area.top), int(area.bottom) - 1);
  auto inside = [&](int x) { return x >= area.left && x < area.right; };
  // A press in the empty space after (or before) the whole text puts the caret at its end (or
  // start). A knob's open text lies on its picture, where a press beside it turns the knob: only
  // its glyphs are pressed.
  if (length <= drawn && dynamic_cast<CTqrCtrlKnob*>(field) == nullptr) {
    const int end = glyphs.left[size_t(length) - 1] + lastAdvance + 2;
    const unsigned where = m_hands.Pick(6);
    if (where == 0 && inside(end))
      return FieldPoint{POINT{end + int(m_hands.Pick(unsigned(area.right - 1 - end) + 1)), y}, length,
                        "after the text"};
    const int start = glyphs.left.front() - 2;
    if (where == 1 && inside(start))
      return FieldPoint{POINT{int(area.left) + int(m_hands.Pick(unsigned(start - area.left) + 1)), y}, 0,
                        "before the text"};
  }
  // Before a glyph the field draws where it takes the press.
  std::vector<int> places;
  for (int index = 0; index <= (length <= drawn ? length : drawn - 1); ++index)
    if (inside(glyphs.Before(index, lastAdvance))) places.push_back(index);
  if (places.empty()) return FieldPoint{POINT{0, 0}, -1, std::string()};
  const int index = places[m_hands.Pick(unsigned(places.size()))];
  return FieldPoint{POINT{glyphs.Before(index, lastAdvance), y}, index, "before glyph " + std::to_string(index)};
}

void MonkeyEntries::PressInField(Typing* typing, bool drag) {
  CPvlControl* field = typing->field;
  CPvlWindowLayer* layer = field->GetParentLayer();
  const CPvlEditTextEngine* engine = EngineOf(field);
  if (layer == nullptr || engine == nullptr || !HoldsEntry(field) || typing->text.Length() == 0) return;
  // The places of the glyphs as the field draws them: a press aims at the gap before one, or at
  // the empty space beside the text.
  const DrawnGlyphs glyphs = FindDrawnGlyphs(field);
  if (glyphs.Empty()) return;
  const FieldPoint from = PickFieldPoint(*typing, glyphs);
  const FieldPoint to = drag ? PickFieldPoint(*typing, glyphs) : from;
  if (from.index < 0 || to.index < 0) return;
  const std::string at = std::to_string(from.at.x) + "," + std::to_string(from.at.y);
  const std::string what = drag ? "drag " + from.what + " (" + at + ") to " + to.what + " (" + std::to_string(to.at.x) +
                                      "," + std::to_string(to.at.y) + ")"
                                : "click " + from.what + " (" + at + ")";
  m_hands.Step("in the field: " + what);
  if (drag) {
    ++m_inFieldDrags;
    m_hands.DragIn(layer, from.at, to.at);
  } else {
    ++m_inFieldClicks;
    m_hands.PressAt(layer, from.at, Press::kClick);
  }
  m_hands.Pump(kSettleMs);
  typing->trail += ", " + what;
  if (!Alive(field) || !HoldsEntry(field)) {
    typing->closed = true;
    if (++m_closedByPress <= 10) {
      // The first control of the layer under the point is the one the window takes for pressed.
      CPvlControl* under = layer->ChildAt(from.at.x, from.at.y);
      ReportFault("action " + std::to_string(m_hands.Action()) + ": " + typing->entry + ": " + typing->trail +
                  ": the press inside the open text closed the entry (the layer's first control there: " +
                  (under == field     ? "the field"
                   : under != nullptr ? ShortClassName(typeid(*under))
                                      : "none") +
                  ")");
    }
    return;
  }
  // The caret goes where the press was aimed; a drag selects from there to where it ends.
  const int caret = engine->GetCaret();
  const bool selection = engine->HasSelection();
  const int low = std::min(from.index, to.index), high = std::max(from.index, to.index);
  const bool wanted =
      caret == to.index &&
      (low == high ? !selection : selection && engine->GetSelStart() == low && engine->GetSelEnd() == high);
  if (!wanted && ++m_caretMissed <= 10) {
    std::string got = "the caret went before glyph " + std::to_string(caret);
    if (selection)
      got +=
          ", glyphs " + std::to_string(engine->GetSelStart()) + "-" + std::to_string(engine->GetSelEnd()) + " selected";
    // What the open field holds, for the report only: the musician's text is the monkey's own.
    const char* held = engine->GetText();
    ReportFault("action " + std::to_string(m_hands.Action()) + ": " + typing->entry + ": " + typing->trail + ": " +
                got + " (glyphs drawn from x " + std::to_string(glyphs.left.front()) + " to " +
                std::to_string(glyphs.left.back()) + "; the field holds \"" + (held != nullptr ? held : "") +
                "\", typed \"" + typing->text.Text() + "\")");
  }
  FollowPress(field, typing);
}

void MonkeyEntries::EditingKeys(Typing* typing, UINT only) {
  struct EditingKey {
    UINT key;
    const char* name;
    void (TypedText::*apply)();
  };
  static const EditingKey kKeys[] = {{VK_BACK, "Backspace", &TypedText::Backspace},
                                     {VK_DELETE, "Delete", &TypedText::Delete},
                                     {VK_LEFT, "Left", &TypedText::Left},
                                     {VK_RIGHT, "Right", &TypedText::Right},
                                     {VK_UP, "Up", &TypedText::Up},
                                     {VK_DOWN, "Down", &TypedText::Down}};
  const EditingKey* key = &kKeys[0];
  if (only == 0) {
    key = &kKeys[m_hands.Pick(unsigned(std::size(kKeys)))];
  } else {
    while (key->key != only && key + 1 < std::end(kKeys)) ++key;
  }
  const unsigned times = only != 0 ? 1 : 1 + m_hands.Pick(3);
  const std::string name = std::string(key->name) + (times > 1 ? " x" + std::to_string(times) : "");
  m_hands.Step(name);
  for (unsigned i = 0; i < times; ++i) {
    m_hands.Key(key->key);
    (typing->text.*key->apply)();
    ++m_editingKeys;
  }
  m_hands.Pump(kSettleMs);
  typing->trail += ", " + name;
}

void MonkeyEntries::CountCheck(const Typing& typing, const std::string& what, const std::string& wrong,
                               const Spelling* spelling) {
  ++m_checks;
  if (spelling != nullptr) {
    ++m_spellingsChecked;
    for (unsigned way = 0; way < kSpellWayCount; ++way) m_spellingWays[way] += (spelling->ways >> way) & 1u;
  }
  if (wrong.empty()) return;
  ++m_checksFailed;
  // The spellings' faults are reported on their own, so that other faults leave room for them.
  if (spelling != nullptr ? ++m_spellingsWrong > 10 : m_checksFailed - m_spellingsWrong > 10) return;
  ReportFault("action " + std::to_string(m_hands.Action()) + ": " + typing.entry + ": " + typing.trail + ", " + what +
              ": typed \"" + typing.text.Text() + "\"" + (typing.closed ? " (the entry had closed)" : "") + ": " +
              wrong);
}

void MonkeyEntries::CheckReturn(const Typing& typing, const CommitExpectation& expectation, const std::string& what,
                                const Spelling* spelling) {
  ++m_commits;
  if (!expectation.Judged()) return;
  // A spelling is judged when the musician's text is that spelling.
  if (spelling != nullptr && typing.text.Text() != spelling->typed) spelling = nullptr;
  // The row changes on Return; the field shows it once the page has had its ticks.
  std::string wrong;
  for (int i = 0; i < 8; ++i) {
    if (!Alive(typing.field)) return;
    wrong = expectation.Judge(typing.field, typing.text.Text());
    if (wrong.empty()) break;
    m_hands.Pump(kSettleMs);
  }
  CountCheck(typing, what, wrong, spelling);
}

void MonkeyEntries::ReportFault(const std::string& text) { std::printf("%s\n", text.c_str()); }

// The row a page's field shows, as the model holds it: its value and its text.
std::string MonkeyEntries::RowOf(CPvlControl* field, N58237::ISection** section, int* paramId) {
  auto* page = dynamic_cast<N58237::ZuSynthLayer*>(field->GetParentLayer());
  const N58237::ParamBinding row = page != nullptr ? page->FindBindingOf(field) : N58237::ParamBinding{nullptr, -1};
  *section = row.section;
  *paramId = row.paramId;
  return RowText(row.section, row.paramId);
}

std::string MonkeyEntries::RowText(N58237::ISection* section, int paramId) {
  if (section == nullptr) return std::string();
  return std::to_string(section->GetValue(paramId)) + " \"" + section->GetValueText(paramId).Long() + "\"";
}

std::string MonkeyEntries::Run(const Entry& entry) {
  N58237::ISection* section = nullptr;
  int paramId = -1;
  const std::string before = RowOf(entry.field, &section, &paramId);
  m_entryText = entry.text;
  Typing typing;
  if (!OpenAndType(entry.field, entry.doubleClick, entry.typed, &typing, entry.spelt)) return "no entry opened";
  if (entry.spelt) {
    ++m_spellingsTyped;
  } else {
    EditInField(&typing);
  }
  CTabPageBase* modal = m_hands.ModalPage();
  // What Return or OK must store, judged against the text typed (a spelling: against the value
  // it spells).
  const bool commits = entry.end == kReturn || entry.end == kOk;
  CommitExpectation expectation =
      commits && Alive(entry.field) ? CommitExpectation::Before(entry.field, modal) : CommitExpectation();
  if (entry.spelt) expectation.ExpectSpelling(entry.spelling.value, entry.spelling.shown);
  if (entry.end == kOk) {
    ++m_commits;
    if (expectation.Judged()) m_pending.push_back(Pending{typing, expectation, "OK"});
  }
  m_hands.Step("end by " + std::string(EndName(entry.end)));
  DoEnd(entry);
  m_hands.Pump(kSettleMs);
  if (entry.end == kReturn) CheckReturn(typing, expectation, "Return", entry.spelt ? &entry.spelling : nullptr);
  if (!m_pending.empty()) {
    ++m_okUnjudged;
    m_pending.clear();
  }
  ++m_ended[entry.end];
  std::string outcome = "opened, ended by " + std::string(EndName(entry.end));
  if (entry.end != kEditorClosed && Alive(entry.field) && HoldsEntry(entry.field)) {
    ++m_leftOpen;
    outcome += "; the field still holds the entry";
    if (m_leftOpen <= 5) ReportFault(entry.text + ": the field still holds the entry after its end");
  }
  if (modal != nullptr && entry.end == kOk)
    outcome += m_hands.ModalPage() != modal ? "; the dialog ran" : "; the dialog stayed";
  // An entry that Escape or a click on another field ends stores nothing: the row of the field
  // holds what it held before the field opened.
  const bool drops = entry.end == kEscape || entry.end == kOtherField;
  if (drops && section != nullptr) {
    const std::string after = RowText(section, paramId);
    if (after != before) {
      outcome += "; its row changed";
      if (++m_rowsChanged <= 5)
        ReportFault(entry.text + ": ended by " + EndName(entry.end) + ", the field's row changed from " + before +
                    " to " + after);
    }
  }
  return outcome;
}

void MonkeyEntries::DoEnd(const Entry& entry) {
  auto* dialog = dynamic_cast<CommandDialog*>(m_hands.ModalPage());
  switch (entry.end) {
    case kReturn:
      m_hands.Key(VK_RETURN);
      break;
    case kEscape:
      m_hands.Key(VK_ESCAPE);
      break;
    case kOtherField:
      if (entry.other != nullptr && Alive(entry.other) && entry.other->GetParentLayer() != nullptr)
        m_hands.PressAt(entry.other->GetParentLayer(), TextPoint(entry.other), Press::kClick);
      break;
    case kTab:
      m_hands.ClickSomeTab();
      break;
    case kModeButton:
      m_hands.ClickModeButton(int(m_hands.Pick(N58237::mainwin::kModeButtonCount)));
      break;
    case kUtilityMenu:
      m_hands.ClickMainButton(N58237::mainwin::kUtilityButton);
      break;
    case kSoundArrow:
      m_hands.ClickMainButton(m_hands.Pick(2) == 0 ? N58237::mainwin::kNextSound : N58237::mainwin::kPreviousSound);
      break;
    case kEditorClosed:
      m_hands.ReopenEditor();
      break;
    case kOk:
      if (dialog != nullptr) PressOk(dialog);
      break;
    case kCancel:
      if (CPvlControl* cancel = dialog != nullptr ? dialog->FindControl(CommandDialog::kCancelId, 0) : nullptr)
        m_hands.PressAt(dialog, Centre(cancel->GetBounds()), Press::kHeld);
      break;
    case kOutside: {
      // A point of the window beside the open page.
      N58237::BackgroundLayer* main = m_hands.Main();
      auto* page = dynamic_cast<CPvlWindowLayer*>(m_hands.ModalPage());
      if (main == nullptr || page == nullptr) break;
      const PvlRect& r = page->GetRect();
      const PvlRect& all = main->GetRect();
      POINT at{r.left > all.left + 10 ? (all.left + r.left) / 2 : (r.right + all.right) / 2, (r.top + r.bottom) / 2};
      if (Contains(r, at))
        at = POINT{(r.left + r.right) / 2, r.top > all.top + 10 ? (all.top + r.top) / 2 : r.bottom + 5};
      m_hands.PressAt(main, POINT{at.x - all.left, at.y - all.top}, Press::kClick);
      break;
    }
    case kEndCount:
      break;
  }
}

bool MonkeyEntries::PressOk(CommandDialog* dialog) {
  CPvlControl* ok = dialog->FindControl(CommandDialog::kOkId, 0);
  if (ok == nullptr || !ok->IsVisible() || !ok->IsEnabled()) return false;
  m_confirming = true;
  m_hands.PressAt(dialog, Centre(ok->GetBounds()), Press::kHeld);
  bool gone = false;
  for (int i = 0; i < 40 && !gone; ++i) {
    gone = m_hands.ModalPage() != dialog;
    if (!gone) m_hands.Pump(kSettleMs);
  }
  m_confirming = false;
  if (gone) ++m_dialogsRun;
  return gone;
}

std::string MonkeyEntries::RunDialog() {
  if (m_hands.Main() == nullptr || m_hands.ModalPage() != nullptr) return "not tried: a window is open";
  ++m_dialogTries;
  // Reset Controller MIDI Assign is offered by no page's Utility menu: one dialog in eight is that
  // one, opened as its menu item opens it (in the menu's command bracket).
  if (m_hands.Pick(8) == 0) {
    N58237::BackgroundLayer* main = m_hands.Main();
    N58237::IRemoteSynth* synth = main->GetSynth();
    m_hands.Step("Reset Controller MIDI Assign, opened as its menu item opens it");
    if (synth != nullptr) synth->NotifyCommandBegin();
    if (main->OpenResetCCAssignDialog()) ++m_resetAssignOpened;
    if (synth != nullptr) synth->NotifyCommandEnd(1);
    m_menuOffered = true;
  } else {
    m_choosingDialog = true;
    m_menuOffered = false;
    m_hands.ClickMainButton(N58237::mainwin::kUtilityButton);
    m_choosingDialog = false;
  }
  // A Write item opens its dialog on the window's next tick.
  CommandDialog* dialog = nullptr;
  for (int i = 0; i < 20 && dialog == nullptr; ++i) {
    dialog = dynamic_cast<CommandDialog*>(m_hands.ModalPage());
    if (dialog == nullptr) m_hands.Pump(kSettleMs);
  }
  if (dialog == nullptr)
    return m_menuOffered ? "the chosen item opened no command dialog" : "the menu offered no dialog";
  ++m_dialogsOpened;
  std::string outcome = ShortClassName(typeid(*dialog)) + " opened";
  m_hands.Step(outcome);
  // Now and then its check boxes ticked (a box toggles on its press).
  for (int c = 0; c < dialog->GetControlCount(); ++c) {
    CPvlControl* box = dialog->GetControl(c);
    if (!IsCheckBox(box) || !box->IsVisible() || !box->IsEnabled() || m_hands.Pick(3) != 0) continue;
    const int id = box->GetBindingId();
    m_hands.Step("check box " + std::to_string(id));
    m_hands.PressAt(dialog, Centre(box->GetBounds()), Press::kClick);
    m_hands.Pump(kSettleMs);
    ++m_boxesTicked;
    outcome += ", box " + std::to_string(id) + " ticked";
    if (m_hands.ModalPage() != dialog) return outcome + ", the dialog closed";
  }
  // Its fields in their order, most of them typed into and edited; a click on the next field
  // commits the one before, Return now and then, OK the last.
  std::vector<CPvlControl*> fields, lists;
  for (int c = 0; c < dialog->GetControlCount(); ++c) {
    CPvlControl* control = dialog->GetControl(c);
    if (control == nullptr || !control->IsVisible() || !control->IsEnabled()) continue;
    if (IsField(control)) fields.push_back(control);
    if (dynamic_cast<ZuDropdownList*>(control) != nullptr) lists.push_back(control);
  }
  bool open = false;
  std::vector<Typing> typed;  // the fields typed into, each with its last entry
  for (CPvlControl* field : fields) {
    if (m_hands.Pick(3) == 0) continue;
    const bool doubleClick = dynamic_cast<CPvlCtrlCharEditText*>(field) == nullptr || m_hands.Pick(2) == 0;
    const std::string text = TextFor(field);
    m_entryText = ShortClassName(typeid(*dialog)) + " field " + std::to_string(field->GetBindingId());
    m_hands.Step("field " + std::to_string(field->GetBindingId()) + ": " + (doubleClick ? "double click" : "click") +
                 ", type \"" + text + "\"");
    const bool wasOpen = open;
    Typing typing;
    open = OpenAndType(field, doubleClick, text, &typing);
    if (wasOpen) ++m_ended[kOtherField];
    outcome += ", field " + std::to_string(field->GetBindingId()) + (open ? " typed" : " not opened");
    if (open) {
      EditInField(&typing);
      std::erase_if(typed, [field](const Typing& t) { return t.field == field; });
      typed.push_back(typing);
    }
    if (m_hands.ModalPage() != dialog) return outcome + ", the dialog closed";
    if (open && m_hands.Pick(3) == 0) {
      const CommitExpectation expectation = CommitExpectation::Before(field, dialog);
      m_hands.Step("Return");
      m_hands.Key(VK_RETURN);
      m_hands.Pump(kSettleMs);
      ++m_ended[kReturn];
      open = false;
      CheckReturn(typing, expectation, "Return");
      if (m_hands.ModalPage() != dialog) return outcome + ", the dialog closed";
    }
  }
  // Now and then a choice in one of its lists (the menu answerer chooses the item).
  bool listChosen = false;
  if (!lists.empty() && m_hands.Pick(4) == 0) {
    CPvlControl* list = lists[m_hands.Pick(unsigned(lists.size()))];
    m_hands.Step("list " + std::to_string(list->GetBindingId()));
    if (open) ++m_ended[kOtherField];
    open = false;
    listChosen = true;
    ++m_listsChosen;
    m_hands.PressAt(dialog, Centre(list->GetBounds()), Press::kClick);
    m_hands.Pump(kSettleMs);
    outcome += ", a list";
    if (m_hands.ModalPage() != dialog) return outcome + ", the dialog closed";
  }
  // Mostly OK; now and then the dialog is given up, by Cancel or a click beside it.
  const unsigned how = m_hands.Pick(25);
  if (how >= 19) {
    Entry end;
    end.end = how < 22 ? kCancel : kOutside;
    m_hands.Step(EndName(end.end));
    DoEnd(end);
    m_hands.Pump(kSettleMs);
    if (open) ++m_ended[end.end];
    return outcome + ", given up by " + EndName(end.end) +
           (m_hands.ModalPage() == dialog ? ", the dialog stayed" : ", the dialog closed");
  }
  // What OK commits is judged while it asks for its confirmation (the dialog is gone after). A
  // list chosen since may have moved the numbers a source field shows: names only then.
  for (const Typing& t : typed) {
    const CommitExpectation expectation = CommitExpectation::Before(t.field, dialog);
    if (expectation.Judged() && (!listChosen || expectation.JudgesName()))
      m_pending.push_back(Pending{t, expectation, "OK"});
  }
  m_hands.Step("OK");
  m_commits += int(typed.size());
  const int okBefore = m_confirmOk, cancelBefore = m_confirmCancel;
  const bool ran = PressOk(dialog);
  if (!m_pending.empty()) {
    ++m_okUnjudged;
    m_pending.clear();
  }
  if (open) ++m_ended[kOk];
  outcome += ran ? ", run by OK" : ", OK did not close it";
  if (m_confirmOk > okBefore) outcome += ", confirmed";
  if (m_confirmCancel > cancelBefore) outcome += ", confirmation cancelled";
  return outcome;
}

bool MonkeyEntries::AnswerMenu(const std::vector<PvlPopupMenuItem>& items, unsigned* choice) {
  if (!m_choosingDialog) return false;
  using N58237::mainwin::MenuAction;
  std::vector<unsigned> dialogs;
  for (const PvlPopupMenuItem& item : items) {
    if (item.separator || item.greyed) continue;
    const MenuAction action = N58237::mainwin::ActionOfMenuItem(int32_t(item.id));
    if (action == MenuAction::kDialog || action == MenuAction::kWriteRequest || action == MenuAction::kRenameDrumKit ||
        action == MenuAction::kRenameArpPattern)
      dialogs.push_back(item.id);
  }
  m_menuOffered = !dialogs.empty();
  *choice = dialogs.empty() ? 0u : dialogs[m_hands.Pick(unsigned(dialogs.size()))];
  return true;
}

PvlMessageBoxAnswer MonkeyEntries::AnswerBox(const PvlMessageBoxRequest& request) {
  PvlMessageBoxAnswer answer = PvlMessageBoxAnswer::Cancel;
  // A dialog's confirmation ("Are you sure?", the song-events question). The Global Dump's never
  // comes from a dialog; it stays Cancel, so that Global edits stay the editor's until the end.
  const bool question = request.buttonKind == kPvlMBOkCancel || request.buttonKind == kPvlMBYesNo;
  // OK has committed the dialog's open entry by now, and the dialog still shows its fields.
  if (m_confirming) {
    for (const Pending& pending : m_pending)
      if (Alive(pending.typing.field))
        CountCheck(pending.typing, pending.what,
                   pending.expectation.Judge(pending.typing.field, pending.typing.text.Text()));
    m_pending.clear();
  }
  if (m_confirming && question && request.text.find("Dump Global") == std::string::npos) {
    const bool yes = m_hands.Pick(2) == 0;
    (yes ? m_confirmOk : m_confirmCancel) += 1;
    if (yes) answer = request.buttonKind == kPvlMBYesNo ? PvlMessageBoxAnswer::Yes : PvlMessageBoxAnswer::Ok;
  }
  std::printf("message box \"%s\": %s -> %s\n", request.caption.c_str(),
              request.text.substr(0, request.text.find('\n')).c_str(),
              answer == PvlMessageBoxAnswer::Cancel ? "cancel" : "ok");
  return answer;
}

void MonkeyEntries::Print() const {
  std::string ends;
  for (int end = 0; end < kEndCount; ++end) {
    if (!ends.empty()) ends += ", ";
    ends += std::string(EndName(End(end))) + " " + std::to_string(m_ended[end]);
  }
  std::printf(
      "monkey: entries %d opened of %d tried (%d tried on the top bar, %d in dialogs); ended by %s; %d left open by "
      "their end, %d rows changed by an entry dropped\n",
      m_opened, m_tried, m_triedOnTop, m_triedInDialogs, ends.c_str(), m_leftOpen, m_rowsChanged);
  std::printf(
      "monkey: typing %d clicks and %d drags inside an open field (%d closed the entry, %d put the caret elsewhere), "
      "%d editing keys; %d commits by Return or OK, %d checked, %d wrong (%d OKs with nothing to judge)\n",
      m_inFieldClicks, m_inFieldDrags, m_closedByPress, m_caretMissed, m_editingKeys, m_commits, m_checks,
      m_checksFailed, m_okUnjudged);
  std::string ways;
  for (unsigned way = 0; way < kSpellWayCount; ++way)
    ways += std::string(way == 0 ? "" : ", ") + SpellingWayName(1u << way) + " " + std::to_string(m_spellingWays[way]);
  std::printf("monkey: spellings %d typed, %d checked, %d wrong; the checked ones in %s\n", m_spellingsTyped,
              m_spellingsChecked, m_spellingsWrong, ways.c_str());
  std::printf(
      "monkey: dialogs %d run by OK (%d opened in %d tries, %d of them Reset Controller MIDI Assign); %d check boxes "
      "ticked, %d lists chosen; their confirmations %d OK, %d Cancel\n",
      m_dialogsRun, m_dialogsOpened, m_dialogTries, m_resetAssignOpened, m_boxesTicked, m_listsChosen, m_confirmOk,
      m_confirmCancel);
}

bool MonkeyEntries::Reached(double seconds) const {
  if (seconds < 300) return true;
  bool reached = true;
  if (m_opened == 0) {
    std::printf("monkey: no typed entry was opened in a run of %.0f s\n", seconds);
    reached = false;
  }
  if (m_dialogsRun == 0) {
    std::printf("monkey: no command dialog was run by OK in a run of %.0f s\n", seconds);
    reached = false;
  }
  if (m_inFieldClicks + m_inFieldDrags == 0 || m_checks == 0 || m_spellingsChecked == 0) {
    std::printf("monkey: no press inside an open field, no commit or no spelling checked in a run of %.0f s\n",
                seconds);
    reached = false;
  }
  return reached;
}

bool MonkeyEntries::Faultless() const {
  const int faults = m_closedByPress + m_caretMissed + m_checksFailed;
  if (faults > 0)
    std::printf(
        "monkey: %d faults of typing: %d presses closed an open entry, %d put its caret elsewhere, %d commits "
        "left something else than the text means\n",
        faults, m_closedByPress, m_caretMissed, m_checksFailed);
  return faults == 0;
}
