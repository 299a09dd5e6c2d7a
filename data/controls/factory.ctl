# The control factory's look: which skin picture, font, colour and inset each control kind and
# size gets (ZuControlCreater). Read by tools/ctrlgen; one `table` block per kind.

# Edit fields by requested size. maxlen is what CreateEditText allows for the size (1 for the
# sizes it does not list); widthFromPicture=1 makes the field as wide as its picture.
table edit
  defaults font="FontGeneva9" maxlen=1
  row width=13 height=13 skin="EditText_13X13"
  row width=23 height=13 skin="EditText_23X13"
  row width=37 height=13 skin="EditText_37X13" maxlen=5
  row width=40 height=13 skin="EditText_40X13" maxlen=6
  row width=48 height=13 skin="EditText_48X13" maxlen=10
  row width=53 height=13 skin="EditText_53X13" maxlen=11
  row width=64 height=13 skin="EditText_64X13" maxlen=13
  row width=70 height=13 skin="EditText_70X14" maxlen=14 widthFromPicture=1
  row width=96 height=13 skin="EditText_96X13" maxlen=16
  row width=114 height=13 skin="EditText_114X13" maxlen=19
  row width=154 height=13 skin="EditText_154X13" maxlen=25
  row width=164 height=16 skin="EditText_164X16" font="FontHelvB11" maxlen=27
  row width=180 height=16 skin="EditText_180X16" font="FontHelvB11"
end

# Drop-down lists by type. halfHeight=1: the skin holds two pictures (normal, disabled).
table dropdown
  defaults font="FontGeneva9" colour=0xFF4B4B4B inset=13 margin=0
  row type=0 skin="DropdownList_154X13"
  row type=1 skin="DropdownList_129X13"
  row type=2 skin="DropdownList_115X13"
  row type=3 skin="DropdownList_108X13"
  row type=4 skin="DropdownList_96X13"
  row type=5 skin="DropdownList_80X13"
  row type=6 skin="DropdownList_65X13"
  row type=7 skin="DropdownList_40X13"
  row type=8 skin="DropdownList_37X13"
  row type=9 skin="DropdownList_31X13"
  row type=10 skin="DropdownList_BlueBrowser" font="FontHelvB11" colour=0xFF6178C2 inset=5 margin=22
  row type=11 skin="DropdownSwitch_BlueBrowser" font="FontHelvB11" colour=0xFF6178C2 inset=5 margin=22 halfHeight=1
  row type=12 skin="DropdownSwitch_BlueBrowser" font="FontHelvB11" colour=0xFF6178C2 inset=5 margin=22 halfHeight=1 disabledFrame=1
  row type=13 skin="DropdownSwitch_RedBrowser" font="FontHelvB11" colour=0xFFC0543E inset=2 margin=22 halfHeight=1 disabledFrame=1
  row type=14 skin="DropdownList_Cat_137X13" colour=0xFF0000FF
  row type=15 skin="DropdownList_Bank_25X13" colour=0xFF0000FF
end

# Horizontal value bars by width. fillHeight=0 takes the fill picture's height; text=1 shows
# the value text in a box of `length` characters at (textX, textY). Width 40 names a back
# picture that does not exist, so a bar of that width is never created.
table valuebar
  defaults fill="HorizontalValueBar"
  row width=30 back="HorizontalValueBarBack_30X10_0C" fill="HorizontalValueBar_30X10" fillWidth=26 fillHeight=8
  row width=39 back="HorizontalValueBarBack_39X4_0C" fill="HorizontalValueBar_39X4" fillWidth=35 fillHeight=3
  row width=40 back="HorizontalValueBarBack_39X6_0C" fill="HorizontalValueBar_39X4" fillWidth=35 fillHeight=4
  row width=67 back="HorizontalValueBarBack_67X13_0C" fillWidth=63
  row width=88 back="HorizontalValueBarBack_96X13_5C" fillWidth=55 text=1 textX=63 textY=2 length=5
  row width=96 back="HorizontalValueBarBack_96X13_4C" fillWidth=63 text=1 textX=71 textY=2 length=4
  row width=103 back="HorizontalValueBarBack_103X13" fillWidth=63 text=1 textX=71 textY=2 length=5
  row width=146 back="HorizontalValueBarBack_154X13_5C" fillWidth=113 text=1 textX=121 textY=2 length=4
  row width=154 back="HorizontalValueBarBack_154X13_4C" fillWidth=121 text=1 textX=129 textY=2 length=4
end

# Sound selectors by type: the name box, its text inset and how the name is shown.
table selector
  defaults inset=4
  row type=0 skin="SoundSelector_LCD_40X13" inset=5
  row type=1 skin="SoundSelector_LCD_65X13" inset=2
  row type=2 skin="SoundSelector_LCD_79X13" afterColon=1
  row type=3 skin="SoundSelector_LCD_96X13"
  row type=4 skin="SoundSelector_LCD_96X13" afterColon=1
  row type=5 skin="SoundSelector_LCD_108X13"
  row type=6 skin="SoundSelector_LCD_118X13"
  row type=7 skin="SoundSelector_LCD_129X13"
  row type=8 skin="SoundSelector_LCD_139X13"
  row type=9 skin="SoundSelector_LCD_139X13" afterColon=1
  row type=10 skin="SoundSelector_LCD_154X13"
  row type=11 skin="SoundSelector_LCD_180X13"
  row type=12 skin="SoundSelector_LCD_200X13"
  row type=13 skin="SoundSelector_LCD_129X13" afterColon=1 numberPrefix=1
  defaults inset=4 afterColon=1 colour=0xFF000000
  row type=14 skin="SoundSelector_Box_108X13"
  row type=15 skin="SoundSelector_Box_Tiny"
  row type=16 skin="SoundSelector_Box_Fx" inset=2
  row type=17 skin="SoundSelector_Box_95X13" inset=0 afterParen=1
  row type=18 skin="SoundSelector_Box_79X13" inset=2
  row type=19 skin="SoundSelector_Box_46X13" inset=2
  row type=20 skin="SoundSelector_Box_94x11" inset=0
  row type=21 skin="SoundSelector_Box_Elements"
end

# Static text styles 0..6: font and colour.
table textstyle
  defaults colour=0xFF000000
  row style=0 font="FontGeneva9"
  row style=1 font="FontArialB12"
  row style=2 font="FontHelvB11"
  row style=3 font="FontGeneva10ForLabel"
  row style=4 font="FontHelvB11"
  row style=5 font="FontGeneva9"
  row style=6 font="FontGeneva9"
end

# Scroll bars by colour family (0 blue, 1 red, 2 param) and orientation; the red and param
# families exist only as vertical bars.
table scrollbar
  row family=0 vertical=0 skin="Scrollbar_Blue_Horizontal_IncDec" thumb=0xFF6178C2 track=0xFF07080F
  row family=0 vertical=1 skin="Scrollbar_Blue_Vertical_IncDec" thumb=0xFF6178C2 track=0xFF07080F
  row family=1 vertical=1 skin="Scrollbar_Red_Vertical_IncDec" thumb=0xFFC0543E track=0xFF190B08
  row family=2 vertical=1 skin="Scrollbar_Param_Vertical_IncDec" thumb=0xFF89AD51 track=0xFF13170B
end

# Lists by colour family: the selection fill.
table list
  row family=0 selection=0xFF6178C2
  row family=1 selection=0xFFC0543E
  row family=2 selection=0xFF89AD51
end
