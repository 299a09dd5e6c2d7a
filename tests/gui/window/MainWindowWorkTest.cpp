// The main window's work without a window: file types, filters and OK decisions, the keyboard,
// wheel and knob arithmetic, the Utility menu's items and run, the openers' choices and the menu
// commands, on a model root that records what it is asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/controls/KeyboardMap.h"
#include "gui/frame/window/FileTypes.h"
#include "gui/frame/window/MenuCommands.h"
#include "gui/frame/window/OpenerTables.h"
#include "gui/frame/window/RealTimeRules.h"
#include "gui/frame/window/UtilityMenu.h"
#include "tests/gui/window/MainWindowWorkFakes.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace N58237 {
namespace {

using namespace mainwin;
using Answer = PvlMessageBoxAnswer;

// Turns a built list back into row numbers of FileTypeTable by comparing descriptions, so the
// tests can state expected lists as short rows such as {0, 4, 5, 6}. The order of the list is
// kept. An entry whose description matches no row adds nothing, and an unexpected one therefore
// shows up as a shorter result.
std::vector<int> Rows(const std::vector<FileTypeEntry>& list) {
  std::vector<int> rows;
  for (const FileTypeEntry& entry : list)
    for (int row = 0; row < kFileTypeCount; ++row)
      if (std::string(entry.description) == FileTypeTable[row].description) rows.push_back(row);
  return rows;
}

// Collects the text of each box asked, in the order asked. Comparing the result with a list of
// texts thus checks the wording, the number and the order of the boxes in one step.
std::vector<std::string> Texts(CScriptedMessageBoxes& boxes) {
  std::vector<std::string> texts;
  for (const PvlMessageBoxRequest& request : boxes.Asked()) texts.push_back(request.text);
  return texts;
}

// ---- File types ----

TEST(MainWindowFiles, TableDescribesEachRowAsNameAndPattern) {
  // Row 0 is spelled out in full as an anchor. The loop below checks each row just against its own
  // pattern and would not notice a wrong name in front of it.
  ASSERT_STREQ(FileTypeTable[0].description, "All Data (*.TSKall)");
  for (const FileTypeEntry& entry : FileTypeTable) {
    const std::string description = entry.description;
    // The tail taken is the pattern plus its two parentheses. "All Data (*.TSKall)" has 19
    // characters and its pattern 8, so the tail starts at 19 - 8 - 2 = 9 and reads "(*.TSKall)". A
    // description shorter than that would make the unsigned subtraction wrap, and substr would
    // throw.
    EXPECT_EQ(description.substr(description.size() - std::string(entry.pattern).size() - 2),
              "(" + std::string(entry.pattern) + ")");
  }
  // The file type number is not the row index: row 12 carries 14 and row 14 carries 20. Code that
  // saves must hand on the fileType field and not the position in the table.
  EXPECT_EQ(FileTypeTable[12].fileType, 14);
  EXPECT_EQ(FileTypeTable[14].fileType, 20);
}

// Drives BuildLoadSaveTypeList through the synth state it reads, then the two shorter list
// builders. The results are compared as table rows in order, since the dialogs address a type by
// its index in the list.
TEST(MainWindowFiles, TypeListsFollowModeGroupBankAndGlobalPage) {
  struct Case {
    const char* name;
    // A pageKind of 0 is the Global drum-kit page, 1 the Global arpeggio page and -1 neither of
    // them. The arpPattern value matters on the arpeggio page, where 3 is a preset pattern and 5 a
    // user pattern.
    int group, mode, bank, pageKind, arpPattern;
    std::vector<int> rows;
  };
  // Row 0 leads every list. A GM bank drops rows 2 and 3, which the user bank offers. A Global
  // page puts its own rows between row 0 and the rows of the current group, and row 12 joins them
  // for a user pattern alone. Outside Global the page kind has no effect, as the last case shows.
  const Case cases[] = {
      {"user program bank", 2, MODE_PROGPLAY, 0, -1, 0, {0, 1, 2, 3}},
      {"GM program bank", 2, MODE_PROGEDIT, 6, -1, 0, {0, 1}},
      {"combination", 0, MODE_COMBIPLAY, 0, -1, 0, {0, 4, 5, 6}},
      {"multi", 4, MODE_MULTI, 0, -1, 0, {0, 7, 8}},
      {"Global drum-kit page", 2, MODE_GLOBAL, 0, 0, 0, {0, 9, 10, 1, 2, 3}},
      {"Global arpeggio page, preset pattern", 0, MODE_GLOBAL, 0, 1, 3, {0, 11, 4, 5, 6}},
      {"Global arpeggio page, user pattern", 0, MODE_GLOBAL, 0, 1, 5, {0, 11, 12, 4, 5, 6}},
      {"Global other page", 4, MODE_GLOBAL, 0, -1, 5, {0, 7, 8}},
      {"drum-kit page kind outside Global", 4, MODE_MULTI, 0, 0, 0, {0, 7, 8}},
  };
  for (const Case& c : cases) {
    CWorkSynth synth;
    synth.modeGroup = c.group;
    synth.mode = c.mode;
    synth.current = {uint8_t(c.bank), 0};
    // The Global parameter 0x7300 holds the selected arpeggio pattern, from which the builder
    // tells preset from user.
    synth.global.values[0x7300] = c.arpPattern;
    // The list starts with three copies of row 13, which no case expects. A builder that appended
    // instead of replacing the old content would leave them in front and fail.
    std::vector<FileTypeEntry> list(3, FileTypeTable[13]);
    BuildLoadSaveTypeList(list, &synth, c.pageKind);
    EXPECT_EQ(Rows(list), c.rows) << c.name;
  }
  // One list goes through all three calls below without being cleared in between, so these
  // builders too must replace what they find.
  std::vector<FileTypeEntry> list;
  BuildBankFileTypeList(list, true);
  EXPECT_EQ(Rows(list), std::vector<int>{13});
  BuildBankFileTypeList(list, false);
  EXPECT_EQ(Rows(list), std::vector<int>{14});
  BuildAutoLoadTypeList(list);
  EXPECT_EQ(Rows(list), (std::vector<int>{0, 14}));
  // The default name takes its extension from the first entry of the list, here row 0 with
  // "*.TSKall".
  EXPECT_EQ(DefaultSaveName(list), "Untitled.TSKall");
}

// Checks the decision for each entry a file dialog would show: folder or file, extension against
// the chosen type, and the probe's verdict on the content.
TEST(MainWindowFiles, FilterKeepsFoldersAndRecognisedFilesOfTheChosenType) {
  CWorkSynth synth;
  // Group 0 selects the combination rows, which gives a list of four entries. Index 3 is the
  // single combination type with the extension TSKcm.
  synth.modeGroup = 0;
  std::vector<FileTypeEntry> list;
  BuildLoadSaveTypeList(list, &synth, -1);  // rows 0, 4, 5, 6: row 6 at index 3
  // Stands in for opening the file: a path containing "good" is recognised. The two output
  // parameters stay unwritten, so the filter may rely on the return value alone here.
  FileProbe probe = [](const char* path, int*, uint8_t*) {
    return std::string(path).find("good") != std::string::npos;
  };
  struct Case {
    const char* path;
    bool folder;
    int index;
    bool shown;
  };
  // Folders pass whatever the index is, or the user could not browse on. A file needs three
  // things: an index inside the list, the extension of that entry in any letter case, and a probe
  // that accepts it. Index -1 (no type chosen) and 15 (past the four entries) hide even a good
  // file.
  const Case cases[] = {
      {"C:\\data\\sub.dir", true, 3, true},       {"C:\\data\\good.TSKcm", false, 3, true},
      {"C:\\data\\good.tskCM", false, 3, true},   {"C:\\data\\bad.TSKcm", false, 3, false},
      {"C:\\data\\good.TSKpr", false, 3, false},  {"C:\\data\\good", false, 3, false},
      {"C:\\data\\good.TSKcm", false, -1, false}, {"C:\\data\\good.TSKcm", false, 15, false},
      {"C:\\data\\folder", true, -1, true},       {"C:\\data\\folder", true, 15, true},
  };
  // The index is printed with the path because the same path occurs several times with different
  // indexes.
  for (const Case& c : cases)
    EXPECT_EQ(ShouldShowFile(list, c.index, c.path, c.folder, probe), c.shown) << c.path << " " << c.index;
}

// FollowTypeChange takes the name in the edit field, the list and the newly chosen index, and
// returns the name to show.
TEST(MainWindowFiles, SaveTypeChangeReplacesTheExtension) {
  CWorkSynth synth;
  std::vector<FileTypeEntry> list;
  BuildLoadSaveTypeList(list, &synth, -1);  // program user bank: rows 0, 1, 2, 3
  EXPECT_EQ(DefaultSaveName(list), "Untitled.TSKall");
  // Index 3 is the last of the four entries, so ".TSKall" gives way to ".TSKpr". The next two
  // calls use -1 and 4, the nearest values outside the list, and must hand the name back
  // unchanged.
  EXPECT_EQ(FollowTypeChange("Untitled.TSKall", list, 3), "Untitled.TSKpr");
  EXPECT_EQ(FollowTypeChange("Untitled.TSKall", list, -1), "Untitled.TSKall");
  EXPECT_EQ(FollowTypeChange("Untitled.TSKall", list, 4), "Untitled.TSKall");
  // A name with no extension gets one appended, so nothing of "Song" is lost.
  EXPECT_EQ(FollowTypeChange("Song", list, 1), "Song.TSKapr");
}

// Runs HandleFileDialogOk for each dialog kind and compares two records: the calls that reached
// the model and the boxes the user saw. A refused or cancelled file must leave the call record
// empty.
TEST(MainWindowFiles, OkDecisions) {
  struct Case {
    const char* name;
    FileDialogKind kind;
    int group;  // the list: Load/Save of the group, or the auto-load list for kAutoLoad
    int index;
    bool recognised;
    // The probe reports this value. With 133 the file counts as T26 data, which makes Load ask
    // first and makes auto-load refuse. The cases with 149 go through without a question.
    int product;
    // One value sets the result of saving, loading and auto-loading, since a case uses at most one
    // of them.
    bool modelOk;
    Answer answer;
    std::vector<std::string> calls;
    std::vector<std::string> texts;
  };
  // A save record reads path, file type, bank. "save p.x 6 3" comes from group 2, index 2: row 2
  // has type 6, and 3 is the current bank. Types that are not a single bank pass 0. A load record
  // ends with the target, which is the selected kit or pattern for the single types and 0
  // otherwise. An index outside the list does nothing, without a message.
  const Case cases[] = {
      {"save fails", FileDialogKind::kSave, 2, 0, true, 149, false, Answer::Ok, {"save p.x 1 0"}, {"Save Error"}},
      {"save one song stores its control first",
       FileDialogKind::kSave,
       4,
       2,
       true,
       149,
       true,
       Answer::Ok,
       {"songctrl", "save p.x 10 0"},
       {}},
      {"save program bank takes the bank",
       FileDialogKind::kSave,
       2,
       2,
       true,
       149,
       true,
       Answer::Ok,
       {"save p.x 6 3"},
       {}},
      {"save combination bank takes the bank",
       FileDialogKind::kSave,
       0,
       2,
       true,
       149,
       true,
       Answer::Ok,
       {"save p.x 7 3"},
       {}},
      {"load unrecognised", FileDialogKind::kLoad, 2, 0, false, 0, true, Answer::Ok, {}, {"Error: Invalid data file"}},
      {"load T26 cancelled",
       FileDialogKind::kLoad,
       2,
       0,
       true,
       133,
       true,
       Answer::Cancel,
       {},
       {"File is T26 data. Are your sure?"}},
      {"load T26 accepted",
       FileDialogKind::kLoad,
       2,
       0,
       true,
       133,
       true,
       Answer::Ok,
       {"load p.x 0"},
       {"File is T26 data. Are your sure?"}},
      {"load fails", FileDialogKind::kLoad, 2, 1, true, 149, false, Answer::Ok, {"load p.x 0"}, {"Load Error"}},
      {"load one drum kit takes the selected kit",
       FileDialogKind::kLoad,
       -6,
       2,
       true,
       149,
       true,
       Answer::Ok,
       {"load p.x 7"},
       {}},
      {"load one pattern takes the selected pattern",
       FileDialogKind::kLoad,
       -7,
       2,
       true,
       149,
       true,
       Answer::Ok,
       {"load p.x 9"},
       {}},
      {"auto-load T26 file", FileDialogKind::kAutoLoad, -1, 1, true, 133, true, Answer::Ok, {}, {"Select file Error"}},
      {"auto-load refused",
       FileDialogKind::kAutoLoad,
       -1,
       0,
       true,
       149,
       false,
       Answer::Ok,
       {"autoload p.x"},
       {"Select file Error"}},
      {"auto-load unrecognised",
       FileDialogKind::kAutoLoad,
       -1,
       0,
       false,
       0,
       true,
       Answer::Ok,
       {},
       {"Error: Invalid data file"}},
      {"auto-load taken", FileDialogKind::kAutoLoad, -1, 0, true, 149, true, Answer::Ok, {"autoload p.x"}, {}},
      {"no type chosen", FileDialogKind::kLoad, 2, -1, true, 149, true, Answer::Ok, {}, {}},
      {"index past the list", FileDialogKind::kSave, 2, 4, true, 149, true, Answer::Ok, {}, {}},
  };
  for (const Case& c : cases) {
    CWorkSynth synth;
    // Bank 3, number 5, kit 7 and pattern 9 all differ, so a recorded call shows which of them was
    // passed on.
    synth.current = {3, 5};
    synth.drumKits.selected = 7;
    synth.arpPatterns.selected = 9;
    synth.saveOk = synth.loadOk = synth.autoLoadOk = c.modelOk;
    std::vector<FileTypeEntry> list;
    if (c.kind == FileDialogKind::kAutoLoad) {
      BuildAutoLoadTypeList(list);
    } else {
      // The negative groups are shorthand of this table: -6 means the Global drum-kit page and -7
      // the Global arpeggio page. Both run with group 2 underneath. Otherwise the group number
      // itself serves as the mode.
      synth.mode = c.group < 0 ? MODE_GLOBAL : c.group;
      synth.modeGroup = c.group < 0 ? 2 : c.group;
      BuildLoadSaveTypeList(list, &synth, c.group == -6 ? 0 : c.group == -7 ? 1 : -1);
      // Row 12 is offered for a user pattern alone, so the pattern value must be 5 before the list
      // is built. The list is therefore built again after setting it. It then reads 0, 11, 12, 1,
      // 2, 3 and index 2 means one pattern; without row 12 the same index would mean row 1.
      if (c.group == -7) synth.global.values[0x7300] = 5;
      if (c.group == -7) BuildLoadSaveTypeList(list, &synth, 1);
    }
    CScriptedMessageBoxes boxes;
    boxes.Script({c.answer});
    // The kind is 1 in every case, so the outcomes differ by the product and the return value. The
    // lambda holds a reference to the loop's case and must not outlive this pass.
    FileProbe probe = [&c](const char*, int* kind, uint8_t* product) {
      *kind = 1;
      *product = uint8_t(c.product);
      return c.recognised;
    };
    HandleFileDialogOk(&synth, c.kind, "p.x", c.index, list, probe, {"TESKA Editor", nullptr});
    EXPECT_EQ(synth.calls, c.calls) << c.name;
    EXPECT_EQ(Texts(boxes), c.texts) << c.name;
    for (const PvlMessageBoxRequest& request : boxes.Asked()) {
      EXPECT_EQ(request.caption, "TESKA Editor") << c.name;
      // The T26 question is the one box here that offers a choice, so it needs OK and Cancel and
      // the question icon. The other boxes report an error and have just OK.
      const bool question = request.text.find("T26") != std::string::npos;
      EXPECT_EQ(request.buttonKind, question ? kPvlMBOkCancel : kPvlMBOk) << c.name;
      EXPECT_EQ(request.iconKind, question ? kPvlMBIconAsk : kPvlMBIconError) << c.name;
    }
  }
}

// ---- MIDI ----

TEST(MainWindowMidi, WheelAndKeyArithmetic) {
  // The low seven bits come first, then the high seven. 0x40 << 7 is 8192 of at most 16383, about
  // half, which lands on 635 of 1270.
  EXPECT_EQ(PitchWheelFromMidi(1270, 0x00, 0x40), 635);
  EXPECT_EQ(PitchWheelFromMidi(1270, 0x7F, 0x7F), 1270);
  EXPECT_EQ(PitchWheelFromMidi(1270, 0, 0), 0);
  struct Case {
    const char* name;
    // The message is computed while the table is being built, so the loop below has nothing left
    // to do but compare.
    MidiMessage got, expected;
  };
  // At its middle the pitch wheel sends 635 * 16383 / 1270 = 8191, split into 0x7F and 0x3F. The
  // modulation wheel uses two controllers: above the middle controller 1 rises to 127, and from
  // the middle down controller 2 rises to 127. Channels are masked to four bits (20 becomes 4) and
  // keys to seven (200 becomes 72), so no data byte can turn into a status byte.
  const Case cases[] = {
      {"pitch wheel at its middle", PitchWheelMessage(3, 635, 1270), {0xE3, 0x7F, 0x3F}},
      {"pitch wheel at the top", PitchWheelMessage(0, 1270, 1270), {0xE0, 0x7F, 0x7F}},
      {"modulation at its middle", ModWheelMessage(0, 635, 1270), {0xB0, 2, 0}},
      {"modulation at the top", ModWheelMessage(1, 1270, 1270), {0xB1, 1, 127}},
      {"modulation at the bottom", ModWheelMessage(0, 0, 1270), {0xB0, 2, 127}},
      {"key press", KeyMessage(4, 60, true), {0x94, 60, 64}},
      {"key release", KeyMessage(0, 200, false), {0x80, 200 & 0x7F, 64}},
      {"channel masked", KeyMessage(20, 61, true), {0x94, 61, 64}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
  // The way back joins both controllers into one position: controller 1 at 127 is the top,
  // controller 2 at 127 the bottom, and a value of 0 the middle, 635. The -1 for controller 7
  // tells the caller that the wheel is not concerned and must not move.
  EXPECT_EQ(ModWheelFromController(1270, 1, 127), 1270);
  EXPECT_EQ(ModWheelFromController(1270, 2, 127), 0);
  EXPECT_EQ(ModWheelFromController(1270, 1, 0), 635);
  EXPECT_EQ(ModWheelFromController(1270, 7, 64), -1);
}

// Chooses the channel that the on-screen keyboard plays on. The other MIDI helpers take the
// channel as a plain number, so this is where the synth's state enters.
TEST(MainWindowMidi, PlayChannelByModeGroup) {
  CWorkSynth synth;
  CFakeFrameSoundSection multi;
  // The channel expected in group 4 is the 4 stored under 0x0D04. The global channel is set to 5
  // so that the two sources cannot be confused.
  multi.self.values = {{0x3B00, 2}, {0x0D04, 4}};
  synth.soundSections[SK_MULTI] = &multi;
  synth.globalChannel = 5;
  synth.modeGroup = 2;
  EXPECT_EQ(PlayChannel(&synth), 5);
  synth.modeGroup = 0;
  EXPECT_EQ(PlayChannel(&synth), 5);
  synth.modeGroup = 4;
  EXPECT_EQ(PlayChannel(&synth), 4);
  EXPECT_EQ(KeyMessage(PlayChannel(&synth), 60, true), (MidiMessage{0x94, 60, 64}));
  // 20 is 0x14, and its low four bits are 4.
  multi.self.values[0x0D04] = 20;  // out of range: masked to a channel
  EXPECT_EQ(PlayChannel(&synth), 4);
  synth.modeGroup = 6;
  // A group other than 0, 2 and 4 has no channel source and falls back to 0, although the global
  // channel still holds 5.
  EXPECT_EQ(PlayChannel(&synth), 0);
}

// Covers both halves of All Sound Off: the controllers for every channel and the single note-offs.
TEST(MainWindowMidi, AllSoundOffMessages) {
  const std::vector<MidiMessage> controllers = AllSoundOffControllers();
  // Two messages for each of 16 channels make 32, controller 120 (all sound off) followed by 123
  // (all notes off). The pairs go channel by channel, so index 31 is 123 on the last channel,
  // 0xBF. The size is asserted because the indexes below depend on it.
  ASSERT_EQ(controllers.size(), 32u);
  EXPECT_EQ(controllers[0], (MidiMessage{0xB0, 120, 0}));
  EXPECT_EQ(controllers[1], (MidiMessage{0xB0, 123, 0}));
  EXPECT_EQ(controllers[31], (MidiMessage{0xBF, 123, 0}));
  const std::vector<MidiMessage> notes = AllSoundOffNotes();
  // One note-off for each of the 128 keys. The first and the last both carry the status byte 0x80,
  // the first channel.
  ASSERT_EQ(notes.size(), 128u);
  EXPECT_EQ(notes[0], (MidiMessage{0x80, 0, 0}));
  EXPECT_EQ(notes[127], (MidiMessage{0x80, 127, 0}));
}

// ---- Knobs and switches ----

ParamInfo Row(int id, int minimum, int maximum, uint32_t flags = 0) {
  // Builds a parameter row in which id, range and flags are all that varies. The texts stay empty
  // since no knob test reads them.
  ParamInfo row{};
  row.name = "";
  row.unit = "";
  row.format = "";
  row.id = id;
  row.minValue = minimum;
  row.maxValue = maximum;
  row.flags = flags;
  return row;
}

// Covers the conversions between a section's value, the knob's position counted from zero, and the
// 0 to 1 value that a plug-in host expects.
TEST(MainWindowKnobs, ShapeValueAndHostValue) {
  CFakeFrameSection rtc;
  // Knob 0 reads id 0x8011 and knob 1 id 0x8012. Knobs 2 and 3 get no row on purpose, to reach the
  // fallback.
  rtc.rows[0x8011] = Row(0x8011, 10, 100);
  rtc.values[0x8011] = 30;
  rtc.rows[0x8012] = Row(0x8012, -64, 63, 0x2);
  rtc.values[0x8012] = 0;
  struct Case {
    int knob, mode;
    int maximum, value;
    bool enabled, visible;
  };
  // A knob counts from zero, so the range 10 to 100 becomes a maximum of 90 and the value 30
  // becomes 20. In the same way -64 to 63 becomes 127, with 0 at position 64. The 0x2 flag on the
  // second row leaves its knob visible but disabled. Without a row the knob rests at 1 of 2 and is
  // disabled; it is hidden in MODE_PROGPLAY and stays visible in MODE_GLOBAL.
  const Case cases[] = {{0, MODE_PROGPLAY, 90, 20, true, true},
                        {1, MODE_PROGPLAY, 127, 64, false, true},
                        {2, MODE_PROGPLAY, 2, 1, false, false},
                        {3, MODE_GLOBAL, 2, 1, false, true}};
  for (const Case& c : cases) {
    const KnobShape shape = ShapeKnob(&rtc, c.knob, c.mode);
    EXPECT_EQ(shape.maximum, c.maximum) << c.knob;
    EXPECT_EQ(shape.value, c.value) << c.knob;
    EXPECT_EQ(shape.enabled, c.enabled) << c.knob;
    EXPECT_EQ(shape.visible, c.visible) << c.knob;
  }
  // The reverse step adds the minimum back: 5 + 10 = 15 and 64 - 64 = 0.
  EXPECT_EQ(KnobSectionValue(&rtc, 0, 5), 15);
  EXPECT_EQ(KnobSectionValue(&rtc, 1, 64), 0);

  CFakeAutomation automation;
  // The second argument of NormalisedAutomationValue is a position in these entries, while the
  // values are looked up by the entry's id.
  automation.entries = {Row(0x100, 0, 127), Row(0x101, 5, 5), Row(0x102, -10, 10)};
  automation.values = {{0x100, 127}, {0x101, 5}, {0x102, 40}};
  EXPECT_FLOAT_EQ(NormalisedAutomationValue(&automation, 0), 1.0f);
  EXPECT_FLOAT_EQ(NormalisedAutomationValue(&automation, 1), 0.0f);  // minimum = maximum
  EXPECT_FLOAT_EQ(NormalisedAutomationValue(&automation, 2), 1.0f);  // clamped
  automation.values[0x102] = 0;
  // (0 + 10) / 20 = 0.5. A negative minimum has to be subtracted before dividing.
  EXPECT_FLOAT_EQ(NormalisedAutomationValue(&automation, 2), 0.5f);
  // An index past the three entries and a missing automation object both give 0, so a caller needs
  // no check of its own.
  EXPECT_FLOAT_EQ(NormalisedAutomationValue(&automation, 3), 0.0f);
  EXPECT_FLOAT_EQ(NormalisedAutomationValue(nullptr, 0), 0.0f);

  CWorkSynth synth;
  // Moves of the knobs are passed on to the host in the user mode and not in the arpeggiator mode.
  synth.rtc.values[kKnobModeParam] = kKnobModeArp;
  EXPECT_FALSE(KnobsReportToHost(&synth));
  synth.rtc.values[kKnobModeParam] = kKnobModeUser;
  EXPECT_TRUE(KnobsReportToHost(&synth));
}

// Label texts come from two sources: in the user mode from the program's own parameter texts,
// shortened, and in the tone and arpeggiator modes from fixed words.
TEST(MainWindowKnobs, LabelsByMode) {
  // Dots and # signs are dropped, a carriage return, line feed or zero character ends the text,
  // and trailing spaces go. The fourth text is built with an explicit length of 4, because a plain
  // literal would stop at the zero and never test it. "X " is then trimmed to "X".
  const std::pair<std::string, std::string> cuts[] = {
      {"Cut.off#  ", "Cutoff"}, {"AB\rCD", "AB"}, {"AB\nCD", "AB"}, {std::string("X \0Y", 4), "X"}, {"   ", ""}};
  for (const auto& [text, cut] : cuts) EXPECT_EQ(CutKnobLabel(text), cut);

  CWorkSynth synth;
  CFakeFrameSoundSection program;
  // The ids 0x00C to 0x00F supply knobs 0 to 3 in that order.
  program.self.valueTexts = {{0x00C, "Filter.#1  "}, {0x00D, "Reso\r"}, {0x00E, "EG"}, {0x00F, "Rel"}};
  for (int id = 0x00C; id <= 0x00F; ++id) program.owners[id] = nullptr;
  // The section is registered under SK_PROGPLAY while the mode is MODE_PROGEDIT. The labels must
  // still be found, so editing a program shares the play section's texts.
  synth.soundSections[SK_PROGPLAY] = &program;
  synth.mode = MODE_PROGEDIT;
  std::array<std::string, 4> labels;
  ASSERT_TRUE(KnobLabels(&synth, kKnobModeUser, labels));
  EXPECT_EQ(labels, (std::array<std::string, 4>{"Filter1", "Reso", "EG", "Rel"}));
  synth.mode = MODE_GLOBAL;
  // In Global mode the mode itself names no sound, so the group left over from before decides.
  // Group 2 leads to the program section again.
  synth.modeGroup = 2;
  // Emptying the array first makes sure that labels of the call above cannot satisfy the check
  // below.
  labels = {};
  ASSERT_TRUE(KnobLabels(&synth, kKnobModeUser, labels));
  EXPECT_EQ(labels[0], "Filter1");
  ASSERT_TRUE(KnobLabels(&synth, kKnobModeTone, labels));
  EXPECT_EQ(labels, (std::array<std::string, 4>{"CUTOFF", "RESONANCE", "EG INT", "RELEASE"}));
  ASSERT_TRUE(KnobLabels(&synth, kKnobModeArp, labels));
  EXPECT_EQ(labels, (std::array<std::string, 4>{"GATE", "VELOCITY", "SWING", "STEP"}));
  // An unknown knob mode returns false and leaves the array as it was: "GATE" from the previous
  // call is still there. Callers may keep showing the old labels.
  EXPECT_FALSE(KnobLabels(&synth, 3, labels));
  EXPECT_EQ(labels[0], "GATE");
}

// Checks what a press on the drum track and arpeggiator switches leads to, and what the switches
// show.
TEST(MainWindowKnobs, DrumTrackNeedsAnAssignedPattern) {
  CWorkSynth synth;
  CFakeFrameSoundSection play;
  // The drum track switch at 0xB0A is already on, but 0xB00 and 0xB01 are both 0, which counts as
  // no pattern assigned. The section is entered under index 2, matching the mode group.
  play.self.values = {{0xB00, 0}, {0xB01, 0}, {0xB0A, 1}, {0x601, 1}};
  synth.playSections[2] = &play;
  synth.modeGroup = 2;
  // The top bit marks the press and the low bit carries the state shown at that moment. The new
  // state is the opposite of that low bit.
  constexpr int32_t kPressOff = int32_t(0x80000000u);  // a press on a switch showing 0
  // Without a pattern the press is refused, and the switch shows off although the stored value is
  // 1.
  EXPECT_EQ(DrumTrackStateForPress(&synth, kPressOff), 0);
  EXPECT_EQ(DrumTrackShown(&synth), 0);
  // A value other than 0 in 0xB01 is enough to count as assigned, even with 0xB00 still at 0. From
  // here on a press toggles normally.
  play.self.values[0xB01] = 3;
  EXPECT_EQ(DrumTrackStateForPress(&synth, kPressOff), 1);
  EXPECT_EQ(DrumTrackStateForPress(&synth, kPressOff | 1), 0);
  EXPECT_EQ(DrumTrackShown(&synth), 1);
  EXPECT_EQ(ArpeggiatorShown(&synth), 1);
  // The arpeggiator has no such condition. Its function takes the press alone and does not look at
  // the synth.
  EXPECT_EQ(ArpeggiatorStateForPress(kPressOff | 1), 0);
  EXPECT_EQ(ArpeggiatorStateForPress(kPressOff), 1);
  EXPECT_EQ(DrumTrackParam(4), 0xA0A);
  EXPECT_EQ(ArpeggiatorParam(0), 0x801);
  EXPECT_EQ(ArpeggiatorParam(4), 0x701);
  synth.modeGroup = 6;  // outside the three groups a pattern counts as assigned, no section shows
  EXPECT_TRUE(IsDrumPatternAssigned(&synth));
  EXPECT_EQ(ArpeggiatorShown(&synth), 0);
}

// ---- Utility menu ----

std::vector<int> Ids(const std::vector<UtilityMenuItem>& items) {
  // Reduces items to their ids, so that menu layouts can be compared as plain number lists.
  std::vector<int> ids;
  for (const UtilityMenuItem& item : items) ids.push_back(item.id);
  return ids;
}

// Guards the static item table, which the page lists and the dispatch both look up by id.
TEST(UtilityMenuItems, StaticItemsAreSeventyEightWithTheirLabels) {
  const std::vector<UtilityMenuItem>& items = StaticMenuItems();
  ASSERT_EQ(items.size(), size_t(kStaticMenuItemCount));
  // Strictly rising ids prove that there are no duplicates. The separator with id -1 therefore
  // sorts first, ahead of 1000.
  for (size_t i = 1; i < items.size(); ++i) {
    EXPECT_LT(items[i - 1].id, items[i].id);
    EXPECT_EQ(items[i].flags, 0u);
  }
  // These three numbers are gaps in the range. The 80 ids from 1000 to 1079, less the three gaps,
  // plus the separator make the 78 items.
  for (int missing : {1034, 1043, 1044}) EXPECT_EQ(FindStaticMenuItem(missing), nullptr);
  const std::pair<int, const char*> labels[] = {
      {-1, "Separator"},         {1005, "Swap LFO 1&2 of OSC1..."}, {1033, "Copy MFX/TFX..."},
      {1074, "All Sound Off"},   {1076, "Syncronize RAM Banks..."}, {1079, "Store Current Setting to Preset..."},
      {1027, "Receive 1 SEQ..."}};
  for (const auto& [id, label] : labels) EXPECT_EQ(FindStaticMenuItem(id)->label, label);
}

TEST(UtilityMenuItems, PageListsInOrder) {
  // F holds the file items and is shared by nearly every page. P, C and S are the transfer items
  // of the program, combination and multi pages; they begin with the same two ids. In P and C the
  // bank items stand before the single ones, so the order is not that of the ids.
  const std::vector<int> F = {1007, 1008, -1, 1009, 1010};
  const std::vector<int> P = {1011, 1012, 1013, 1014, 1017, 1018, 1015, 1016};
  const std::vector<int> C = {1011, 1012, 1019, 1020, 1023, 1024, 1021, 1022};
  const std::vector<int> S = {1011, 1012, 1025, 1026, 1027, 1028};
  auto join = [](std::vector<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  struct Case {
    MenuPage page;
    std::vector<int> ids;
  };
  // Each row is the exact order on screen, with -1 for a separator. The software setup page is
  // written out because it places 1075 inside the file block and so cannot use F. MenuPage::kNone
  // adds nothing.
  const Case cases[] = {
      {MenuPage::kProgPlay, join({{1000, -1, 1039, -1, 1038, -1, 1040, 1041, -1}, F, {-1}, P})},
      {MenuPage::kProgLFOs, join({{1000, 1004, 1005, 1006, -1}, F, {-1}, P})},
      {MenuPage::kProgAmp, join({{1000, 1001, 1002, 1003, -1}, F, {-1}, P})},
      {MenuPage::kCombiPlay, join({{1029, -1, 1030, 1047, 1038, 1040, 1041, -1}, F, {-1}, C})},
      {MenuPage::kCombiInsertFX, join({{1029, 1031, 1032, -1}, F, {-1}, C})},
      {MenuPage::kMultiPlay, join({{1036, -1, 1045, 1042, 1037, 1047, 1046, 1038, 1040, 1041, -1}, F, {-1}, S})},
      {MenuPage::kMultiInsertFX, join({{1036, 1031, -1}, F, {-1}, S})},
      {MenuPage::kGlobalSoftwareSetup, {1064, -1, 1007, 1008, -1, 1075, -1, 1009, 1010, -1, 1011, 1012}},
      {MenuPage::kGlobalUserScale, join({{1066, 1067, -1}, F, {-1, 1011, 1012, 1048, 1049}})},
      {MenuPage::kGlobalDrumKit, join({{1069, 1070, 1071, 1072, 1073, -1}, F, {-1, 1011, 1012, 1050, 1051}})},
      {MenuPage::kGlobalArpeggioPattern,
       join({{1052, 1053, 1058, -1}, F, {-1, 1059, 1060, 1061, 1062, 1063, -1, 1011, 1012, 1054, 1055, 1056, 1057}})},
      {MenuPage::kNone, {}},
  };
  for (const Case& c : cases) {
    std::vector<UtilityMenuItem> list;
    AppendMenuItems(c.page, list);
    EXPECT_EQ(Ids(list), c.ids) << int(c.page);
  }
  // No page offers the six items reserved for elsewhere; every page offers only static items.
  for (int page = int(MenuPage::kProgPlay); page <= int(MenuPage::kGlobalArpeggioPattern); ++page) {
    std::vector<UtilityMenuItem> list;
    AppendMenuItems(MenuPage(page), list);
    EXPECT_FALSE(list.empty()) << page;
    for (const UtilityMenuItem& item : list) {
      // The ids left out by this condition are 1065, 1068 and 1076 to 1079, six in all. A
      // separator passes through the first test, as -1 is below 1065.
      EXPECT_TRUE(item.id < 1065 || item.id == 1066 || item.id == 1067 || (item.id >= 1069 && item.id <= 1075))
          << page << " " << item.id;
      // Each item a page offers must lead to some action, or choosing it would silently do
      // nothing. Separators are exempt because they cannot be chosen.
      EXPECT_TRUE(item.id == UMI_SEPARATOR || ActionOfMenuItem(item.id) != MenuAction::kNone) << item.id;
    }
  }
}

TEST(UtilityMenuItems, ShownCopiesAndLabelCut) {
  std::vector<UtilityMenuItem> page;
  AppendMenuItems(MenuPage::kProgLFOs, page);
  // BuildShownMenu makes the list that goes on screen: a copy of the page's 19 items, then a
  // separator and All Sound Off, which makes 21. The second argument asks for greying.
  const std::vector<UtilityMenuItem> shown = BuildShownMenu(page, true);
  std::vector<std::string> labels;
  for (const UtilityMenuItem& item : shown) labels.push_back(item.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"Write Program...",
                                              "Copy LFO...",
                                              "Swap LFO 1&2 of OSC1...",
                                              "Swap LFO 1&2 of OSC2...",
                                              "Separator",
                                              "Load...",
                                              "Save...",
                                              "Separator",
                                              "Import...",
                                              "Export...",
                                              "Separator",
                                              "Receive All...",
                                              "Transmit All...",
                                              "Receive All Prog...",
                                              "Transmit All Prog...",
                                              "Receive Current Prog Bank...",
                                              "Transmit Current Prog Bank...",
                                              "Receive Current Prog...",
                                              "Transmit Current Prog...",
                                              "Separator",
                                              "All Sound Off"}));
  for (const UtilityMenuItem& item : shown) {
    // Greying touches the four items for the current program and the current program bank.
    // Receiving or transmitting all programs stays available.
    const uint32_t flags = item.id == -1                          ? kMenuFlagSeparator
                           : (item.id >= 1015 && item.id <= 1018) ? kMenuFlagGreyed
                                                                  : 0u;
    EXPECT_EQ(item.flags, flags) << item.label;
  }
  // The flags are set on the copies. The page list was already used for a greyed menu above, and a
  // second build without greying must come out clear.
  for (const UtilityMenuItem& item : BuildShownMenu(page, false)) EXPECT_EQ(item.flags & kMenuFlagGreyed, 0u);
  // With an empty page All Sound Off stands alone, with no separator above it.
  EXPECT_EQ(Ids(BuildShownMenu({}, false)), std::vector<int>{1074});
  EXPECT_EQ(CutMenuLabel("Write Program..."), "Write Program");
  EXPECT_EQ(CutMenuLabel("Swap LFO 1&2 of OSC1..."), "Swap LFO 1&2 of OSC1");
  EXPECT_EQ(CutMenuLabel("All Sound Off"), "All Sound Off");
  // The cut removes one "..." at the end of the label and leaves dots inside it alone. Commands
  // use the shortened label in their questions and error texts.
  EXPECT_EQ(CutMenuLabel("a...b..."), "a...b");
}

// Plays the window's part for RunUtilityMenu. Each call that would open something adds a line to
// actions, while the page, the user's choice and the outcome are set beforehand by the test. No
// menu or dialog is opened.
class CFakeMenuHost : public IUtilityMenuHost {
 public:
  MenuPage page = MenuPage::kProgLFOs;
  bool hasPage = true;
  // The id the user picks. 0 stands for a menu closed without a choice.
  int choice = 0;
  int globalTab = 0;
  // The shared return value of commands, dialogs, renaming and file items; false plays a cancel or
  // a failure.
  bool actionResult = true;
  std::vector<std::vector<UtilityMenuItem>> tracked;
  std::vector<std::string> actions;

  bool GetPageMenuItems(std::vector<UtilityMenuItem>& items) override {
    // With no page the list is left untouched and false is returned, which is the signal to show
    // no menu at all.
    if (hasPage) AppendMenuItems(page, items);
    return hasPage;
  }
  int TrackUtilityMenu(const std::vector<UtilityMenuItem>& items) override {
    // The list is kept as a copy, so the tests can look at flags and labels after the menu has
    // gone.
    tracked.push_back(items);
    return choice;
  }
  int GetGlobalSelectedTab() override { return globalTab; }
  void PostWriteRequest() override { actions.push_back("write"); }
  bool ExecuteMenuCommand(int32_t id, const std::string& label) override {
    actions.push_back("command " + std::to_string(id) + " " + label);
    return actionResult;
  }
  bool OpenMenuDialog(int32_t id) override {
    actions.push_back("dialog " + std::to_string(id));
    return actionResult;
  }
  bool OpenRenameDialog(int target) override {
    actions.push_back("rename " + std::to_string(target));
    return actionResult;
  }
  bool RunFileItem(int32_t id, int pageKind) override {
    actions.push_back("file " + std::to_string(id) + " " + std::to_string(pageKind));
    return actionResult;
  }
  void AllSoundOff() override { actions.push_back("all sound off"); }
  MessageTarget GetMessageTarget() override { return {"TESKA Editor", nullptr}; }
};

// Follows one choice from the shown menu to the host call, and checks that the model is told when
// a command begins and ends.
TEST(UtilityMenuRun, DispatchAndCommandBracket) {
  struct Case {
    const char* name;
    MenuPage page;
    int choice;
    int globalTab;
    int arpPattern;
    bool actionResult;
    std::vector<std::string> actions;
    // 1 begin, 2 end with false, 3 end with true: the end is true also after a cancel or a failure.
    std::vector<int> bracket;
    std::vector<std::string> texts;
  };
  // Nothing is bracketed until a real command starts, so a dismissed menu and All Sound Off leave
  // the bracket empty. The selected Global tab is translated: tab 4 becomes page kind 0 and rename
  // target 0, tab 5 becomes page kind 1 and rename target 2. Renaming a preset pattern stops at a
  // message and opens no dialog, yet its bracket is still closed. Id 1070 exists, but the LFO page
  // does not offer it, so it is ignored.
  const Case cases[] = {
      {"dismissed", MenuPage::kProgLFOs, 0, 0, 0, true, {}, {}, {}},
      {"dismissed with -1", MenuPage::kProgLFOs, -1, 0, 0, true, {}, {}, {}},
      {"All Sound Off outside the bracket", MenuPage::kProgLFOs, 1074, 0, 0, true, {"all sound off"}, {}, {}},
      {"command done", MenuPage::kProgLFOs, 1005, 0, 0, true, {"command 1005 Swap LFO 1&2 of OSC1"}, {1, 3}, {}},
      {"command cancelled", MenuPage::kProgLFOs, 1016, 0, 0, false, {"command 1016 Transmit Current Prog"}, {1, 3}, {}},
      {"write request", MenuPage::kProgLFOs, 1000, 0, 0, true, {"write"}, {1, 3}, {}},
      {"dialog", MenuPage::kProgLFOs, 1004, 0, 0, true, {"dialog 1004"}, {1, 3}, {}},
      {"load on the drum-kit page", MenuPage::kGlobalDrumKit, 1007, 4, 0, true, {"file 1007 0"}, {1, 3}, {}},
      {"save on the arpeggio page", MenuPage::kGlobalArpeggioPattern, 1008, 5, 0, false, {"file 1008 1"}, {1, 3}, {}},
      {"rename drum kit", MenuPage::kGlobalDrumKit, 1070, 4, 0, true, {"rename 0"}, {1, 3}, {}},
      {"rename preset pattern",
       MenuPage::kGlobalArpeggioPattern,
       1053,
       5,
       3,
       true,
       {},
       {1, 3},
       {"Rename Arpeggio Pattern Error!\nPreset data."}},
      {"rename user pattern", MenuPage::kGlobalArpeggioPattern, 1053, 5, 5, true, {"rename 2"}, {1, 3}, {}},
      {"id not in the menu", MenuPage::kProgLFOs, 1070, 0, 0, true, {}, {}, {}},
  };
  for (const Case& c : cases) {
    CWorkSynth synth;
    synth.global.values[0x7300] = c.arpPattern;
    CFakeMenuHost host;
    host.page = c.page;
    host.choice = c.choice;
    host.globalTab = c.globalTab;
    host.actionResult = c.actionResult;
    CScriptedMessageBoxes boxes(Answer::Ok);
    RunUtilityMenu(&synth, host);
    // The menu appears exactly once in each case, also when the choice leads nowhere.
    EXPECT_EQ(host.tracked.size(), 1u) << c.name;
    EXPECT_EQ(host.actions, c.actions) << c.name;
    EXPECT_EQ(synth.bracket, c.bracket) << c.name;
    EXPECT_EQ(Texts(boxes), c.texts) << c.name;
  }
}

TEST(UtilityMenuRun, NoPageNoMenuAndGreyingInGMBanks) {
  CWorkSynth synth;
  CFakeMenuHost host;
  host.hasPage = false;
  // The choice is preset to All Sound Off. If the menu ran in spite of the missing page, an action
  // would be recorded.
  host.choice = 1074;
  RunUtilityMenu(&synth, host);
  EXPECT_TRUE(host.tracked.empty());
  EXPECT_TRUE(host.actions.empty());

  // Bank 0 is a user bank, while 6 and 16 read as GM. In those two the four items 1015 to 1018 are
  // greyed.
  for (int bank : {0, 6, 16}) {
    CFakeMenuHost shown;
    synth.current = {uint8_t(bank), 0};
    RunUtilityMenu(&synth, shown);
    ASSERT_EQ(shown.tracked.size(), 1u);
    int greyed = 0;
    for (const UtilityMenuItem& item : shown.tracked[0]) greyed += (item.flags & kMenuFlagGreyed) != 0;
    EXPECT_EQ(greyed, bank == 0 ? 0 : 4) << bank;
  }
  synth.modeGroup = 0;  // a combination bank position that reads GM in the program list greys nothing
  synth.current = {6, 0};
  CFakeMenuHost combi;
  // The page is switched along with the group, so the list holds the combination's own transfer
  // items 1019 to 1024.
  combi.page = MenuPage::kCombiPlay;
  RunUtilityMenu(&synth, combi);
  for (const UtilityMenuItem& item : combi.tracked.at(0)) EXPECT_EQ(item.flags & kMenuFlagGreyed, 0u);
}

// ---- Openers ----

TEST(MainWindowOpeners, SelectionAndParameterChoices) {
  struct Case {
    int type;
    bool drum;
    const char* cls;
    const char* title;
    bool flag;
  };
  // Type 2 is the one type here that depends on the drum argument: it keeps its browser class but
  // changes the title and the flag. Types 0 and 6 also share a class and are told apart by the
  // flag.
  const Case selects[] = {
      {0, false, "LoadProgramBrowser", "Select Program", false},
      {1, false, "EffectBrowser", "Select Effect", false},
      {2, false, "MultisampleBrowser", "Select Multisample", false},
      {2, true, "MultisampleBrowser", "Select Drumkit", true},
      {3, false, "DrumSampleBrowser", "Select Drumsample", false},
      {4, false, "DrumKitBrowser", "Select Drum Kit", false},
      {5, false, "ArpeggioPatternBrowser", "Load ArpeggioPattern", false},
      {6, false, "LoadProgramBrowser", "Select Drum Program", true},
      {7, false, "DrumPatternBrowser", "Select Drum Pattern", false},
      {9, false, "HiLevelPresetBrowser", "Select Preset", false},
      {10, false, "HiLevelPresetBrowser2", "Select Preset", false},
      {11, false, "HiLevelParamIdBrowser", "Select Parameter", false},
  };
  for (const Case& c : selects) {
    const BrowserChoice choice = ChooseSelectBrowser(c.type, c.drum);
    EXPECT_STREQ(BrowserClassName(choice.cls), c.cls) << c.type;
    EXPECT_STREQ(choice.title, c.title) << c.type;
    EXPECT_EQ(choice.flag, c.flag) << c.type;
  }
  // Types outside the table give kNone. Type 12 is among them because it belongs to
  // ChooseParamBrowser, tested further down.
  for (int type : {-1, 8, 12}) EXPECT_EQ(ChooseSelectBrowser(type, false).cls, BrowserClass::kNone) << type;

  // The drum flag: parameter 0 of the kind's section holds the oscillator mode.
  CWorkSynth synth;
  CFakeFrameSoundSection program;
  program.owners[0] = nullptr;
  synth.soundSections[SK_PROGEDIT] = &program;
  // Values 0 and 1 are the non-drum modes, 2 and 3 the drum modes.
  for (int mode = 0; mode < 4; ++mode) {
    program.self.values[0] = mode;
    EXPECT_EQ(IsDrumOscMode(&synth, SK_PROGEDIT), mode >= 2) << mode;
  }
  // No section is registered for SK_PROGPLAY, and the answer is then false, so the ordinary
  // multisample browser is the fallback.
  EXPECT_FALSE(IsDrumOscMode(&synth, SK_PROGPLAY));

  struct ParamCase {
    int type, kind, id;
    const char* cls;
    const char* title;
  };
  // The id packs two numbers, the high byte and the low byte. For type 12 the section kind comes
  // first, then the id: 0x0103 opens the tone adjust browser for SK_PROGPLAY but the plain one for
  // SK_PROGEDIT. With the same low byte 38, a high byte of 28 means tone adjust and 44 does not.
  // Types 13 and 14 have a browser of their own.
  const ParamCase params[] = {
      {12, SK_ARPPATTERN, 0x10, "GlobalArpParamBrowser", "User Arpeggio Parameter"},
      {12, SK_GLOBAL, 0x10, "GlobalParamBrowser", "Global Parameter"},
      {12, SK_PROGPLAY, 0x0103, "ParamBrowserForToneAdjustAssign", "Select Parameter"},
      {12, SK_PROGPLAY, 0x0104, "ParamBrowser", "Select Parameter"},
      {12, SK_PROGPLAY, 0x0226, "ParamBrowser", "Select Parameter"},
      {12, SK_COMBIPLAY, (28 << 8) | 38, "ParamBrowserForToneAdjustAssign", "Select Parameter"},
      {12, SK_COMBIPLAY, (44 << 8) | 38, "ParamBrowser", "Select Parameter"},
      {12, SK_MULTI, (58 << 8) | 24, "ParamBrowserForToneAdjustAssign", "Select Parameter"},
      {12, SK_MULTI, (42 << 8) | 24, "ParamBrowser", "Select Parameter"},
      {12, SK_PROGEDIT, 0x0103, "ParamBrowser", "Select Parameter"},
      {13, SK_PROGEDIT, 0x10, "ParamBrowserForAMSSource", "Select AMS Source"},
      {14, SK_PROGEDIT, 0x10, "ParamBrowserForEasyEditPID", "Select Target"},
  };
  for (const ParamCase& c : params) {
    const BrowserChoice choice = ChooseParamBrowser(c.type, c.kind, c.id);
    EXPECT_STREQ(BrowserClassName(choice.cls), c.cls) << c.type << " " << c.kind << " " << c.id;
    EXPECT_STREQ(choice.title, c.title) << c.type << " " << c.kind << " " << c.id;
  }
  // Type 11 has a browser through ChooseSelectBrowser, so the parameter chooser must decline it.
  EXPECT_EQ(ChooseParamBrowser(11, SK_PROGPLAY, 0).cls, BrowserClass::kNone);
}

// Checks the fixed tables behind the dialogs: titles, the rows of the copy and swap dialogs, and
// the skins.
TEST(MainWindowOpeners, WriteRenameBlueDialogsAndLooks) {
  EXPECT_STREQ(WriteDialogTitle(0), "Write Combination");
  EXPECT_STREQ(WriteDialogTitle(2), "Write Program");
  EXPECT_STREQ(WriteDialogTitle(4), "Write Seq");
  // A null title means that the group has no such dialog; groups 0, 2 and 4 have one.
  EXPECT_EQ(WriteDialogTitle(6), nullptr);
  // The argument here is 4 or 5, like the Global tabs in the menu cases above. The targets 0 and 2
  // that OpenRenameDialog receives are a different numbering, and passing 0 here gives null.
  EXPECT_STREQ(RenameDialogTitle(4), "Rename Drum Kit");
  EXPECT_STREQ(RenameDialogTitle(5), "Rename Arpeggio Pattern");
  EXPECT_EQ(RenameDialogTitle(0), nullptr);

  struct Case {
    int id;
    const char* cls;
    const char* title;
    int second;
  };
  const Case cases[] = {
      {1001, "CopyOSCBrowser", "Copy Oscillator", -1},
      {1003, "CopyEGBrowser", "Copy EG", -1},
      {1004, "CopyLFOBrowser", "Copy LFO", -1},
      {1031, "CopyIFXBrowserLayer", "Copy Insert Effect", 1},
      {1032, "SwapIFXBrowserLayer", "Swap Insert Effect", 1},
      {1033, "CopyMFXBrowserLayer", "Copy Master/Total Effect", 1},
      {1035, "SwapMFXBrowserLayer", "Swap MFX/TFX", 1},
      {1037, "CopyFromCombiBrowser", "Copy From Combination", -1},
      {1038, "CopyARPBrowserLayer", "Copy Arpreggiator", 1},
      {1039, "CopyDrumTrkBrowserLayer", "Copy Drum Track", 1},
      {1040, "CopyToneAdjustBrowserLayer", "Copy Tone Adjust", -1},
      {1041, "ResetToneAdjustBrowserLayer", "Reset Tone Adjust", -1},
      {1042, "CopyFromSongBrowser", "Copy From Song", -1},
      {1047, "CopyFromProgramBrowser", "Copy From Program", -1},
      {1058, "CopyArpPatternBrowserLayer", "Copy Arpeggio Pattern", 1},
      {1059, "InitializeStepsBrowser", "Initialize Steps", 0},
      {1060, "ARPCopyStepsBrowser", "Copy Step", 0},
      {1063, "ARPRotateStepsBrowser", "Rotate Steps", 0},
      {1067, "CopyScaleBrowser", "Copy Scale", -1},
      {1068, "ResetCCAsgnBrowser", "Reset Controller MIDI Assign", -1},
      {1071, "CopyDKITBrowserLayer", "Copy Drum Kit", 1},
      {1072, "CopyKeySetupBrowser", "Copy Key Setup", 0},
      {1073, "SwapKeySetupBrowser", "Swap Key Setup", 0},
      {1079, "StoreHiLevelParamBrowser", "Store Preset data", 1},
  };
  for (const Case& c : cases) {
    const BlueDialogRow* row = FindBlueDialog(c.id);
    // Stops the test on a missing row, since the checks below read through the pointer.
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_STREQ(BrowserClassName(row->cls), c.cls) << c.id;
    EXPECT_STREQ(row->title, c.title) << c.id;
    EXPECT_EQ(row->secondArgument, c.second) << c.id;
    // Among these rows only 1079 saves the presets when its dialog closes.
    EXPECT_EQ(row->savePresetsOnClose, c.id == 1079) << c.id;
    EXPECT_EQ(ActionOfMenuItem(c.id), MenuAction::kDialog) << c.id;
  }
  // 1002 swaps the oscillators as a direct command, so it has no dialog row although its
  // neighbours 1001 and 1003 do.
  EXPECT_EQ(FindBlueDialog(1002), nullptr);

  // The red and parameter openers leave 72 at the bottom uncovered and use different tab control
  // ids. The blue dialogs leave nothing uncovered.
  const OpenerLook red = LookOf(OpenerStyle::kRedSelection), param = LookOf(OpenerStyle::kParameter),
                   blue = LookOf(OpenerStyle::kBlueDialog);
  EXPECT_STREQ(red.tabSkin, "Tab_RedBrowser");
  EXPECT_EQ(red.tabControlId, 80173);
  EXPECT_EQ(red.uncoveredBottom, 72);
  EXPECT_STREQ(param.pageBackground, "Background_ParamBrowser");
  EXPECT_EQ(param.tabControlId, 80174);
  EXPECT_EQ(param.uncoveredBottom, 72);
  EXPECT_STREQ(blue.tabSkin, "Tab_BlueBrowser");
  EXPECT_STREQ(blue.pageBackground, "Background_BlueBrowser_Small");
  EXPECT_EQ(blue.uncoveredBottom, 0);
}

// ---- Menu commands ----

TEST(MainWindowCommands, EveryRowMapsToItsCall) {
  CWorkSynth synth;
  synth.mode = MODE_PROGPLAY;
  // Bank 1, number 12 and pattern 7 are distinct values that can be recognised in the expected
  // arguments below.
  synth.current = {1, 12};
  synth.arpPatterns.selected = 7;
  struct Case {
    int id;
    CommandCall call;
  };
  // For the transfers, the arguments are the mode group, bank and number. -1 in both places means
  // everything, and -1 in the last one the whole bank. Each transfer has one id per page type,
  // such as 1013, 1019 and 1025, and the three receive ids give the same call. Transmitting
  // differs in the last value: 5 for a single program or combination, 6 for the two sequence
  // items. For pattern commands the first argument is the selected pattern, or -1 for all.
  const Case cases[] = {
      {1002, {RSCMD_SWAPOSC, 0, 0, 0, 0}},
      {1005, {RSCMD_SWAPLFO_OSC1, 0, 0, 0, 0}},
      {1006, {RSCMD_SWAPLFO_OSC2, 0, 0, 0, 0}},
      {1011, {RSCMD_RECEIVEALL, 0, 0, 0, 0}},
      {1012, {RSCMD_TRANSMITALL, 0, 0, 0, 0}},
      {1013, {RSCMD_RECEIVE, 2, -1, -1, 0xFF}},
      {1019, {RSCMD_RECEIVE, 2, -1, -1, 0xFF}},
      {1025, {RSCMD_RECEIVE, 2, -1, -1, 0xFF}},
      {1014, {RSCMD_TRANSMIT, 2, -1, -1, 0xFF}},
      {1020, {RSCMD_TRANSMIT, 2, -1, -1, 0xFF}},
      {1026, {RSCMD_TRANSMIT, 2, -1, -1, 6}},
      {1015, {RSCMD_RECEIVE, 2, 1, 12, 0xFF}},
      {1021, {RSCMD_RECEIVE, 2, 1, 12, 0xFF}},
      {1027, {RSCMD_RECEIVE, 2, 1, 12, 0xFF}},
      {1016, {RSCMD_TRANSMIT, 2, 1, 12, 5}},
      {1022, {RSCMD_TRANSMIT, 2, 1, 12, 5}},
      {1028, {RSCMD_TRANSMIT, 2, 1, 12, 6}},
      {1017, {RSCMD_RECEIVE, 2, 1, -1, 0xFF}},
      {1023, {RSCMD_RECEIVE, 2, 1, -1, 0xFF}},
      {1018, {RSCMD_TRANSMIT, 2, 1, -1, 0xFF}},
      {1024, {RSCMD_TRANSMIT, 2, 1, -1, 0xFF}},
      {1030, {RSCMD_INITCOMBI, 0, 0, 0, 0}},
      {1045, {RSCMD_GMINITIALIZE, 0, 0, 0, 0}},
      {1046, {RSCMD_DELETESONG, 0, 0, 0, 0}},
      {1048, {RSCMD_RECEIVEGLOBAL, 0, 0, 0, 0}},
      {1049, {RSCMD_TRANSMITGLOBAL, 0, 0, 0, 0}},
      {1066, {RSCMD_TRANSMITGLOBAL, 0, 0, 0, 0}},
      {1050, {RSCMD_RECEIVEDRUMKIT, -1, 0, 0, 0}},
      {1051, {RSCMD_TRANSMITDRUMKIT, -1, 255, 0, 0}},
      {1069, {RSCMD_WRITEDRUMKIT, -1, 0, 0, 0}},
      {1052, {RSCMD_WRITEARPPATTERN, 7, 0, 0, 0}},
      {1054, {RSCMD_RECEIVEARPPATTERN, -1, 0, 0, 0}},
      {1055, {RSCMD_TRANSMITARPPATTERN, -1, 0, 0, 0}},
      {1056, {RSCMD_RECEIVEARPPATTERN, 7, 0, 0, 0}},
      {1057, {RSCMD_TRANSMITARPPATTERN, 7, 0, 0, 0}},
      {1061, {RSCMD_DELETESTEP, 7, 0, 0, 0}},
      {1062, {RSCMD_INSERTSTEP, 7, 0, 0, 0}},
      {1064, {RSCMD_SAVEASDEFAULT, 0, 0, 0, 0}},
      {1065, {RSCMD_RESTOREDATA, 0, 0, 0, 0}},
      {1077, {RSCMD_SYNCEXBANKS, 0, 0, 0, 0}},
      {1078, {RSCMD_SAVEPRESET, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    MenuCommandCall call;
    ASSERT_TRUE(MapMenuCommand(&synth, c.id, &call)) << c.id;
    // The mapped call is repacked into the fake's type so that it can be compared as a whole.
    EXPECT_EQ((CommandCall{call.code, call.a, call.b, call.c, call.flags}), c.call) << c.id;
    EXPECT_EQ(ActionOfMenuItem(c.id), MenuAction::kCommand) << c.id;
  }
  MenuCommandCall call;
  // These ids are handled by dialogs, file items, renaming or the host itself, and 999 does not
  // exist. A false return means that no command may be sent.
  for (int id : {1000, 1001, 1007, 1053, 1074, 1076, 1079, 999}) EXPECT_FALSE(MapMenuCommand(&synth, id, &call)) << id;

  synth.mode = MODE_MULTI;
  synth.current = {0, 7};
  ASSERT_TRUE(MapMenuCommand(&synth, 1028, &call));
  // The same mapping in multi mode: the first argument changes from 2 to 4, and the position
  // follows the new current sound, bank 0 and number 7.
  EXPECT_EQ((CommandCall{call.code, call.a, call.b, call.c, call.flags}), (CommandCall{3, 4, 0, 7, 6}));
}

// Follows RunMenuCommand through its three stages: the protect check, the question to the user,
// and the message for a failed command.
TEST(MainWindowCommands, ProtectionConfirmationAndResults) {
  struct Case {
    const char* name;
    int id;
    std::string label;
    int protect;  // value of both Global protect switches
    Answer answer;
    bool ok;
    // The code matters when ok is false; it selects the second line of the error text.
    int result;
    size_t commands;
    std::vector<std::string> texts;
    bool returned;
  };
  // A protected command shows its error at once: no question is asked and nothing is sent. A
  // cancelled question also sends nothing, but shows no error. After a failure the result code
  // picks the reason, and a code without a text of its own gives the plain "Error". An id with no
  // command row does nothing and returns false.
  const Case cases[] = {
      {"song protected",
       1046,
       "Delete Song",
       1,
       Answer::Ok,
       true,
       0,
       0,
       {"Delete Song Error\nWrite Protected."},
       false},
      {"pattern protected",
       1061,
       "Delete Step",
       1,
       Answer::Ok,
       true,
       0,
       0,
       {"Delete Step Error\nWrite Protected."},
       false},
      {"insert protected",
       1062,
       "Insert Step",
       1,
       Answer::Ok,
       true,
       0,
       0,
       {"Insert Step Error\nWrite Protected."},
       false},
      {"step in the label", 1061, "Delete Step", 0, Answer::Ok, true, 0, 1, {"Delete Step 3 ?"}, true},
      {"cancel", 1011, "Receive All", 0, Answer::Cancel, true, 0, 0, {"Receive All ?"}, false},
      {"mode wrong",
       1011,
       "Receive All",
       0,
       Answer::Ok,
       false,
       int(0xC0000004u),
       1,
       {"Receive All ?", "Receive All Error!\nMode is Wrong"},
       false},
      {"protected memory",
       1011,
       "Receive All",
       0,
       Answer::Ok,
       false,
       int(0xC0000002u),
       1,
       {"Receive All ?", "Receive All Error!\nWrite Protected."},
       false},
      {"preset data",
       1052,
       "Write Arpeggio Patterns",
       0,
       Answer::Ok,
       false,
       int(0xC0000041u),
       1,
       {"Write Arpeggio Patterns ?", "Write Arpeggio Patterns Error!\nPreset data."},
       false},
      {"time-out",
       1011,
       "Receive All",
       0,
       Answer::Ok,
       false,
       int(0x80000004u),
       1,
       {"Receive All ?", "Receive All Error!\nTimeOut"},
       false},
      {"other failure",
       1011,
       "Receive All",
       0,
       Answer::Ok,
       false,
       int(0x80000001u),
       1,
       {"Receive All ?", "Receive All Error"},
       false},
      {"ampersand kept",
       1005,
       "Swap LFO 1&2 of OSC1",
       0,
       Answer::Ok,
       false,
       0,
       1,
       {"Swap LFO 1&2 of OSC1 ?", "Swap LFO 1&2 of OSC1 Error"},
       false},
      {"no row", 1001, "Copy Oscillator", 0, Answer::Ok, true, 0, 0, {}, false},
  };
  for (const Case& c : cases) {
    CWorkSynth synth;
    // The cursor counts from 0, so 2 appears as "Delete Step 3 ?" in the question.
    synth.arpPatterns.cursor = 2;
    // Both ids have the top bit set and do not fit a positive int, hence the casts to the key
    // type. Setting both switches covers songs and patterns with one column of the table.
    synth.global.values[int(0x80000208u)] = c.protect;
    synth.global.values[int(0x80000209u)] = c.protect;
    synth.commandOk = c.ok;
    synth.commandResult = c.result;
    CScriptedMessageBoxes boxes(Answer::Ok);
    boxes.Script({c.answer});
    EXPECT_EQ(RunMenuCommand(&synth, c.id, c.label, {"TESKA Editor", nullptr}), c.returned) << c.name;
    EXPECT_EQ(synth.commands.size(), c.commands) << c.name;
    EXPECT_EQ(Texts(boxes), c.texts) << c.name;
    for (const PvlMessageBoxRequest& request : boxes.Asked()) {
      // Questions end in a question mark and error texts do not, which tells the two kinds of box
      // apart.
      const bool question = request.text.back() == '?';
      EXPECT_EQ(request.caption, "TESKA Editor");
      EXPECT_EQ(request.buttonKind, question ? kPvlMBOkCancel : kPvlMBOk) << c.name;
      EXPECT_EQ(request.iconKind, question ? kPvlMBIconAsk : kPvlMBIconError) << c.name;
    }
  }
}

// ---- The on-screen keyboard's tables ----

TEST(MainWindowKeyboard, TablesAreTheControllerKeyboards) {
  // The tables describe 88 keys from note 21 up on an area of 676 by 70. The sizes are asserted
  // first, because the loops below index the arrays by them. The 52 slices equal the number of
  // white keys, each 676 / 52 = 13 wide.
  const KeyboardTables& t = PvlControllerKeyboardTables();
  ASSERT_EQ(t.width, 676);
  ASSERT_EQ(t.height, 70);
  ASSERT_EQ(t.noteCount, 88);
  ASSERT_EQ(t.sliceCount, 52);
  EXPECT_EQ(t.baseNote, 21);
  // 53 edges enclose 52 slices. Each right edge is the next left edge, so the slices cover the
  // width from 0 to 676 with no gap or overlap, though their widths differ.
  const int bounds[53] = {0,   8,   22,  32,  46,  62,  70,  84,  100, 114, 122, 138, 152, 162, 176, 190, 205, 214,
                          228, 244, 252, 266, 282, 296, 304, 320, 334, 344, 358, 372, 387, 396, 410, 426, 434, 448,
                          464, 478, 486, 502, 516, 526, 540, 554, 569, 578, 592, 608, 616, 630, 646, 660, 676};
  for (int n = 0; n < 52; ++n) {
    EXPECT_EQ(t.slices[n].left, bounds[n]) << n;
    EXPECT_EQ(t.slices[n].right, bounds[n + 1]) << n;
    EXPECT_EQ(t.slices[n].top, 0) << n;
    EXPECT_EQ(t.slices[n].bottom, 70) << n;
  }
  // Notes: white key w on slices w and w + 1 (mask 2 even, 1 odd; C8 alone), black keys alone on
  // the slice after the white key below them.
  auto isBlack = [](int key) {
    // Key 0 gives 21 % 12 = 9, an A and so white; key 1 gives 10, which is black.
    const int pc = (21 + key) % 12;
    return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
  };
  std::vector<int> whiteKeys;
  // The number of the latest white key met so far. It starts at -1 so that the first white key
  // becomes 0.
  int white = -1;
  for (int key = 0; key < 88; ++key) {
    KeyboardNote expected{};
    if (isBlack(key)) {
      // Key 1 follows white key 0 and so lies alone on slice 1, with mask 4 and no second slice.
      expected = {white + 1, -1, 4, 0};
    } else {
      // The count must move on before it is used. Key 0 becomes white key 0 on slices 0 and 1 with
      // mask 2, and key 2 becomes white key 1 on slices 1 and 2 with mask 1. The last, white key
      // 51, has no slice 52 beside it.
      ++white;
      whiteKeys.push_back(key);
      expected = white == 51 ? KeyboardNote{51, -1, 1, 0} : KeyboardNote{white, white + 1, white % 2 == 0 ? 2 : 1, 0};
    }
    const KeyboardNote& got = t.notes[key];
    // Comparing vectors makes a failure print all four fields of the note at once.
    EXPECT_EQ((std::vector<int>{got.firstSlice, got.secondSlice, got.mask, got.zero}),
              (std::vector<int>{expected.firstSlice, expected.secondSlice, expected.mask, expected.zero}))
        << key;
  }
  ASSERT_EQ(whiteKeys.size(), 52u);
  // Hit map: the upper rows hold every key side by side, the lower rows the white keys.
  std::vector<int> upper;
  auto run = [&upper](int key, int width) { upper.insert(upper.end(), size_t(width), key); };
  // Keys 0 to 2 take 11 + 8 + 7 = 26 columns. Seven octaves of 91 columns add 637, and the last
  // key's 13 complete the 676.
  run(0, 11);
  run(1, 8);
  run(2, 7);
  const int octave[12] = {8, 8, 7, 8, 8, 7, 8, 7, 8, 7, 8, 7};
  for (int o = 0; o < 7; ++o)
    for (int i = 0; i < 12; ++i) run(3 + 12 * o + i, octave[i]);
  run(87, 13);
  ASSERT_EQ(upper.size(), 676u);
  // Mismatches are counted and checked once. One check for each of the 47320 points would flood
  // the output if the map were shifted.
  int mismatches = 0;
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 676; ++x) {
      // Rows 0 to 46 can hit black and white keys; from row 47 down just the white keys are left,
      // 13 columns each. Column 13 there gives white key 1, which is key 2. The map is stored row
      // by row, as the index in the next line shows.
      const int expected = y < 47 ? upper[size_t(x)] : whiteKeys[size_t(x / 13)];
      mismatches += t.hitMap[y * 676 + x] != expected;
    }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace N58237
