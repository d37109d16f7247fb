#pragma once

namespace Core::Play {

// The coins a hint costs: the play help config's, or its default when the catalogues hold none.
int HintCost();

}  // namespace Core::Play
