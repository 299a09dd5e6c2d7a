#pragma once
#include "gui/pages/CombiMultiLayerBase.h"
