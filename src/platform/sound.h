#pragma once
// Playing a sound file in the background. The call returns at once; a missing or unplayable file,
// something that is not a regular file (a folder, a FIFO, a device), or a machine without sound
// plays nothing and reports nothing. Tests replace the player.
#include <QString>
#include <functional>

namespace platform {

void PlaySoundFile(const QString& path);

using SoundPlayer = std::function<void(const QString& path)>;
// Replaces the real player (an empty function restores it).
void SetSoundPlayer(SoundPlayer player);

}  // namespace platform
