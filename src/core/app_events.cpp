/*
 * Defines the static events through which GameCore passes on focus and pause.
 */
#include "src/core/app_events.h"

namespace Core {

AppEvents::OnAppFocus AppEvents::AppFocus;
AppEvents::OnAppPause AppEvents::AppPause;

}  // namespace Core
