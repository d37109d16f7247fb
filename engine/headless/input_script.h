#pragma once
// The input script is backend-neutral now; this name stays for older includes.
#include "engine/input_script.h"
