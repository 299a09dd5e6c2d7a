#pragma once
// CPickerPageLayer: the window of a list picker (red) or parameter picker (green), shared by
// RedBrowserBase and ParamBrowserBase. It shows a CPickerSession: the one-column list with its
// scroll bar, OK and Cancel, and for some leaves a filter row of drop-downs; each pick writes the
// value at once under an audition, OK keeps it, Cancel, Escape and a click outside the modal layer
// restore the old state. A filter change refills the list on the next idle tick. Clicks inside the
// picker take the window layer's plain routing, so they never end the picker's own audition.
//
// Thread contract: the GUI thread.
#include <cstdint>
#include <string>
#include <vector>

#include "gui/browsers/PickerKinds.h"
#include "gui/browsers/PickerSession.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/framework/PvlControl.h"

class CTqrCtrlList;
class CTqrCtrlScrollBar;
class CPvlCtrlSwitch;
class ZuDropdownList;

namespace N58237 {

class CPickerPageLayer : public CTabPageLayer {
 public:
  // Control ids of the picker.
  static constexpr int kOkId = 0;
  static constexpr int kCancelId = 1;
  static constexpr int kListId = 2;
  static constexpr int kScrollId = 3;
  static constexpr int kCategoryId = 4;
  static constexpr int kProgramCategoryId = 256;
  static constexpr int kProgramBankId = 257;

  // family: 1 red (list pickers), 2 param (parameter pickers).
  CPickerPageLayer(IRemoteSynth* synth, int sectionKind, int paramId, const std::string& title, PickerKind kind,
                   int family);
  ~CPickerPageLayer() override;

  // ---- The picker's own operations ----
  // The list of values (by default the fill of the picker's kind with the drop-downs' filters).
  virtual BrowserItems FillList();
  virtual int GetAuditionKind() { return GetPickerTraits(m_kind).auditionKind; }
  // A pick of list item index: the value is written at once.
  virtual void OnItemSelected(int index);
  virtual void OnOk();
  virtual void OnCancel();
  // Stores and sends the value (the picker's section, kind and parameter).
  virtual void ApplyValue(int value);

  // ---- Layer ----
  bool OnCreate() override;
  bool OnDestroy() override;
  void OnIdle(uint32_t elapsedMs) override;
  void CloseModal() override;
  bool RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool RouteMouseWheel(CPvlMouse* mouse, int32_t x, int32_t y, int32_t zero, int32_t delta, int32_t mods) override;

  // ---- Control events ----
  bool OnListEvent(CPvlControl* control, int32_t code, int32_t argument, void* data) override;
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  bool OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;
  bool OnControlKeyDown(CPvlControl* control, int32_t code, int32_t zero, int32_t mods) override;
  // The list holds the key focus from the moment the page opens: Escape cancels, the arrow keys
  // move through the list.
  CPvlControl* GetModalKeyControl() override;
  // Escape from the window's key focus.
  bool HandleEscape();

  // ---- For the frame and tests ----
  const CPickerSession& Session() const { return m_session; }
  PickerKind Kind() const { return m_kind; }
  const std::string& Title() const { return m_title; }
  CTqrCtrlList* List() const { return m_list; }
  CTqrCtrlScrollBar* ScrollBar() const { return m_scroll; }
  CPvlCtrlSwitch* OkSwitch() const { return m_ok; }
  CPvlCtrlSwitch* CancelSwitch() const { return m_cancel; }
  ZuDropdownList* CategoryDropdown() const { return m_categoryList; }
  ZuDropdownList* BankDropdown() const { return m_bankList; }
  bool RefillRequested() const { return m_refillRequested; }
  int Rows() const { return m_rows; }

 protected:
  // Whether the leaf builds a filter row (asked once, before the list is built).
  virtual bool HasFilterRow();
  // Builds the filter row's label and drop-downs (leaves with a filter row).
  virtual void BuildFilterRow();
  ZuDropdownList* AddDropdown(int x, int id, const std::vector<std::string>& items, int minimum);
  void AddLabel(int x, const char* text);
  void RequestRefill() { m_refillRequested = true; }
  // Adds a child control and shows it.
  void AddShown(CPvlControl* control) {
    AddControl(control, false);
    control->Show(false);
  }

  int m_categoryFilter = -1;
  int m_bankFilter = -1;
  ZuDropdownList* m_categoryList = nullptr;
  ZuDropdownList* m_bankList = nullptr;
  std::vector<uint8_t> m_bankFlags;

 private:
  void ShowItems();
  void ShowButtons();
  void FollowList();

  PickerKind m_kind;
  int m_family;
  std::string m_title;
  CPickerSession m_session;
  int m_rows = 25;
  bool m_filterRow = false;
  bool m_refillRequested = false;
  CTqrCtrlList* m_list = nullptr;
  CTqrCtrlScrollBar* m_scroll = nullptr;
  CPvlCtrlSwitch* m_ok = nullptr;
  CPvlCtrlSwitch* m_cancel = nullptr;
};

}  // namespace N58237
