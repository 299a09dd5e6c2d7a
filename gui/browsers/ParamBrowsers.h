#pragma once
// The parameter pickers (the green family): ParamBrowserBase, ParamBrowser and its five leaves.
// They never have a filter row; ParamBrowser lists a parameter's value texts unchanged, the
// leaves grey or hide the targets their rules name (PickerFills). The frame opens them in a modal
// layer on "Background_ParamBrowser".
//
// Thread contract: the GUI thread.
#include <string>

#include "gui/browsers/PickerPageLayer.h"

namespace N58237 {

class ParamBrowserBase : public CPickerPageLayer {
 public:
  ParamBrowserBase(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title, PickerKind kind)
      : CPickerPageLayer(synth, sectionKind, paramId, title, kind, 2) {}

 protected:
  bool HasFilterRow() override { return false; }
};

class ParamBrowser : public ParamBrowserBase {
 public:
  ParamBrowser(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title)
      : ParamBrowserBase(synth, sectionKind, paramId, title, PickerKind::Param) {}

 protected:
  ParamBrowser(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title, PickerKind kind)
      : ParamBrowserBase(synth, sectionKind, paramId, title, kind) {}
};

// The Global and user-arpeggio pickers read and write the Global section.
class GlobalArpParamBrowser : public ParamBrowser {
 public:
  GlobalArpParamBrowser(IRemoteSynth* synth, int paramId, const std::string& title)
      : ParamBrowser(synth, SK_GLOBAL, paramId, title, PickerKind::GlobalArpParam) {}
};

class GlobalParamBrowser : public ParamBrowser {
 public:
  GlobalParamBrowser(IRemoteSynth* synth, int paramId, const std::string& title)
      : ParamBrowser(synth, SK_GLOBAL, paramId, title, PickerKind::GlobalParam) {}
};

class ParamBrowserForToneAdjustAssign : public ParamBrowser {
 public:
  ParamBrowserForToneAdjustAssign(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title)
      : ParamBrowser(synth, sectionKind, paramId, title, PickerKind::ToneAdjustAssign) {}
};

class ParamBrowserForAMSSource : public ParamBrowser {
 public:
  ParamBrowserForAMSSource(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title)
      : ParamBrowser(synth, sectionKind, paramId, title, PickerKind::AMSSource) {}
};

// No Cancel switch; Escape or a click outside ends a running audition keeping the picked target.
class ParamBrowserForEasyEditPID : public ParamBrowser {
 public:
  ParamBrowserForEasyEditPID(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title)
      : ParamBrowser(synth, sectionKind, paramId, title, PickerKind::EasyEditTarget) {}
};

// The parameter picker of a request: type 12 (the Global and user-arpeggio pages get theirs, a
// tone-adjust assignment its own), 13 or 14; null for another type.
ParamBrowserBase* CreateParamBrowser(IRemoteSynth* synth, int type, int sectionKind, int paramId,
                                     bool toneAdjustAssign);
// The same, telling a tone-adjust assignment by its parameter (a slot of the sound kind's
// tone-adjust page).
ParamBrowserBase* CreateParamBrowser(IRemoteSynth* synth, int type, int sectionKind, int paramId);

}  // namespace N58237
