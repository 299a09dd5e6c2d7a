#pragma once
// What the real-time control section asks of a combination timbre or multi track before it
// applies a control change to it: whether the part receives that controller. Parts of the sound
// sections implement it beside ISection; a part that does not is taken to receive every CC.
namespace N58237 {

class ICCReceiveFilter {
 public:
  virtual ~ICCReceiveFilter() = default;
  // True when cc (0..95) passes the part's receive filter.
  virtual bool IsCCReceived(int cc) = 0;
};

}  // namespace N58237
