#pragma once
// The bindings of a page's controls to section parameters, with the page's section registrations
// counted: per section the table counts the bindings and subscriptions that refer to it, adds the
// page's ISectionSink at the first and removes it at the last. So unbinding one of two controls on
// a section leaves the other one hearing its changes, and Release takes the sink out of every
// section the page joined, whether it bound anything there or only subscribed.
//
// Thread contract: the owner's thread (the GUI thread).
#include <compare>
#include <map>
#include <vector>

#include "model/Section.h"

namespace N58237 {

// A control's two binding tags; ordered by control id, then sub-id.
struct ControlKey {
  int id;
  int subId;
  auto operator<=>(const ControlKey&) const = default;
};

struct ParamBinding {
  ISection* section;
  int paramId;
};

class CBindingTable {
 public:
  // sink: the page's listener (borrowed), added to and removed from the sections.
  explicit CBindingTable(ISectionSink* sink) : m_sink(sink) {}
  // Release() is the owner's job before the sink goes away; the destructor does it too.
  ~CBindingTable() { Release(); }
  CBindingTable(const CBindingTable&) = delete;
  CBindingTable& operator=(const CBindingTable&) = delete;

  // Sets the key's binding, replacing (and releasing) an older one; nothing for a null section.
  void Bind(ControlKey key, ISection* section, int paramId);
  // Drops the key's binding; false when it had none.
  bool Unbind(ControlKey key);
  // Drops every binding (subscriptions stay).
  void UnbindAll();
  // {null, -1} when the key is unbound.
  ParamBinding Find(ControlKey key) const;
  // The keys bound to exactly this section and parameter, in key order.
  void Collect(std::vector<ControlKey>& out, ISection* section, int paramId) const;
  // A copy of every bound key, in key order: walks that may rebind controls go over this.
  std::vector<ControlKey> Keys() const;
  size_t Size() const { return m_bindings.size(); }

  // Registers the page with a section it binds nothing to (counted like a binding); false for a
  // null section.
  bool Subscribe(ISection* section);
  // Drops one subscription; false when the section had none.
  bool Unsubscribe(ISection* section);

  // Drops every binding and subscription and removes the sink from every section it joined.
  void Release();
  // How many bindings and subscriptions refer to the section (0 when the sink is not there).
  int UseCount(ISection* section) const;

 private:
  void Acquire(ISection* section);
  void Drop(ISection* section);

  ISectionSink* m_sink;
  std::map<ControlKey, ParamBinding> m_bindings;
  std::map<ISection*, int> m_uses;
  std::map<ISection*, int> m_subscriptions;
};

}  // namespace N58237
