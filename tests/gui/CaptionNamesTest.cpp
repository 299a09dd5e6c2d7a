// Every caption of the layout pages and panels names what its control edits: each caption is
// paired with the control it labels by the page builder's own rule (CaptionedRowOf), the
// control's row is looked up in the section it binds to, and the caption's words must all stand
// in the row's name in the tables (sym=), spelled out or by an accepted abbreviation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/frame/LayoutBuildCaptions.h"
#include "gui/frame/LayoutDatabase.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/TableRegistry.h"
#include "teska_tables/RowNames.h"
#include "teska_tables/Tables.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OfflineRootTest.h"

namespace N58237 {
namespace {

// Short forms the captions use, and the words they stand for; row names are read through the same
// table, so a name may use either form.
struct Abbreviation {
  const char* shortForm;
  const char* words;
};
constexpr Abbreviation kAbbreviations[] = {
    {"a", "1"},  // filters, arpeggiators and scan zones A and B are the rows' 1 and 2
    {"b", "2"},
    {"ams", "source"},  // an alternate modulation source
    {"arp", "arpeggiator"},
    {"arpeggio", "arpeggiator"},
    {"assign", "function"},  // what a switch or knob is assigned to is its function
    {"atk", "attack"},
    {"bpm", "tempo"},  // a tempo in beats per minute
    {"ch", "channel"},
    {"ctrl", "control"},
    {"dcy", "decay"},
    {"ext", "external"},
    {"f", "frequency"},  // the drum track's narrow "Mid F" and "Mid G"
    {"g", "gain"},
    {"freq", "frequency"},
    {"frq", "frequency"},
    {"int", "intensity"},
    {"mfx", "master fx"},
    {"no", "number"},
    {"oct", "octave"},
    {"pat", "pattern"},
    {"prog", "program"},
    {"rel", "release"},
    {"res", "resolution"},
    {"sel", "select"},
    {"seq", "multi"},  // the instrument's sequencer mode is the editor's Multi
    {"slp", "slope"},
    {"sw", "switch"},
    {"velo", "velocity"},
    {"wave", "waveform"},
    {"xfade", "crossfade"},
};

// Words a caption may use that no row name needs to carry: joining words, units and the "On" of a
// switch's caption.
const std::set<std::string> kOmitted = {"to", "of", "the", "and", "in", "for", "on", "hz", "cent"};

// Captions that name their control otherwise than the row's name does, with the reason. An entry
// ending in '*' matches every caption or name that begins with what stands before it.
struct KnownCaption {
  const char* caption;
  const char* name;
  const char* why;
};
constexpr KnownCaption kKnownCaptions[] = {
    {"Prog EQ", "kFollowProgram",
     "the EQ pages show the follow switch as what it does there: \"Auto Load\" \"Prog EQ\""},
    {"No", "kDrumPattern", "the drum pattern's number, under the box's \"Drum Pattern\" heading"},
    {"Poly/Mono", "kVoiceAssign", "the voice assign's two choices"},
    {"PID *", "kKnob1Sub*", "the easy edit pages number the sub-assignments of each page 1 to 4"},
    {"USER [*", "kKnob*", "the Common pages number the four assignable knobs 5 to 8 as USER 1 to 4"},
    {"Load data file automatically at starting up", "kAutoLoadData", "a sentence that says what the switch does"},
    {"Send TESKA's MIDI Out data to the host application (VST Plug-In only)", "kPlugInMidiOut",
     "a sentence that says what the switch does"},
};

// Whether a text matches an entry of kKnownCaptions (whole, or up to its '*').
bool Matches(const std::string& text, const char* entry) {
  const std::string e = entry;
  if (!e.empty() && e.back() == '*') return text.compare(0, e.size() - 1, e, 0, e.size() - 1) == 0;
  return text == e;
}

// A word in lower case, a short form spelled out and a plural's final s dropped.
std::vector<std::string> Normal(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Abbreviation& a : kAbbreviations) {
    if (word != a.shortForm) continue;
    std::vector<std::string> words;
    std::string w;
    for (const char* c = a.words;; ++c) {
      if (*c == ' ' || *c == '\0') {
        words.push_back(w);
        w.clear();
        if (*c == '\0') break;
      } else {
        w += *c;
      }
    }
    return words;
  }
  const size_t n = word.size();
  if (n > 3 && word[n - 1] == 's' && word[n - 2] != 's' && word[n - 2] != 'u' && word[n - 2] != 'i') word.pop_back();
  return {word};
}

// The words of a caption or of a row name: runs of letters and runs of digits, a capital starting
// a word (kOsc1AmpEgStartLevel is osc 1 amp eg start level, "DrumKit" drum kit), a hyphen between
// letters joining them ("Pop-up", "JS-Y") and a possessive's "'s" dropped.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) {
      for (std::string& w : Normal(word)) words.push_back(std::move(w));
    }
    word.clear();
  };
  auto isAlpha = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  auto isUpper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
  auto isLower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '-' && !word.empty() && isAlpha(word.back()) && isAlpha(next)) continue;
    if (c == '\'' && next == 's' && !(i + 2 < text.size() && isAlpha(text[i + 2]))) {
      ++i;
      continue;
    }
    if (!isAlpha(c) && !isDigit(c)) {
      flush();
      continue;
    }
    if (!word.empty()) {
      const char last = word.back();
      const bool split = isDigit(c) != isDigit(last) || (isUpper(c) && isLower(last)) ||
                         (isUpper(c) && isUpper(last) && isLower(next));
      if (split) flush();
    }
    word += c;
  }
  flush();
  return words;
}

