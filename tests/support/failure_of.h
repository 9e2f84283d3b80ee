// The platform::Failure a call throws, for tests that look at its kind, name and reason.
#pragma once

#include <gtest/gtest.h>

#include "platform/failure.h"

namespace rf::testing {

// Calls `f` and returns the Failure it threw; a call that throws none fails the test.
template <typename F>
platform::Failure FailureOf(F&& f) {
  try {
    f();
  } catch (const platform::Failure& failure) {
    return failure;
  }
  ADD_FAILURE() << "no Failure thrown";
  return platform::Failure(platform::FailureKind::kFile, "", "");
}

}  // namespace rf::testing
