/*
 * Turns layout records into the live controls of a tab page. Make picks the factory call for a
 * row's kind, and CreateLayoutControl passes on a control only if it was really created.
 * BuildFromLayout first creates the page itself, then takes the rows in order: create, add as a
 * child, show, and connect to the model. Graphs are connected through binders from the caller's
 * maker, other controls straight to a section. Label alignment comes last, because it needs all
 * the controls in place.
 */
#include "gui/frame/LayoutBuild.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/HorizontalSlider.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TqrCtrlFlash.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/frame/LayoutBuildCaptions.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControl.h"
#include "gui/graphs/GraphRecords.h"
#include "gui/graphs/N97ZoneSlopeBar.h"
#include "gui/graphs/PvlCtrlLFOGraph.h"
#include "gui/graphs/WyCtrlArpAssign.h"
#include "gui/graphs/WyCtrlArpPat.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/graphs/WyCtrlFilterGraph.h"
#include "gui/graphs/WyCtrlFxRoutingGraph.h"
#include "gui/graphs/WyCtrlKeyTrkGraph.h"
#include "gui/graphs/WyCtrlOscImage.h"
#include "gui/graphs/WyCtrlVeloZoneGraph.h"
#include "link/interfaces/RemoteSynth.h"
#include "model/Section.h"

