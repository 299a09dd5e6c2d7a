#!/usr/bin/env python3
"""The layout generator refuses faulty rows with file:line and writes nothing; --report counts.

Usage: layoutgen_test.py LAYOUTGEN.py LAYOUT_DIR ROWIDS.h (the folder holding common.lyi and
program_1025.lay; the tables' ids header the rows' names resolve against)
"""
import os
import shutil
import subprocess
import sys
import tempfile

# label, text of program_1025.lay to replace, its replacement, the error wanted (None: accepted)
CASES = [
    ("valid", "", "", None),
    ("unknown keyword", "  valuebar id=ProgPlay.kOsc1Value ", "  valubar id=ProgPlay.kOsc1Value ",
     "unknown statement 'valubar'"),
    ("missing group", "valuebar id=ProgPlay.kOsc1Value group=VALUE", "valuebar id=ProgPlay.kOsc1Value", "needs group="),
    ("id not a number", "valuebar id=ProgPlay.kOsc1Value ", 'valuebar id="x" ', "unsupported expression"),
    # Rows name parameters as the ids header does: a name it lacks, and a table that names no
    # rows, are refused at the row; so is an id written as a bare hex number, in a row or a macro use.
    ("unknown row name", "popupmenu id=ProgPlay.kDrumBank ", "popupmenu id=ProgPlay.kDrumBanks ",
     "unknown row 'ProgPlay.kDrumBanks': ProgPlay names no row 'kDrumBanks'"),
    ("unknown table", "popupmenu id=ProgPlay.kDrumBank ", "popupmenu id=ProgPlai.kDrumBank ",
     "unknown row 'ProgPlai.kDrumBank': no table 'ProgPlai' names rows"),
    ("name in a macro use", "side=0 row=66 id=ProgPlay.kDrumBank ", "side=0 row=66 id=ProgPlay.kDrumBnk ",
     "ProgPlay names no row 'kDrumBnk'"),
    ("bare hex id", "popupmenu id=ProgPlay.kDrumBank ", "popupmenu id=0x0B00 ", "id 0x0B00 is a bare number"),
    ("bare hex id in a macro use", "side=0 row=66 id=ProgPlay.kDrumBank ", "side=0 row=66 id=0xB00 ",
     "id 0xB00 is a bare number"),
    # A block's later rows are named too, not reached by a number from its first: a hex offset is
    # refused; a number a constant names is not.
    ("hex offset from a named row", "popupmenu id=ProgPlay.kDrumBank ", "popupmenu id=ProgPlay.kDrumBank+0x00 ",
     "id 0x00 is a bare number"),
    ("hex number a constant names", "  popupmenu id=ProgPlay.kDrumBank ",
     "  const NO_STEP = 0x00\n  popupmenu id=ProgPlay.kDrumBank+NO_STEP ", None),
    ("negative width", "x=94 y=194 w=96 h=13", "x=94 y=194 w=-96 h=13", "w -96 is negative"),
    # A knob and a check box make themselves one size: their rows give none.
    ("knob given a size", "kDrumTrackEqMidFrequency group=VALUE x=458 y=134",
     "kDrumTrackEqMidFrequency group=VALUE x=458 y=134 w=96 h=13", "a knob row takes its control's own size"),
    ("check box given a width", "kDrumTrackOn group=SWITCH x=463 y=49", "kDrumTrackOn group=SWITCH x=463 y=49 w=11",
     "a checkbox row takes its control's own size"),
    ("page not in the table", "page id=1025", "page id=1030", "page id 1030 is not one of the 74"),
    # A graph row names a graph that the graph statements define, of its own keyword.
    ("graph of another keyword", "oscimg id=OSCIMG_1 ", "oscimg id=KEYTRK_0 ",
     "a oscimg row's id 0x12500 is no oscimg graph"),
    ("graph inside a page", "  oscimg id=OSCIMG_1 group=LABEL x=25 y=46 w=1", "  graph id=OSCIMG_1 keyword=oscimg first=24",
     "a graph belongs outside pages"),
    ("repeated id", "push image=\"Switch_Mute\" id=ProgPlay.kOsc1ValueOn",
     "push image=\"Switch_Mute\" id=ProgPlay.kOsc1Picture", "id 0x18 repeats the row"),
    ("caption on a control", "valuebar id=ProgPlay.kOsc1Value ", 'valuebar caption="x" id=ProgPlay.kOsc1Value ',
     "caption= belongs to text rows"),
    ("panel keyword in a page", "  valuebar id=ProgPlay.kOsc1Value ", "  keysel id=ProgPlay.kOsc1Value ",
     "a keysel row belongs to panels only"),
    ("arpeggio panel keyword in a page", "  valuebar id=ProgPlay.kOsc1Value ", "  arplength id=ProgPlay.kOsc1Value ",
     "a arplength row belongs to panels only"),
    ("bind in a page", "valuebar id=ProgPlay.kOsc1Value ", "valuebar id=ProgPlay.kOsc1Value bind=ProgPlay.kOsc1Value ",
     "bind= belongs to panel rows only"),
    ("diagram keyword in a page", "  valuebar id=ProgPlay.kOsc1Value ", "  filtergraph id=ProgPlay.kOsc1Value ",
     "a filtergraph row belongs to panels only"),
    ("sub-id in a page", "valuebar id=ProgPlay.kOsc1Value ", "valuebar id=ProgPlay.kOsc1Value sub=1 ",
     "sub= belongs to panel rows only"),
    # A text paints its font's whole cell: its row is at least that tall. A label's "FontGeneva10"
    # picks text style 0, drawn in FontGeneva9's 10-px cell; a heading's FontArialB12 has 12.
    ("label as tall as its style's cell", "x=25 y=194 w=64 h=13", "x=25 y=194 w=64 h=10", None),
    ("label shorter than its style's cell", "x=25 y=194 w=64 h=13", "x=25 y=194 w=64 h=2",
     "a text row 2 px tall is shorter than the 10-px cell of its font FontGeneva9"),
    ("heading shorter than its font's cell", "group=HEADING x=405 y=29 w=100 h=13", "group=HEADING x=405 y=29 w=100 h=11",
     "a text row 11 px tall is shorter than the 12-px cell of its font FontArialB12"),
    ("text in an unknown font", 'font="FontArialB12" group=HEADING x=405', 'font="FontArial12" group=HEADING x=405',
     "font 'FontArial12' is no font of data/assets/fonts.txt"),
]


