/*
 * Answers the factory's questions about skins, fonts and sizes by walking constant arrays from the
 * top. The arrays are included inside the unnamed namespace, so other code reaches them only
 * through the zuctl functions. The Find functions pass a predicate to one shared template and
 * return a pointer to the row itself, valid for the whole run. A second path gathers the picture
 * and font names into one flat, indexed list.
 */
#include "gui/controls/ControlTables.h"

#include <iterator>
#include <vector>

namespace {
#include "ControlTables.inc"

// The first match wins, so of two rows with the same key the later one is not found.
template <typename Row, size_t N, typename Match>
const Row* FindRow(const Row (&rows)[N], Match match) {
  for (const Row& row : rows) {
    if (match(row)) return &row;
  }
  return nullptr;
}

// Names used by several rows appear several times. The list family rows hold only colours, so they
// add nothing.
std::vector<const char*> CollectNames() {
  std::vector<const char*> names;
  for (const auto& r : kEditRows) names.insert(names.end(), {r.skin, r.font});
  for (const auto& r : kDropdownRows) names.insert(names.end(), {r.skin, r.font});
  for (const auto& r : kValueBarRows) names.insert(names.end(), {r.back, r.fill});
  for (const auto& r : kSelectorRows) names.push_back(r.skin);
  for (const auto& r : kTextStyleRows) names.push_back(r.font);
  for (const auto& r : kScrollBarRows) names.push_back(r.skin);
  return names;
}

}  // namespace

namespace zuctl {

const EditSkinRow* FindEditRow(int32_t width, int32_t height) {
  return FindRow(kEditRows, [&](const EditSkinRow& r) { return r.width == width && r.height == height; });
}

int32_t EditMaxLength(int32_t width, int32_t height) {
  const EditSkinRow* row = FindEditRow(width, height);
  return row != nullptr ? row->maxLength : 1;
}

int32_t EditAlignment(int32_t width, int32_t requested) {
  // The limit excludes 100 itself: width 100 keeps the requested alignment, 101 gets 0.
  return (width == 48 || width == 53 || width == 64 || width > 100) ? 0 : requested;
}

const DropdownRow* FindDropdownRow(int32_t type) {
  return FindRow(kDropdownRows, [&](const DropdownRow& r) { return r.type == type; });
}

const ValueBarRow* FindValueBarRow(int32_t width) {
  return FindRow(kValueBarRows, [&](const ValueBarRow& r) { return r.width == width; });
}

const SelectorRow* FindSelectorRow(int32_t type) {
  return FindRow(kSelectorRows, [&](const SelectorRow& r) { return r.type == type; });
}

const TextStyleRow* FindTextStyleRow(int32_t style) {
  return FindRow(kTextStyleRows, [&](const TextStyleRow& r) { return r.style == style; });
}

const ScrollBarRow* FindScrollBarRow(int32_t family, bool vertical) {
  return FindRow(kScrollBarRows,
                 [&](const ScrollBarRow& r) { return r.family == family && (r.vertical != 0) == vertical; });
}

const ListFamilyRow* FindListFamilyRow(int32_t family) {
  return FindRow(kListFamilyRows, [&](const ListFamilyRow& r) { return r.family == family; });
}

int32_t TableNameCount() {
  static const std::vector<const char*> names = CollectNames();
  return int32_t(names.size());
}

const char* TableName(int32_t index) {
  // This list is separate from the one in TableNameCount, but both come from the same constant
  // rows in the same order, so count and index agree.
  static const std::vector<const char*> names = CollectNames();
  return index >= 0 && index < int32_t(names.size()) ? names[size_t(index)] : nullptr;
}

}  // namespace zuctl
