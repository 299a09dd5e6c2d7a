#include "tests/gui/LayoutCheck.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "gui/frame/LayoutDatabase.h"
#include "link/interfaces/RemoteSynth.h"
#include "model/DisplayText.h"
#include "model/ParamInfo.h"
#include "model/Section.h"
#include "model/StringConverter.h"
#include "model/ToneAdjustAssign.h"

namespace N58237 {

namespace {

int IntParam(const std::string& line, const char* key) {
  const std::string word = std::string(" ") + key + "=";
  const size_t at = line.find(word);
  if (at == std::string::npos) return 0;
  return std::atoi(line.c_str() + at + word.size());
}

struct Rect {
  int x, y, w, h;
  bool Intersects(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// The graphs the Program Pitch, Filter and Amp pages drive themselves, and their ids.
bool IsPageDrivenGraph(int code) {
  return code == kLayoutPitchEg || code == kLayoutFilterEg || code == kLayoutAmpEg || code == kLayoutFilterCurveA ||
         code == kLayoutFilterCurveB;
}

bool PageGraphIdFits(int code, int id) {
  switch (code) {
    case kLayoutPitchEg:
      return id == 0x10000;
    case kLayoutFilterEg:
      return id == 0x19500 || id == 0x19501;
    case kLayoutAmpEg:
      return id == 0x19200 || id == 0x19201;
    case kLayoutFilterCurveA:
      return id == 0x19502 || id == 0x19504;
    case kLayoutFilterCurveB:
      return id == 0x19503 || id == 0x19505;
    default:
      return false;
  }
}

bool IsGraph(int code) {
  return code == kLayoutKeyTrk || code == kLayoutVeloZone || code == kLayoutVeloZoneDr || code == kLayoutOscImg ||
         code == kLayoutArpPtSw || code == kLayoutArpAssign;
}

// The graph ids each graph keyword may carry.
bool GraphIdFits(int code, int id) {
  switch (code) {
    case kLayoutKeyTrk:
      return id >= 0x12500 && id <= 0x12505;
    case kLayoutVeloZone:
    case kLayoutVeloZoneDr:
      return id >= 0x12600 && id <= 0x12602;
    case kLayoutOscImg:
      return id == 0x12700 || id == 0x12701;
    case kLayoutArpPtSw:
      return id >= 0x12400 && id <= 0x12404;
    case kLayoutArpAssign:
      return id == 0x12900 || id == 0x12901;
    default:
      return false;
  }
}

// The tone adjust pages, which rebuild their slots' target rows as selectors of this type.
constexpr int kRebuiltTargetType = 7;
bool RebuildsTargets(int pageId) { return pageId == 1027 || pageId == 1079 || pageId == 1094; }

// A page's own control (the texts a page rewrites, lists that only steer it, the Program Play
// diagram's mode switch and pitch EG): ids from 0x100000 on, 0x500000 to 0x5000FF and just above 0xFFFF0000,
// which no section knows.
bool IsPageOwnId(int id) {
  const uint32_t u = static_cast<uint32_t>(id);
  return (u >= 0x100000u && u < 0x200000u) || (u >= 0x500000u && u <= 0x5000FFu) ||
         (u > 0xFFFF0000u && u <= 0xFFFF00FFu);
}

// A text row: a label or title in a style's font (centred or at the top) or in a named one.
bool IsText(int code) {
  return code == kLayoutText || code == kLayoutCText || code == kLayoutFontText || code == kLayoutTopText ||
         code == kLayoutCTopText;
}
// A picture: a box or picture row, or a switch in group LABEL (a picture that shows its value, which
// may lie on another picture as the diagram's filter types lie on the routing).
bool IsPicture(const LayoutRecord& row, int code) {
  return code == kLayoutBmp || (code == kLayoutSwitch && row.group == kLayoutGroupLabel);
}

// The effect pages' routing graphs: the effect rows lie over them (the graph clears their column and
// takes no clicks). Their ids are the insert pages' graph ids, one per mode.
bool IsRoutingGraph(int code) { return code == kLayoutFxRoute || code == kLayoutFxRouteT; }
constexpr int kFirstRoutingGraphId = 0x14830;
constexpr int kRoutingGraphIds = 3;
constexpr int kRoutingGraphHeight = 90;  // the graph's own height, whatever the row says

bool IsGraphId(int id) { return id >= 0x12400 && id <= 0x12901 && (id >> 8) != 0x128; }

bool IsValueType(uint32_t type) { return type >= PT_STRING && type <= PT_NUMBERFIELD; }
bool IsListType(uint32_t type) { return type == PT_LIST || type == PT_LONGLIST; }

// The section a row binds to, when that section describes the id.
ISection* Resolve(IRemoteSynth* synth, int kind, int id) {
  ISection* section = ResolveSectionKind(synth, kind, id);
  return section != nullptr && section->GetParamIndex(id) != -1 ? section : nullptr;
}

bool MinIsRandom(const ParamInfo& row) {
  if (row.converter == nullptr) return false;
  const std::string text = row.converter->ToString(row.minValue).Long();
  return text.find("RND") != std::string::npos || text.find("Random") != std::string::npos;
}

// Whether a parameter row fits the control a keyword makes; the reason when it does not.
const char* Misfit(int code, const ParamInfo& row) {
  const bool numeric = IsNumericType(row.type);
  const bool zeroOne = row.minValue == 0 && row.maxValue == 1;
  switch (code) {
    case kLayoutCheckBox:
    case kLayoutPush:
    case kLayoutArpStep:
      return row.type == PT_SWITCH || (IsValueType(row.type) && row.type != PT_STRING && zeroOne)
                 ? nullptr
                 : "a switch needs a switch or 0-1 row";
    case kLayoutSlideSwitch:
      return IsListType(row.type) || row.type == PT_SWITCH ? nullptr : "a slide switch needs a list or switch row";
    case kLayoutPopupMenu:
      return IsListType(row.type) || row.type == PT_SWITCH || (numeric && row.maxValue - row.minValue < 128)
                 ? nullptr
                 : "a drop-down needs a list or at most 128 numbers";
    case kLayoutValueBar:
    case kLayoutKnob:
    case kLayoutArpLength:
      return numeric ? nullptr : "needs a number row";
    case kLayoutValueBar2:
      return numeric && MinIsRandom(row) ? nullptr : "needs a number row whose minimum stands for random";
    case kLayoutEditText:
    case kLayoutActiveText:
      return row.type == PT_STRING || numeric ? nullptr : "an edit field needs a string or number row";
    case kLayoutFlavorSlider:
      return numeric ? nullptr : "a slider needs a number row";
    case kLayoutParamSelAMS:
      return IsListType(row.type) && row.minValue == 0 && row.maxValue == 50 ? nullptr
                                                                             : "needs a modulation source list 0-50";
    case kLayoutProgSelect:
    case kLayoutProgSelectL:
      return row.kind == AK_BNKPGM || (row.flags & PF_PROGRAM_SELECT) != 0 ? nullptr : "needs a sound index row";
    case kLayoutDrmSndSel:
      return row.kind == AK_BNKPGM || (row.flags & PF_PROGRAM_SELECT) != 0 || (numeric && row.maxValue >= 127)
                 ? nullptr
                 : "needs a sound index row";
    case kLayoutDrmPatSel:
    case kLayoutDrmPatSelL:
    case kLayoutDrmPatSelLM:
      return (numeric || IsListType(row.type)) && row.minValue == 0 && row.maxValue >= 99 && row.maxValue <= 1032
                 ? nullptr
                 : "needs a pattern number row";
    default:
      if ((code >= kLayoutParamSel && code <= kLayoutParamSelEasyEditPID) || code == kLayoutParamSelLM) {
        return IsValueType(row.type) ? nullptr : "a selector needs a value row";
      }
      return nullptr;
  }
}

std::string Hex(int id) {
  std::ostringstream out;
  out << "0x" << std::uppercase << std::hex << static_cast<unsigned>(id);
  return out.str();
}

}  // namespace

LayoutManifest ReadLayoutManifest(const std::string& sourceDir) {
  LayoutManifest manifest;
  std::ifstream skins(sourceDir + "/data/assets/skins.txt");
  for (std::string line; std::getline(skins, line);) {
    if (line.rfind("skin ", 0) != 0) continue;
    std::istringstream words(line.substr(5));
    std::string name;
    words >> name;
    if (name.empty() || name[0] == '"' || name.rfind("f\"", 0) == 0) continue;  // names made in loops
    int w = IntParam(line, "width"), h = IntParam(line, "height");
    if (w == 0 && h == 0) w = h = IntParam(line, "size");
    manifest.pictures[name] = {w, h};
  }
  std::ifstream fonts(sourceDir + "/data/assets/fonts.txt");
  for (std::string line; std::getline(fonts, line);) {
    if (line.rfind("font ", 0) == 0) manifest.fonts.insert(line.substr(5, line.find_first_of(" \t#", 5) - 5));
  }
  std::ifstream factory(sourceDir + "/data/controls/factory.ctl");
  std::string table;
  for (std::string line; std::getline(factory, line);) {
    if (line.rfind("table ", 0) == 0) table = line.substr(6, line.find_first_of(" \t#", 6) - 6);
    if (line.find("row ") == std::string::npos) continue;
    // A size whose picture the skins lack makes no control either.
    const char* key = table == "valuebar" ? "back=\"" : "skin=\"";
    const size_t at = line.find(key);
    if (at == std::string::npos) continue;
    const size_t from = at + std::strlen(key);
    if (manifest.pictures.count(line.substr(from, line.find('"', from) - from)) == 0) continue;
    const std::string picture = line.substr(from, line.find('"', from) - from);
    if (table == "valuebar") {
      manifest.valueBarWidths.insert(IntParam(line, "width"));
      manifest.valueBarBacks[IntParam(line, "width")] = picture;
    }
    if (table == "edit") {
      manifest.editSizes.insert({IntParam(line, "width"), IntParam(line, "height")});
      if (IntParam(line, "widthFromPicture") != 0)
        manifest.editFromPicture[{IntParam(line, "width"), IntParam(line, "height")}] = picture;
    }
    if (table == "dropdown") manifest.dropdownSkins[IntParam(line, "type")] = picture;
    if (table == "selector") manifest.selectorSkins[IntParam(line, "type")] = picture;
  }
  return manifest;
}

namespace {

// The rows as large as one frame of a picture: that picture.
const char* FramePictureOf(int code) {
  switch (code) {
    case kLayoutLfoGraph:
      return "Container_Graph_LFOwave";  // the preview fills its frame
    case kLayoutAmsTypeImg:
      return "Image_AMSMixerType";  // one type's frame
    case kLayoutOscModeSw:
      return "Switch_OscillatorMode";  // the manifest gives one position's size
    case kLayoutPitchEg:
    case kLayoutFilterEg:
      return "Container_Graph_Large";
    case kLayoutAmpEg:
      return "Container_Graph_Unsigned_Large";
    case kLayoutFilterCurveA:
    case kLayoutFilterCurveB:
      return "Container_Graph_Small";
    case kLayoutArpLength:
      return "HorizontalValueBar_ArpLength_Back";
    // The Program Easy-Edit panels' picture selector and slider (the row's picture is the page's,
    // which the slider lies on).
    case kLayoutFlavorSel:
      return "Container_FlavorSel";
    case kLayoutFlavorSlider:
      return "FlValSlider_Back";
    default:
      return nullptr;
  }
}

}  // namespace

LayoutRowRect LayoutRowExtent(const LayoutRecord& row, const LayoutManifest& manifest) {
  LayoutRowRect r{row.x, row.y, row.width, row.height};
  const int code = GetLayoutControlKind(row);
  auto picture = [&](const std::string& name) {
    const auto it = manifest.pictures.find(name);
    return it != manifest.pictures.end() ? it->second : std::pair<int, int>{0, 0};
  };
  if (const char* name = FramePictureOf(code)) {
    const auto frame = picture(name);
    r.w = frame.first, r.h = frame.second;
    return r;
  }
  int kind = 0, type = 0;
  switch (code) {
    case kLayoutKnob:
    case kLayoutFxKnob:
      r.w = r.h = 36;
      break;
    case kLayoutFxRoute:
    case kLayoutFxRouteT:
      r.h = kRoutingGraphHeight;
      break;
    case kLayoutCheckBox:
    case kLayoutMidiLamp:  // the small lamp
      r.w = r.h = 11;
      break;
    case kLayoutMidiLampL:  // the large lamp
      r.w = 42, r.h = 16;
      break;
    case kLayoutOscImg:
      r.w = 165, r.h = 125;
      break;
    case kLayoutKeyTrk:
      r.w = 160, r.h = 91;  // the row's width is the graph's style value
      break;
    case kLayoutVeloZoneDr:
      r.w = 90, r.h = 175;
      break;
    case kLayoutZoneBar:
      r.w = row.width > 0 ? row.width : picture("ZoneSlopeBarBack").first;
      r.h = picture("ZoneSlopeBarBack").second;
      break;
    case kLayoutKeySel: {
      // The keyboard with room for the arrow over the chosen key.
      const auto keys = picture("Image_Keyboard");
      r.w = keys.first + 4, r.h = keys.second + picture("Image_RedArrow_Down").second + 1;
      break;
    }
    case kLayoutValueBar:
    case kLayoutValueBar2: {
      const auto back = manifest.valueBarBacks.find(row.width);
      if (back == manifest.valueBarBacks.end()) return {0, 0, 0, 0};
      const auto size = picture(back->second);
      if (size.first > 0) r.w = size.first, r.h = size.second;
      break;
    }
    case kLayoutPopupMenu: {
      const auto skin = manifest.dropdownSkins.find(LayoutDropdownType(row.width));
      if (skin == manifest.dropdownSkins.end()) return {0, 0, 0, 0};
      const auto size = picture(skin->second);
      r.w = size.first, r.h = size.second;  // the manifest gives one frame's size
      break;
    }
    case kLayoutEditText:
    case kLayoutActiveText:
    case kLayoutModeField: {
      const auto wide = manifest.editFromPicture.find({row.width, row.height});
      if (wide != manifest.editFromPicture.end()) r.w = picture(wide->second).first;
      break;
    }
    case kLayoutPush:
    case kLayoutBmp:
    case kLayoutSlideSwitch:
    case kLayoutArpStep:
    case kLayoutSwitch: {
      const auto size = picture(row.image);
      if (r.w == 0) r.w = size.first;
      if (r.h == 0) r.h = size.second;
      break;
    }
    default:
      if (LayoutSelectorOf(code, &kind, &type)) {
        const auto skin = manifest.selectorSkins.find(type);
        if (skin == manifest.selectorSkins.end()) return {0, 0, 0, 0};
        const auto size = picture(skin->second);
        r.w = size.first, r.h = size.second;
      }
      break;
  }
  return r;
}

std::vector<std::string> CheckLayoutPage(const LayoutRecord& page, const LayoutPageInfo& info, IRemoteSynth* synth,
                                         const LayoutManifest& manifest, const LayoutRecord* origin) {
  std::vector<std::string> faults;
  // A panel (a mode page placed whole) has no page id.
  const bool panel = info.pageId < 0;
  const LayoutRecord* rows = page.children;
  if (origin == nullptr) origin = rows;
  const int count = page.childCount;
  auto fault = [&](int i, const std::string& what) {
    const LayoutRecord& row = rows[i];
    const std::string uses = LayoutRowSourceUses(&origin[i]);
    faults.push_back(std::string(LayoutRowSourceFile(&origin[i])) + ":" +
                     std::to_string(LayoutRowSourceLine(&origin[i])) +
                     (uses.empty() ? std::string() : " (expanded from " + uses + ")") + ": page " +
                     std::to_string(page.group) + " row " + std::to_string(i) + " (" + row.kind + " " +
                     (row.paramId == -1 ? std::string("-1") : Hex(row.paramId)) + "): " + what);
  };

  // The page's rectangle: the picture it is built on, else the page row's size.
  const std::string background = info.background[0] != '\0' ? info.background : "Background_SubTab";
  Rect area{0, 0, page.width, page.height};
  const auto bg = manifest.pictures.find(background);
  if (bg == manifest.pictures.end()) {
    faults.push_back("page " + std::to_string(page.group) + ": background '" + background + "' is not in the skins");
  } else if (bg->second.first > 0) {
    area = {0, 0, bg->second.first, bg->second.second};
  }

  std::vector<Rect> rects(count);
  std::vector<int> codes(count);
  std::map<int, int> ids;
  for (int i = 0; i < count; ++i) {
    const LayoutRecord& row = rows[i];
    const int code = GetLayoutControlKind(row);
    codes[i] = code;
    if (code == kLayoutUnknown) {
      fault(i, std::string("unknown keyword '") + row.kind + "'");
      continue;
    }
    // Ids other than -1 are unique on a page.
    if (row.paramId != -1) {
      const auto [it, fresh] = ids.emplace(row.paramId, i);
      if (!fresh) fault(i, "id repeats row " + std::to_string(it->second));
    }
    // The row's size: what the factory makes of it.
    const LayoutRowRect extent = LayoutRowExtent(row, manifest);
    Rect r{extent.x, extent.y, extent.w, extent.h};
    // The tone adjust pages put a 129-px parameter selector in the place of every slot's target
    // row when they show a timbre, track or program (ReplaceWithParamSelector): the row is
    // checked at that size, which is what the user sees.
    if (RebuildsTargets(page.group) && row.paramId != -1 && IsToneAdjustSlotParam(info.sectionKind, row.paramId)) {
      const auto skin = manifest.selectorSkins.find(kRebuiltTargetType);
      const auto size =
          skin != manifest.selectorSkins.end() ? manifest.pictures.find(skin->second) : manifest.pictures.end();
      if (size != manifest.pictures.end()) r.w = size->second.first, r.h = size->second.second;
    }
    if (IsText(code)) {
      if (row.image[0] == '\0' || manifest.fonts.count(row.image) == 0) {
        fault(i, std::string("font '") + row.image + "' is not a known font");
      }
    }
    const bool pictured = code == kLayoutPush || code == kLayoutBmp || code == kLayoutSlideSwitch ||
                          code == kLayoutArpStep || code == kLayoutSwitch;
    if ((pictured || code == kLayoutFlavorSlider) && manifest.pictures.count(row.image) == 0) {
      fault(i, std::string("picture '") + row.image + "' is not in the skins");
    }
    if ((code == kLayoutValueBar || code == kLayoutValueBar2) && manifest.valueBarWidths.count(row.width) == 0) {
      fault(i, "the factory makes no value bar " + std::to_string(row.width) + " wide");
    }
    if ((code == kLayoutEditText || code == kLayoutActiveText || code == kLayoutModeField) &&
        manifest.editSizes.count({row.width, row.height}) == 0) {
      fault(i, "the factory makes no edit field " + std::to_string(row.width) + " x " + std::to_string(row.height));
    }
    if (code == kLayoutPopupMenu && LayoutDropdownType(row.width) < 0) {
      fault(i, "a drop-down narrower than 31 pixels makes nothing");
    }
    rects[i] = r;
    if (r.x < area.x || r.y < area.y || r.x + r.w > area.x + area.w || r.y + r.h > area.y + area.h) {
      fault(i, "lies outside the page (" + std::to_string(area.w) + " x " + std::to_string(area.h) + ")");
    }

    // What the id must be.
    if (IsGraph(code)) {
      if (!GraphIdFits(code, row.paramId)) fault(i, "a graph row needs one of its keyword's graph ids");
      continue;
    }
    if (IsRoutingGraph(code)) {
      if (row.paramId < kFirstRoutingGraphId || row.paramId >= kFirstRoutingGraphId + kRoutingGraphIds)
        fault(i, "a routing graph row needs one of the insert pages' graph ids");
      continue;
    }
    if (IsPageDrivenGraph(code)) {
      if (!PageGraphIdFits(code, row.paramId)) fault(i, "a graph row needs one of its keyword's graph ids");
      continue;
    }
    // A zone bar is the page's own: the zone fields move it. So are an LFO preview and a mixer type
    // picture: the page sets what they show, the picture from the type row it names, which must be
    // a parameter of the panel's section. The diagram's graphs are drawn by their page from its
    // rows.
    if (code == kLayoutAmsTypeImg) {
      const LayoutPanelBind* shown = FindLayoutPanelBind(&origin[i]);
      if (shown == nullptr || Resolve(synth, shown->kind, shown->paramId) == nullptr) {
        fault(i, "a type picture shows no type row");
      }
      continue;
    }
    if (code == kLayoutZoneBar || code == kLayoutLfoGraph) continue;
    if (code == kLayoutEnvGraph || code == kLayoutFilterGraph) continue;
    if (row.paramId != -1 && IsGraphId(row.paramId)) fault(i, "a graph id on a row that is no graph");
    if (code == kLayoutCText) continue;  // a centred text: no id
    if (IsText(code) || code == kLayoutBmp) {
      // A panel's text may show a parameter's text.
      if (row.paramId != -1 && Resolve(synth, info.sectionKind, row.paramId) != nullptr &&
          !(panel && code == kLayoutText)) {
        fault(i, "a label or picture id resolves to a parameter");
      }
      continue;
    }
    // A panel control bound to another row than its id is checked against that row.
    const LayoutPanelBind* bind = FindLayoutPanelBind(&origin[i]);
    if (bind == nullptr && (code == kLayoutExCtrlSel || IsPageOwnId(row.paramId))) continue;
    if (row.paramId == -1) {
      fault(i, "a control row needs a parameter id");
      continue;
    }
    const int kind = bind != nullptr                     ? bind->kind
                     : row.group == kLayoutGroupPlayKind ? 2
                     : row.group == kLayoutGroupEditKind ? 3
                                                         : info.sectionKind;
    const int bound = bind != nullptr ? bind->paramId : row.paramId;
    ISection* section = Resolve(synth, kind, bound);
    ParamInfo param{};
    if (section == nullptr || !section->GetParamInfoByID(bound, &param)) {
      fault(i, "resolves to no parameter in section kind " + std::to_string(kind));
      continue;
    }
    // A panel's edit field may show a list row whose typed text its page converts (the arpeggio
    // pattern's fixed notes, typed as numbers or note names).
    const bool typedList = panel && code == kLayoutEditText && (param.type == PT_LIST || param.type == PT_LONGLIST);
    if (const char* why = typedList ? nullptr : Misfit(code, param)) {
      fault(i, std::string("does not fit its parameter: ") + why + " (type " + std::to_string(param.type) + ", " +
                   std::to_string(param.minValue) + ".." + std::to_string(param.maxValue) + ")");
    }
  }

  // Labels: a text row with an id names the control with that id minus the offset, beside it. The
  // AMS mixer pages (1063, 1064) also hold each mixer's title (its type parameter's label id) and
  // "Gate Control" title (type parameter + 0x1017F00), which the page retitles and shows by type;
  // the type lists themselves stand on the mode page above.
  const bool mixerPage = page.group == 1063 || page.group == 1064;
  auto isMixerTitle = [&](int id) {
    for (int type : {0x1000, 0x1100, 0x2000, 0x2100}) {
      if (id == type + kLayoutLabelOffset || id == type + 0x1000000 + kLayoutLabelOffset) return true;
    }
    return false;
  };
  // A text with one of the pages' own control ids is a text its page rewrites, and a panel's text
  // with a parameter's id shows that parameter: neither is a label.
  for (int i = 0; i < count; ++i) {
    const LayoutRecord& row = rows[i];
    if (codes[i] != kLayoutText || row.paramId == -1 || IsPageOwnId(row.paramId)) continue;
    if (panel && Resolve(synth, info.sectionKind, row.paramId) != nullptr) continue;
    if (mixerPage && isMixerTitle(row.paramId)) continue;
    const auto control = ids.find(row.paramId - kLayoutLabelOffset);
    if (control == ids.end() || codes[control->second] == kLayoutText || codes[control->second] == kLayoutBmp) {
      fault(i, "a label that names no control on the page");
      continue;
    }
    const Rect& l = rects[i];
    const Rect& c = rects[control->second];
    const bool sameLine = l.y < c.y + c.h && c.y < l.y + l.h;
    const bool sameColumn = l.x < c.x + c.w && c.x < l.x + l.w;
    const int gapX = std::max(c.x - (l.x + l.w), l.x - (c.x + c.w));
    const int gapY = std::max(c.y - (l.y + l.h), l.y - (c.y + c.h));
    if (!((sameLine && gapX <= 16) || (sameColumn && gapY <= 6))) fault(i, "a label not beside its control");
  }

  // Overlaps: controls do not overlap each other and no text overlaps a control. On the AMS mixer
  // pages (1063, 1064) controls that only some mixer types show share places.
  const bool sharedPlaces = mixerPage;
  for (int i = 0; i < count; ++i) {
    if (codes[i] == kLayoutUnknown || IsPicture(rows[i], codes[i]) || IsRoutingGraph(codes[i])) continue;
    for (int j = i + 1; j < count; ++j) {
      if (codes[j] == kLayoutUnknown || IsPicture(rows[j], codes[j]) || IsRoutingGraph(codes[j])) continue;
      const bool iText = IsText(codes[i]), jText = IsText(codes[j]);
      if (iText && jText) continue;
      if (!rects[i].Intersects(rects[j])) continue;
      if (sharedPlaces && !iText && !jText) continue;
      fault(j, "overlaps row " + std::to_string(i) + " (" + rows[i].kind + ")");
    }
  }
  return faults;
}

}  // namespace N58237