// A row name's words, without its k.
std::vector<std::string> NameWords(const std::string& name) {
  return Words(name.size() > 1 && name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1])) != 0
                   ? name.substr(1)
                   : name);
}

// The caption's words that the name lacks. Two caption words may stand for one of the name's
// ("Drum Kit" for Drumkit), and one caption word for two of the name's in a row.
std::vector<std::string> Unnamed(const std::string& caption, const std::string& name) {
  const std::vector<std::string> named = NameWords(name);
  auto has = [&](const std::string& w) {
    for (size_t i = 0; i < named.size(); ++i) {
      if (named[i] == w || (i + 1 < named.size() && named[i] + named[i + 1] == w)) return true;
    }
    return false;
  };
  const std::vector<std::string> words = Words(caption);
  std::vector<std::string> missing;
  for (size_t i = 0; i < words.size(); ++i) {
    if (kOmitted.count(words[i]) != 0 || has(words[i])) continue;
    if (i + 1 < words.size() && has(words[i] + words[i + 1])) {
      ++i;
      continue;
    }
    missing.push_back(words[i]);
  }
  return missing;
}

TEST(CaptionNames, ACaptionsWordsMustAllStandInTheRowsName) {
  EXPECT_EQ(NameWords("kOsc1AmpEgStartLevel"), (std::vector<std::string>{"osc", "1", "amp", "eg", "start", "level"}));
  EXPECT_EQ(Words("AMS Int. to B"), (std::vector<std::string>{"source", "intensity", "to", "2"}));
  EXPECT_EQ(Words("Use Program's EQ"), (std::vector<std::string>{"use", "program", "eq"}));
  struct Case {
    const char* caption;
    const char* name;
    std::vector<std::string> missing;
  };
  const Case cases[] = {
      {"Mid Freq", "kEqMidFrequency", {}},
      {"Keys", "kOsc1AmpKeyTrackLowKey", {}},
      {"JS-Y Int.", "kOsc1PitchLfo1JsyIntensity", {}},
      {"Drum Kit", "kDrumkitSw", {}},
      {"RTC Pop-up", "kRtcPopup", {}},
      {"Tune [Cent]", "kOsc1Tune", {}},
      {"Tune", "kLayer1Level", {"tune"}},
      {"Follow Switch", "kEqBypass", {"follow", "switch"}},
      {"Send 1", "kSend2", {"1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Unnamed(c.caption, c.name), c.missing) << c.caption << " / " << c.name;
}

// A model root without an instrument: its sections say which row a control edits.
class CaptionNamesOnRoot : public OfflineRootTest {
 protected:
  // The table and the name of the row a control of a section kind edits; false when no section
  // holds the id (a page's own control, a graph). The name is empty for a row without one.
  bool RowOf(int kind, int paramId, std::string* table, std::string* name) {
    ISection* section = ResolveSectionKind(root.get(), kind, paramId);
    if (section == nullptr) return false;
    const int index = section->GetParamIndex(paramId);
    if (index < 0) return false;
    const uint32_t count = static_cast<uint32_t>(section->GetParamCount());
    const int fullId = section->GetParamID(index);
    table->clear();
    name->clear();
    // The static row at the same place in a table of as many rows, whose id the section's id
    // base (a whole number of id pages) turns into the control's.
    for (const TableRegistryEntry& entry : GeneratedTables()) {
      if (entry.desc->count != count) continue;
      const ParamInfo& stat = entry.desc->rows[index];
      if (stat.id == -1 || ((fullId - stat.id) & 0xFF) != 0) continue;
      *table = entry.name;
      for (const row_names::RowName& named : row_names::kRowNames) {
        if (named.table != nullptr && stat.id == named.id && std::strcmp(named.table, entry.name) == 0) {
          *name = named.name;
        }
      }
      if (!name->empty()) break;
    }
    if (table->empty()) *table = "(a table of " + std::to_string(count) + " rows)";
    return true;
  }
};

TEST_F(CaptionNamesOnRoot, EveryCaptionNamesTheRowItsControlEdits) {
  std::vector<std::string> faults;
  int compared = 0;
  auto checkPage = [&](const LayoutRecord& page, const LayoutRowPlan* plan, int defaultKind) {
    for (int i = 0; i < page.childCount; ++i) {
      const int target = CaptionedRowOf(page, i);
      if (target < 0) continue;
      const LayoutRecord& caption = page.children[i];
      const LayoutRecord& control = page.children[target];
      // A number alone counts columns, layers, zones or steps: it names no row.
      const char* text = caption.caption;
      if (std::none_of(text, text + std::strlen(text),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
        continue;
      }
      int kind = plan != nullptr ? plan[target].bindKind : defaultKind;
      int paramId = control.paramId;
      if (plan == nullptr) {
        if (control.group == kLayoutGroupPlayKind) kind = 2;
        if (control.group == kLayoutGroupEditKind) kind = 3;
        if (const LayoutPanelBind* bind = FindLayoutPanelBind(&control)) {
          kind = bind->kind;
          paramId = bind->paramId;
        }
      }
      std::string table, name;
      if (kind < 0 || !RowOf(kind, paramId, &table, &name)) continue;
      ++compared;
      const char* uses = LayoutRowSourceUses(&caption);
      const std::string where = (uses[0] != '\0' ? std::string(uses)
                                                 : std::string(LayoutRowSourceFile(&caption)) + ":" +
                                                       std::to_string(LayoutRowSourceLine(&caption))) +
                                " \"" + caption.caption + "\"";
      if (name.empty()) {
        faults.push_back(where + " labels a row of " + table + " without a name");
        continue;
      }
      bool known = false;
      for (const KnownCaption& k : kKnownCaptions)
        known = known || (Matches(caption.caption, k.caption) && Matches(name, k.name));
      const std::vector<std::string> missing = Unnamed(caption.caption, name);
      if (known || missing.empty()) continue;
      std::string words;
      for (const std::string& w : missing) words += (words.empty() ? "" : ", ") + w;
      faults.push_back(where + " labels " + table + " " + name + " (no " + words + ")");
    }
  };
  const PageLayoutTable& pages = LayoutPages();
  for (int p = 0; p < pages.count; ++p) {
    const LayoutRecord& page = pages.pages[p];
    const LayoutPageInfo* info = FindLayoutPageInfo(page.group);
    ASSERT_NE(info, nullptr) << page.group;
    std::vector<LayoutRowPlan> plan(page.childCount);
    PlanLayoutRows(page, info->sectionKind, plan.data(), page.childCount);
    checkPage(page, plan.data(), info->sectionKind);
  }
  const PageLayoutTable& panels = LayoutPanels();
  for (int p = 0; p < panels.count; ++p) checkPage(panels.pages[p], nullptr, panels.pages[p].group);
  // Every distinct fault once: the grids repeat a caption's fault in every mode that shows it.
  std::set<std::string> seen;
  for (const std::string& fault : faults) {
    if (seen.insert(fault).second) ADD_FAILURE() << fault;
  }
  EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace N58237