# A panel (a page placed whole, outside the page table) with the panels' own keywords: its text,
# and cases as above against it.
PANEL = """include "common.lyi"
const KEYS = 0x100002
const OWN = 0x100010
panel name="GlobalTest" kind=6 background="Background_MainTab_Large"
  bmp image="Container_Base" group=BOX x=9 y=25 h=32
  popupmenu id=Global.kCategorySet group=SELECT x=79 y=36 w=154
  drmkitsel id=DrumKit.kKit group=SELECT x=89 y=9
  drmsmpsel id=DrumKit.kLayer1Sample group=SELECT x=145 y=70
  keysel id=KEYS group=SELECT x=161 y=28
  checkbox id=OWN+5 group=SWITCH x=10 y=100 bind=Global.kArpSort
  text caption="Sort" font="FontGeneva10" group=LABEL x=24 y=100 w=40 h=13
  valuebar id=OWN+6 group=VALUE x=70 y=100 w=96 bind=ArpPattern.kLength bindkind=9
  slideswitch id=ArpPattern.kSelector image="Switch_AB" group=SWITCH x=170 y=100
  arppatsel id=OWN group=SELECT x=220 y=100 bind=Global.kArpPattern
  arplength id=OWN+2 group=VALUE x=10 y=120
  slider id=OWN+3 group=VALUE x=10 y=140 w=336 h=10
  arpstep id=ArpPattern.kStepGate image="Switch_Arp_SolidCircle" group=SWITCH x=360 y=140
end
"""
PANEL_CASES = [
    ("panel without a name", 'name="GlobalTest" ', "", "a panel needs a name="),
    ("panel without a background", ' background="Background_MainTab_Large"', "", "needs the background="),
    ("unknown row name in a panel", "id=Global.kCategorySet", "id=Global.kCategorySets",
     "Global names no row 'kCategorySets'"),
    ("bare hex id in a panel", "id=Global.kCategorySet", "id=0x0B00", "id 0x0B00 is a bare number"),
    ("selector without an id", "drmsmpsel id=DrumKit.kLayer1Sample group", "drmsmpsel group",
     "a drmsmpsel row needs id="),
    ("key selector given a size", "keysel id=KEYS group=SELECT x=161 y=28", "keysel id=KEYS group=SELECT x=161 y=28 w=40",
     "a keysel row takes its picture's size"),
    # A control bound to another row than its id: the row must exist, the kind goes with a bind,
    # and the control keeps an id of its own; texts bind nothing.
    ("unknown bound row", "bind=Global.kArpSort", "bind=Global.kArpSorts", "Global names no row 'kArpSorts'"),
    ("bound kind without a bind", "w=96 bind=ArpPattern.kLength bindkind=9", "w=96 bindkind=9",
     "bindkind= goes with bind="),
    ("bind without an id", "checkbox id=OWN+5 group", "checkbox group", "needs the id= its page finds it by"),
    ("bind on a text", "text caption=\"Sort\"", "text bind=Global.kArpSort caption=\"Sort\"",
     "a text row binds to nothing"),
    ("bound kind out of range", "bindkind=9", "bindkind=256", "256"),
    # The arpeggio page's keywords: pictures where the control shows one, the slider's size.
    ("slide switch without a picture", 'slideswitch id=ArpPattern.kSelector image="Switch_AB"',
     "slideswitch id=ArpPattern.kSelector", "a slideswitch row needs image="),
    ("slider without a height", "w=336 h=10", "w=336", "a slider row needs w= and h="),
    ("grid switch given a size", "x=360 y=140", "x=360 y=140 w=7", "a arpstep row takes its picture's size"),
    ("picture on a selector", "arppatsel id=OWN group", "arppatsel id=OWN image=\"Switch_AB\" group",
     "image= belongs to push, bmp"),
]


def check_panel_text(gen, ids, tmp, page_path, failures, name, text, wanted_rows, cases):
    """Generates the panel file `name`.lay holding `text` beside the page: the header holds every
    wanted row, and each case's change of the text is refused at its own line with its message."""
    path = os.path.join(tmp, name + ".lay")
    out = os.path.join(tmp, name + ".h")

    def run(panel_text, *more):
        with open(path, "w") as f:
            f.write(panel_text)
        if os.path.exists(out):
            os.remove(out)
        return subprocess.run([sys.executable, gen, "--out", out, "--row-ids", ids, "--source-root", tmp, page_path,
                               path, *more], capture_output=True, text=True)

    result = run(text)
    header = open(out).read() if result.returncode == 0 and os.path.exists(out) else ""
    for wanted in wanted_rows:
        if wanted not in header:
            failures.append("%s: %r missing (%s)" % (name, wanted, result.stderr.strip()))
    for label, old, new, expected in cases:
        changed = text.replace(old, new, 1)
        result = run(changed)
        line = next(i for i, t in enumerate(changed.split("\n"), 1) if (new or "panel ") in t)
        if result.returncode == 0 or expected not in result.stderr or ("%s.lay:%d:" % (name, line)) not in result.stderr:
            failures.append("%s: %r (wanted line %d, %r)" % (label, result.stderr.strip(), line, expected))
    return run


def check_refused_in_page(gen, ids, tmp, page_path, failures, rows):
    """Each of `rows` (a panel keyword's row) put in place of a page's row is refused at the page's
    file: the keyword belongs to panels only."""
    page = open(page_path).read()
    try:
        for row in rows:
            keyword = row.split()[0]
            with open(page_path, "w") as f:
                f.write(page.replace("  valuebar id=ProgPlay.kOsc1Value ", "  %s " % row, 1))
            result = subprocess.run([sys.executable, gen, "--report", "--row-ids", ids, "--source-root", tmp,
                                     page_path], capture_output=True, text=True)
            wanted = "a %s row belongs to panels only" % keyword
            if result.returncode == 0 or wanted not in result.stderr or "program_1025.lay:" not in result.stderr:
                failures.append("%s in a page: %r" % (keyword, result.stderr.strip()))
    finally:
        with open(page_path, "w") as f:
            f.write(page)


