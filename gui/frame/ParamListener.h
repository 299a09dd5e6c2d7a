#pragma once
// A receiver of host parameter changes (index 0-15, value 0.0-1.0). GUI thread.
class CParamListener {
 public:
  virtual ~CParamListener() = default;
  virtual void OnParamChanged(int index, float value) = 0;
};
