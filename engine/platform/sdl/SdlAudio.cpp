#include "engine/platform/sdl/internal/SdlAudio.h"

#include <SDL.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

SDL_AudioDeviceID device = 0;
AudioMixer* attachedMixer = nullptr;
bool initialisedAudioHere = false;

// Runs on SDL's audio thread: the mixer holds its lock only to copy voice states in and out.
void Pull(void* userData, Uint8* stream, int length) {
  auto* mixer = static_cast<AudioMixer*>(userData);
  mixer->Mix(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

void CloseDevice() {
  if (device != 0) {
    SDL_CloseAudioDevice(device);
    device = 0;
  }
  if (initialisedAudioHere) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialisedAudioHere = false;
  }
  attachedMixer = nullptr;
}

bool GoSilent(const std::string& why) {
  Log::Info("audio: no sound device (" + why + "), the game runs silent");
  CloseDevice();
  return false;
}

}  // namespace

bool OpenSdlAudio(AudioMixer& mixer) {
  CloseSdlAudio();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return GoSilent(SDL_GetError());
    initialisedAudioHere = true;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = AudioMixer::SAMPLE_RATE;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = AudioMixer::DEVICE_BLOCK_FRAMES;
  wanted.callback = Pull;
  wanted.userdata = &mixer;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts whatever the hardware wants, so Mix always sees 48 kHz stereo.
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) return GoSilent(SDL_GetError());
  attachedMixer = &mixer;
  mixer.AttachDevice(CloseDevice);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void CloseSdlAudio() {
  if (attachedMixer) {
    attachedMixer->DetachDevice();
  } else {
    CloseDevice();
  }
}

}  // namespace Engine
