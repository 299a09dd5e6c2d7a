#pragma once
// EffectEditLayer: the sub-tab page that edits one effect slot of the current sound (IFX1-IFX5,
// MFX1, MFX2, TFX). It has no layout of its own: it builds its controls from the parameter table
// of the effect type the slot holds (EffectPagePlan.h decides the places), and throws them away
// and builds them again on the paint after anything marks it: a new effect type, a new sound, a
// replaced section, an audition that ended. The rebuild lock is held by the mark and across the
// whole paint, so a mark made during a rebuild takes effect at the next paint. GUI thread only.
#include "gui/frame/TabPageLayer.h"
#include "platform/CriticalSection.h"

class CEditorContext;

namespace N58237 {

class EffectEditLayer : public EditTabPageLayerBase {
 public:
  // sectionKind: 0 combination, 2 program, 4 multi; slot 0-4 IFX1-IFX5, 5-6 MFX1-MFX2, 7 TFX.
  EffectEditLayer(IRemoteSynth* synth, int sectionKind, int slot);
  ~EffectEditLayer() override;

  // The effect section of a slot of the page's sound; null without a sound section or for a slot
  // outside 0-7.
  ISection* GetEffectSection(int index);
  int GetEffectTypeParamId(int index);
  // Makes the page a tab page on "Background_SubTab" of the editor's context (the page joins its
  // window later) and subscribes it to its effect section.
  bool AttachToTab(const CEditorContext* context);
  // Asks for a rebuild at the next paint (the type argument is not needed: the paint reads it).
  void MarkForRebuild(int effectType);
  bool RebuildPending();
  int GetSlot() const { return m_slot; }

  bool OnDestroy() override;
  void Paint() override;
  void OnAuditionChanged(IRemoteSynth* synth, bool auditioning) override;
  void HandleSectionChanged(ISection* section) override;

 private:
  void Build(ISection* section);

  const int m_slot;
  CPvlCriticalSection m_rebuildLock;
  bool m_rebuild = false;
};

}  // namespace N58237
