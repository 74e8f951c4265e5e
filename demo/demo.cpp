#include "demo/demo.h"

#include "demo/demo_state.h"
#include "demo/walk_through.h"
#include "screenkit/kit.h"
#include "screenkit/profile.h"

namespace demo {

int DemoMain() {
  SimulatedClock clock;
  screenkit::StartKit(screenkit::DemoProfile(clock));  // records StartMode
  demoState = DemoState{};
  demoState.startAttr = platform::GetTextAttr();
  const platform::Time now = platform::GetSystemTime();
  demoState.randomSeed = uint32_t{now.second} * 100u + now.hundredths;
  platform::MouseReset();
  while (RunWalkThrough()) {
  }
  platform::SetVideoMode(screenkit::kit.StartMode);
  return 0;
}

}  // namespace demo
