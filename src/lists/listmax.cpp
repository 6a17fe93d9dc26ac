#include "lists/listmax.h"

#include <cmath>

#include "shell/readnumber.h"

namespace lists {

namespace {
constexpr int kDefaultMaxIndex = 49;
constexpr int kLowestMaxIndex = 2;
constexpr int kHighestMaxIndex = 100;
}  // namespace

int ListMaxIndex(const QString& stored) {
    bool ok = true;
    const double n = std::floor(shell::ReadNumber(stored, &ok));
    if (!ok || !(n >= kLowestMaxIndex)) return kDefaultMaxIndex;
    return n > kHighestMaxIndex ? kHighestMaxIndex : int(n);
}

}  // namespace lists
