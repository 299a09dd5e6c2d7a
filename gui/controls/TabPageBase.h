#pragma once
// The page of a tab bar as the bar sees it: a window layer with a name (its tab label or dialog
// title), the bar that holds it, a repaint flag served on the tick, and the two hooks the bar
// calls on the page it leaves. The page framework's layers (gui/frame) derive from this class, so
// a bar holds them without knowing them.
// GUI thread only.
#include <string>
#include <utility>

#include "gui/framework/PvlWindowLayer.h"

class CTabControl;

class CTabPageBase : public CPvlWindowLayer {
 public:
  explicit CTabPageBase(std::string name = std::string()) : m_name(std::move(name)) {}
  ~CTabPageBase() override = default;

  const std::string& GetName() const { return m_name; }
  void SetName(const std::string& name) { m_name = name; }
  CTabControl* GetParentTabControl() const { return m_parentTabControl; }
  void SetParentTabControl(CTabControl* bar) { m_parentTabControl = bar; }
  bool NeedsRepaint() const { return m_repaint; }
  void SetRepaint(bool repaint) { m_repaint = repaint; }

  // Called by the bar on the page it leaves: first hidden, then switched away from.
  virtual void OnTabHidden() {}
  virtual void OnTabSwitched() {}

 private:
  std::string m_name;
  CTabControl* m_parentTabControl = nullptr;
  bool m_repaint = false;
};
