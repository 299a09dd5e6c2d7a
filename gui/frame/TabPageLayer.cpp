/*
 * Runs the pages of the tab stacks: each page shows, hides, ticks and tears down together with its
 * nested tab bar, and passes selector clicks upward as browser requests. A selector click climbs
 * from page to parent bar to holding layer until it reaches the level that takes requests. Model
 * changes refresh the bound controls through the base class and then mark the page for a repaint
 * instead of drawing at once. Closing a modal page only raises a flag on the layer around it. Edit
 * pages paint from back to front: background, boxes, selection frames, overlay.
 */
#include "gui/frame/TabPageLayer.h"

#include <algorithm>
#include <typeinfo>

#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControl.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "gui/framework/PvlWindow.h"

namespace N58237 {

// ---- ZuControlContainer ----

void ZuControlContainer::AddChild(CPvlControl* control) {
  // Null and repeated controls are ignored, so a child gets one Show or Hide for each call on its
  // container.
  if (control != nullptr && std::find(children.begin(), children.end(), control) == children.end())
    children.push_back(control);
}

void ZuControlContainer::Show(bool redraw) {
  visible = true;
  for (CPvlControl* child : children) child->Show(redraw);
}

void ZuControlContainer::Hide(bool redraw) {
  visible = false;
  for (CPvlControl* child : children) child->Hide(redraw);
}

// The picture wins over the fill colour, and a colour of 0 means no fill, so a box with neither
// draws nothing.
void ZuControlContainer::Draw() {
  if (owner == nullptr || !visible) return;
  CPvlDrawContext* context = owner->GetBuffer();
  if (context == nullptr) return;
  if (background != nullptr) {
    context->DrawBmp(x, y, width, height, background, 0, 0);
  } else if (fillColour != 0) {
    context->SetFillColor(fillColour);
    context->FillRect(x, y, width, height);
  }
}

// The frame needs both flags: framed says the box can carry one, selected says it does now.
void ZuControlContainer::DrawFrame() {
  if (owner == nullptr || !visible || !framed || !selected) return;
  CPvlDrawContext* context = owner->GetBuffer();
  if (context == nullptr) return;
  context->SetPenColor(kFrameColour);
  context->DrawRect(x, y, width, height);
}

// ---- ModalLayer ----

bool ModalLayer::Create(int x, int y, int width, int height, CPvlWindow* window) {
  if (window != nullptr) window->WithdrawKeyFocus(nullptr);
  return ZuLayerBase::Create(x, y, width, height, window);
}

bool ModalLayer::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t) {
  std::vector<CPvlControl*> controls;
  GetControls(controls);
  for (CPvlControl* control : controls) {
    // The right and bottom edges are exclusive: a control from 10 to 20 takes x from 10 to 19, and
    // a press at 20 counts as outside it.
    const PvlRect& r = control->GetBounds();
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return false;
  }
  for (CPvlControl* control : controls) control->Hide(true);
  closeRequested = true;
  return true;
}

void ModalLayer::PaintBackground(CPvlDrawContext* context) {
  if (context == nullptr) return;
  context->ClearRect(0, 0, GetWidth(), GetHeight());
  context->SetFillColor(kDimFill);
  context->FillRect(0, 0, GetWidth(), GetHeight());
}

// ---- CTabPageLayer ----

CTabPageLayer::~CTabPageLayer() {
  // A page deleted without Destroy still leaves its bar and frees its sub-pages.
  if (IsCreated()) Destroy();
}

bool CTabPageLayer::CreateAsTabPage(const TabPageDescription& description, CPvlWindow* window) {
  TESKA_THREAD_CHECK(GuiThread());
  SetBackground(description.picture);
  int width = description.width;
  int height = description.height;
  if (description.picture != nullptr) {
    // A width of 0 with a picture 640 wide gives 640; without a picture the 0 goes to Create as it
    // is.
    if (width == 0) width = description.picture->GetWidth();
    if (height == 0) height = description.picture->GetHeight();
  }
  return Create(0, 0, width, height, window);
}

bool CTabPageLayer::Show(bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  ZuSynthLayer::Show(redraw);
  // The selected sub-page is shown through the bar, after this page's own layer, and Hide mirrors
  // this with HideAllPages.
  if (m_subTabs != nullptr) m_subTabs->ShowSelectedPage();
  return true;
}

