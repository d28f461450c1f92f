/*
 * Answers with a constant: on X11 a resizable window can also be maximised.
 */
#include "platform/frame.h"

namespace platform::frame {

bool SizeableWithoutMaximise() { return false; }

}   // namespace platform::frame
