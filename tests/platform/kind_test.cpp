#include "platform/kind.h"

#include <gtest/gtest.h>

#include "platform/object.h"

namespace {

class Solo final : public platform::Object {
  KENO_KIND(Solo)
};

// Two classes under one kind name. Being a template, the kind of each
// registers only when it is first asked for, inside the death test.
template <int N>
class Twin final : public platform::Object {
  KENO_KIND(Twin)
};

TEST(Kind, AClassRegistersItsKindAtStartUnderItsOwnName) {
  ASSERT_GE(platform::findKind("Solo"), 0) << "before any instance or use";
  EXPECT_EQ(platform::findKind("Solo"), Solo::kind());
  EXPECT_EQ(platform::kindName(Solo::kind()), "Solo");
  EXPECT_EQ(Solo().kindId(), Solo::kind());
  EXPECT_EQ(platform::findKind("NoSuchKind"), -1);
}

TEST(Kind, TheSameOwnerRegisteringANameAgainGetsItsIdBack) {
  static const char owner = 0;
  const platform::KindId id = platform::registerKind("Loose", &owner);
  EXPECT_EQ(platform::registerKind("Loose", &owner), id);
  EXPECT_NE(id, Solo::kind());
}

TEST(KindDeathTest, ASecondClassUnderAKindNameTakenAbortsNamingTheKind) {
  EXPECT_DEATH(
      {
        Twin<1>::kind();
        Twin<2>::kind();
      },
      "two classes declare the object kind Twin");
}

}  // namespace
