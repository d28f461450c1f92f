#include "platform/frame.h"

namespace platform::frame {

bool SizeableWithoutMaximise() { return true; }

}   // namespace platform::frame
