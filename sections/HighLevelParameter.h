#pragma once
// The engine behind the high-level knobs of the program being edited. A HighLevelParameter is one
// knob (-100..100) and the program parameters it drives, each through a chain of curves
// (ValueTranslator); a SynthParameter is one driven program parameter, one object per id for the
// life of the process; its mixer averages what every knob driving it wants. A knob's value is
// always computed from the parameter's value in the stored program (the read section) and
// written into the program being edited (the write section), so a knob back at 0 restores the
// stored value.
//
// Threads: no lock; the engine runs on the thread that sets high-level values (the GUI thread).
#include <map>
#include <memory>
#include <set>

#include "model/ParamInfo.h"
#include "model/Section.h"

namespace N58237 {

class HighLevelParameter;
class SynthParameter;

// One curve of a chain. The chain owns its tail: deleting a translator deletes the rest.
class ValueTranslator {
 public:
  ValueTranslator(ValueTranslator* next, bool refetch) : m_refetch(refetch ? 1 : 0), m_next(next) {}
  virtual ~ValueTranslator();
  ValueTranslator(const ValueTranslator&) = delete;
  ValueTranslator& operator=(const ValueTranslator&) = delete;

  // Refreshes what the translator knows of its target; does nothing here.
  virtual bool Prepare() { return true; }
  // One curve step of the input value for the knob value.
  virtual int Translate(int value, int knob) = 0;

  // Translate, then the rest of the chain with the same knob value.
  int Apply(int value, int knob);
  // Fetches the target's description from the section (every time, or once without refetch).
  bool BasePrepare();
  // The n-th translator behind this one (0 or less: this one); null past the end.
  ValueTranslator* GetNth(int n);
  // Sets the target id of this translator and of every one behind it.
  void SetParamID(int id);

  int GetParamID() const { return m_targetId; }
  ISection* GetSection() const { return m_section; }
  void SetSection(ISection* section) { m_section = section; }
  const ParamInfo& GetTargetInfo() const { return m_target; }
  ValueTranslator* GetNext() const { return m_next; }

 private:
  int m_targetId = -1;
  ISection* m_section = nullptr;
  ParamInfo m_target{};
  uint8_t m_refetch;
  uint8_t m_fetched = 0;
  ValueTranslator* m_next;
};

// The curves with a range and a step; the step is the raw step / 10 in single precision.
class Base_ValueTranslator : public ValueTranslator {
 public:
  Base_ValueTranslator(int min, int max, int rawStep, ValueTranslator* next);
  bool Prepare() override { return BasePrepare(); }

  int GetMin() const { return m_min; }
  int GetMax() const { return m_max; }
  float GetStep() const { return m_step; }
  void SetMin(int min) { m_min = min; }
  void SetMax(int max) { m_max = max; }
  void SetStep(float step) { m_step = step; }

 protected:
  // Clamps x to [min, max] and truncates it toward zero.
  int Clamp(double x) const;
  // The distance to the limit the knob moves toward.
  double Distance(int value, int knob) const {
    return knob < 0 ? static_cast<double>(value) - m_min : static_cast<double>(m_max) - value;
  }
  double Range() const { return static_cast<double>(m_max) - m_min; }
  double Step() const { return static_cast<double>(m_step); }

 private:
  int m_min;
  int m_max;
  float m_step;
};

#define TESKA_DECLARE_CURVE(Name)                     \
  class Name : public Base_ValueTranslator {          \
   public:                                            \
    using Base_ValueTranslator::Base_ValueTranslator; \
    int Translate(int value, int knob) override;      \
  };
TESKA_DECLARE_CURVE(LinearA_ValueTranslator)
TESKA_DECLARE_CURVE(LinearB_ValueTranslator)
TESKA_DECLARE_CURVE(ACurveA_ValueTranslator)
TESKA_DECLARE_CURVE(ACurveB_ValueTranslator)
TESKA_DECLARE_CURVE(CCurveA_ValueTranslator)
TESKA_DECLARE_CURVE(CCurveB_ValueTranslator)
#undef TESKA_DECLARE_CURVE

// "Direct(val+knob)": the value plus the knob value, not clamped.
class Old_RelativeValueTranslator : public ValueTranslator {
 public:
  explicit Old_RelativeValueTranslator(ValueTranslator* next) : ValueTranslator(next, false) {}
  int Translate(int value, int knob) override { return value + knob; }
};

// "OrgVal(Thru)": the value unchanged.
class DefaultValueTranslator : public ValueTranslator {
 public:
  explicit DefaultValueTranslator(ValueTranslator* next) : ValueTranslator(next, false) {}
  int Translate(int value, int) override { return value; }
};

// Combines what the knobs driving one parameter want.
class ValueMixer {
 public:
  virtual ~ValueMixer() = default;
  virtual int Mix(SynthParameter* parameter, const std::set<HighLevelParameter*>& owners) = 0;
};

// The average of every owner's result from the stored value, truncated toward zero; 0 without
// owners.
class AverageValueMixer : public ValueMixer {
 public:
  int Mix(SynthParameter* parameter, const std::set<HighLevelParameter*>& owners) override;
};

// One driven program parameter; one object per id, kept until the process ends.
class SynthParameter {
 public:
  virtual ~SynthParameter() = default;

  // The parameter of the id, created on first use.
  static SynthParameter* Get(int id);

  void AddOwner(HighLevelParameter* owner) { m_owners.insert(owner); }
  void RemoveOwner(HighLevelParameter* owner) { m_owners.erase(owner); }
  // The value in the stored program (read section); 0 without one.
  int GetValue();
  // Mixes the owners' results and writes them into the program being edited.
  void Update();

  int GetID() const { return m_id; }
  const std::set<HighLevelParameter*>& GetOwners() const { return m_owners; }
  void SetSections(ISection* write, ISection* read) {
    m_write = write;
    m_read = read;
  }

  explicit SynthParameter(int id) : m_id(id) {}

 private:
  int m_id;
  std::set<HighLevelParameter*> m_owners;
  std::unique_ptr<ValueMixer> m_mixer;
  ISection* m_write = nullptr;
  ISection* m_read = nullptr;
};

// One knob and its members.
class HighLevelParameter {
 public:
  HighLevelParameter() = default;
  // Releases every chain and leaves the owner sets of the parameters it drove.
  virtual ~HighLevelParameter();
  HighLevelParameter(const HighLevelParameter&) = delete;
  HighLevelParameter& operator=(const HighLevelParameter&) = delete;

  // Stores the knob value and updates every member.
  void SetValue(int value);
  int GetValue() const { return m_value; }
  // The value through the parameter's chain; unchanged for a parameter that is not a member.
  int Translate(SynthParameter* parameter, int value);
  // The n-th translator of the parameter's chain; null for no member or a shorter chain.
  ValueTranslator* GetTranslator(int id, int n);
  // Adds the parameter with its chain (the knob owns it from now on); a parameter that is a
  // member already keeps its old chain and the new one is released. The head is prepared twice.
  void AddMember(int id, ValueTranslator* head, ISection* write, ISection* read);
  // Removes the parameter and releases its chain; the knob no longer takes part in its mix.
  void RemoveMember(int id);
  bool IsMember(int id) const;

 private:
  std::map<SynthParameter*, ValueTranslator*> m_members;
  int m_value = 0;
};

}  // namespace N58237
