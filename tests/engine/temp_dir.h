#pragma once
// Moved to tests/common; this name stays for tests written before the move.
#include "tests/common/temp_dir.h"
using rs_test::TempDir;
