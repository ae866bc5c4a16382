/*
 * Gives each kind name a small id in order of registration, starting at 0, and finds names by a
 * linear search of one shared table. Names are not removed, so an id stays valid until the program
 * ends.
 */
#include "platform/kind.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {
struct Registry {
  std::array<std::string, kMaxKinds> names;
  std::array<const void*, kMaxKinds> owners{};
  int count = 0;
};
Registry& registry() {
  // Built at the first call, because kinds register during static initialization, when a plain
  // global in this file might not exist yet.
  static Registry r;
  return r;
}
}  // namespace

KindId registerKind(std::string_view name, const void* owner) {
  Registry& r = registry();
  for (int i = 0; i < r.count; ++i) {
    if (r.names[i] != name) continue;
    // The same owner asking again simply gets its earlier id.
    if (r.owners[i] != owner) {
      std::fprintf(stderr, "keno: two classes declare the object kind %.*s\n",
                   static_cast<int>(name.size()), name.data());
      std::abort();
    }
    return static_cast<KindId>(i);
  }
  if (r.count == kMaxKinds) {
    std::fprintf(stderr, "keno: too many object kinds\n");
    std::abort();
  }
  r.names[r.count] = std::string(name);
  r.owners[r.count] = owner;
  return static_cast<KindId>(r.count++);
}

int findKind(std::string_view name) {
  const Registry& r = registry();
  for (int i = 0; i < r.count; ++i)
    if (r.names[i] == name) return i;
  return -1;
}

std::string_view kindName(KindId id) {
  const Registry& r = registry();
  // An id not handed out yet gives an empty name.
  return id < r.count ? std::string_view(r.names[id]) : std::string_view();
}

}  // namespace platform
