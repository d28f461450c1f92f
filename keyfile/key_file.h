// The key file List.dat: what it holds, reading it, writing it and saving it.
#pragma once

#include "keyfile/layout.h"
#include "keyfile/prepared_save.h"
#include "keyfile/reader.h"
#include "keyfile/writer.h"
