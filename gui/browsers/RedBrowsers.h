#pragma once
// The list pickers (the red family): RedBrowserBase and its leaves, one per browser type the
// pages ask for. Each leaf says how its list is filled and whether it has a filter row; the rules
// live in the portable half (PickerKinds, PickerFills). The frame opens them in a modal layer on
// "Background_RedBrowser".
//
// Thread contract: the GUI thread.
#include <string>

#include "gui/browsers/PickerPageLayer.h"

namespace N58237 {

class RedBrowserBase : public CPickerPageLayer {
 public:
  RedBrowserBase(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title, bool hasFilterRow,
                 PickerKind kind)
      : CPickerPageLayer(synth, sectionKind, paramId, title, kind, 1), m_hasFilterRow(hasFilterRow) {}

 protected:
  bool HasFilterRow() override { return m_hasFilterRow; }
  // A CATEGORY label and drop-down: "ALL" and the names, values -1 .. names - 1.
  void BuildCategoryRow(const char* const* names, int count);

 private:
  bool m_hasFilterRow;
};

// Programs (type 0) and drum programs (type 6: category 15, both drop-downs fixed).
class LoadProgramBrowser : public RedBrowserBase {
 public:
  LoadProgramBrowser(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title, bool drumOnly);

 protected:
  void BuildFilterRow() override;
};

class EffectBrowser : public RedBrowserBase {
 public:
  EffectBrowser(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title)
      : RedBrowserBase(synth, sectionKind, paramId, title, true, PickerKind::Effect) {}

 protected:
  void BuildFilterRow() override;
};

// Multisamples, or drum kits when the oscillator mode is 2 or 3 (no filter row then).
class MultisampleBrowser : public RedBrowserBase {
 public:
  MultisampleBrowser(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title, bool drumKit);

 protected:
  void BuildFilterRow() override;
};

class DrumSampleBrowser : public RedBrowserBase {
 public:
  DrumSampleBrowser(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title);

 protected:
  void BuildFilterRow() override;
};

class DrumKitBrowser : public RedBrowserBase {
 public:
  DrumKitBrowser(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title)
      : RedBrowserBase(synth, sectionKind, paramId, title, false, PickerKind::DrumKit) {}
};

class ArpeggioPatternBrowser : public RedBrowserBase {
 public:
  ArpeggioPatternBrowser(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title)
      : RedBrowserBase(synth, sectionKind, paramId, title, false, PickerKind::ArpeggioPattern) {}
};

class DrumPatternBrowser : public RedBrowserBase {
 public:
  DrumPatternBrowser(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title)
      : RedBrowserBase(synth, sectionKind, paramId, title, false, PickerKind::DrumPattern) {}
};

class HiLevelPresetBrowser : public RedBrowserBase {
 public:
  HiLevelPresetBrowser(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title)
      : RedBrowserBase(synth, sectionKind, paramId, title, false, PickerKind::HiLevelPreset) {}
};

class HiLevelPresetBrowser2 : public RedBrowserBase {
 public:
  HiLevelPresetBrowser2(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title)
      : RedBrowserBase(synth, sectionKind, paramId, title, false, PickerKind::HiLevelPreset2) {}
};

class HiLevelParamIdBrowser : public RedBrowserBase {
 public:
  HiLevelParamIdBrowser(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title)
      : RedBrowserBase(synth, sectionKind, paramId, title, false, PickerKind::HiLevelParamId) {}
  BrowserItems FillList() override;
};

// The list picker of a browser type (0-7, 9-11) with its own title; null for another type.
// drumKit: the oscillator mode is 2 or 3 (type 2 then lists drum kits).
RedBrowserBase* CreateSelectBrowser(IRemoteSynth* synth, int type, int sectionKind, int paramId, bool drumKit);

}  // namespace N58237
