#include "sound_job.h"

#include <canberra.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace {

// The program's sounds last a moment; this is long enough for any of them.
constexpr std::chrono::seconds kSoundLimit{30};

struct Playing {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
};

void OnPlayed(ca_context*, std::uint32_t, int, void* userdata) {
  auto* playing = static_cast<Playing*>(userdata);
  std::lock_guard lock(playing->mutex);
  playing->done = true;
  playing->ended.notify_all();
}

}  // namespace

void PlaySoundToItsEnd(const std::string& file) {
  ca_context* context = nullptr;
  if (ca_context_create(&context) != CA_SUCCESS) return;
  Playing playing;
  ca_proplist* properties = nullptr;
  if (ca_proplist_create(&properties) == CA_SUCCESS) {
    if (ca_proplist_sets(properties, CA_PROP_MEDIA_FILENAME, file.c_str()) == CA_SUCCESS &&
        ca_context_play_full(context, 0, properties, OnPlayed, &playing) == CA_SUCCESS) {
      std::unique_lock lock(playing.mutex);
      playing.ended.wait_for(lock, kSoundLimit, [&] { return playing.done; });
    }
    ca_proplist_destroy(properties);
  }
  // A sound still playing is cancelled here, and its callback runs while playing lives.
  ca_context_destroy(context);
}