def check_panels(gen, ids, tmp, page_path, failures):
    # Accepted: the panel has tables of its own and leaves the page table as it was.
    run = check_panel_text(
        gen, ids, tmp, page_path, failures, "panel", PANEL,
        ("kPanelCount = 1;", "kPageCount = 1;", "kRowCount = 56;",
         '{"Panel", "GlobalTest", "Background_MainTab_Large", 6, -1, 0, 0, 0, 0, 13, &kPanelRows[0]}',
         '{"popupmenu", "", "", 1122, static_cast<int>(0x88000000u), 79, 36, 154, 0, 0, nullptr}',
         '{"drmkitsel", "", "", 1122, 0x1, 89, 9, 0, 0, 0, nullptr}',
         '{"drmsmpsel", "", "", 1122, 0xF, 145, 70, 0, 0, 0, nullptr}',
         '{"keysel", "", "", 1122, 0x100002, 161, 28, 0, 0, 0, nullptr}',
         "kPanelRowSources[13] = {",
         # The rows keep their own ids; the bound rows are listed with their kind (the panel's
         # unless given) and row.
         '{"checkbox", "", "", 1123, 0x100015, 10, 100, 0, 0, 0, nullptr}',
         '{"slideswitch", "", "Switch_AB", 1123, 0x16, 170, 100, 0, 0, 0, nullptr}',
         '{"slider", "", "", 1124, 0x100013, 10, 140, 336, 10, 0, nullptr}',
         '{"arpstep", "", "Switch_Arp_SolidCircle", 1123, 0x7, 360, 140, 0, 0, 0, nullptr}',
         "kPanelBindCount = 3;",
         "kPanelBinds[3] = {\n    {5, 6, 0x7306},\n    {7, 9, 0x2},\n    {9, 6, 0x7300},\n};"),
        PANEL_CASES)
    # The same name twice.
    with open(os.path.join(tmp, "again_panel.lay"), "w") as f:
        f.write(PANEL)
    result = run(PANEL, os.path.join(tmp, "again_panel.lay"))
    if result.returncode == 0 or "panel GlobalTest is defined twice" not in result.stderr:
        failures.append("panel twice: %r" % result.stderr.strip())


# The mode pages' panel keywords: the 139-px drum pattern and parameter selectors and the
# oscillator mode switch take their picture's size, the zone bar a width and no height; each needs
# an id.
ZONE_PANEL = """include "common.lyi"
const BAR = 0x52000
panel name="CombiTest" kind=0 background="Background_MainTab_Large"
  bmp image="Container_Base" group=BOX x=210 y=25 w=601 h=210
  drmpatselLM id=CombiPlay.kDrumPattern group=SELECT x=51 y=66
  paramselLM id=CombiPlay.kKnob5Function group=SELECT x=494 y=281
  zonebar id=BAR group=LABEL x=250 y=125 w=525
  oscmodesw id=ProgOSC.kScaleType group=SELECT x=20 y=31
end
"""
ZONE_PANEL_CASES = [
    ("zone bar given a height", "x=250 y=125 w=525", "x=250 y=125 w=525 h=5", "a zonebar row takes its picture's height"),
    ("zone bar without an id", "zonebar id=BAR group", "zonebar group", "a zonebar row needs id="),
    ("selector given a width", "x=51 y=66", "x=51 y=66 w=139", "a drmpatselLM row takes its picture's size"),
    ("mode switch given a height", "x=20 y=31", "x=20 y=31 h=88", "a oscmodesw row takes its picture's size"),
]


def check_mode_panel_keywords(gen, ids, tmp, page_path, failures):
    check_panel_text(gen, ids, tmp, page_path, failures, "zone_panel", ZONE_PANEL,
                     ('{"drmpatselLM", "", "", 1122, 0xB01, 51, 66, 0, 0, 0, nullptr}',
                      '{"paramselLM", "", "", 1122, 0x10C, 494, 281, 0, 0, 0, nullptr}',
                      '{"zonebar", "", "", 1121, 0x52000, 250, 125, 525, 0, 0, nullptr}',
                      '{"oscmodesw", "", "", 1122, 0xF, 20, 31, 0, 0, 0, nullptr}'), ZONE_PANEL_CASES)
    # In a page they are refused.
    check_refused_in_page(gen, ids, tmp, page_path, failures, ["zonebar id=ProgPlay.kOsc1Value"])


def check_page_ids(gen, ids, tmp, page_path, failures):
    """A second ids header names a page's own control ids: a row naming one is written with its
    value, refused without that header, and a name both headers give is refused."""
    own = os.path.join(tmp, "PageIds.h")
    with open(own, "w") as f:
        f.write("namespace TestPage {\ninline constexpr int kOwn = 0x100007;\n}  // namespace TestPage\n")
    panel = os.path.join(tmp, "own_panel.lay")
    with open(panel, "w") as f:
        f.write('include "common.lyi"\npanel name="OwnTest" kind=6 background="Background_MainTab_Large"\n'
                '  edittext id=TestPage.kOwn group=EDIT x=69 y=30 w=40 h=13\nend\n')
    out = os.path.join(tmp, "own.h")

    def run(*headers):
        if os.path.exists(out):
            os.remove(out)
        args = [a for h in headers for a in ("--row-ids", h)]
        return subprocess.run([sys.executable, gen, "--out", out, *args, "--source-root", tmp, page_path, panel],
                              capture_output=True, text=True)

    result = run(ids, own)
    written = open(out).read() if result.returncode == 0 and os.path.exists(out) else ""
    if '{"edittext", "", "", 1125, 0x100007, 69, 30, 40, 13, 0, nullptr}' not in written:
        failures.append("page id: %r" % result.stderr.strip())
    result = run(ids)
    if result.returncode == 0 or "own_panel.lay:3:" not in result.stderr or "unknown row 'TestPage.kOwn'" not in result.stderr:
        failures.append("page id without its header: %r" % result.stderr.strip())
    with open(own, "a") as f:
        f.write("namespace ProgPlay {\ninline constexpr int kOsc1Value = 0x100008;\n}  // namespace ProgPlay\n")
    result = run(ids, own)
    if result.returncode == 0 or "names ProgPlay.kOsc1Value again" not in result.stderr or os.path.exists(out):
        failures.append("a name in two headers: %r" % result.stderr.strip())


