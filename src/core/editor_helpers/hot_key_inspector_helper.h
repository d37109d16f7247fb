#pragma once

#include "engine/scene/behaviour.h"

namespace Core::EditorHelpers {

// An authoring aid with no behaviour at run time.
class HotKeyInspectorHelper : public engine::Behaviour {};

// Marks a serialised field as read-only for authoring tools; it changes nothing at run time.
struct ReadOnlyAttribute {};

}  // namespace Core::EditorHelpers
