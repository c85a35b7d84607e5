// A cooldown that a button waits on: the screens draw it, the buttons only ask and restart it.
#pragma once

class Cooldown {
 public:
  virtual ~Cooldown() = default;
  virtual bool CanDo() const = 0;
  // Starts a cooldown of `Max` seconds of game time.
  virtual void ResetCd(float Max) = 0;
};
