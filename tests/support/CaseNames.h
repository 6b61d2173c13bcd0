#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// A parameterized test case's name made of its own label, for INSTANTIATE_TEST_SUITE_P's name generator:
// letters and digits stay, anything else becomes '_'. Named so, a case keeps its name from run to run
// and a failing one can be run again by it.
template <class Char>
std::string caseName(std::basic_string_view<Char> label)
{
    std::string name;
    for (const Char c : label) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? char(c) : '_';
    }
    return name.empty() ? std::string("empty") : name;
}

}  // namespace testing_support
