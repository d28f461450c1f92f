#include "platform/windowing/font_configuration.h"

namespace platform::fonts {

// The system has the faces ready: nothing to read ahead.
ConfigurationAhead::ConfigurationAhead() = default;

}   // namespace platform::fonts