bool CTabPageLayer::Hide(bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  ZuSynthLayer::Hide(redraw);
  if (m_subTabs != nullptr) m_subTabs->HideAllPages();
  return true;
}

// The order matters. The base drops the bindings while the controls still exist, then the
// sub-pages go, then the bar that held them, then this page leaves its parent bar, and the
// remaining controls are deleted last.
bool CTabPageLayer::OnDestroy() {
  TESKA_THREAD_CHECK(GuiThread());
  ZuSynthLayer::OnDestroy();
  if (m_subTabs != nullptr) {
    while (m_subTabs->GetPageCount() > 0) {
      CTabPageBase* page = m_subTabs->GetPage(0);
      // Removal comes before deletion, so the bar never holds a dead page. It also shortens the
      // list, which is why index 0 works every time: three pages take three rounds.
      m_subTabs->RemovePage(page);
      page->Destroy();
      delete page;
    }
    // The bar is also in the page's control list; it has to leave that list before it is deleted
    // here, or DeleteAllControls below would meet it again.
    RemoveControl(m_subTabs, false);
    m_subTabs->Destroy();
    delete m_subTabs;
    m_subTabs = nullptr;
  }
  if (CTabControl* parent = GetParentTabControl()) parent->RemovePage(this);
  DeleteAllControls(true);
  return true;
}

void CTabPageLayer::OnMoved(int, int) {
  // The sub-pages are placed by the bar, so a move of this page has to be passed on to them.
  if (m_subTabs != nullptr) m_subTabs->LayoutPages();
}

void CTabPageLayer::EndAuditionOnPress() {
  if (IRemoteSynth* synth = GetSynth(); synth != nullptr && synth->IsAuditioning()) synth->EndAudition(false);
}

bool CTabPageLayer::RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  EndAuditionOnPress();
  return ZuSynthLayer::RouteLButtonDown(mouse, x, y, mods);
}

void CTabPageLayer::OnIdle(uint32_t elapsedMs) {
  TESKA_THREAD_CHECK(GuiThread());
  // The count is read again on every pass, so a tick that removes controls cannot leave the index
  // past the end. Controls without a parent layer are skipped.
  for (int i = 0; i < GetControlCount(); ++i) {
    CPvlControl* control = GetControl(i);
    if (control != nullptr && control->GetParentLayer() != nullptr) control->Tick(elapsedMs);
  }
  // The base runs after the control ticks, so the values its announcements bring are drawn by the
  // second loop or by the pending repaint.
  ZuSynthLayer::OnIdle(elapsedMs);
  // The announcements just run left their controls' new values waiting for a draw: they go on
  // the picture in this tick (flushed at its end), not at the controls' next tick. A shown page
  // about to be repainted in this tick draws its background and then every control anyway, over
  // whatever they would draw now.
  if (IsVisible() && RepaintPending()) return;
  for (int i = 0; i < GetControlCount(); ++i) {
    CPvlControl* control = GetControl(i);
    if (control != nullptr && control->GetParentLayer() != nullptr) control->Update(false, false);
  }
}

void CTabPageLayer::OpenModal() {
  TESKA_THREAD_CHECK(GuiThread());
  if (m_modalOpen) return;
  // Each opening starts with an empty browser list; a second call while the page is open returns
  // above and keeps the list.
  m_browserList.clear();
  if (CTabControl* parent = GetParentTabControl()) parent->Show(true);
  Show(false);
  m_modalOpen = true;
  // The focus is given last, once the page is shown.
  if (CPvlControl* keys = GetModalKeyControl()) keys->SetFocusIndex(0);
}

// Nothing is destroyed here, so a handler of one of the page's own controls can call this and
// still return normally. Without a ModalLayer around the page, only the open mark is cleared.
void CTabPageLayer::CloseModal() {
  TESKA_THREAD_CHECK(GuiThread());
  if (!m_modalOpen) return;
  m_modalOpen = false;
  if (auto* modal = dynamic_cast<ModalLayer*>(GetParentTabLayer())) modal->closeRequested = true;
}

CPvlWindowLayer* CTabPageLayer::GetParentTabLayer() const {
  CTabControl* parent = GetParentTabControl();
  return parent != nullptr ? parent->GetParentLayer() : nullptr;
}

