/*
 * Paints which sources feed which insert rows and how those rows are chained on to a bus. Entries
 * arrive through SetEntry or SetText and are kept in m_model, which Draw asks for columns, arrows
 * and chain walks on each paint. The left piece gets the source lines, and the rows they reach are
 * collected as starting points for the chains in the right piece. The lines run upwards, since the
 * rows lie above the source strip.
 */
#include "gui/graphs/WyCtrlFxRoutingGraph.h"
#include "gui/framework/EditorContext.h"

#include <algorithm>
#include <array>

#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"

namespace {

constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kGrey = 0xFF58626F;
constexpr uint32_t kSecond = 0xFFE8E8E8;

// Gives the middle line of a row: row 0 is at top + 7 and row 3 at top + 61.
int32_t RowY(int32_t top, int32_t row) { return top + 7 + 18 * row; }

// The arrow head, a quarter of the picture from source y 12, centred on (cx, cy).
void ArrowHead(CPvlDrawContext* c, CPvlBmp* pic, int32_t cx, int32_t cy) {
  if (pic == nullptr) return;
  const int32_t w = pic->GetWidth(), h = pic->GetHeight() / 4;
  c->DrawBmp(cx - w / 2, cy - h / 2, w, h, pic, 0, 12);
}

}  // namespace

CWyCtrlFxRoutingGraph::CWyCtrlFxRoutingGraph() = default;

CWyCtrlFxRoutingGraph::~CWyCtrlFxRoutingGraph() {
  if (IsCreated()) CWyCtrlFxRoutingGraph::Destroy();
}

bool CWyCtrlFxRoutingGraph::Create(const FxRoutingGraphParams* p, int32_t id, int32_t subId) {
  if (p == nullptr || p->width < 1 || p->height < 1) return false;
  m_params = *p;
  const int32_t stripH = p->sourceStrip != nullptr ? p->sourceStrip->GetHeight() : 12;
  // The height grows if the strip would not fit: height 90 with a strip 20 px high gives 88 + 20 =
  // 108. Without a strip picture 12 px are kept for it.
  CPvlControl::Create(p->x, p->y, p->width, std::max(p->height, kStripOffset + stripH), id);
  m_bindingSubId = subId;
  m_model.Reset();
  Enable(true);
  MarkDirty();
  return true;
}

void CWyCtrlFxRoutingGraph::SetEntry(int32_t index, const FxRoutingEntry* entry, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  // An entry the model turns down causes no repaint.
  if (entry == nullptr || !m_model.SetEntry(index, *entry)) return;
  if (redraw) MarkDirty();
}

void CWyCtrlFxRoutingGraph::SetText(const void* entry, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (entry == nullptr) return;
  const FxRoutingEntry* e = static_cast<const FxRoutingEntry*>(entry);
  // The pointer must lead to an FxRoutingEntry, whose first word is the entry's index.
  SetEntry(e->word[0], e, redraw);
}

bool CWyCtrlFxRoutingGraph::GetEntry(FxRoutingEntry* out, int32_t index) const { return m_model.GetEntry(out, index); }

void CWyCtrlFxRoutingGraph::Destroy() {
  m_model.Reset();
  m_params = FxRoutingGraphParams{};
  CPvlControl::Destroy();
}

void CWyCtrlFxRoutingGraph::Erase(CPvlDrawContext* c) {
  if (c == nullptr || m_params.background == nullptr) return;
  // The effect rows' column between the two pieces is not the graph's.
  const int32_t L = m_bounds.left, T = m_bounds.top, W = m_params.width, H = m_bounds.Height();
  c->DrawBmp(L, T, W - kRowsLeft, H, m_params.background, m_params.sourceX, m_params.sourceY);
  c->DrawBmp(L + W - kRowsRight, T, kRowsRight, H, m_params.background, m_params.sourceX + W - kRowsRight,
             m_params.sourceY);
}

// Draws one source's line from the strip to each of its rows. The caller keeps rowStarted across
// columns, so only the first column to reach a row draws the horizontal part; as columns are drawn
// from left to right, that line passes all later ones. Each a.row indexes rowStarted and must be
// below kRows.
void CWyCtrlFxRoutingGraph::DrawArrows(CPvlDrawContext* c, int32_t columnX,
                                       const std::vector<pvlgraph::FxRoutingModel::RowArrow>& rows, bool second,
                                       bool* rowStarted) {
  const int32_t L = m_bounds.left, T = m_bounds.top, W = m_params.width;
  const int32_t lineStart = T + kLineStartOffset;
  for (const pvlgraph::FxRoutingModel::RowArrow& a : rows) {
    const bool grey = !a.blue;
    const uint32_t colour = grey ? kGrey : (second ? kSecond : kBlue);
    CPvlBmp* pic = ContextBitmap(GetEditorContext(), grey ? "FxArrowE" : (second ? "FxArrowDr" : "FxArrowB"));
    const int32_t y = RowY(T, a.row);
    c->SetPenWidth(1.0f);
    c->SetPenColor(colour);
    // The rows of one column share the lower part of this line, so the row handled last sets the
    // colour there.
    c->MoveTo(columnX, lineStart);
    c->LineTo(columnX, y);
    if (!rowStarted[a.row]) {
      rowStarted[a.row] = true;
      c->MoveTo(columnX, y);
      // This ends 1 px inside the left piece: at W 600 the line stops at 259 and the piece at 260.
      c->LineTo(L + W - 341, y);
      if (pic != nullptr) {
        const int32_t h = pic->GetHeight() / 4;
        c->DrawBmp(L + W - 341 - pic->GetWidth(), y - h / 2, pic->GetWidth(), h, pic, 0, 0);
      }
    }
    ArrowHead(c, pic, columnX + 1, y + 1);
  }
}