# The Combination and Multi panels' keywords: the MIDI lamps and the Play overview's four selectors
# take their picture's size and need an id; a centred text takes a caption, a font and its size,
# and no id; in a page they are refused.
PLAY_PANEL = """include "common.lyi"
const LAMP = 0x100100
panel name="PlayTest" kind=0 background="Background_MainTab_Large"
  bmp image="Container_Base" group=BOX x=9 y=6 w=13 h=13
  midilamp id=LAMP+3 group=LABEL x=10 y=7
  progselOV id=COMBI_TIMBRE1+CombiTimbre.kProgram group=NOLISTEN x=25 y=6
  arppatselOV id=CombiPlay.kArpAPattern group=NOLISTEN x=576 y=23
  paramselOV id=CombiPlay.kArpAOctave group=NOLISTEN x=576 y=49
  midilampL id=LAMP+15 group=LABEL x=89 y=9
  ctext caption="Zone" font="FontHelvB11" group=HEADING x=9 y=157 w=46 h=13
end
"""
PLAY_PANEL_CASES = [
    ("lamp given a size", "x=10 y=7", "x=10 y=7 w=11 h=11", "a midilamp row takes its picture's size"),
    ("lamp without an id", "midilamp id=LAMP+3 group", "midilamp group", "a midilamp row needs id="),
    ("program selector given a width", "x=25 y=6", "x=25 y=6 w=108", "a progselOV row takes its picture's size"),
    ("large lamp given a size", "x=89 y=9", "x=89 y=9 h=16", "a midilampL row takes its picture's size"),
    ("centred text without a height", "w=46 h=13", "w=46", "a ctext row needs w= and h="),
    ("centred text bound", 'ctext caption="Zone"', 'ctext bind=CombiPlay.kTfxType caption="Zone"',
     "a ctext row binds to nothing"),
    ("picture on a centred text", 'ctext caption="Zone"', 'ctext image="Switch_AB" caption="Zone"',
     "image= belongs to push, bmp"),
]


def check_play_panel_keywords(gen, ids, tmp, page_path, failures):
    check_panel_text(gen, ids, tmp, page_path, failures, "play_panel", PLAY_PANEL,
                     ('{"midilamp", "", "", 1121, 0x100103, 10, 7, 0, 0, 0, nullptr}',
                      '{"progselOV", "", "", 1128, 0xC00, 25, 6, 0, 0, 0, nullptr}',
                      '{"arppatselOV", "", "", 1128, 0x900, 576, 23, 0, 0, 0, nullptr}',
                      '{"paramselOV", "", "", 1128, 0x902, 576, 49, 0, 0, 0, nullptr}',
                      '{"midilampL", "", "", 1121, 0x10010F, 89, 9, 0, 0, 0, nullptr}',
                      '{"ctext", "Zone", "FontHelvB11", 1120, -1, 9, 157, 46, 13, 0, nullptr}'), PLAY_PANEL_CASES)
    check_refused_in_page(gen, ids, tmp, page_path, failures,
                          ["%s id=ProgPlay.kOsc1Value" % k for k in ("midilamp", "progselOV", "arppatselOV",
                                                                      "paramselOV", "midilampL", "ctext")])


# The Program LFO and AMS Mixer / Keyboard Track panels' keywords: the LFO preview takes no id,
# the mixer type picture needs one and the type row it shows (bind=); both take their picture's
# size and belong to panels only.
LFO_AMS_PANEL = """include "common.lyi"
const PICTURE = 0x10840
panel name="ProgTest" kind=3 background="Background_MainTab_Large"
  bmp image="Container_Base" group=BOX x=9 y=25 w=317 h=101
  lfograph group=LABEL x=18 y=35
  amstypeimg id=PICTURE bind=ProgOSC.kOsc1Ams2Type group=LABEL x=37 y=47
end
"""
LFO_AMS_PANEL_CASES = [
    ("preview given an id", "lfograph group", "lfograph id=PICTURE+1 group", "a lfograph row takes no id="),
    ("preview given a size", "x=18 y=35", "x=18 y=35 w=142", "a lfograph row takes its picture's size"),
    ("type picture without an id", "amstypeimg id=PICTURE bind", "amstypeimg bind", "a amstypeimg row needs id="),
    ("type picture without its type row", "amstypeimg id=PICTURE bind=ProgOSC.kOsc1Ams2Type ",
     "amstypeimg id=PICTURE ", "a amstypeimg row needs bind= the row it shows"),
    ("type picture given a picture", "amstypeimg id=PICTURE ", 'amstypeimg id=PICTURE image="Switch_AB" ',
     "image= belongs to push, bmp"),
]


def check_lfo_ams_panel_keywords(gen, ids, tmp, page_path, failures):
    check_panel_text(gen, ids, tmp, page_path, failures, "lfo_ams_panel", LFO_AMS_PANEL,
                     ('{"lfograph", "", "", 1121, -1, 18, 35, 0, 0, 0, nullptr}',
                      '{"amstypeimg", "", "", 1121, 0x10840, 37, 47, 0, 0, 0, nullptr}',
                      # The picture's row (the panel's second) and the type row it shows.
                      "{2, 3, 0x1100}"), LFO_AMS_PANEL_CASES)
    check_refused_in_page(gen, ids, tmp, page_path, failures, ["lfograph", "amstypeimg id=ProgPlay.kOsc1Value"])


