/*
 * Moving a knob recomputes each program parameter it drives. HighLevelParameter stores the knob
 * value and asks its SynthParameter members to update; each has its mixer call back into all
 * owning knobs, whose curve chains turn the stored value into a wanted one, and writes the average
 * to the edited program. Knobs own their chains, while SynthParameter objects are shared through a
 * registry, so both sides must drop their link when a member goes.
 */
#include "sections/HighLevelParameter.h"

#include <cmath>
#include <memory>

namespace N58237 {

// ---- ValueTranslator ----

ValueTranslator::~ValueTranslator() { delete m_next; }

int ValueTranslator::Apply(int value, int knob) {
  int result = Translate(value, knob);
  return m_next != nullptr ? m_next->Apply(result, knob) : result;
}

bool ValueTranslator::BasePrepare() {
  if (m_refetch != 0) return m_section != nullptr && m_section->GetParamInfoByID(m_targetId, &m_target);
  if (m_fetched != 0) return true;
  m_fetched = 1;
  return m_section != nullptr && m_section->GetParamInfoByID(m_targetId, &m_target);
}

ValueTranslator* ValueTranslator::GetNth(int n) {
  ValueTranslator* t = this;
  for (int i = 0; i < n && t != nullptr; ++i) t = t->m_next;
  return t;
}

void ValueTranslator::SetParamID(int id) {
  for (ValueTranslator* t = this; t != nullptr; t = t->m_next) t->m_targetId = id;
}

// ---- Curves ----

Base_ValueTranslator::Base_ValueTranslator(int min, int max, int rawStep, ValueTranslator* next)
    : ValueTranslator(next, true), m_min(min), m_max(max), m_step(static_cast<float>(rawStep / 10.0)) {
  // No section is set yet, so this fetches nothing; the refetch flag lets later calls fetch.
  BasePrepare();
}

int Base_ValueTranslator::Clamp(double x) const {
  // Limiting before the cast keeps large curve results from overflowing int.
  if (x > m_max) return m_max;
  if (x < m_min) return m_min;
  return static_cast<int>(x);
}

namespace {
const double kAtanLimit = std::fabs(std::atan(-10.0));
}

// With v 100, max 127, step 1.0 and k 50: 27 / 100 * 50 + 100 = 113.5, giving 113.
int LinearA_ValueTranslator::Translate(int v, int k) { return Clamp(Distance(v, k) * Step() / 100.0 * k + v); }

// The shift ignores where v lies, so values near a limit get clamped.
int LinearB_ValueTranslator::Translate(int v, int k) { return Clamp(Range() * Step() / 200.0 * k + v); }

int ACurveA_ValueTranslator::Translate(int v, int k) {
  // Dividing by kAtanLimit makes the factor exactly 1 or -1 at k 100 or -100.
  return Clamp(std::atan(k / 10.0) / kAtanLimit * Distance(v, k) * Step() + v);
}

int ACurveB_ValueTranslator::Translate(int v, int k) {
  return Clamp(std::atan(k / 10.0) / kAtanLimit * Range() * 0.5 * Step() + v);
}

int CCurveA_ValueTranslator::Translate(int v, int k) {
  // The angle stays below the pole of tan, met near k 105. At k 100 tan is about 13.2, so step 1.0
  // overshoots the limit and Clamp stops it.
  return Clamp(std::tan(k * 3.14 / 210.0) * Distance(v, k) * 2 / 20.0 * Step() + v);
}

int CCurveB_ValueTranslator::Translate(int v, int k) {
  return Clamp(std::tan(k * 3.14 / 210.0) * Range() / 20.0 * Step() + v);
}

// ---- Mixer ----

int AverageValueMixer::Mix(SynthParameter* parameter, const std::set<HighLevelParameter*>& owners) {
  // Every owner starts from this one stored value, so knobs don't stack: results 50 and 61 give
  // 55.
  int base = parameter->GetValue();
  long long sum = 0;
  long long n = 0;
  for (HighLevelParameter* owner : owners) {
    sum += owner->Translate(parameter, base);
    ++n;
  }
  return n == 0 ? 0 : static_cast<int>(sum / n);
}

// ---- SynthParameter ----

SynthParameter* SynthParameter::Get(int id) {
  static std::map<int, std::unique_ptr<SynthParameter>> registry;
  std::unique_ptr<SynthParameter>& slot = registry[id];
  if (!slot) slot = std::make_unique<SynthParameter>(id);
  return slot.get();
}

int SynthParameter::GetValue() { return m_read != nullptr ? m_read->GetValue(m_id) : 0; }

void SynthParameter::Update() {
  if (!m_mixer) m_mixer = std::make_unique<AverageValueMixer>();
  int value = m_mixer->Mix(this, m_owners);
  if (m_write != nullptr) m_write->SetValue(m_id, value);
}

// ---- HighLevelParameter ----

HighLevelParameter::~HighLevelParameter() {
  for (auto& [parameter, head] : m_members) {
    parameter->RemoveOwner(this);
    delete head;
  }
}

void HighLevelParameter::SetValue(int value) {
  // Must come first, since Update calls back into Translate, which reads m_value.
  m_value = value;
  for (auto& member : m_members) member.first->Update();
}

int HighLevelParameter::Translate(SynthParameter* parameter, int value) {
  auto it = m_members.find(parameter);
  if (it == m_members.end() || it->second == nullptr) return value;
  return it->second->Apply(value, m_value);
}

ValueTranslator* HighLevelParameter::GetTranslator(int id, int n) {
  auto it = m_members.find(SynthParameter::Get(id));
  if (it == m_members.end() || it->second == nullptr) return nullptr;
  return it->second->GetNth(n);
}

void HighLevelParameter::AddMember(int id, ValueTranslator* head, ISection* write, ISection* read) {
  SynthParameter* parameter = SynthParameter::Get(id);
  ValueTranslator* kept = head;
  if (m_members.find(parameter) == m_members.end()) {
    parameter->AddOwner(this);
    // Sections belong to the shared parameter, so the latest knob to add it sets them for all
    // owners.
    parameter->SetSections(write, read);
    if (head != nullptr) head->SetParamID(id);
    m_members.emplace(parameter, head);
  } else {
    // The head passed in must not be the chain already kept.
    delete head;
    kept = m_members[parameter];
  }
  if (kept != nullptr) {
    kept->BasePrepare();
    kept->Prepare();
  }
}

// Nothing is written here; the edited program keeps its last value until a remaining owner moves.
void HighLevelParameter::RemoveMember(int id) {
  SynthParameter* parameter = SynthParameter::Get(id);
  auto it = m_members.find(parameter);
  if (it == m_members.end()) return;
  delete it->second;
  m_members.erase(it);
  parameter->RemoveOwner(this);
}

bool HighLevelParameter::IsMember(int id) const {
  // Comparing ids avoids SynthParameter::Get, which would create an entry for an unknown id.
  for (const auto& member : m_members) {
    if (member.first->GetID() == id) return true;
  }
  return false;
}

}  // namespace N58237