void CWyCtrlFxRoutingGraph::Draw(CPvlDrawContext* c) {
  if (c == nullptr || !IsVisible()) return;
  const int32_t L = m_bounds.left, T = m_bounds.top, W = m_params.width, H = m_bounds.Height();
  // Two pieces: the sources on the left and the chains on the right. The 200 px between them are
  // the effect rows', controls of the page drawn over the graph: the graph never paints there, so
  // a redraw of its own leaves the rows as they are.
  const PvlRect pieces[2] = {{L, T, L + W - kRowsLeft, T + H}, {L + W - kRowsRight, T, L + W, T + H}};
  for (const PvlRect& piece : pieces) c->ClearRect(&piece);
  if (m_params.background != nullptr) {
    c->DrawBmp(L, T, W - kRowsLeft, H, m_params.background, m_params.sourceX, m_params.sourceY);
    c->DrawBmp(L + W - kRowsRight, T, kRowsRight, H, m_params.background, m_params.sourceX + W - kRowsRight,
               m_params.sourceY);
  }
  if (m_params.sourceStrip != nullptr) {
    c->DrawBmp(L + m_params.stripOffsetX, T + kStripOffset, m_params.sourceStrip->GetWidth(),
               m_params.sourceStrip->GetHeight(), m_params.sourceStrip, 0, 0);
  }
  bool rowStarted[pvlgraph::FxRoutingModel::kRows] = {};
  std::array<int32_t, pvlgraph::FxRoutingModel::kRows> reached{};
  std::vector<int32_t> firstRows, secondRows;
  for (int32_t col = 0; col < m_model.ColumnCount(); ++col) {
    const auto rows = m_model.ColumnRows(col);
    DrawArrows(c, L + 7 + 19 * col, rows, false, rowStarted);
    // Grey rows are collected too, and a row fed by two columns goes in twice, which is what lets
    // the count in reached go above 1.
    for (const auto& a : rows) firstRows.push_back(a.row);
  }
  if (m_model.SingleSource()) {
    // The second source has its own flags, so its horizontal lines are drawn even on rows the
    // first source has already started.
    bool secondStarted[pvlgraph::FxRoutingModel::kRows] = {};
    const auto rows = m_model.SecondSourceRows();
    DrawArrows(c, L + 70, rows, true, secondStarted);
    for (const auto& a : rows) secondRows.push_back(a.row);
  }
  // The insert chains, right of the effect rows: a line at jx joins each chained row to its
  // target, and the last row of a walk points into the bus-selector picture of that row.
  CPvlBmp* bus = ContextBitmap(GetEditorContext(), "FxBusSelect");
  const int32_t jx = L + W - kRowsRight;
  const int32_t busX = jx + kBusGap;
  auto walk = [&](const std::vector<int32_t>& starts, uint32_t colour, const char* arrow) {
    for (int32_t start : starts) {
      const std::vector<int32_t> rows = m_model.ChainWalk(start);
      // An empty walk has no last row, and rows.back() below needs one.
      if (rows.empty()) continue;
      c->SetPenWidth(1.0f);
      c->SetPenColor(colour);
      // A walk over rows 0, 2 and 3 draws the line from T + 7 to T + 43 and on to T + 61; only row
      // 3 gets the arrow head and the bus label.
      for (size_t i = 0; i + 1 < rows.size(); ++i) {
        c->MoveTo(jx, RowY(T, rows[i]));
        c->LineTo(jx, RowY(T, rows[i + 1]));
      }
      const int32_t last = rows.back();
      ++reached[static_cast<size_t>(last)];
      if (CPvlBmp* head = ContextBitmap(GetEditorContext(), arrow)) {
        const int32_t h = head->GetHeight() / 4;
        c->DrawBmp(busX - head->GetWidth(), RowY(T, last) - h / 2, head->GetWidth(), h, head, 0, 0);
      }
      if (bus != nullptr) {
        const int32_t fh = bus->GetHeight() / 8;
        const int32_t frame = m_model.Word(last, pvlgraph::FxRoutingModel::kBus);
        // The picture holds eight labels one above the other: at 160 px high each has 20, and bus
        // 3 starts at 60. A value outside 0 to 7 draws no label.
        if (frame >= 0 && frame < 8) c->DrawBmp(busX, RowY(T, last) - fh / 2, bus->GetWidth(), fh, bus, 0, frame * fh);
      }
    }
  };
  // The second source's chains go first, so blue covers them where both use the same stretch or
  // end on the same row.
  walk(secondRows, kSecond, "FxArrowDr");
  walk(firstRows, kBlue, "FxArrowB");
  // A row that several walks reach gets extra heads after its label.
  const int32_t headsX = busX + (bus != nullptr ? bus->GetWidth() : 0) + 6;
  for (int32_t r = 0; r < pvlgraph::FxRoutingModel::kRows; ++r) {
    if (reached[static_cast<size_t>(r)] < 2) continue;
    for (int32_t k = 0; k < 5; ++k)
      ArrowHead(c, ContextBitmap(GetEditorContext(), "FxArrowB"), headsX + 10 * k, RowY(T, r) + 1);
  }
  // The veil comes last to cover everything drawn above, and only on the two pieces, so the effect
  // rows between them keep their look.
  if (!IsEnabled()) {
    c->SetFillColor(kVeilColour);
    for (const PvlRect& piece : pieces) c->FillRect(&piece);
  }
}