# A command dialog's controls: every dialog keyword, defaults filled in (a label's size, font and
# colour, a field's alignment), the list type taken from its picture, a label's plate; each row
# keeps its line.
DIALOG = """dialog name="TestDialog" background="Background_BlueBrowser_Small"
  dlglabel caption="From" x=15 y=48
  dlglist skin="DropdownSwitch_BlueBrowser" id=1012 x=50 y=45
  dlgfield id=1014 x=50 y=100 w=164 h=16 chars=28
  dlgfield id=2 x=80 y=90 w=40 h=13 chars=2 align=right
  dlgname id=0 x=50 y=63 w=164 h=16
  dlgcheck id=1015 x=50 y=130
  dlglabel id=100 caption="Program Setting too" x=75 y=130 w=200 colour=0xFFFFFFFF plate="Plate_200X13"
  dlgswitch skin="Switch_Blue_OK" id=1010 x=140 y=385
  dlglist skin="DropdownList_BlueBrowser" id=3 x=50 y=220
end
"""
DIALOG_CASES = [
    ("dialog name not a C++ name", 'name="TestDialog"', 'name="Test Dialog"', "a dialog needs a name= that is a C++ name"),
    ("list of another picture", 'skin="DropdownSwitch_BlueBrowser" id=1012', 'skin="DropdownList_Blue" id=1012',
     "a dlglist row's skin= is one of DropdownList_BlueBrowser, DropdownSwitch_BlueBrowser"),
    ("list without an id", 'dlglist skin="DropdownSwitch_BlueBrowser" id=1012', 'dlglist skin="DropdownSwitch_BlueBrowser"',
     "a dlglist row needs id="),
    ("field without characters", "w=164 h=16 chars=28", "w=164 h=16 ", "a dlgfield row needs chars="),
    ("field without a size", "id=1014 x=50 y=100 w=164 h=16", "id=1014 x=50 y=100", "a dlgfield row needs w= and h="),
    ("unknown alignment", "align=right", "align=centre", "unknown alignment 'centre'"),
    ("key the keyword does not take", "dlgcheck id=1015 x=50 y=130", "dlgcheck id=1015 x=50 y=130 w=11",
     "a dlgcheck row takes no w="),
    ("label without a caption", 'dlglabel caption="From" x=15', "dlglabel x=15", "a dlglabel row needs caption="),
    ("label shorter than its font's cell", 'caption="From" x=15 y=48', 'caption="From" x=15 y=48 h=10',
     "a dlglabel row 10 px tall is shorter than the 11-px cell of its font FontGeneva10"),
    ("repeated id", "dlgname id=0 ", "dlgname id=1012 ", "id 1012 repeats the row"),
    ("plate of two names", 'plate="Plate_200X13"', 'plate="Plate 200X13"', "a dlglabel's plate= names one picture"),
    ("plate under a check box", "dlgcheck id=1015 x=50 y=130", 'dlgcheck id=1015 x=50 y=130 plate="Plate_200X13"',
     "a dlgcheck row takes no plate="),
    ("page keyword in a dialog", "  dlgcheck id=1015", "  checkbox id=1015",
     "a checkbox row belongs to pages and panels, not to a dialog"),
]


def check_dialogs(gen, ids, tmp, page_path, failures):
    run = check_panel_text(
        gen, ids, tmp, page_path, failures, "dialog", DIALOG,
        ("kDialogCount = 1;", "kDialogRowCount = 9;", "kPageCount = 1;", "kRowCount = 56;",
         # A label without w= is as wide as its caption in its font.
         '{110, -1, 15, 48, 24, 13, "From", "FontGeneva10", 0xFF6178C2u, 0, 0, 2, ""},',
         '{111, 1012, 50, 45, 0, 0, "", "DropdownSwitch_BlueBrowser", 0x00000000u, 0, 11, 3, ""},',
         '{112, 1014, 50, 100, 164, 16, "", "", 0x00000000u, 28, 0, 4, ""},',
         '{112, 2, 80, 90, 40, 13, "", "", 0x00000000u, 2, 2, 5, ""},',
         '{113, 0, 50, 63, 164, 16, "", "", 0x00000000u, 0, 0, 6, ""},',
         '{114, 1015, 50, 130, 0, 0, "", "", 0x00000000u, 0, 0, 7, ""},',
         '{110, 100, 75, 130, 200, 13, "Program Setting too", "FontGeneva10", 0xFFFFFFFFu, 0, 0, 8, "Plate_200X13"},',
         '{115, 1010, 140, 385, 0, 0, "", "Switch_Blue_OK", 0x00000000u, 0, 0, 9, ""},',
         '{111, 3, 50, 220, 0, 0, "", "DropdownList_BlueBrowser", 0x00000000u, 0, 10, 10, ""},',
         '{"TestDialog", "Background_BlueBrowser_Small", '),
        DIALOG_CASES)
    with open(os.path.join(tmp, "again_dialog.lay"), "w") as f:
        f.write(DIALOG)
    result = run(DIALOG, os.path.join(tmp, "again_dialog.lay"))
    if result.returncode == 0 or "dialog TestDialog is defined twice" not in result.stderr:
        failures.append("dialog twice: %r" % result.stderr.strip())
    # A dialog keyword in a page is refused at its line.
    page = open(page_path).read()
    with open(page_path, "w") as f:
        f.write(page.replace("valuebar id=ProgPlay.kOsc1Value group=VALUE x=94 y=194 w=96 h=13",
                             "dlgcheck id=1 x=94 y=194", 1))
    result = subprocess.run([sys.executable, gen, "--report", "--row-ids", ids, "--source-root", tmp, page_path],
                            capture_output=True, text=True)
    with open(page_path, "w") as f:
        f.write(page)
    if result.returncode == 0 or "program_1025.lay:35: error: a dlgcheck row belongs to dialogs only" not in result.stderr:
        failures.append("dialog keyword in a page: %r" % result.stderr.strip())


# The Program Play diagram's keywords (and the Insert FX send box's top-aligned text) and row options: a box's tag, a control's sub-id, a
# switch's frames and an envelope graph's type, listed beside the rows in kPanelRowOptions.
PROG_PLAY_PANEL = """include "common.lyi"
const MODE = 0x500000
panel name="PlayTest" kind=3 background="Background_MainTab_Large"
  bmp image="Container_ProgPlay_Overview_Basic" group=BOX tag=0 x=10 y=6
  fonttext caption="OSC Mode" font="FontGeneva9" group=LABEL x=14 y=7 w=50 h=13
  switch image="Switch_OscillatorMode_s" frames=4 id=MODE group=SWITCH x=13 y=20
  envgraph type=2 id=MODE+1 group=LABEL x=12 y=52
  filtergraph id=MODE+2 group=LABEL x=12 y=100
  banktext id=ProgOSC.kOsc1Zone0Bank sub=1 group=VALUE x=83 y=6 w=23 h=13
  zonesel id=ProgOSC.kOsc1Zone0Number sub=1 group=SELECT x=108 y=6
  fxsel id=ProgPlay.kIfx1Type group=SELECT x=691 y=7
  namefield id=ProgPlay.kDrumTrackProgram sub=1 group=PLAYKIND x=13 y=110 w=64 h=13
  bmp image="Container_Plane_Horiz" group=BOX x=81 y=65 w=594 h=1
  toptext caption="OSC1" font="FontGeneva10" group=LABEL x=539 y=45 w=30
end
"""
PROG_PLAY_PANEL_CASES = [
    ("switch without frames", "frames=4 id=MODE", "id=MODE", "a switch row needs frames="),
    ("switch of one frame", "frames=4", "frames=1", "frames 1 lies outside 2..64"),
    ("switch without a picture", 'switch image="Switch_OscillatorMode_s" ', "switch ", "a switch row needs image="),
    ("graph without a type", "type=2 id=MODE+1", "id=MODE+1", "an envgraph row needs type="),
    ("graph of an unknown type", "type=2", "type=3", "type 3 lies outside 0..2"),
    ("tag on a control", "zonesel id=ProgOSC.kOsc1Zone0Number sub=1", "zonesel id=ProgOSC.kOsc1Zone0Number tag=3",
     "tag= belongs to a box"),
    ("sub-id on a title", 'fonttext caption="OSC Mode"', 'fonttext sub=1 caption="OSC Mode"',
     "sub= belongs to a control row with an id"),
    ("frames on a field", "banktext id=ProgOSC.kOsc1Zone0Bank sub=1", "banktext id=ProgOSC.kOsc1Zone0Bank frames=4",
     "frames= belongs to switch rows only"),
    ("type on a filter graph", "filtergraph id=MODE+2", "filtergraph type=1 id=MODE+2",
     "type= belongs to envgraph rows only"),
    ("title without a height", "x=14 y=7 w=50 h=13", "x=14 y=7 w=50", "a fonttext row needs w= and h="),
    ("selector given a size", "x=108 y=6", "x=108 y=6 w=95", "a zonesel row takes its picture's size"),
    ("field without an id", "banktext id=ProgOSC.kOsc1Zone0Bank sub=1 group", "banktext group",
     "a banktext row needs id="),
]


