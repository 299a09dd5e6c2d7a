#pragma once
// CSectionImplBaseT: the body every section class derives from. The template is parameterised by
// the section class itself (Impl) and the interface it implements (ISection, IGlobalArraySection
// or ISoundSection); a section class supplies its record and table through InitSection and may
// replace four hooks, which the template calls directly (no virtual call unless the class makes
// its own hook virtual for classes derived from it):
//
//   1. Row override: the virtual GetParamInfo(index, out). Overrides call the base fill
//      CSectionImplBaseT::GetParamInfo first, then redirect the buffer, protect rows or change
//      ranges and converters.
//   2. Transmit hook: void SendParamChange(const ParamInfo& row), run after a numeric write with
//      SVF_TRANSMIT. Default: the row's raw stored bits go to the link as a parameter change.
//   3. Notify hook: void OnParamChanged(int id, int extra), run after a write with SVF_NOTIFY.
//      Default: post SM_PARAMCHANGED for the id.
//   4. Refresh hook: void RefreshAfterWrite(), run by Write after the copy. Default:
//      PostSectionChanged.
//
// A class replaces a hook by declaring a member of the same name and signature (public, or
// protected with this template as a friend); the template's version stays reachable as
// CSectionImplBaseT::Name.
//
// Locks: the sink list has its own lock, held while sinks are called. Records are read and
// written under the owner's model lock (IHostProxy::GetModelLock), held only for the access
// itself; it is never held across a call into the link, a dispatch or a sink. Lock order: the
// sink lock, then the model lock.
//
// Threads: any thread (see model/Section.h). Notifications are delivered on the dispatcher's
// thread: at once when posted there, else queued in posting order. Destroy a section on the
// dispatcher's thread after its sinks have gone: calls still queued for it are dropped and never
// run.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "link/interfaces/HostProxy.h"
#include "link/interfaces/RemoteMIDI.h"
#include "model/Accessor.h"
#include "model/InstanceAccessors.h"
#include "model/ParamTable.h"
#include "model/ParamTablePool.h"
#include "model/Section.h"
#include "model/StringConverter.h"
#include "platform/AsyncDispatch.h"
#include "platform/CriticalSection.h"

namespace N58237 {

// Clamps to [min, max] (signed); a row whose max lies below its min gives max.
constexpr int ClampToRow(const ParamInfo& row, int value) {
  if (value < row.minValue) value = row.minValue;
  if (value > row.maxValue) value = row.maxValue;
  return value;
}

template <class Impl, class Interface = ISection>
class CSectionImplBaseT : public Interface, public IAsyncDispatchHandler {
 public:
  CSectionImplBaseT() = default;
  // Drops the calls still queued for this section; the sinks are not told.
  ~CSectionImplBaseT() override {
    IAsyncDispatch* dispatch = Dispatcher();
    if (dispatch != nullptr) dispatch->DropCalls(this);
  }
  CSectionImplBaseT(const CSectionImplBaseT&) = delete;
  CSectionImplBaseT& operator=(const CSectionImplBaseT&) = delete;

  // ---- ISection ----

  bool AddSink(ISectionSink* sink) override {
    if (sink == nullptr) return false;
    CPvlScopedLock lock(&m_sinkLock);
    for (ISectionSink* s : m_sinks) {
      if (s == sink) return false;
    }
    m_sinks.push_back(sink);
    return true;
  }

