#pragma once

#include "src/core/extension/beh_adv.h"

namespace Core::UI {

// A UI element listed on the root: it gets the plain Ui link on the first frame and nothing else.
class UIElement : public Core::Extension::BehAdvUi {};

}  // namespace Core::UI