def check_prog_play_panel_keywords(gen, ids, tmp, page_path, failures):
    check_panel_text(gen, ids, tmp, page_path, failures, "prog_play_panel", PROG_PLAY_PANEL,
                     ('{"fonttext", "OSC Mode", "FontGeneva9", 1121, -1, 14, 7, 50, 13, 0, nullptr}',
                      '{"switch", "", "Switch_OscillatorMode_s", 1123, 0x500000, 13, 20, 0, 0, 0, nullptr}',
                      '{"envgraph", "", "", 1121, 0x500001, 12, 52, 0, 0, 0, nullptr}',
                      '{"filtergraph", "", "", 1121, 0x500002, 12, 100, 0, 0, 0, nullptr}',
                      '{"banktext", "", "", 1124, 0x301, 83, 6, 23, 13, 0, nullptr}',
                      '{"zonesel", "", "", 1122, 0x302, 108, 6, 0, 0, 0, nullptr}',
                      '{"fxsel", "", "", 1122, 0xD00, 691, 7, 0, 0, 0, nullptr}',
                      '{"namefield", "", "", 1024, 0xC00, 13, 110, 64, 13, 0, nullptr}',
                      '{"toptext", "OSC1", "FontGeneva10", 1121, -1, 539, 45, 30, 0, 0, nullptr}',
                      "kPanelRowOptionCount = 6;",
                      "kPanelRowOptions[6] = {\n    {0, 0, 0, 0},\n    {2, -1, 0, 4},\n    {3, -1, 0, 2},\n"
                      "    {5, -1, 1, 0},\n    {6, -1, 1, 0},\n    {8, -1, 1, 0},\n};"), PROG_PLAY_PANEL_CASES)


# The Program Pitch, Filter and Amp panels' keywords: the multisample selector and the graphs the
# pages drive take their picture's size and need an id; neither those graphs nor the top-aligned
# text bind to a row.
OSC_PANEL = """include "common.lyi"
const EG = 0x10000
const CURVE = 0x19502
panel name="OscTest" kind=3 background="Background_MainTab_Large"
  bmp image="Container_Base" group=BOX x=9 y=25 w=309 h=107
  mltsmpsel id=ProgOSC.kOsc1Zone0Number group=SELECT x=122 y=26
  pitcheg id=EG group=LABEL x=653 y=44
  filtereg id=EG+1 group=LABEL x=21 y=54
  ampeg id=EG+2 group=LABEL x=247 y=40
  filtercrvA id=CURVE group=LABEL x=288 y=16
  filtercrvB id=CURVE+1 group=LABEL x=288 y=74
  toptext caption="Amp1" font="FontArialB12" group=HEADING x=14 y=10 w=60 h=13
end
"""
OSC_PANEL_CASES = [
    ("multisample selector without an id", "mltsmpsel id=ProgOSC.kOsc1Zone0Number group", "mltsmpsel group",
     "a mltsmpsel row needs id="),
    ("curve without an id", "filtercrvB id=CURVE+1 group", "filtercrvB group", "a filtercrvB row needs id="),
    ("envelope given a size", "x=653 y=44", "x=653 y=44 w=140", "a pitcheg row takes its picture's size"),
    ("envelope bound", "ampeg id=EG+2 ", "ampeg id=EG+2 bind=ProgOSC.kOsc1Level ", "a ampeg row binds to nothing"),
    ("top text bound", 'toptext caption="Amp1"', 'toptext id=EG+3 bind=ProgOSC.kOsc1Level caption="Amp1"',
     "a toptext row binds to nothing"),
    ("caption on a graph", "filtereg id=EG+1 ", 'filtereg caption="x" id=EG+1 ', "caption= belongs to text rows"),
]


def check_osc_panel_keywords(gen, ids, tmp, page_path, failures):
    check_panel_text(gen, ids, tmp, page_path, failures, "osc_panel", OSC_PANEL,
                     ('{"mltsmpsel", "", "", 1122, 0x302, 122, 26, 0, 0, 0, nullptr}',
                      '{"pitcheg", "", "", 1121, 0x10000, 653, 44, 0, 0, 0, nullptr}',
                      '{"filtereg", "", "", 1121, 0x10001, 21, 54, 0, 0, 0, nullptr}',
                      '{"ampeg", "", "", 1121, 0x10002, 247, 40, 0, 0, 0, nullptr}',
                      '{"filtercrvA", "", "", 1121, 0x19502, 288, 16, 0, 0, 0, nullptr}',
                      '{"filtercrvB", "", "", 1121, 0x19503, 288, 74, 0, 0, 0, nullptr}',
                      '{"toptext", "Amp1", "FontArialB12", 1120, -1, 14, 10, 60, 13, 0, nullptr}'), OSC_PANEL_CASES)
    # In a page they are refused.
    check_refused_in_page(gen, ids, tmp, page_path, failures,
                          ["%s id=ProgPlay.kOsc1Value" % k for k in ("toptext", "filtereg")])


