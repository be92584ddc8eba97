#pragma once
// The running test's name as a file name: "Suite-Test", a parameterised
// test's slashes turned into dashes.
#include <gtest/gtest.h>

#include <string>

namespace duskpane::e2e {

inline std::string currentTestName() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
        if (c == '/') c = '-';
    }
    return name;
}

}  // namespace duskpane::e2e
