// The include/exclude library over list values.
#include <gtest/gtest.h>

#include "model/document.h"
#include "model/include_list.h"
#include "tables/tables.h"

namespace minihost {
namespace {

TEST(IncludeList, BuildsTheObjectSetOfEachDocument) {
  const HostIncludeListLibrary& library = kIncludeListLibrary;
  // The list names one object of the first document and "Missing", an object of neither document,
  // so the set must skip the unmatched name.
  HostIncludeList list{{"Sun", "Missing"}};
  HostDocument first, second;
  const HostObject& sun = first.AddObject("Sun", ObjectKind::kDistantLight, nullptr);
  const HostObject& moon = first.AddObject("Moon", ObjectKind::kPointLight, nullptr);
  const HostObject& otherSun = second.AddObject("Sun", ObjectKind::kDistantLight, nullptr);

  HostObjectSet* set = library.BuildObjectSet(&list, &first, -1);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(library.Count(set), 1);
  EXPECT_TRUE(library.Contains(set, &sun));
  EXPECT_FALSE(library.Contains(set, &moon));
  // Membership is by object address, not by name: the second document's "Sun" shares the name, yet
  // a set built from the first document excludes it.
  EXPECT_FALSE(library.Contains(set, &otherSun));
  library.FreeObjectSet(set);

  set = library.BuildObjectSet(&list, &second, -1);
  EXPECT_TRUE(library.Contains(set, &otherSun));
  library.FreeObjectSet(set);

  // A null list answers null without looking at the document.
  EXPECT_EQ(library.BuildObjectSet(nullptr, &first, -1), nullptr);
}

}  // namespace
}  // namespace minihost