# The effect pages' routing boxes' keywords: the effect selector and the level knob take their
# picture's size and need an id; a routing graph gives its width only and binds to nothing; the
# centred top-aligned text gives its size and may carry the id of the control it labels.
FX_ROUTING_PANEL = """include "common.lyi"
const GRAPH = 0x14831
panel name="FxTest" kind=0 background="Background_MainTab_Large"
  bmp image="Container_Base" group=BOX x=9 y=25 h=101
  fxrouteT id=GRAPH group=LABEL x=59 y=27 w=695
  fxroute id=GRAPH-1 group=LABEL x=34 y=27 w=470
  fxselLM id=CombiPlay.kIfx1Type group=SELECT x=465 y=29
  ctoptext caption="Return 2" font="FontHelvB11" group=LABEL id=CombiPlay.kMfxLevel2+LABEL_OFS x=374 y=75 w=48 h=12
  fxknob id=CombiPlay.kMfxLevel2 group=VALUE x=380 y=87
end
"""
FX_ROUTING_PANEL_CASES = [
    ("routing graph without a width", "x=59 y=27 w=695", "x=59 y=27", "a fxrouteT row needs w="),
    ("routing graph given a height", "x=34 y=27 w=470", "x=34 y=27 w=470 h=90",
     "a fxroute row takes its picture's height: no h="),
    ("routing graph without an id", "fxroute id=GRAPH-1 group", "fxroute group", "a fxroute row needs id="),
    ("routing graph bound", "fxrouteT id=GRAPH ", "fxrouteT id=GRAPH bind=CombiPlay.kIfx1Chain ",
     "a fxrouteT row binds to nothing"),
    ("selector given a size", "x=465 y=29", "x=465 y=29 w=139", "a fxselLM row takes its picture's size"),
    ("knob without an id", "fxknob id=CombiPlay.kMfxLevel2 group", "fxknob group", "a fxknob row needs id="),
    ("centred top text without a height", "w=48 h=12", "w=48", "a ctoptext row needs w= and h="),
    ("centred top text shorter than its font's cell", "w=48 h=12", "w=48 h=11",
     "a ctoptext row 11 px tall is shorter than the 12-px cell of its font FontHelvB11"),
    ("centred top text bound", 'ctoptext caption="Return 2"', 'ctoptext bind=CombiPlay.kMfxLevel2 caption="Return 2"',
     "a ctoptext row binds to nothing"),
    ("picture on a knob", "fxknob id=", 'fxknob image="Switch_AB" id=', "image= belongs to push, bmp"),
]


def check_fx_routing_panel_keywords(gen, ids, tmp, page_path, failures):
    check_panel_text(gen, ids, tmp, page_path, failures, "fx_routing_panel", FX_ROUTING_PANEL,
                     ('{"fxrouteT", "", "", 1121, 0x14831, 59, 27, 695, 0, 0, nullptr}',
                      '{"fxroute", "", "", 1121, 0x14830, 34, 27, 470, 0, 0, nullptr}',
                      '{"fxselLM", "", "", 1122, 0x2C00, 465, 29, 0, 0, 0, nullptr}',
                      '{"ctoptext", "Return 2", "FontHelvB11", 1121, 0x1B105, 374, 75, 48, 12, 0, nullptr}',
                      '{"fxknob", "", "", 1124, 0x3205, 380, 87, 0, 0, 0, nullptr}'), FX_ROUTING_PANEL_CASES)
    check_refused_in_page(gen, ids, tmp, page_path, failures,
                          ["%s id=ProgPlay.kOsc1Value" % k for k in ("fxselLM", "fxroute", "fxknob")])


# The Program Easy-Edit panels' keywords: the read-only field gives its size, the selectors and the
# slider take their picture's size, the slider names the picture it lies on; each needs an id.
EASY_PANEL = """include "common.lyi"
panel name="EasyTest" kind=3 background="Background_EasyEdit"
  bmp image="Container_Base" group=BOX x=9 y=5 w=399 h=121
  modefield id=ProgOSC.kOscMode group=NOLISTEN x=14 y=10 w=70 h=13 sub=1
  easypresetsel id=HighLevelParam.kPresetSelector group=SELECT x=14 y=30
  flavorsel id=HighLevelParam.kKnob1Preset group=SELECT x=7 y=5
  flavorslider id=HighLevelParam.kKnob1Value image="Background_EasyEdit" group=VALUE x=193 y=148
  elementsel id=HighLevelParam.kKnob1Pid1 group=SELECT x=193 y=7
end
"""
EASY_PANEL_CASES = [
    ("field without a height", "w=70 h=13", "w=70", "a modefield row needs w= and h="),
    ("slider without its picture", 'flavorslider id=HighLevelParam.kKnob1Value image="Background_EasyEdit"',
     "flavorslider id=HighLevelParam.kKnob1Value", "a flavorslider row needs image="),
    ("picture selector given a size", "x=7 y=5", "x=7 y=5 w=175", "a flavorsel row takes its picture's size"),
    ("element selector without an id", "elementsel id=HighLevelParam.kKnob1Pid1 group", "elementsel group",
     "a elementsel row needs id="),
    ("picture on the preset selector", "easypresetsel id=HighLevelParam.kPresetSelector group",
     'easypresetsel id=HighLevelParam.kPresetSelector image="Container_Base" group', "image= belongs to push, bmp"),
]


def check_easy_panel_keywords(gen, ids, tmp, page_path, failures):
    check_panel_text(gen, ids, tmp, page_path, failures, "easy_panel", EASY_PANEL,
                     ('{"modefield", "", "", 1128, 0x0, 14, 10, 70, 13, 0, nullptr}',
                      '{"easypresetsel", "", "", 1122, static_cast<int>(0x98000000u), 14, 30, 0, 0, 0, nullptr}',
                      '{"flavorsel", "", "", 1122, static_cast<int>(0x98000010u), 7, 5, 0, 0, 0, nullptr}',
                      '{"flavorslider", "", "Background_EasyEdit", 1124, static_cast<int>(0x91000000u), 193, 148, 0, 0, '
                      '0, nullptr}',
                      '{"elementsel", "", "", 1122, static_cast<int>(0x98000011u), 193, 7, 0, 0, 0, nullptr}',
                      "kPanelRowOptions[1] = {\n    {1, -1, 1, 0},\n};"), EASY_PANEL_CASES)
    check_refused_in_page(gen, ids, tmp, page_path, failures,
                          ["%s id=ProgPlay.kOsc1Value" % k for k in ("modefield", "elementsel", "flavorslider")])


