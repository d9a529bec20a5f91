// A device layer for the audio output's tests: no device, the callbacks are pulled by the test
// (at whatever pace it simulates), and it can fail where SDL can.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/sound/audio.h"

namespace zo2zori::testing {

class FakeAudioLayer final : public AudioDeviceLayer {
 public:
  struct State {
    RenderFunction render = nullptr;
    void* user = nullptr;
    bool fail_init = false;
    bool fail_open = false;
    bool resumed = false;
    bool closed = false;
  };

  explicit FakeAudioLayer(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool Init(std::string* error) override {
    if (state_->fail_init) *error = "the fake has no audio subsystem";
    return !state_->fail_init;
  }
  bool Open(int, int, int, RenderFunction render, void* user, std::string* error) override {
    if (state_->fail_open) {
      *error = "the fake has no device";
      return false;
    }
    state_->render = render;
    state_->user = user;
    return true;
  }
  const char* DriverName() const override { return "fake"; }
  int PeriodFrames() const override { return 256; }
  int Rate() const override { return 48000; }
  void Resume() override { state_->resumed = true; }
  void Close() override { state_->closed = true; }

 private:
  std::shared_ptr<State> state_;
};

// Installs a fake for the next OpenAudio; its state stays with the caller.
inline std::shared_ptr<FakeAudioLayer::State> UseFakeAudioLayer() {
  auto state = std::make_shared<FakeAudioLayer::State>();
  UseAudioDeviceLayer(std::make_unique<FakeAudioLayer>(state));
  return state;
}

// One callback of frames, as the device's thread would make it.
inline std::vector<float> Pull(FakeAudioLayer::State& state, u32 frames) {
  std::vector<float> out(2 * frames, -99.0f);
  state.render(state.user, out.data(), frames);
  return out;
}

}  // namespace zo2zori::testing
