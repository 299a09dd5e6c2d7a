/*
 * Chooses the picker class for a request and returns it as a new object that the caller takes
 * over, or null for an unknown type. The shorter overload works out the tone-adjust flag and hands
 * on to the longer one.
 */
#include "gui/browsers/ParamBrowsers.h"

#include "model/ToneAdjustAssign.h"

namespace N58237 {

ParamBrowserBase* CreateParamBrowser(IRemoteSynth* synth, int type, int sectionKind, int paramId,
                                     bool toneAdjustAssign) {
  switch (type) {
    case 12:
      // The section kind is tested before the flag, so these two kinds get their own picker
      // whatever the flag says.
      if (sectionKind == SK_ARPPATTERN) return new GlobalArpParamBrowser(synth, paramId, "User Arpeggio Parameter");
      if (sectionKind == SK_GLOBAL) return new GlobalParamBrowser(synth, paramId, "Global Parameter");
      if (toneAdjustAssign) return new ParamBrowserForToneAdjustAssign(synth, sectionKind, paramId, "Select Parameter");
      return new ParamBrowser(synth, sectionKind, paramId, "Select Parameter");
    case 13:
      return new ParamBrowserForAMSSource(synth, sectionKind, paramId, "Select AMS Source");
    case 14:
      return new ParamBrowserForEasyEditPID(synth, sectionKind, paramId, "Select Target");
    default:
      return nullptr;
  }
}

ParamBrowserBase* CreateParamBrowser(IRemoteSynth* synth, int type, int sectionKind, int paramId) {
  // The range test comes first so that ModeToObjectKind is called just for kinds from SK_COMBIPLAY
  // to SK_MULTI; it relies on the order of those constants.
  bool toneAdjust = sectionKind >= SK_COMBIPLAY && sectionKind <= SK_MULTI &&
                    IsToneAdjustSlotParam(ModeToObjectKind(sectionKind), paramId);
  return CreateParamBrowser(synth, type, sectionKind, paramId, toneAdjust);
}

}  // namespace N58237
