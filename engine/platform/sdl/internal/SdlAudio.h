#pragma once

namespace Engine {

class AudioMixer;

/// Opens the default audio device as float stereo at 48 kHz and lets it pull `mixer`. A machine
/// without a usable device is not an error: it logs one line and returns false, and the game
/// runs silent (the mixer then keeps advancing through AdvanceSilently, which the backend calls
/// every frame). Call once, after SDL_Init; SDL's audio subsystem is initialised here if needed.
bool OpenSdlAudio(AudioMixer& mixer);
/// Closes the device opened by OpenSdlAudio (also done by the mixer's destructor); harmless
/// when none is open.
void CloseSdlAudio();

}  // namespace Engine
