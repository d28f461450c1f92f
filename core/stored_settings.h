// The run's settings as the key file keeps them: the places in twips, 15 to a
// pixel and within 16 bits, the option as a flag.
#pragma once

#include "core/settings.h"
#include "keyfile/layout.h"

namespace stored_settings {

RunSettings FromKeyFile(const keyfile::Settings& stored);

// stored: what the key file held when the run read it (zeros without one). A
// place the run leaves where it found it is written back as it was stored, to
// the twip, so that a place between two pixels does not creep.
keyfile::Settings ToKeyFile(const RunSettings& settings, const keyfile::Settings& stored = {});

}   // namespace stored_settings