void CTabPageLayer::OnAuditionChanged(IRemoteSynth* synth, bool auditioning) {
  TESKA_THREAD_CHECK(GuiThread());
  ZuSynthLayer::OnAuditionChanged(synth, auditioning);
  // Only the end of an audition asks for a repaint here; its start is left to the base class.
  if (!auditioning && synth != nullptr) SetRepaint(true);
}

void CTabPageLayer::HandleSectionChanged(ISection* section) {
  TESKA_THREAD_CHECK(GuiThread());
  ZuSynthLayer::HandleSectionChanged(section);
  if (section != nullptr) SetRepaint(true);
}

void CTabPageLayer::HandleParamChanged(ISection* section, int paramId) {
  TESKA_THREAD_CHECK(GuiThread());
  ZuSynthLayer::HandleParamChanged(section, paramId);
  // The base has already refreshed the controls bound to this parameter; the full repaint is kept
  // for the parameters that ParamChangeRepaints names for the page's section kind.
  if (section != nullptr && ParamChangeRepaints(GetSectionKind(), paramId)) SetRepaint(true);
}

// Climbs the given number of tab bars. With levels 2, the first pass steps to the page holding
// this page's bar, and the second casts the holder of that page's bar to the target. Every holder
// on the way must itself be a CTabPageLayer, otherwise the next pass answers null. Levels of 0 or
// less also give null.
IBrowserRequestTarget* CTabPageLayer::BrowserTargetLevels(int levels) const {
  const CTabPageLayer* page = this;
  for (int level = 0; level < levels; ++level) {
    CPvlWindowLayer* holder = page != nullptr ? page->GetParentTabLayer() : nullptr;
    if (holder == nullptr) return nullptr;
    if (level + 1 == levels) return dynamic_cast<IBrowserRequestTarget*>(holder);
    page = dynamic_cast<const CTabPageLayer*>(holder);
  }
  return nullptr;
}

// The control must be exactly a ZuSoundSelector or a ZuImageSelector, because the second branch
// casts without a check; both callers test this first. The answer is true even when no request is
// posted (no browser type, no binding or no target), so the click counts as handled either way.
bool CTabPageLayer::SelectorClick(CPvlControl* control, IBrowserRequestTarget* target) {
  const std::type_info& type = typeid(*control);
  int type_ = -1;
  if (type == typeid(ZuSoundSelector)) {
    type_ = SoundSelectorBrowserType(static_cast<ZuSoundSelector*>(control)->GetKind());
  } else {
    type_ = ImageSelectorBrowserType(static_cast<ZuImageSelector*>(control)->GetKind());
  }
  if (type_ < 0) return true;
  ParamBinding binding = FindBindingOf(control);
  if (binding.paramId == -1) return true;
  const int own = static_cast<ZuSelectorBase*>(control)->GetSectionKind();
  // A selector's own section kind wins when it is 0 or more: own 5 on a page of kind 3 posts 5,
  // own -1 posts 3.
  const int kind = own >= 0 ? own : GetSectionKind();
  if (target == nullptr) return true;
  if (IsParamBrowserType(type_)) {
    target->PostParamBrowserRequest(type_, kind, binding.paramId);
  } else {
    target->PostSelectBrowserRequest(type_, kind, binding.paramId);
  }
  return true;
}

// Comparing typeid leaves subclasses out, where a dynamic_cast would let them through; a subclass
// is therefore not treated as a selector here.
static bool IsExactSelector(CPvlControl* control) {
  const std::type_info& type = typeid(*control);
  return type == typeid(ZuSoundSelector) || type == typeid(ZuImageSelector);
}

bool CTabPageLayer::OnControlLButtonDown(CPvlControl* control, int32_t, int32_t, int32_t) {
  if (control == nullptr || !IsExactSelector(control)) return false;
  // Only the layer two tab bars up is asked, which suits a page nested in another page's sub-tabs.
  return SelectorClick(control, BrowserTargetLevels(2));
}

// ---- EditTabPageLayerBase ----

