#pragma once

namespace app {

// Installs the hooks of the frame (PlayerLoop hooks) for the layers
// this program links. Called after every engine reset, before the backend runs.
void InstallFrameSteps();

}  // namespace app
