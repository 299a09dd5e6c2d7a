#pragma once
// The graph binders a page keeps: each ties one graph control to its parameters through hidden
// proxy controls it binds on the page. A graph's edit record is offered to the binders of its
// class (OnGraphEdited: true when the binder wrote it); a refreshed proxy is offered to every
// list (OnProxyChanged: true when the control was one of the binder's proxies). The concrete
// binders come with the pages; a page owns the binders in its lists and deletes them when it is
// destroyed. Binders never delete their proxies. GUI thread only.
class CPvlControl;

namespace N58237 {

class ZuGraphBinder {
 public:
  virtual ~ZuGraphBinder() = default;
  virtual bool OnGraphEdited(CPvlControl* graph, const void* record) = 0;
  virtual bool OnProxyChanged(CPvlControl* control, int paramId) = 0;
};

class ZuEnvelopeGraphBinder : public ZuGraphBinder {};
class ZuKeyTrackGraphBinder : public ZuGraphBinder {};
class ZuVelocityZoneGraphBinder : public ZuGraphBinder {
 public:
  // The velocity-zone binder also hears the page's default section kind.
  virtual bool OnProxyChanged(CPvlControl* control, int paramId, int sectionKind) = 0;
  bool OnProxyChanged(CPvlControl* control, int paramId) override { return OnProxyChanged(control, paramId, 255); }
};
class ZuFxRoutingGraphBinder : public ZuGraphBinder {};
class ZuOscImageBinder : public ZuGraphBinder {};
class ZuArpPatternBinder : public ZuGraphBinder {};
class ZuArpAssignBinder : public ZuGraphBinder {};

}  // namespace N58237
