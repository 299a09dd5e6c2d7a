/*
 * Holds the menu's items once and builds each page's menu from them by id. AppendMenuItems finds
 * the page's row in kPageLists and passes its entries one at a time to AppendId, which either
 * expands a group code into its members or looks the id up through FindStaticMenuItem and appends
 * a copy. Labels therefore live in a single table, and the page rows hold nothing but numbers. The
 * tables are never changed after start-up; the caller's list is the one thing written.
 */
#include "gui/frame/UtilityMenuItems.h"

#include <initializer_list>

namespace N58237 {
namespace {

// The vector is filled by dynamic initialization, so a static initializer in another source file
// must not read it, directly or through the functions below. Flags are 0 throughout, even for the
// separator, whose entry is recognised by its id. An item need not occur in a page list: "All
// Sound Off" is in none of them and is found by its id. A new id needs an entry here, or AppendId
// will skip it.
const std::vector<UtilityMenuItem> kStaticItems = {
    {UMI_SEPARATOR, 0, "Separator"},
    {UMI_WRITEPROG, 0, "Write Program..."},
    {UMI_COPYOSC, 0, "Copy Oscillator..."},
    {UMI_SWAPOSC, 0, "Swap Oscillator..."},
    {UMI_COPYEG, 0, "Copy EG..."},
    {UMI_COPYLFO, 0, "Copy LFO..."},
    {UMI_SWAPLFO_OSC1, 0, "Swap LFO 1&2 of OSC1..."},
    {UMI_SWAPLFO_OSC2, 0, "Swap LFO 1&2 of OSC2..."},
    {UMI_LOAD, 0, "Load..."},
    {UMI_SAVE, 0, "Save..."},
    {UMI_IMPORT, 0, "Import..."},
    {UMI_EXPORT, 0, "Export..."},
    {UMI_RECEIVEALL, 0, "Receive All..."},
    {UMI_TRANSMITALL, 0, "Transmit All..."},
    {UMI_RECEIVEALLPROG, 0, "Receive All Prog..."},
    {UMI_TRANSMITALLPROG, 0, "Transmit All Prog..."},
    {UMI_RECEIVECURPROG, 0, "Receive Current Prog..."},
    {UMI_TRANSMITCURPROG, 0, "Transmit Current Prog..."},
    {UMI_RECEIVECURPROGBANK, 0, "Receive Current Prog Bank..."},
    {UMI_TRANSMITCURPROGBANK, 0, "Transmit Current Prog Bank..."},
    {UMI_RECEIVEALLCOMBI, 0, "Receive All Combi..."},
    {UMI_TRANSMITALLCOMBI, 0, "Transmit All Combi..."},
    {UMI_RECEIVECURCOMBI, 0, "Receive Current Combi..."},
    {UMI_TRANSMITCURCOMBI, 0, "Transmit Current Combi..."},
    {UMI_RECEIVECURCOMBIBANK, 0, "Receive Current Combi Bank..."},
    {UMI_TRANSMITCURCOMBIBANK, 0, "Transmit Current Combi Bank..."},
    {UMI_RECEIVEALLSEQ, 0, "Receive All SEQ..."},
    {UMI_TRANSMITALLSEQ, 0, "Transmit All SEQ..."},
    {UMI_RECEIVESEQ, 0, "Receive 1 SEQ..."},
    {UMI_TRANSMITSEQ, 0, "Transmit 1 SEQ..."},
    {UMI_WRITECOMBI, 0, "Write Combination..."},
    {UMI_INITCOMBI, 0, "Initialize Combination..."},
    {UMI_COPYIFX, 0, "Copy Insert Effect..."},
    {UMI_SWAPIFX, 0, "Swap Insert Effect..."},
    {UMI_COPYMFX, 0, "Copy MFX/TFX..."},
    {UMI_SWAPMFX, 0, "Swap MFX/TFX..."},
    {UMI_WRITESEQ, 0, "Write SEQ..."},
    {UMI_COPYFROMCOMBI, 0, "Copy From Combination..."},
    {UMI_COPYARP, 0, "Copy Arpeggiator..."},
    {UMI_COPYDRUMTRACK, 0, "Copy Drum Track..."},
    {UMI_COPYTONEADJUST, 0, "Copy Tone Adjust..."},
    {UMI_RESETTONEADJUST, 0, "Reset Tone Adjust..."},
    {UMI_COPYFROMSONG, 0, "Copy From Song..."},
    {UMI_GMINITIALIZE, 0, "GM Initialize..."},
    {UMI_DELETESONG, 0, "Delete Song..."},
    {UMI_COPYFROMPROG, 0, "Copy From Program..."},
    {UMI_RECEIVEGLOBAL, 0, "Receive Global Data..."},
    {UMI_TRANSMITGLOBAL, 0, "Transmit Global Data..."},
    {UMI_RECEIVEDRUMKIT, 0, "Receive Drum Kit..."},
    {UMI_TRANSMITDRUMKIT, 0, "Transmit Drum Kit..."},
    {UMI_WRITEARPPATTERN, 0, "Write Arpeggio Patterns..."},
    {UMI_RENAMEARPPATTERN, 0, "Rename Arpeggio Pattern..."},
    {UMI_RECEIVEARPPATTERNS, 0, "Receive Arpeggio Patterns..."},
    {UMI_TRANSMITARPPATTERNS, 0, "Transmit Arpeggio Patterns..."},
    {UMI_RECEIVECURARPPATTERN, 0, "Receive Current Arpeggio Pattern..."},
    {UMI_TRANSMITCURARPPATTERN, 0, "Transmit Current Arpeggio Pattern..."},
    {UMI_COPYARPPATTERN, 0, "Copy Arpeggio Pattern..."},
    {UMI_INITSTEPS, 0, "Initialize Steps..."},
    {UMI_COPYSTEP, 0, "Copy Step..."},
    {UMI_DELETESTEP, 0, "Delete Step..."},
    {UMI_INSERTSTEP, 0, "Insert Step..."},
    {UMI_ROTATESTEP, 0, "Rotate Step..."},
    {UMI_SAVEASDEFAULT, 0, "Save as Default..."},
    {UMI_RESTOREDATA, 0, "Restore Data..."},
    {UMI_WRITEGLOBAL, 0, "Write Global Setting..."},
    {UMI_COPYSCALE, 0, "Copy Scale..."},
    {UMI_RESETCCASSIGN, 0, "Reset Controller MIDI Assign..."},
    {UMI_WRITEDRUMKIT, 0, "Write Drum Kits..."},
    {UMI_RENAMEDRUMKIT, 0, "Rename Drum Kit..."},
    {UMI_COPYDRUMKIT, 0, "Copy Drum Kit..."},
    {UMI_COPYKEYSETUP, 0, "Copy Key Setup..."},
    {UMI_SWAPKEYSETUP, 0, "Swap Key Setup..."},
    {UMI_ALLSOUNDOFF, 0, "All Sound Off"},
    {UMI_SELECTAUTOLOAD, 0, "Select Auto Load File..."},
    {UMI_SYNCRAMBANKS, 0, "Syncronize RAM Banks..."},
    {UMI_SYNCEXBANKS, 0, "Syncronize QV-LNK Banks..."},
    {UMI_SAVEPRESET, 0, "Save Preset..."},
    {UMI_STOREPRESET, 0, "Store Current Setting to Preset..."},
};

// Page lists: -1 is the separator; the groups below stand for the runs the pages share.
constexpr int kF = -100;  // Load, Save, |, Import, Export
// Group codes share the int lists with real ids, so they must stay clear of -1 and of the range
// from 1000 up. A new code also needs its own member list and a branch in AppendId; without them
// it is looked up as an item, not found and dropped.
constexpr int kP = -101;  // program transfers
constexpr int kC = -102;  // combination transfers
constexpr int kS = -103;  // song transfers
// Equal to UMI_SEPARATOR, which lets a separator go through the same lookup as any other item.
constexpr int kSep = -1;

// Must stay an aggregate. An initializer_list does not own its elements; brace initialization of
// the member directly extends the life of the backing array to that of the static table. With a
// constructor taking the list, the arrays would be gone once the constructor call ended and the
// items would dangle.
struct PageList {
  MenuPage page;
  std::initializer_list<int> items;
};

// One row for each page except kNone, with the entries in menu order. The Software Setup row
// spells out its file commands instead of using kF, because the auto load entry stands between
// Load/Save and Import/Export. As an example of the expansion, kProgAMSMixKTrk has five entries
// but yields 16 items: Write Program, a separator, five from kF, a separator and eight from kP.
const PageList kPageLists[] = {
    {MenuPage::kProgPlay,
     {UMI_WRITEPROG, kSep, UMI_COPYDRUMTRACK, kSep, UMI_COPYARP, kSep, UMI_COPYTONEADJUST, UMI_RESETTONEADJUST, kSep,
      kF, kSep, kP}},
    {MenuPage::kProgBasic,
     {UMI_WRITEPROG, UMI_COPYOSC, UMI_SWAPOSC, UMI_COPYDRUMTRACK, UMI_COPYARP, kSep, kF, kSep, kP}},
    {MenuPage::kProgPitch, {UMI_WRITEPROG, UMI_COPYOSC, UMI_SWAPOSC, UMI_COPYEG, kSep, kF, kSep, kP}},
    {MenuPage::kProgFilter, {UMI_WRITEPROG, UMI_COPYOSC, UMI_SWAPOSC, UMI_COPYEG, kSep, kF, kSep, kP}},
    {MenuPage::kProgAmp, {UMI_WRITEPROG, UMI_COPYOSC, UMI_SWAPOSC, UMI_COPYEG, kSep, kF, kSep, kP}},
    {MenuPage::kProgLFOs, {UMI_WRITEPROG, UMI_COPYLFO, UMI_SWAPLFO_OSC1, UMI_SWAPLFO_OSC2, kSep, kF, kSep, kP}},
    {MenuPage::kProgAMSMixKTrk, {UMI_WRITEPROG, kSep, kF, kSep, kP}},
    {MenuPage::kProgInsertFX, {UMI_WRITEPROG, UMI_COPYIFX, UMI_SWAPIFX, kSep, kF, kSep, kP}},
    {MenuPage::kProgMasterFX, {UMI_WRITEPROG, UMI_COPYMFX, UMI_SWAPMFX, kSep, kF, kSep, kP}},
    {MenuPage::kCombiPlay,
     {UMI_WRITECOMBI, kSep, UMI_INITCOMBI, UMI_COPYFROMPROG, UMI_COPYARP, UMI_COPYTONEADJUST, UMI_RESETTONEADJUST, kSep,
      kF, kSep, kC}},
    {MenuPage::kCombiCommon, {UMI_WRITECOMBI, kSep, UMI_INITCOMBI, UMI_COPYDRUMTRACK, kSep, kF, kSep, kC}},
    {MenuPage::kCombiArp, {UMI_WRITECOMBI, kSep, UMI_INITCOMBI, UMI_COPYARP, kSep, kF, kSep, kC}},
    {MenuPage::kCombiEQ, {UMI_WRITECOMBI, UMI_COPYARP, kSep, kF, kSep, kC}},
    {MenuPage::kCombiKeyVelZone, {UMI_WRITECOMBI, kSep, kF, kSep, kC}},
    {MenuPage::kCombiTimbreParam, {UMI_WRITECOMBI, kSep, kF, kSep, kC}},
    {MenuPage::kCombiInsertFX, {UMI_WRITECOMBI, UMI_COPYIFX, UMI_SWAPIFX, kSep, kF, kSep, kC}},
    {MenuPage::kCombiMasterFX, {UMI_WRITECOMBI, UMI_COPYMFX, UMI_SWAPMFX, kSep, kF, kSep, kC}},
    {MenuPage::kMultiPlay,
     {UMI_WRITESEQ, kSep, UMI_GMINITIALIZE, UMI_COPYFROMSONG, UMI_COPYFROMCOMBI, UMI_COPYFROMPROG, UMI_DELETESONG,
      UMI_COPYARP, UMI_COPYTONEADJUST, UMI_RESETTONEADJUST, kSep, kF, kSep, kS}},
    {MenuPage::kMultiCommon, {UMI_WRITESEQ, UMI_COPYFROMCOMBI, UMI_COPYDRUMTRACK, kSep, kF, kSep, kS}},
    {MenuPage::kMultiArp, {UMI_WRITESEQ, UMI_COPYFROMCOMBI, UMI_COPYARP, kSep, kF, kSep, kS}},
    {MenuPage::kMultiEQ, {UMI_WRITESEQ, UMI_COPYFROMCOMBI, UMI_COPYARP, kSep, kF, kSep, kS}},
    {MenuPage::kMultiKeyVelZone, {UMI_WRITESEQ, UMI_COPYFROMCOMBI, kSep, kF, kSep, kS}},
    {MenuPage::kMultiTimbreParam, {UMI_WRITESEQ, UMI_COPYFROMCOMBI, kSep, kF, kSep, kS}},
    {MenuPage::kMultiInsertFX, {UMI_WRITESEQ, UMI_COPYIFX, kSep, kF, kSep, kS}},
    {MenuPage::kMultiMasterFX, {UMI_WRITESEQ, UMI_COPYMFX, UMI_SWAPMFX, kSep, kF, kSep, kS}},
    {MenuPage::kGlobalSoftwareSetup,
     {UMI_SAVEASDEFAULT, kSep, UMI_LOAD, UMI_SAVE, kSep, UMI_SELECTAUTOLOAD, kSep, UMI_IMPORT, UMI_EXPORT, kSep,
      UMI_RECEIVEALL, UMI_TRANSMITALL}},
    {MenuPage::kGlobalSystem,
     {UMI_WRITEGLOBAL, kSep, kF, kSep, UMI_RECEIVEALL, UMI_TRANSMITALL, UMI_RECEIVEGLOBAL, UMI_TRANSMITGLOBAL}},
    {MenuPage::kGlobalCategoryName,
     {UMI_WRITEGLOBAL, kSep, kF, kSep, UMI_RECEIVEALL, UMI_TRANSMITALL, UMI_RECEIVEGLOBAL, UMI_TRANSMITGLOBAL}},
    {MenuPage::kGlobalUserScale,
     {UMI_WRITEGLOBAL, UMI_COPYSCALE, kSep, kF, kSep, UMI_RECEIVEALL, UMI_TRANSMITALL, UMI_RECEIVEGLOBAL,
      UMI_TRANSMITGLOBAL}},
    {MenuPage::kGlobalDrumKit,
     {UMI_WRITEDRUMKIT, UMI_RENAMEDRUMKIT, UMI_COPYDRUMKIT, UMI_COPYKEYSETUP, UMI_SWAPKEYSETUP, kSep, kF, kSep,
      UMI_RECEIVEALL, UMI_TRANSMITALL, UMI_RECEIVEDRUMKIT, UMI_TRANSMITDRUMKIT}},
    {MenuPage::kGlobalArpeggioPattern,
     {UMI_WRITEARPPATTERN, UMI_RENAMEARPPATTERN, UMI_COPYARPPATTERN, kSep, kF, kSep, UMI_INITSTEPS, UMI_COPYSTEP,
      UMI_DELETESTEP, UMI_INSERTSTEP, UMI_ROTATESTEP, kSep, UMI_RECEIVEALL, UMI_TRANSMITALL, UMI_RECEIVEARPPATTERNS,
      UMI_TRANSMITARPPATTERNS, UMI_RECEIVECURARPPATTERN, UMI_TRANSMITCURARPPATTERN}},
};

// Appends one item for a plain id, or several for a group code. The recursion goes one level deep,
// since the groups contain plain ids and separators but no group code; a group that named itself
// would never end.
void AppendId(int id, std::vector<UtilityMenuItem>& list) {
  static const std::initializer_list<int> kFiles = {UMI_LOAD, UMI_SAVE, kSep, UMI_IMPORT, UMI_EXPORT};
  // The order here is the order shown, not id order: the bank transfers (1017, 1018) come before
  // those of the current program (1015, 1016). The combination group does the same.
  static const std::initializer_list<int> kProg = {UMI_RECEIVEALL,      UMI_TRANSMITALL,        UMI_RECEIVEALLPROG,
                                                   UMI_TRANSMITALLPROG, UMI_RECEIVECURPROGBANK, UMI_TRANSMITCURPROGBANK,
                                                   UMI_RECEIVECURPROG,  UMI_TRANSMITCURPROG};
  static const std::initializer_list<int> kCombi = {
      UMI_RECEIVEALL,          UMI_TRANSMITALL,          UMI_RECEIVEALLCOMBI, UMI_TRANSMITALLCOMBI,
      UMI_RECEIVECURCOMBIBANK, UMI_TRANSMITCURCOMBIBANK, UMI_RECEIVECURCOMBI, UMI_TRANSMITCURCOMBI};
  static const std::initializer_list<int> kSeq = {UMI_RECEIVEALL,     UMI_TRANSMITALL, UMI_RECEIVEALLSEQ,
                                                  UMI_TRANSMITALLSEQ, UMI_RECEIVESEQ,  UMI_TRANSMITSEQ};
  // Stays null for a plain id, the separator included; -101, for example, selects kProg.
  const std::initializer_list<int>* group = id == kF   ? &kFiles
                                            : id == kP ? &kProg
                                            : id == kC ? &kCombi
                                            : id == kS ? &kSeq
                                                       : nullptr;
  if (group != nullptr) {
    for (int member : *group) AppendId(member, list);
    return;
  }
  // An id without a static item adds nothing and raises no error, so a mistyped entry shows up
  // only as a gap in the menu. What is appended is a copy, so the caller can set flags on it
  // without touching the static item.
  if (const UtilityMenuItem* item = FindStaticMenuItem(id)) list.push_back(*item);
}

}  // namespace

// Hands out the table itself, not a copy; the reference stays valid until static objects are
// destroyed at exit.
const std::vector<UtilityMenuItem>& StaticMenuItems() { return kStaticItems; }

// A linear search, which is enough for a table this small. The pointer leads into the static
// table, so the caller neither frees it nor needs to copy the item to keep it.
const UtilityMenuItem* FindStaticMenuItem(int32_t id) {
  for (const UtilityMenuItem& item : kStaticItems)
    if (item.id == id) return &item;
  return nullptr;
}

// The list is not cleared first: items already in it stay in front, and a second call for the same
// page adds everything again. kNone has no row and so adds nothing.
void AppendMenuItems(MenuPage page, std::vector<UtilityMenuItem>& list) {
  // The search does not stop at a match, so two rows for one page would both be appended, in table
  // order. At present each page has one row.
  for (const PageList& entry : kPageLists)
    if (entry.page == page)
      for (int id : entry.items) AppendId(id, list);
}

}  // namespace N58237
