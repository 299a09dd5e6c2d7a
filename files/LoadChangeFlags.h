#pragma once
// LoadChangeFlags lives with the memory image now, so that files, host chunks and received dumps
// share it; this include keeps older includes working.
#include "model/LoadChangeFlags.h"
