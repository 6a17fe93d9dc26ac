#include "platform/sound.h"

#include <canberra.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <atomic>
#include <mutex>
#include <thread>

namespace platform {

namespace {
SoundPlayer& Player() {
    static SoundPlayer player;
    return player;
}

// At most this many sounds open at once; a further one while they play is not played.
constexpr int MaxPlaying = 4;
std::atomic<int> g_playing{0};

// One context for the program's life: its sound driver is opened by the first sound.
ca_context* Context() {
    static ca_context* context = [] {
        ca_context* c = nullptr;
        if (ca_context_create(&c) != CA_SUCCESS) return static_cast<ca_context*>(nullptr);
        ca_context_change_props(c, CA_PROP_APPLICATION_NAME, "Vellumax", CA_PROP_APPLICATION_ID, "vellumax", nullptr);
        return c;
    }();
    return context;
}

// A regular file that can be opened for reading, looked at without ever blocking on it.
bool IsPlayableFile(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

void Finished(ca_context*, uint32_t, int, void* userdata) {
    auto* done = static_cast<std::atomic<bool>*>(userdata);
    done->store(true);
    done->notify_all();
}

// On a thread of its own: the file check, the driver's opening and the file's decoding never
// hold up the window.
void PlayInBackground(const QByteArray& path) {
    if (!IsPlayableFile(path)) return;
    static std::mutex contextLock;
    ca_context* c = nullptr;
    {
        const std::lock_guard<std::mutex> lock(contextLock);
        c = Context();
    }
    if (!c) return;
    ca_proplist* props = nullptr;
    if (ca_proplist_create(&props) != CA_SUCCESS) return;
    ca_proplist_sets(props, CA_PROP_MEDIA_FILENAME, path.constData());
    ca_proplist_sets(props, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
    std::atomic<bool> done{false};
    const int r = ca_context_play_full(c, 0, props, &Finished, &done);
    ca_proplist_destroy(props);
    if (r == CA_SUCCESS) done.wait(false);
}
}  // namespace

void PlaySoundFile(const QString& path) {
    if (Player()) return Player()(path);
    if (path.isEmpty()) return;
    if (g_playing.fetch_add(1) >= MaxPlaying) {
        g_playing.fetch_sub(1);
        return;
    }
    const QByteArray name = QFile::encodeName(path);
    try {
        std::thread([name] {
            PlayInBackground(name);
            g_playing.fetch_sub(1);
        }).detach();
    } catch (const std::system_error&) {
        g_playing.fetch_sub(1);
    }
}

void SetSoundPlayer(SoundPlayer player) { Player() = std::move(player); }

}  // namespace platform
