#pragma once
namespace shell {
constexpr int VersionMajor = 4;
constexpr int VersionMinor = 31;
constexpr int VersionRevision = 476;
}
