// The kinds of level surface and trigger volume the lead animal's controller is told about.
#pragma once

// Content writes the number.
enum class 墙体类型 {
  水平 = 0,      // a floor or a ceiling
  垂直 = 1,      // a wall; as a trigger volume, a zone where sprinting is blocked
  水平加速 = 2,  // a booster that throws the lead animal sideways
  垂直加速 = 3,  // a booster that throws the lead animal upwards
};
