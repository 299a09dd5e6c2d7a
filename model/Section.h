#pragma once
// Sections: the editable areas of the synthesizer's memory (a program, a combination, the Global
// settings, a drum kit, an effect slot, a timbre ...) as the pages and the model root see them.
// A section views one fixed-size record through a run-time parameter table and offers numbered
// parameters with values, value texts and descriptions; it announces every change to its sinks
// and sends every edit made through it to the instrument.
//
// Thread contract: any operation may be called from any thread (the GUI thread for edits, the
// link's receiving threads for changes the instrument reports, the host's threads for
// automation). Sinks are always called on the GUI thread (the thread of the model's
// dispatcher). A sink must not add or remove sinks of the section that is calling it, nor
// destroy that section, during the call.
#include <cstdint>

#include "model/DisplayText.h"
#include "model/ParamInfo.h"

namespace N58237 {

class ISection;
class ISectionList;
class IBank;

// The listener of a section. Called on the GUI thread only.
class ISectionSink {
 public:
  virtual ~ISectionSink() = default;
  // The whole record changed (a dump, a load, a record copy).
  virtual void OnSectionChanged(ISection* section) = 0;
  // The range, flags, list or enable state of a parameter changed.
  virtual void OnParamInfoChanged(ISection* section, int id) = 0;
  // A value changed.
  virtual void OnParamChanged(ISection* section, int id) = 0;
};

// The code a section posts to itself through the dispatcher (the call's data word; the id is the
// argument). Other codes are delivered to nobody.
enum SectionMessage : int {
  SM_SECTIONCHANGED = 1,
  SM_PARAMINFOCHANGED = 2,
  SM_PARAMCHANGED = 3,
};

// The flags of SetValueEx and SetValueTextEx. Other bits are carried and ignored.
enum SetValueFlags : int {
  SVF_NOTIFY = 0x1,    // run the notify hook after the write (by default: post SM_PARAMCHANGED)
  SVF_TRANSMIT = 0x2,  // run the transmit hook after a numeric write (by default: send the change)
  SVF_FORCE = 0x8000,  // write a protected row (flags bit 0x1 or 0x2)
  SVF_ALL = 0xFF,      // what SetValue and SetValueText pass: notify and transmit, not force
};

// The section byte of a parameter change: the synthesizer mode the section belongs to.
// Sub-sections take the code of the sound section that owns them.
enum PartCode : int {
  PC_COMBIPLAY = 0,  // also the real-time control and automation sections
  PC_COMBIEDIT = 1,
  PC_PROGPLAY = 2,
  PC_PROGEDIT = 3,  // also the oscillator part, the high-level parameters, the stored programs
  PC_MULTI = 4,
  PC_GLOBAL = 6,        // Global, drum kit and arpeggio pattern
  PC_NOTRANSMIT = 255,  // never sent (the editor's own settings)
};

// The `extra` word of a write reaches the notify hooks: where a change came from.
constexpr int kExtraUserEdit = 0;
constexpr int kExtraReceived = 2;   // a change the instrument reported
constexpr int kExtraFollowUp = 10;  // a follow-up write of the oscillator rules

// A section over one record. Ids are full parameter ids (row id + the section's id base).
class ISection {
 public:
  virtual ~ISection() = default;

  // False for null or a sink already registered; else appended (calls follow registration order).
  virtual bool AddSink(ISectionSink* sink) = 0;
  // False for null or a sink not registered. Once it returned, the section never calls the sink
  // again (it waits for a delivery in progress on another thread).
  virtual bool RemoveSink(ISectionSink* sink) = 0;

  // Rows of the table; 0 before Init.
  virtual int GetParamCount() = 0;
  // The id of the row at index; -1 out of range or for a row without id.
  virtual int GetParamID(int index) = 0;
  // The row index of an id; -1 when the table lacks it (and always for -1).
  virtual int GetParamIndex(int id) = 0;
  // A copy of the row with the public id, the record as buffer and the init value filled.
  virtual bool GetParamInfo(int index, ParamInfo* out) = 0;
  virtual bool GetParamInfoByID(int id, ParamInfo* out) = 0;