  bool RemoveSink(ISectionSink* sink) override {
    if (sink == nullptr) return false;
    CPvlScopedLock lock(&m_sinkLock);
    for (size_t i = 0; i < m_sinks.size(); ++i) {
      if (m_sinks[i] == sink) {
        m_sinks.erase(m_sinks.begin() + static_cast<ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }

  int GetParamCount() override {
    CParamTable* table = Table();
    return table != nullptr ? static_cast<int>(table->GetCount()) : 0;
  }

  int GetParamID(int index) override {
    CParamTable* table = Table();
    if (table == nullptr) return -1;
    const std::optional<ParamInfo> row = table->GetRow(static_cast<uint32_t>(index));
    if (!row || row->id == -1) return -1;
    return AddIdBase(row->id);
  }

  int GetParamIndex(int id) override {
    CParamTable* table = Table();
    if (table == nullptr || id == -1) return -1;
    return table->GetIndex(static_cast<int32_t>(static_cast<uint32_t>(id) - static_cast<uint32_t>(m_idBase)));
  }

  // The base fill: the table row with the public id, this section's record as buffer and the init
  // value from the init record. Only a missing table or an index out of range fails.
  bool GetParamInfo(int index, ParamInfo* out) override {
    CParamTable* table = Table();
    if (table == nullptr || out == nullptr || table->GetCount() == 0) return false;
    if (!table->FillRowCopy(static_cast<uint32_t>(index), m_idBase, Record(), m_initRecord, out)) return false;
    out->accessor = m_ownAccessors.Own(out->accessor);
    return true;
  }

  bool GetParamInfoByID(int id, ParamInfo* out) override {
    return this->GetParamInfo(CSectionImplBaseT::GetParamIndex(id), out);
  }

  int GetValue(int id) override {
    ParamInfo row;
    if (!this->GetParamInfoByID(id, &row) || row.type == PT_LABEL) return 0;
    if (row.type == PT_STRING) {
      std::string text;
      if (!ReadRowString(row, &text) || row.converter == nullptr) return 0;
      return row.converter->FromString(text.c_str());
    }
    int value = 0;
    if (!ReadRowValue(row, &value)) return 0;
    return ClampToRow(row, value);
  }

  // Reads the section's own record through the base fill and the base lookup, so a class's row
  // override can call it without running itself again. Not clamped.
  int GetStoredValue(int id) override {
    ParamInfo row;
    if (!CSectionImplBaseT::GetParamInfo(CSectionImplBaseT::GetParamIndex(id), &row) || row.type == PT_LABEL) {
      return 0;
    }
    if (row.type == PT_STRING) {
      std::string text;
      if (!ReadRowString(row, &text) || row.converter == nullptr) return 0;
      return row.converter->FromString(text.c_str());
    }
    int value = 0;
    ReadRowValue(row, &value);
    return value;
  }

  int SetValue(int id, int value) override { return this->SetValueEx(id, value, SVF_ALL, 0); }

  int SetValueEx(int id, int value, int flags, int extra) override {
    ParamInfo row;
    if (!this->GetParamInfoByID(id, &row)) return 0;
    if (IsProtectedRow(row) && (flags & SVF_FORCE) == 0) return 0;
    int result = 0;
    if (row.type == PT_STRING) {
      if (row.converter != nullptr) {
        std::string stored;
        if (WriteRowString(row, row.converter->ToString(value).Long(), &stored)) {
          result = row.converter->FromString(stored.c_str());
        }
      }
    } else if (row.type != PT_LABEL) {
      if (WriteRowValue(row, ClampToRow(row, value), &result) && (flags & SVF_TRANSMIT) != 0) {
        Self()->SendParamChange(row);
      }
    }
    if ((flags & SVF_NOTIFY) != 0) Self()->OnParamChanged(id, extra);
    return result;
  }

  DisplayText GetValueText(int id) override {
    ParamInfo row;
    if (!this->GetParamInfoByID(id, &row) || row.type == PT_LABEL) return DisplayText();
    if (row.type == PT_STRING) {
      std::string text;
      return ReadRowString(row, &text) ? DisplayText(text) : DisplayText();
    }
    int value = 0;
    if (row.converter == nullptr || !ReadRowValue(row, &value)) return DisplayText();
    return row.converter->ToString(value);
  }

  DisplayText SetValueText(int id, const char* text) override { return this->SetValueTextEx(id, text, SVF_ALL, 0); }

  DisplayText SetValueTextEx(int id, const char* text, int flags, int extra) override {
    ParamInfo row;
    if (!this->GetParamInfoByID(id, &row)) return DisplayText();
    if (IsProtectedRow(row) && (flags & SVF_FORCE) == 0) return DisplayText();
    const char* typed = text != nullptr ? text : "";
    DisplayText result;
    if (row.type == PT_STRING) {
      std::string stored;
      if (WriteRowString(row, typed, &stored)) result = DisplayText(stored);
    } else if (row.type != PT_LABEL && row.converter != nullptr) {
      int stored = 0;
      if (WriteRowValue(row, ClampToRow(row, row.converter->FromString(typed)), &stored)) {
        result = row.converter->ToString(stored);
        if ((flags & SVF_TRANSMIT) != 0) Self()->SendParamChange(row);
      }
    }
    if ((flags & SVF_NOTIFY) != 0) Self()->OnParamChanged(id, extra);
    return result;
  }

  int GetSize() override { return m_size; }

  int Read(void* destination, int offset, int length) override {
    uint8_t* record = Record();
    uint32_t count = ClipToRecord(offset, length);
    if (destination == nullptr || record == nullptr || count == 0) return 0;
    CPvlScopedLock lock(ModelLock());
    std::memcpy(destination, record + static_cast<uint32_t>(offset), count);
    return static_cast<int>(count);
  }

  int Write(const void* source, int offset, int length) override {
    uint8_t* record = Record();
    uint32_t count = ClipToRecord(offset, length);
    if (source == nullptr || record == nullptr || count == 0) return 0;
    {
      CPvlScopedLock lock(ModelLock());
      std::memcpy(record + static_cast<uint32_t>(offset), source, count);
    }
    Self()->RefreshAfterWrite();
    return static_cast<int>(count);
  }

  int GetOSCMode() override { return 0; }

  // ---- IAsyncDispatchHandler ----

  void OnTimer(int) override {}

  // The delivery of a posted message to every sink, in registration order, under the sink lock.
  intptr_t OnAsyncDispatch(uintptr_t code, int argument) override {
    CPvlScopedLock lock(&m_sinkLock);
    // By index: a sink that (against the rules) removes sinks during the call cannot invalidate
    // the walk.
    for (size_t i = 0; i < m_sinks.size(); ++i) {
      ISectionSink* sink = m_sinks[i];
      switch (code) {
        case SM_SECTIONCHANGED:
          sink->OnSectionChanged(this);
          break;
        case SM_PARAMINFOCHANGED:
          sink->OnParamInfoChanged(this, argument);
          break;
        case SM_PARAMCHANGED:
          sink->OnParamChanged(this, argument);
          break;
        default:
          return 0;
      }
    }
    return 0;
  }

  // ---- Posting ----

  void PostSectionChanged() { Post(SM_SECTIONCHANGED, 0); }
  // Every dependency rule uses it after it changed what GetParamInfo reports for another id.
  void PostParamInfoChanged(int id) { Post(SM_PARAMINFOCHANGED, id); }
  void PostParamChanged(int id) { Post(SM_PARAMCHANGED, id); }
  // Any code through the owner's dispatcher, not forced: delivered at once on the dispatcher's
  // thread, queued from any other. Nothing without an owner or dispatcher.
  void Post(int code, int argument) {
    IAsyncDispatch* dispatch = Dispatcher();
    if (dispatch != nullptr) dispatch->Dispatch(this, static_cast<uintptr_t>(code), argument, false);
  }

  // ---- Default hooks ----

  // Sends the raw stored bits of a numeric row with a non-negative id, unless the part code is
  // PC_NOTRANSMIT or there is no owner.
  void SendParamChange(const ParamInfo& row) {
    if (m_partCode == PC_NOTRANSMIT || m_owner == nullptr) return;
    if (row.id < 0 || row.type == PT_LABEL || row.type == PT_STRING) return;
    int raw = 0;
    if (!ReadRowRaw(row, &raw)) return;
    IRemoteMIDI* link = m_owner->GetRemoteMIDI();
    if (link != nullptr) link->SendParamChange(m_partCode & 0xFF, row.id, raw);
  }

  void OnParamChanged(int id, int extra) {
    (void)extra;
    PostParamChanged(id);
  }

  void RefreshAfterWrite() { PostSectionChanged(); }

  // ---- Fields ----

  IHostProxy* Owner() const { return m_owner; }
  CParamTable* Table() const { return m_table.load(std::memory_order_acquire); }
  int IdBase() const { return m_idBase; }
  int GetPartCode() const { return m_partCode; }
  uint8_t* Record() const { return m_record.load(std::memory_order_acquire); }
  const uint8_t* InitRecord() const { return m_initRecord; }

  // The owner's model lock (a lock of the section's own before Init).
  CPvlCriticalSection* ModelLock() {
    CPvlCriticalSection* lock = m_owner != nullptr ? m_owner->GetModelLock() : nullptr;
    return lock != nullptr ? lock : &m_ownRecordLock;
  }

 protected:
  // What a class's Init sets before its own links: the owner, the pooled table of desc for the
  // owner's model id (none for a null desc), the id base, the part code, the record, its size and
  // the init record.
  void InitSection(IHostProxy* owner, const ParamTableDesc* desc, int idBase, int partCode, uint8_t* record, int size,
                   const uint8_t* initRecord) {
    m_owner = owner;
    PMID pmid = owner != nullptr ? owner->GetSaveOptionByte() : 0;
    m_table.store(desc != nullptr ? CParamTablePool::Get(desc, pmid) : nullptr, std::memory_order_release);
    m_idBase = idBase;
    m_partCode = partCode;
    m_record.store(record, std::memory_order_release);
    m_size = size > 0 ? size : 0;
    m_initRecord = initRecord;
  }

  // This section's copy of an accessor with per-instance settings (see model/InstanceAccessors.h);
  // the base fill hands out these copies, and rows a class copies from other tables use this.
  IAccessor* OwnAccessor(IAccessor* pooled) { return m_ownAccessors.Own(pooled); }
  // Binds the section's expansion-bank registry to its own accessors; the pooled ones stay unbound.
  void BindExBankRegistry(CExBankRegistry* registry) { m_ownAccessors.SetExBank(registry); }

  // Switches the table (effect types) or the viewed record (a timbre's program); any thread.
  void BindTable(CParamTable* table) { m_table.store(table, std::memory_order_release); }
  void BindRecord(uint8_t* record) { m_record.store(record, std::memory_order_release); }

  // Reads and writes of one field of a filled row under the model lock. False without an
  // accessor of the right kind or without a buffer (nothing is touched then).
  bool ReadRowRaw(const ParamInfo& row, int* value) {
    auto* accessor = dynamic_cast<const IAccessorI*>(row.accessor);
    if (accessor == nullptr || row.buffer == nullptr) return false;
    CPvlScopedLock lock(ModelLock());
    *value = accessor->GetRaw(row.buffer, row.offset);
    return true;
  }
  bool ReadRowValue(const ParamInfo& row, int* value) {
    auto* accessor = dynamic_cast<const IAccessorI*>(row.accessor);
    if (accessor == nullptr || row.buffer == nullptr) return false;
    CPvlScopedLock lock(ModelLock());
    *value = accessor->Get(row.buffer, row.offset);
    return true;
  }
  // Stores value as given (no clamping, no protection test); stored receives the value read back.
  bool WriteRowValue(const ParamInfo& row, int value, int* stored) {
    auto* accessor = dynamic_cast<const IAccessorI*>(row.accessor);
    if (accessor == nullptr || row.buffer == nullptr) return false;
    CPvlScopedLock lock(ModelLock());
    *stored = accessor->Set(row.buffer, row.offset, value);
    return true;
  }
  bool ReadRowString(const ParamInfo& row, std::string* text) {
    auto* accessor = dynamic_cast<const IAccessorS*>(row.accessor);
    if (accessor == nullptr || row.buffer == nullptr) return false;
    CPvlScopedLock lock(ModelLock());
    *text = accessor->GetString(row.buffer, row.offset);
    return true;
  }
  bool WriteRowString(const ParamInfo& row, std::string_view text, std::string* stored) {
    auto* accessor = dynamic_cast<const IAccessorS*>(row.accessor);
    if (accessor == nullptr || row.buffer == nullptr) return false;
    CPvlScopedLock lock(ModelLock());
    *stored = accessor->SetString(row.buffer, row.offset, text);
    return true;
  }

 private:
  Impl* Self() { return static_cast<Impl*>(this); }

  IAsyncDispatch* Dispatcher() const { return m_owner != nullptr ? m_owner->GetAsyncDispatch() : nullptr; }

  int AddIdBase(int32_t id) const {
    return static_cast<int32_t>(static_cast<uint32_t>(id) + static_cast<uint32_t>(m_idBase));
  }

  // Bytes of [offset, offset + length) inside the record, both read as unsigned.
  uint32_t ClipToRecord(int offset, int length) const {
    uint32_t size = static_cast<uint32_t>(m_size);
    uint32_t start = static_cast<uint32_t>(offset);
    if (start >= size) return 0;
    uint32_t count = static_cast<uint32_t>(length);
    return count < size - start ? count : size - start;
  }

  IHostProxy* m_owner = nullptr;
  std::vector<ISectionSink*> m_sinks;
  CPvlCriticalSection m_sinkLock;
  std::atomic<CParamTable*> m_table{nullptr};
  int m_idBase = 0;
  int m_partCode = 0;
  std::atomic<uint8_t*> m_record{nullptr};
  int m_size = 0;
  const uint8_t* m_initRecord = nullptr;
  CPvlCriticalSection m_ownRecordLock;
  CInstanceAccessors m_ownAccessors;
};

}  // namespace N58237
