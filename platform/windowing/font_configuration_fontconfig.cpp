#include "platform/windowing/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace platform::fonts {

// The toolkit asks for the same configuration (FcInit) when it first needs a
// face; reading it twice at once is safe, and only the first one read stays.
ConfigurationAhead::ConfigurationAhead() : reading_([] { FcInit(); }) {}

}   // namespace platform::fonts
