#pragma once
// The skinned list of the browsers and pickers: the framework list drawn in the product's
// colours with a bitmap font, with keys that move the selection across its grid or between its
// highlighted items. Every change is still a request to the owner (OnListEvent).
// GUI thread only.
#include <cstdint>
#include <vector>

#include "gui/controls/PvlCtrlList.h"

struct BitmapFont;

struct TqrListParams {
  int32_t x, y, width, height;
  int32_t backgroundX, backgroundY;
  CPvlBmp* background;
  CPvlBmp* textStrip;               // required
  CPvlBmp* selectedTextStrip;       // null: the normal strip
  CPvlBmp* disabledTextStrip;       // null: the normal strip
  int32_t glyphWidth, glyphHeight;  // 0: from the strip
  int32_t maxItems;                 // 0: unlimited
  int32_t columns, rows;
  int32_t insetX, insetY;
  int32_t textX;  // 0: centred
  int32_t textY;  // 0: centred vertically
  uint8_t columnOrder;
  uint8_t multiSelect;
  int32_t spare;
  uint32_t selectedColour, highlightColour, frameColour;
  int32_t fontDrawing;
  BitmapFont* font;
  uint32_t textColour;
};

class CTqrCtrlList : public CPvlCtrlList {
 public:
  // The opacity of the text of an entry that cannot be chosen, as a share of the text colour's.
  static constexpr float kGreyedTextAlpha = 0.75f;

  bool Create(const TqrListParams* params, int32_t bindingId, int32_t bindingSubId);
  CPvlCtrlListItem* GetSelectedItem() const;
  // The keys move between highlighted items only, and a Ctrl-click toggles highlighted ones only.
  void SetHighlightedOnly(bool only) { m_highlightedOnly = only; }
  const TqrListParams& Params() const { return m_tqr; }
  // How a cell whose inner box is innerWidth wide shows the item's text (ListGrid.h).
  PvlListCellText GetItemTextPlace(const CPvlCtrlListItem* item, int32_t innerWidth) const;

  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnRButtonDown(CPvlMouse*, int32_t, int32_t, int32_t) override { return true; }
  void Draw(CPvlDrawContext* context) override;
  void Erase(CPvlDrawContext* context) override;
  void Update(bool force, bool redrawNow) override;
  bool HandleKeyDown(int32_t code, int32_t zero, int32_t mods) override;
  bool HandleKeyRepeat(int32_t code, int32_t zero, int32_t mods) override { return HandleKeyDown(code, zero, mods); }
  void DrawCells(CPvlDrawContext* context, bool force) override;
  void DrawItem(CPvlDrawContext* context, CPvlCtrlListItem* item, int32_t index, int32_t width,
                int32_t height) override;
  void DrawItemCell(CPvlDrawContext* context, int32_t index, bool force) override;
  void DrawEmptyCell(CPvlDrawContext*, int32_t) override {}

 private:
  TqrListParams m_tqr{};
  std::vector<uint8_t> m_cellFlags;
  bool m_drawNow = false;
  bool m_highlightedOnly = false;
};
