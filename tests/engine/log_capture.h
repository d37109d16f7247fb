#pragma once
// Moved to tests/common; this name stays for tests written before the move.
#include "tests/common/log_capture.h"
using rs_test::LogCapture;
