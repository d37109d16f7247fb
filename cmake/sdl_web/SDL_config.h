/* SDL2's configuration for the web build: SDL's own settings for emscripten, less every
 * subsystem the game does not use. The game asks SDL for video and events only (window.cpp):
 * sound goes through OpenAL, and it reads no joystick, sensor, haptic device, power state,
 * locale or file-system path. Installed in place of SDL's SDL_config.h, so SDL itself and the
 * game see the same settings. */
#ifndef SDL_config_h_
#define SDL_config_h_

#include "SDL_config_emscripten.h"

/* What SDL's own configure finds beyond that in Debian's emscripten (3.1.6). */
#define HAVE_LIBC 1
#define HAVE_FLOAT_H 1
#define HAVE_STDDEF_H 1
#define HAVE_FOPEN64 1
#define HAVE_GETAUXVAL 1
#define HAVE_INDEX 1
#define HAVE_RINDEX 1
#define HAVE_STRCASESTR 1
#define HAVE_O_CLOEXEC 1
#define HAVE_POLL 1
#define HAVE__EXIT 1
#define DYNAPI_NEEDS_DLOPEN 1
#define SDL_ATOMIC_DISABLED 1

/* Off: the game loads no shared object (WebGL needs none). */
#undef SDL_LOADSO_DLOPEN
#define SDL_LOADSO_DISABLED 1
#define SDL_LOADSO_DUMMY 1

#undef SDL_AUDIO_DRIVER_DISK
#undef SDL_AUDIO_DRIVER_EMSCRIPTEN
#define SDL_AUDIO_DISABLED 1

#undef SDL_JOYSTICK_EMSCRIPTEN
#define SDL_JOYSTICK_DISABLED 1
#define SDL_JOYSTICK_DUMMY 1

#define SDL_HAPTIC_DUMMY 1
#define SDL_SENSOR_DISABLED 1

#undef SDL_POWER_EMSCRIPTEN
#define SDL_POWER_DISABLED 1

#define SDL_RENDER_DISABLED 1

#define SDL_LOCALE_DISABLED 1
#define SDL_LOCALE_DUMMY 1
#define SDL_MISC_DISABLED 1
#define SDL_MISC_DUMMY 1

#undef SDL_FILESYSTEM_EMSCRIPTEN
#define SDL_FILESYSTEM_DISABLED 1
#define SDL_FILESYSTEM_DUMMY 1

#endif /* SDL_config_h_ */