# The keywords' codes are the editor header's (kLayoutKeywords over LayoutControlKind): a keyword
# the two know differently is refused at the header's line (label, text of the header to replace,
# its replacement, the error wanted, the text of the line it names).
KEYWORD_CASES = [
    ("keyword the table lacks", '    {"knob", kLayoutKnob},\n', "",
     "kLayoutKeywords has no row for the layout keyword 'knob'", "kLayoutKeywords[] = {"),
    ("row naming no enumerator", '{"knob", kLayoutKnob}', '{"knob", kLayoutKnobs}',
     "kLayoutKnobs is no enumerator of LayoutControlKind", '{"knob", kLayoutKnobs}'),
    ("keyword of no list", '{"knob", kLayoutKnob},', '{"knob", kLayoutKnob},\n    {"knobs", kLayoutKnob},',
     "keyword 'knobs' is in no keyword list", '{"knobs", kLayoutKnob}'),
]


def check_keyword_codes(gen, ids, tmp, page_path, failures):
    """The codes written come from the header given, and each drift of KEYWORD_CASES is refused."""
    real_path = os.path.join(os.path.dirname(os.path.abspath(gen)), "..", "..", "gui", "frame", "LayoutDatabase.h")
    real = open(real_path).read()
    path = os.path.join(tmp, "LayoutDatabase.h")
    out = os.path.join(tmp, "keywords.h")

    def run(text):
        with open(path, "w") as f:
            f.write(text)
        if os.path.exists(out):
            os.remove(out)
        return subprocess.run([sys.executable, gen, "--out", out, "--row-ids", ids, "--source-root", tmp,
                               "--keywords", path, page_path], capture_output=True, text=True)

    # A renumbered keyword: the graph table carries the header's new code.
    result = run(real.replace("kLayoutKeyTrk = 19,", "kLayoutKeyTrk = 219,", 1))
    written = open(out).read() if result.returncode == 0 and os.path.exists(out) else ""
    if "{0x12500, 219, " not in written:
        failures.append("keyword code from the header: %r" % result.stderr.strip())
    for label, old, new, expected, named in KEYWORD_CASES:
        if old not in real:
            failures.append("%s: header text %r not found" % (label, old))
            continue
        text = real.replace(old, new, 1)
        line = next(i for i, t in enumerate(text.split("\n"), 1) if named in t)
        result = run(text)
        if result.returncode == 0 or expected not in result.stderr or \
                ("LayoutDatabase.h:%d:" % line) not in result.stderr:
            failures.append("%s: %r (wanted line %d, %r)" % (label, result.stderr.strip(), line, expected))
        elif os.path.exists(out):
            failures.append("%s: wrote an output" % label)


def main():
    gen, data, ids = sys.argv[1], sys.argv[2], sys.argv[3]
    page_file = os.path.join(data, "program_1025.lay")
    real = open(page_file).read()
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        shutil.copy(os.path.join(data, "common.lyi"), tmp)
        path = os.path.join(tmp, "program_1025.lay")
        for label, old, new, expected in CASES:
            if old and old not in real:
                failures.append("%s: fixture text %r not found" % (label, old))
                continue
            with open(path, "w") as f:
                f.write(real.replace(old, new, 1) if old else real)
            out = os.path.join(tmp, "out.h")
            if os.path.exists(out):
                os.remove(out)
            result = subprocess.run([sys.executable, gen, "--out", out, "--row-ids", ids, "--source-root", tmp, path],
                                    capture_output=True, text=True)
            if expected is None:
                if result.returncode != 0 or not os.path.exists(out):
                    failures.append("%s: refused: %s" % (label, result.stderr.strip()))
                continue
            line = next(i for i, text in enumerate((real.replace(old, new, 1)).split("\n"), 1) if new in text)
            if result.returncode == 0:
                failures.append("%s: accepted" % label)
            elif expected not in result.stderr or ("program_1025.lay:%d:" % line) not in result.stderr:
                failures.append("%s: wrong message %r (wanted line %d, %r)" % (label, result.stderr.strip(), line, expected))
            if os.path.exists(out):
                failures.append("%s: wrote an output" % label)
        # A page given twice, across two files.
        with open(path, "w") as f:
            f.write(real)
        shutil.copy(path, os.path.join(tmp, "again.lay"))
        result = subprocess.run([sys.executable, gen, "--report", "--row-ids", ids, "--source-root", tmp, path,
                                 os.path.join(tmp, "again.lay")], capture_output=True, text=True)
        if result.returncode == 0 or "again.lay:" not in result.stderr or "defined twice" not in result.stderr:
            failures.append("page twice: %r" % result.stderr.strip())
        # A graph given again outside the shared file (which every page file includes).
        with open(os.path.join(tmp, "graph.lay"), "w") as f:
            f.write('include "common.lyi"\ngraph id=KEYTRK_0 keyword=keytrk first=ProgOSC.kKeyTrack2LowKey\n')
        result = subprocess.run([sys.executable, gen, "--report", "--row-ids", ids, "--source-root", tmp, path,
                                 os.path.join(tmp, "graph.lay")], capture_output=True, text=True)
        if result.returncode == 0 or "graph.lay:2:" not in result.stderr or "graph 0x12500 is defined twice" not in result.stderr:
            failures.append("graph twice: %r" % result.stderr.strip())
        # The report counts the page's rows and lists the pages still missing.
        result = subprocess.run([sys.executable, gen, "--report", "--row-ids", ids, "--source-root", tmp, path],
                                capture_output=True, text=True)
        if result.returncode != 0 or "1025   56/56  ok" not in result.stdout or "missing pages (73)" not in result.stdout:
            failures.append("report: %r %r" % (result.stdout[:300], result.stderr.strip()))
        with open(path, "w") as f:
            f.write(real)
        check_panels(gen, ids, tmp, path, failures)
        check_mode_panel_keywords(gen, ids, tmp, path, failures)
        check_page_ids(gen, ids, tmp, path, failures)
        check_play_panel_keywords(gen, ids, tmp, path, failures)
        check_lfo_ams_panel_keywords(gen, ids, tmp, path, failures)
        check_dialogs(gen, ids, tmp, path, failures)
        check_prog_play_panel_keywords(gen, ids, tmp, path, failures)
        check_osc_panel_keywords(gen, ids, tmp, path, failures)
        check_fx_routing_panel_keywords(gen, ids, tmp, path, failures)
        check_easy_panel_keywords(gen, ids, tmp, path, failures)
        check_keyword_codes(gen, ids, tmp, path, failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
