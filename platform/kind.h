#pragma once
#include <cstdint>
#include <string_view>

namespace platform {

// Every object class of the game is a kind with a small dense id, so the world
// can count, test and remove instances of a kind in constant time.
using KindId = std::uint16_t;
inline constexpr int kMaxKinds = 512;

// Registers a kind name once, at the first use of the kind, and returns its id.
// `owner` stands for the class that declares the kind, one address per class. A
// second class under a name already taken aborts: the world would count both as
// one kind and cast either to the other.
KindId registerKind(std::string_view name, const void* owner);
// The id of a kind registered under `name`, or -1. Not for the hot path.
int findKind(std::string_view name);
std::string_view kindName(KindId id);

}  // namespace platform

// Declares the kind of an object class: its name (the class's own name, used by
// scripts) and its id. The kind registers itself when the program starts, so a
// script can name a kind before its first instance exists. The tag inside
// kind() is one object per class, so it tells the classes of one name apart.
#define KENO_KIND(ClassName)                                                          \
 public:                                                                              \
  static constexpr std::string_view kKindName = #ClassName;                           \
  static ::platform::KindId kind() {                                                  \
    static const char owner = 0;                                                      \
    static const ::platform::KindId id = ::platform::registerKind(kKindName, &owner); \
    return id;                                                                        \
  }                                                                                   \
  ::platform::KindId kindId() const override { return kind(); }                       \
                                                                                      \
 private:                                                                             \
  inline static const ::platform::KindId kRegisteredKind_ = kind();
