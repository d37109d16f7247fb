#pragma once

namespace Core::UI {

// The run report's "openScreen": the class name of the screen shown at exit, or null.
void RegisterOpenScreenReport();

}  // namespace Core::UI
