// One entry of the list, as the run works with it: the key file's own record
// (item name and ID), which the list, the windows and the file share.
#pragma once

#include "keyfile/entry.h"