namespace N58237 {

namespace {

constexpr int kAmsMixerTypeFrames = 7;  // one per mixer type
// The titles and captions of the Program Play diagram are black.
constexpr uint32_t kFontTextColour = 0xFF000000;

// A flavour slider's thumb pictures.
constexpr int kFlavorSliderFrames = 127;

// The filter curves' colours: filter A blue, filter B green.
constexpr uint32_t kFilterCurveAColour = 0xFF0000FF;
constexpr uint32_t kFilterCurveBColour = 0xFF307F20;

// Returns a new control that the caller owns, or null for a kind it does not build. The control
// may still have failed to create itself, which CreateLayoutControl checks. The meaning of a
// record's fields depends on the kind: image can be a picture name, a text style or a font name.
CPvlControl* Make(ZuControlCreater& f, const LayoutRecord& r, const LayoutControlExtras& e) {
  const int code = GetLayoutControlKind(r);
  switch (code) {
    case kLayoutText:
      return f.CreateStaticText(r.x, r.y, r.caption, r.width, r.height, LayoutTextStyle(r.image), 0, 1, r.paramId,
                                nullptr);
    case kLayoutCheckBox:
      return f.CreateCheckBox(r.x, r.y, r.paramId, 0);
    case kLayoutEditText:
      return f.CreateEditText(r.x, r.y, r.width, r.height, r.paramId, false);
    case kLayoutActiveText:
      return f.CreateEditTextEx(r.x, r.y, r.width, r.height, 16, r.paramId, true, 0, 0);
    case kLayoutPopupMenu: {
      // A drop-down's width field selects its list type rather than a size in pixels; a negative
      // result means there is no such type and the row gets no control.
      const int type = LayoutDropdownType(r.width);
      return type < 0 ? nullptr : f.CreateDropdownList(r.x, r.y, type, r.paramId);
    }
    case kLayoutValueBar:
    case kLayoutValueBar2:
      // The range 0 to 100 is only a starting one. Once the control is bound, its refresh plan
      // carries the parameter's own minimum and maximum.
      return f.CreateHorizontalValueBar(r.x, r.y, r.width, 0, 100, 0, r.paramId, code == kLayoutValueBar2);
    case kLayoutKnob:
      return f.CreateKnob(r.x, r.y, 0, 100, 0, 0, 3, r.paramId);
    case kLayoutPush:
      return f.CreateSwitch(r.x, r.y, r.image, 2, r.paramId, 0);
    case kLayoutKeyTrk:
      return f.CreateKeyTrkGraph(r.x, r.y, r.width, r.paramId);
    case kLayoutVeloZone:
    case kLayoutVeloZoneDr:
      return f.CreateVeloZoneGraph(r.x, r.y, r.paramId, code == kLayoutVeloZone);
    case kLayoutBmp:
      return f.CreateStaticBmp(r.x, r.y, r.width, r.height, r.image, r.paramId);
    case kLayoutOscImg:
      return f.CreateOscImage(r.x, r.y, r.paramId);
    case kLayoutArpPtSw:
      return f.CreateArpPat(r.x, r.y, r.paramId);
    case kLayoutArpAssign:
      return f.CreateArpAssign(r.x, r.y, r.paramId);
    case kLayoutZoneBar:
      return f.CreateZoneSlopeBar(r.x, r.y, r.paramId, r.width);
    case kLayoutCText:
      // Passes -1 where the other texts pass the row's paramId, so FindControl cannot return this
      // text.
      return f.CreateStaticText(r.x, r.y, r.caption, r.width, r.height, LayoutTextStyle(r.image), 1, 1, -1, nullptr);
    case kLayoutMidiLamp:
    case kLayoutMidiLampL:
      // Only the low four bits of paramId are used, giving 0 to 15: 0x13 gives 3.
      return f.CreateMidiIndicator(r.x, r.y, r.paramId & 0xF, -1, code == kLayoutMidiLamp);
    case kLayoutOscModeSw:
      return f.CreateSlideSwitch(r.x, r.y, "Switch_OscillatorMode", 4, r.paramId);
    // A preview binds to nothing: its control id is 0.
    case kLayoutLfoGraph:
      return f.CreateLFOGraph(r.x, r.y, 0);
    case kLayoutAmsTypeImg:
      return f.CreateSwitch(r.x, r.y, "Image_AMSMixerType", kAmsMixerTypeFrames, r.paramId, 0);
    case kLayoutFontText:
      return f.CreateStaticTextByFontName(r.x, r.y, r.width, r.height, r.caption, r.image, kFontTextColour, 0, 1,
                                          r.paramId, nullptr);
    case kLayoutTopText:
      return f.CreateStaticText(r.x, r.y, r.caption, r.width, r.height, LayoutTextStyle(r.image), 0, 0, r.paramId,
                                nullptr);
    case kLayoutSwitch:
      // The variant stands where the other switch rows pass their frame count, so the caller has
      // to supply it in the extras.
      return f.CreateSwitch(r.x, r.y, r.image, e.variant, r.paramId, e.subId);
    case kLayoutEnvGraph:
      return f.CreateEnvelopeGraph(r.x, r.y, e.variant, r.paramId);
    case kLayoutFilterGraph:
      return f.CreateFilterGraph(r.x, r.y, r.paramId);
    case kLayoutBankText:
      return f.CreateEditTextEx(r.x, r.y, r.width, r.height, 3, r.paramId, true, 0, e.subId);
    case kLayoutNameField:
      return f.CreateEditTextEx(r.x, r.y, r.width, r.height, 0, r.paramId, false, 0, e.subId);
    case kLayoutPitchEg:
    case kLayoutFilterEg:
    case kLayoutAmpEg:
      // The difference gives 0 for pitch, 1 for filter and 2 for amp, which holds only while the
      // three kinds keep consecutive values in this order.
      return f.CreateLargeEnvelopeGraph(r.x, r.y, code - kLayoutPitchEg, r.paramId);
    case kLayoutFilterCurveA:
    case kLayoutFilterCurveB:
      return f.CreateSmallFilterGraph(r.x, r.y, code == kLayoutFilterCurveA ? kFilterCurveAColour : kFilterCurveBColour,
                                      r.paramId);
    // The routing graph of a program has one source; that of a Combination or Multi sixteen.
    case kLayoutFxRoute:
    case kLayoutFxRouteT:
      return f.CreateFxRoutingGraph(r.x, r.y, r.width, code == kLayoutFxRoute ? 0 : 1, r.paramId);
    case kLayoutCTopText:
      return f.CreateStaticText(r.x, r.y, r.caption, r.width, r.height, LayoutTextStyle(r.image), 1, 0, r.paramId,
                                nullptr);
    case kLayoutFxKnob:
      return f.CreateKnob(r.x, r.y, 0, 127, 0, 0, 2, r.paramId);
    case kLayoutKeySel: {
      auto* keys = new ZuKeySelector();
      // Built without a factory helper, so the factory's origin is added here by hand. The
      // position in the background picture stays relative to the row: with an origin of 100 and x
      // of 20, the control goes to 120 and its background is taken from 20. BuildFromLayout uses
      // origin 0, where both are equal.
      keys->Create(f.m_context, r.x + f.m_originX, r.y + f.m_originY, f.m_background, r.x, r.y, r.paramId);
      return keys;
    }
    case kLayoutSlideSwitch:
      return f.CreateHorizontalSlideSwitch(r.x, r.y, r.image, 2, r.paramId);
    case kLayoutArpLength: {
      auto* bar = new ZuArpLengthBar();
      bar->Create(f.m_context, r.x + f.m_originX, r.y + f.m_originY, r.paramId);
      return bar;
    }
    case kLayoutSlider: {
      auto* slider = new ZuSlider();
      slider->Create(f.m_context, r.x + f.m_originX, r.y + f.m_originY, r.width, r.height, f.m_background, r.x, r.y,
                     r.paramId);
      return slider;
    }
    case kLayoutModeField:
      return f.CreateEditTextEx(r.x, r.y, r.width, r.height, 0, r.paramId, true, 0, e.subId);
    case kLayoutFlavorSel:
      return f.CreateImageSelector(r.x, r.y, 1, "OscImage", r.paramId, e.subId);
    case kLayoutFlavorSlider:
      return f.CreateHorizontalSlider(r.x, r.y, -100, 100, r.image, kFlavorSliderFrames, r.paramId);
    default: {
      int kind = 0, type = 0;
      if (!LayoutSelectorOf(code, &kind, &type)) return nullptr;  // exctrlsel, arpstep and unknown keywords
      // A zone's or an oscillator's multisample selector opens the browser its page chose.
      if ((code == kLayoutZoneSel || code == kLayoutMultisampleSel) && e.selectorKind >= 0) kind = e.selectorKind;
      return f.CreateSoundSelector(r.x, r.y, kind, type, r.paramId, e.subId);
    }
  }
}

// Shows arpeggio pattern 5's record in a pattern graph.
void ShowPatternFive(IRemoteSynth* synth, CPvlControl* graph) {
  // Without a synth, a pattern section or the record, the graph is left as it was created.
  IGlobalArraySection* section = synth != nullptr ? synth->GetArpPatternSection() : nullptr;
  const uint8_t* record = section != nullptr ? section->GetRecord(5) : nullptr;
  if (record == nullptr) return;
  ArpPatternView view;
  view.number = 5;
  std::memcpy(view.record, record, ArpPatternView::kRecordBytes);
  // The view is a local, so the pointer handed over is valid only during this call.
  graph->SetText(&view, false);
}

}  // namespace

// Gives the caller a created control to own, or null. Callers need not check IsCreated themselves.
CPvlControl* CreateLayoutControl(ZuControlCreater& factory, const LayoutRecord& row,
                                 const LayoutControlExtras& extras) {
  CPvlControl* control = Make(factory, row, extras);
  if (control != nullptr && !control->IsCreated()) {
    // Deleted without Destroy, since creation did not succeed.
    delete control;
    return nullptr;
  }
  return control;
}

// Returns false only when there is no page record or the page itself cannot be created. A row that
// yields no control is skipped and the build goes on, so true does not mean that every row has its
// control.
bool CTabPageLayer::BuildFromLayout(const LayoutRecord* page, CPvlWindow* window, const char* background,
                                    ILayoutGraphBinderMaker* binders) {
  if (page == nullptr) return false;
  const char* name = background != nullptr && background[0] != '\0' ? background : "Background_SubTab";
  const CEditorContext* context = window != nullptr ? window->GetEditorContext() : nullptr;
  CPvlBmp* picture = ContextBitmap(context, name);
  // The record's width and height count only when no picture was found; with a picture both are
  // passed as 0.
  const TabPageDescription description{picture != nullptr ? 0 : page->width, picture != nullptr ? 0 : page->height,
                                       picture};
  if (!CreateAsTabPage(description, window)) return false;

  const int count = page->children != nullptr ? page->childCount : 0;
  // A negative childCount must not reach the vector, where it would convert to a huge size.
  std::vector<LayoutRowPlan> plan(count > 0 ? count : 0);
  // The whole page is planned before the first control is made; the loop then reads each row's
  // kind, container picture and section kind from its plan.
  PlanLayoutRows(*page, GetSectionKind(), plan.data(), count);
  const char* containerName = nullptr;
  CPvlBmp* container = nullptr;
  // A fixed caption waiting for the control it names, when that control's row comes next.
  const std::vector<int> captioned = CaptionedRows(*page);
  CPvlControl* caption = nullptr;
  int captionedRow = -1;
  for (int i = 0; i < count; ++i) {
    const LayoutRecord& row = page->children[i];
    const int code = plan[i].code;
    // Compares the name pointers, not their text, to save a lookup while rows share a container.
    // Equal text at another address costs just one more lookup. Rows before the first named
    // container get a null picture.
    if (plan[i].container != containerName) {
      containerName = plan[i].container;
      container = ContextBitmap(context, containerName);
    }
    // Made anew for each row because the container picture is given to the factory when it is
    // constructed.
    ZuControlCreater factory(context, container, 0, 0);
    CPvlControl* control = CreateLayoutControl(factory, row);
    if (control == nullptr) continue;
    // A refused control does not belong to the page, so it is destroyed and deleted here or it
    // would leak.
    if (!AddControl(control, false)) {
      control->Destroy();
      delete control;
      continue;
    }
    if (row.group != kLayoutGroupNoListener) control->SetOwner(this);
    // Shown before the binding below, because the full refresh may hide the control again
    // according to its parameter's flags.
    control->Show(false);
    // A caption waits for one row only. If row 4 has paramId -1 and names row 5, it is stored with
    // captionedRow 5 and picked up when i is 5. If row 5 yields no control, row 6 finds that 5 is
    // not 6, and the caption is dropped untied.
    CPvlControl* waiting = captionedRow == i ? caption : nullptr;
    caption = nullptr;
    captionedRow = row.paramId == -1 ? captioned[static_cast<size_t>(i)] : -1;
    if (captionedRow != -1) caption = control;

    switch (code) {
      case kLayoutKeyTrk: {
        KeyTrackBinderIds ids{};
        // A graph is not bound to a section itself. It gets a binder only if the caller gave a
        // maker and the row's id maps to a set of parameters; a maker may also return null. The
        // page owns the binder once it is added. The graph cases below follow the same pattern.
        if (binders != nullptr && LayoutKeyTrackIds(row.paramId, &ids)) {
          if (ZuKeyTrackGraphBinder* b = binders->MakeKeyTrack(this, control, ids)) AddKeyTrackBinder(b);
        }
        break;
      }
      case kLayoutVeloZone:
      case kLayoutVeloZoneDr: {
        VelocityZoneBinderIds ids{};
        if (binders != nullptr && LayoutVelocityZoneIds(row.paramId, &ids)) {
          if (ZuVelocityZoneGraphBinder* b = binders->MakeVelocityZone(this, control, ids)) {
            AddVelocityZoneBinder(b);
          }
        }
        break;
      }
      case kLayoutOscImg: {
        const int param = LayoutOscImageParam(row.paramId);
        if (binders != nullptr && param != -1) {
          if (ZuOscImageBinder* b = binders->MakeOscImage(this, control, param, 0)) AddOscImageBinder(b);
        }
        break;
      }
      case kLayoutArpPtSw: {
        // Done before the binder is considered, so the graph has a pattern to show even when no
        // binder is made.
        ShowPatternFive(GetSynth(), control);
        const int param = LayoutArpPatternParam(row.paramId);
        if (binders != nullptr && param != -1) {
          if (ZuArpPatternBinder* b = binders->MakeArpPattern(this, control, param)) AddArpPatternBinder(b);
        }
        break;
      }
      case kLayoutArpAssign: {
        std::array<int, 16> ids{};
        if (binders != nullptr && LayoutArpAssignIds(row.paramId, &ids)) {
          if (ZuArpAssignBinder* b = binders->MakeArpAssign(this, control, ids)) AddArpAssignBinder(b);
        }
        break;
      }
      default: {
        const int kind = plan[i].bindKind;
        // A negative kind marks a row with no section to bind to; its control stays on the page as
        // it is.
        if (kind < 0) break;
        // Labels and pictures carry ids no section describes: they stay unbound.
        ISection* section = GetSection(kind, row.paramId);
        if (section == nullptr || section->GetParamIndex(row.paramId) == -1) break;
        // Binding comes before RefreshControl, so that the refresh can find the section and
        // parameter to read.
        BindToSection(control, section, row.paramId);
        // The caption goes with its control before the first update hides or shows them.
        if (waiting != nullptr) TieCaption(ControlKey{control->GetBindingId(), control->GetBindingSubId()}, waiting);
        RefreshControl(control, true);
        // Only selectors need the section kind; for other controls the cast gives null and nothing
        // is set.
        if (auto* selector = dynamic_cast<ZuSelectorBase*>(control)) selector->SetSectionKind(kind);
        break;
      }
    }
  }
  // A label built after its control (a check box's label on its right) missed the control's
  // first update.
  AlignLabelsWithControls();
  return true;
}

}  // namespace N58237
