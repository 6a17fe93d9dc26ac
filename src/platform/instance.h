#pragma once
namespace platform {
// True when another instance of the program runs for this user. The first caller takes a per-user
// lock in $XDG_RUNTIME_DIR for the rest of its life; a crashed instance leaves no lock behind.
bool PreviousInstance();
}