  // The logical value, clamped to the row's range; 0 for an unknown id or a label row.
  virtual int GetValue(int id) = 0;
  // The value as stored in the section's own record at the table's offset, not clamped.
  virtual int GetStoredValue(int id) = 0;
  // SetValueEx(id, value, SVF_ALL, 0).
  virtual int SetValue(int id, int value) = 0;
  // Clamps to the row's range, stores, transmits and notifies as flags say; returns what is now
  // stored. A protected row without SVF_FORCE returns 0 and changes nothing.
  virtual int SetValueEx(int id, int value, int flags, int extra) = 0;
  // The text of the stored value (not clamped); the empty text for an unknown id or a label row.
  virtual DisplayText GetValueText(int id) = 0;
  virtual DisplayText SetValueText(int id, const char* text) = 0;
  virtual DisplayText SetValueTextEx(int id, const char* text, int flags, int extra) = 0;

  // Bytes of the record.
  virtual int GetSize() = 0;
  // Copies bytes out of the record, shortened to its end; returns the count (0 at or past the
  // end). Offsets and lengths are read as unsigned.
  virtual int Read(void* destination, int offset, int length) = 0;
  // Copies bytes into the record with the same bounds, then refreshes the section.
  virtual int Write(const void* source, int offset, int length) = 0;

  // Oscillator mode (0 Single, 1 Double, 2 Drums, 3 Double Drums) of the program the parameters
  // belong to; 0 unless a section knows better.
  virtual int GetOSCMode() = 0;
};

// The selected record of an array section and the element inside it (a drum-kit key; 0 elsewhere).
struct ArraySelection {
  int index;
  int sub;
  bool operator==(const ArraySelection&) const = default;
};

// A section over an array of records with a selection (arpeggio patterns, drum kits, high-level
// presets, stored programs).
class IGlobalArraySection : public ISection {
 public:
  virtual ArraySelection Select(int index, int sub) = 0;
  virtual ArraySelection GetSelection() = 0;
  virtual int GetCurrentIndex() = 0;
  // Select(index, 0).index, through the virtual slot.
  virtual int SelectIndex(int index) { return Select(index, 0).index; }
  // The bank listing the records.
  virtual IBank* GetBank() = 0;
  // Places kept in the slot order; no caller uses them.
  virtual int GetReserved1() { return 0; }
  virtual int GetReserved2() { return 0; }
  // A position inside the selected record (the arpeggio step); 0 elsewhere.
  virtual int GetCursor() { return 0; }
  // Entry index's record in the memory image (read it under the model lock); null where the entry
  // has none there (the arpeggio presets) and for sections that do not lend their records.
  virtual const uint8_t* GetRecord(int /*index*/) { return nullptr; }
};

// The play and edit sections of programs, combinations and multis.
class ISoundSection : public ISection {
 public:
  // The section that owns the id, chosen by bits 8-15 of the id.
  virtual bool GetSubSection(int id, ISection** out) = 0;
  // The effect slots; null where the sound has none.
  virtual ISection* GetIFX1() = 0;
  virtual ISection* GetIFX2() = 0;
  virtual ISection* GetIFX3() = 0;
  virtual ISection* GetIFX4() = 0;
  virtual ISection* GetIFX5() = 0;
  virtual ISection* GetMFX1() = 0;
  virtual ISection* GetMFX2() = 0;
  virtual ISection* GetTFX() = 0;
  // The oscillator part of a program being edited; null elsewhere.
  virtual ISection* GetOSCSection() = 0;
  // The timbres or tracks; null for programs.
  virtual ISectionList* GetPartList() = 0;
  // The oscillator mode of a program; -1 for combinations and multis.
  virtual int GetSoundOSCMode() = 0;
};

// The sub-sections of a sound section (timbres, tracks, tone adjusts).
class ISectionList {
 public:
  virtual ~ISectionList() = default;
  virtual int GetCount() = 0;
  // Null for an index outside 0..count-1.
  virtual ISection* GetAt(int index) = 0;
};

}  // namespace N58237