void EditTabPageLayerBase::Paint() {
  if (!IsVisible()) return;
  DrawBackgroundInPlace(GetBuffer());
  for (ZuControlContainer* container : OwnedContainers()) container->Draw();
  // The selection frame over every box, so that a box drawn later (a row across the columns)
  // does not hide it.
  for (ZuControlContainer* container : OwnedContainers()) container->DrawFrame();
  // The overlay comes after the frames, so whatever it draws lies over them.
  PaintOverlay(GetBuffer());
  FinishPaint();
}

bool EditTabPageLayerBase::AddSubTabControl(const ::TabControlParams& params) {
  auto* bar = new CTabControl();
  bar->Create(&params, -1, 0);
  bar->Show(false);
  bar->SetOwner(this);
  bar->Enable(false);
  // The page now knows the bar both through this member and through its control list; OnDestroy
  // undoes both. The bar starts hidden and disabled.
  m_subTabs = bar;
  AddControl(bar, false);
  return true;
}

bool EditTabPageLayerBase::CreateSubTabControl(const char* tabSkin, int y, int tabWidth) {
  TabControlParams params{};
  params.x = 7;
  params.y = y;
  params.tabWidth = tabWidth;
  params.tabHeight = 34;
  params.spacing = 5;
  params.firstExtra = 2;
  params.lastExtra = 4;
  params.skin = ContextBitmap(GetEditorContext(), tabSkin);
  // The bar gets the page's picture together with its own position in it, so that what it draws
  // behind the tabs lines up with the page.
  params.background = GetBackground();
  params.backgroundX = params.x;
  params.backgroundY = y;
  return AddSubTabControl(params);
}

bool EditTabPageLayerBase::CreateSubTabControlPaged(const char* tabSkin, int y, int tabWidth, int groupSize) {
  TabControlParams params{};
  params.x = 5;
  params.y = y;
  params.tabWidth = tabWidth;
  params.tabHeight = 32;
  params.spacing = 3;
  params.firstExtra = 2;
  params.lastExtra = 4;
  params.skin = ContextBitmap(GetEditorContext(), tabSkin);
  params.background = GetBackground();
  params.backgroundX = params.x;
  params.backgroundY = y;
  // These settings are what sets this bar apart from the plain one: tabs in groups of groupSize,
  // an arrow picture and a width limit of 800.
  params.paging = 1;
  params.arrows = ContextBitmap(GetEditorContext(), "Switch_TabSw");
  params.groupSize = groupSize;
  params.maxWidth = 800;
  return AddSubTabControl(params);
}

void EditTabPageLayerBase::SelectSubTab(int index, bool) {
  if (m_subTabs == nullptr) return;
  // With 4 pages, -2 becomes 0 and 9 becomes 4, which is one past the last tab; with no pages
  // everything becomes 0.
  index = std::clamp(index, 0, m_subTabs->GetPageCount());
  m_subTabs->SelectTab(index);
}

bool EditTabPageLayerBase::OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) {
  if (control == nullptr || !IsExactSelector(control)) return CTabPageLayer::OnControlLButtonDown(control, x, y, mods);
  // The nearest holder is tried first, for a page whose bar sits directly on the target; the
  // second try serves a page inside another page's sub-tabs.
  IBrowserRequestTarget* target = BrowserTargetLevels(1);
  if (target == nullptr) target = BrowserTargetLevels(2);
  return SelectorClick(control, target);
}

// Refreshes every control at once and in full, whichever sound changed, without waiting for the
// queue. The walk uses a copy of the control list, so a refresh may change the list itself.
void EditTabPageLayerBase::OnSoundDataChanged(IRemoteSynth*, int, SoundDesignation) {
  TESKA_THREAD_CHECK(GuiThread());
  std::vector<CPvlControl*> controls;
  GetControls(controls);
  for (CPvlControl* control : controls) RefreshControl(control, true);
}

// ---- TrackShiftedEditTabPageLayer ----

void TrackShiftedEditTabPageLayer::ShowOscGroup(int osc) {
  if (osc < 0 || osc > 1) return;
  const int other = 1 - osc;
  // Hiding comes before showing, so a control listed in both groups ends up visible.
  for (ZuControlContainer* container : containerGroups[other]) container->Hide(true);
  for (CPvlControl* control : controlGroups[other]) control->Hide(true);
  for (ZuControlContainer* container : containerGroups[osc]) container->Show(true);
  for (CPvlControl* control : controlGroups[osc]) control->Show(true);
  SetRepaint(true);
}

}  // namespace N58237
